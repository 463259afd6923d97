#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace zolta {

// Files and environment of the run.
struct Environnement {
    QString sRepertoireAppli; // the program's folder
    QString sFichierIni;      // Zolta32.ini
    QString sRepertoireTemp;  // folder of the temporary files, with a trailing "/"
    QString sFichierTemp;     // the text store's temporary file
    QString sProgInfoSysteme; // this system's information program, empty when none
    QString sFichierAide;     // the help file, as resolved at start
};

inline const QString kNomFichierIni = QStringLiteral("Zolta32.ini");
// The French help, one anchor per keyword.
inline const QString kFichierAide = QStringLiteral("aide/zolta.html");

// Where an installed copy keeps its data (the help), from its program folder.
inline const QString kDonneesInstallees = QStringLiteral("../share/zolta-micro/");

// An installed copy: the program lies under /usr, or its data folder is installed beside
// its own. Such a copy never writes beside itself, even when run by root.
bool bCopieInstallee(const QString& programFolder);

// Zolta32.ini beside the program when its folder is writable and not an installed copy's
// (a portable copy, the build tree), otherwise in the user's configuration folder.
QString sCheminFichierIni(const QString& programFolder);

// TMP, TEMP, TMPDIR, then the program folder when Zolta32.ini would be written there,
// then the user's runtime folder (XDG_RUNTIME_DIR), else /tmp; with a trailing "/".
QString sRepertoireTempDe(const QProcessEnvironment& env, const QString& programFolder);

// A system monitor found on the PATH, empty when none.
QString sTrouveProgInfoSysteme(const QProcessEnvironment& env);

// Fills the temporary folder and the information program.
void InitialiseEnvironnement(Environnement& e, const QProcessEnvironment& env);

// The temporary-file namer: "~" + prefix (cleaned, five characters at most) + three digits
// from 023 to 039 + ".tmp" in the temporary folder, avoiding an existing file and the name
// it gave last, in at most three draws.
class NomFichierTemp {
public:
    QString sGetNomFichierTemp(Environnement& e, const QString& prefix,
                               const QProcessEnvironment& env);

private:
    QString dernier_;
};

// The help file's lookup: the path itself, then the program folder + the path, then the
// program folder + its file name, then the shared data folder of an installed copy;
// otherwise the path unchanged, so that a later look-up tries the same places. found
// tells whether a file was found.
QString sResoutFichierAide(const QString& path, const QString& programFolder,
                           bool* found = nullptr);

// The anchor of a help keyword in the HTML manual: lower case, accents dropped, each run
// of blanks becomes "-" ("Feuille Matériel" -> "feuille-materiel").
QString sAncreAide(const QString& keyword);

} // namespace zolta
