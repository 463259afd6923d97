#!/usr/bin/env bash
# Builds the Debian package of Zolta Micro: $BUILD_DIR/zolta-micro_<version>_<arch>.deb
# (BUILD_DIR defaults to build/). Install it with: apt-get install ./zolta-micro_*.deb
#
#   --check     then checks the package: its files at their paths and nothing outside
#               /usr, its dependencies, its version, desktop-file-validate on the desktop
#               entry, appstreamcli validate on the AppStream file, the file types and the
#               association through xdg-mime in a scratch XDG data folder, and an unpacked
#               copy that runs and keeps its settings out of its own folders.
#   --no-build  packages the build as it is (the build has been made already, as under
#               ctest) instead of running scripts/setup.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$PWD

check=0
build=1
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    --no-build) build=0 ;;
    *) echo "Utilisation : $0 [--check] [--no-build]" >&2; exit 2 ;;
  esac
done

BUILD_DIR=${BUILD_DIR:-build}
[ "$build" -eq 1 ] && ./scripts/setup.sh
cd "$BUILD_DIR"
build_dir=$PWD
rm -f zolta-micro_*.deb
if ! cpack -G DEB >cpack.log 2>&1; then
  cat cpack.log >&2
  echo "La construction du paquet a échoué." >&2
  exit 1
fi
debs=(zolta-micro_*.deb)
deb="$build_dir/${debs[0]}"
echo "Paquet : $deb"
[ "$check" -eq 1 ] || exit 0

# ---- Checks -----------------------------------------------------------------------------
erreurs=0
echec() { echo "ÉCHEC : $*" >&2; erreurs=$((erreurs + 1)); }
ok() { echo "ok : $*"; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The package's version is the one the packaged program shows.
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$scratch/racine"
attendue=$(QT_QPA_PLATFORM=offscreen "$scratch/racine/usr/bin/zolta" --version 2>/dev/null |
  sed -n 's/^Zolta Micro v//p')
[ "$version" = "$attendue" ] && ok "version $version" || echec "version $version, attendue $attendue"

# Files at their paths, nothing outside /usr.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$scratch/contenu"
grep -v '^/usr/\|^/$\|^/usr$' "$scratch/contenu" >"$scratch/dehors" && echec "fichiers hors de /usr : $(cat "$scratch/dehors")"
id=$(sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p' "$scratch/contenu")
[ -n "$id" ] || echec "aucune entrée de bureau dans /usr/share/applications"
attendus=(
  /usr/bin/zolta
  /usr/share/zolta-micro/aide/zolta.html
  "/usr/share/applications/$id.desktop"
  "/usr/share/metainfo/$id.metainfo.xml"
  /usr/share/mime/packages/zolta-micro.xml
)
for contexte_nom in "apps/$id" mimetypes/application-x-zolta mimetypes/application-x-zolta-materiel; do
  attendus+=("/usr/share/icons/hicolor/scalable/$contexte_nom.svg")
  for taille in 16 22 24 32 48 64 128 256; do
    attendus+=("/usr/share/icons/hicolor/${taille}x$taille/$contexte_nom.png")
  done
done
manquants=0
for f in "${attendus[@]}"; do
  grep -qxF "$f" "$scratch/contenu" || { echec "absent du paquet : $f"; manquants=1; }
done
[ "$manquants" -eq 0 ] && ok "${#attendus[@]} fichiers à leur place"

# Dependencies: the shared libraries found by dpkg-shlibdeps and what the program loads.
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 libqt6network6 \
  libwmf qt6-translations-l10n fonts-dejavu-core; do
  [[ "$depends" == *"$dep"* ]] || echec "dépendance absente : $dep"
done
ok "dépendances : $depends"

usr="$scratch/racine/usr"

# Icons at their sizes.
for taille in 16 48 256; do
  png="$usr/share/icons/hicolor/${taille}x$taille/apps/$id.png"
  dim=$(identify -format '%wx%h' "$png" 2>/dev/null || true)
  [ "$dim" = "${taille}x$taille" ] || echec "icône $png : $dim au lieu de ${taille}x$taille"
done

# Desktop entry and AppStream description.
bureau="$usr/share/applications/$id.desktop"
sortie=$(desktop-file-validate "$bureau" 2>&1) && [ -z "$sortie" ] \
  && ok "desktop-file-validate" || echec "desktop-file-validate : $sortie"
grep -qx 'Exec=zolta %f' "$bureau" || echec "l'entrée de bureau ne passe pas le fichier (%f)"
if command -v appstreamcli >/dev/null; then
  sortie=$(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" 2>&1) \
    && ok "appstreamcli validate" || echec "appstreamcli validate : $sortie"
  grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" \
    || echec "la description AppStream ne mentionne pas la version $version"
else
  echo "appstreamcli absent : description AppStream non validée"
fi

# File types and association, in a scratch XDG data folder.
xdg="$scratch/xdg"
mkdir -p "$xdg/mime/packages" "$xdg/applications"
cp "$usr/share/mime/packages/zolta-micro.xml" "$xdg/mime/packages/"
cp "$bureau" "$xdg/applications/"
XDG_DATA_HOME="$xdg" update-mime-database "$xdg/mime"
update-desktop-database "$xdg/applications"
mkdir -p "$scratch/fichiers"
printf '[Infos Plans]\r\nDataPlan=\r\nNbPlan=0\r\n' >"$scratch/fichiers/Parc.zlt"
printf '[Infos Plans]\r\nDataPlan=\r\nNbPlan=0\r\n' >"$scratch/fichiers/ANCIEN.ZLT"
printf 'BASE_M\r\n' >"$scratch/fichiers/Parc.mkb"
xdgmime() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$xdg" XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$scratch/config" \
    xdg-mime "$@"
}
for cas in "Parc.zlt application/x-zolta" "ANCIEN.ZLT application/x-zolta" \
  "Parc.mkb application/x-zolta-materiel"; do
  set -- $cas
  type=$(xdgmime query filetype "$scratch/fichiers/$1" 2>&1 || true)
  [ "$type" = "$2" ] && ok "xdg-mime : $1 est $type" || echec "xdg-mime : $1 est « $type », attendu $2"
done
defaut=$(xdgmime query default application/x-zolta 2>&1 || true)
[ "$defaut" = "$id.desktop" ] && ok "xdg-mime : les bases Zolta s'ouvrent avec $defaut" \
  || echec "xdg-mime : application par défaut « $defaut », attendue $id.desktop"

# The unpacked program: its version, and as an installed copy, settings and temporary files
# kept out of its folders even though they are writable here.
v=$("$usr/bin/zolta" --version 2>&1 || true)
[ "$v" = "Zolta Micro v$version" ] && ok "zolta --version : $v" || echec "zolta --version : $v"
mkdir -p "$scratch/config" "$scratch/run" && chmod 700 "$scratch/run"
env -u TMP -u TEMP -u TMPDIR QT_QPA_PLATFORM=offscreen HOME="$scratch" \
  XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" \
  "$usr/bin/zolta" "$scratch/fichiers/Parc.zlt" >"$scratch/zolta.log" 2>&1 &
pid=$!
ini="$scratch/config/Zolta Micro/Zolta32.ini"
for _ in $(seq 1 100); do
  grep -q "fichier1=$scratch/fichiers/Parc.zlt" "$ini" 2>/dev/null && break
  sleep 0.2
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
grep -q "fichier1=$scratch/fichiers/Parc.zlt" "$ini" 2>/dev/null \
  && ok "le programme installé ouvre le fichier donné et garde ses réglages dans $ini" \
  || echec "le programme installé n'a pas ouvert Parc.zlt : $(cat "$scratch/zolta.log")"
ecrits=$(find "$usr" -newer "$deb" -type f)
[ -z "$ecrits" ] || echec "le programme installé a écrit dans ses dossiers : $ecrits"

if [ "$erreurs" -ne 0 ]; then
  echo "Vérification du paquet : $erreurs échec(s)." >&2
  exit 1
fi
echo "Vérification du paquet : tout est en ordre."
