# The Debian package that scripts/package.sh builds: the installed files above under
# /usr, the shared libraries found by dpkg-shlibdeps (Qt, ICU, libwmf), and what the
# program loads without linking it: Qt's French texts, the fonts of the pictures and
# printouts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolta-micro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Équipe Zolta Micro")
set(CPACK_PACKAGE_CONTACT "Équipe Zolta Micro <zolta-micro@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "inventaire d'un parc de micro-ordinateurs sur les plans du site")
set(CPACK_PACKAGE_DESCRIPTION
    "Zolta Micro tient l'inventaire d'un parc de micro-ordinateurs par leur place sur les
plans du site : des bases Zolta (.zlt) de plans, avec leurs icônes et étiquettes, liées à
des bases Matériel (.mkb) de feuilles matériel, et l'impression des feuilles, des plans et
de la base.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-dejavu-core, hicolor-icon-theme")
# Metric twins of the fonts the printouts name, and the desktop's document opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
