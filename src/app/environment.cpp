/*
 * Decides where the program writes and where it finds its help. A program folder that is writable
 * and not an installed copy's counts as portable, and it then holds both Zolta32.ini and the
 * temporary files; otherwise the user's configuration folder and the environment's temporary
 * folders are used. InitialiseEnvironnement needs sRepertoireAppli to be set already, and
 * NomFichierTemp fills sRepertoireTemp itself while it is still empty.
 */
#include "app/environment.h"

#include <QRegularExpression>

#include "core/files.h"
#include "core/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace zolta {

namespace {

bool dossierModifiable(const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

// A copy that keeps its files beside itself.
bool copiePortable(const QString& programFolder) {
    return dossierModifiable(programFolder) && !bCopieInstallee(programFolder);
}

} // namespace

bool bCopieInstallee(const QString& programFolder) {
    if (programFolder.isEmpty())
        return false;
    // Made absolute against the current folder and cleaned, so that ".." steps are resolved before
    // the prefix test. The appended separator makes "/usr" itself match while "/usrx" does not.
    const QString folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    if (sAjouteSeparateur(folder).startsWith(QStringLiteral("/usr/")))
        return true;
    // For a program in /opt/z/bin this looks for /opt/z/share/zolta-micro/.
    return QFileInfo(sAjouteSeparateur(folder) + kDonneesInstallees).isDir();
}

QString sCheminFichierIni(const QString& programFolder) {
    if (copiePortable(programFolder))
        return sAjouteSeparateur(programFolder) + kNomFichierIni;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Created so that the file can be written later; a failure here is not reported, and the path
    // is returned anyway.
    QDir().mkpath(config);
    return sAjouteSeparateur(config) + kNomFichierIni;
}

QString sRepertoireTempDe(const QProcessEnvironment& env, const QString& programFolder) {
    // The first variable with a non-blank value wins, in this order. Those values are taken as
    // they stand, unlike XDG_RUNTIME_DIR below, which must name an existing writable folder.
    for (const char* name : {"TMP", "TEMP", "TMPDIR"}) {
        const QString value = env.value(QString::fromLatin1(name)).trimmed();
        if (!value.isEmpty())
            return sAjouteSeparateur(value);
    }
    if (copiePortable(programFolder))
        return sAjouteSeparateur(programFolder);
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR")).trimmed();
    if (dossierModifiable(runtime))
        return sAjouteSeparateur(runtime);
    return QStringLiteral("/tmp/");
}

QString sTrouveProgInfoSysteme(const QProcessEnvironment& env) {
    // Only the entries of the given environment's PATH are searched, with empty entries dropped;
    // the first monitor found in the order below wins.
    const QStringList path =
        env.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const char* name : {"gnome-system-monitor", "plasma-systemmonitor", "ksysguard",
                             "xfce4-taskmanager", "mate-system-monitor", "lxtask"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name), path);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void InitialiseEnvironnement(Environnement& e, const QProcessEnvironment& env) {
    e.sRepertoireTemp = sRepertoireTempDe(env, e.sRepertoireAppli);
    e.sProgInfoSysteme = sTrouveProgInfoSysteme(env);
}

QString NomFichierTemp::sGetNomFichierTemp(Environnement& e, const QString& prefix,
                                           const QProcessEnvironment& env) {
    QString p = sNomFichierValide(prefix).left(5);
    if (p.isEmpty())
        p = QStringLiteral("ZOLTA");
    if (e.sRepertoireTemp.isEmpty())
        e.sRepertoireTemp = sRepertoireTempDe(env, e.sRepertoireAppli);
    const QString folder = sAjouteSeparateur(e.sRepertoireTemp);
    auto draw = [&] {
        // The upper bound is excluded, so n runs from 23 to 39. A prefix of "rapport" gives, for
        // example, "~rappo031.tmp".
        const int n = QRandomGenerator::global()->bounded(23, 40);
        return folder + QLatin1Char('~') + p +
               QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + QStringLiteral(".tmp");
    };
    // The second draw is checked again only against existing files, and a third draw is returned
    // without any check.
    QString name = draw();
    if (bFichierExiste(name) || name == dernier_)
        name = draw();
    if (bFichierExiste(name))
        name = draw();
    // Kept so that the next call avoids this name even before the caller has created the file.
    dernier_ = name;
    return name;
}

QString sResoutFichierAide(const QString& path, const QString& programFolder, bool* found) {
    const QString folder = sAjouteSeparateur(programFolder);
    // A relative name is looked for in the program's own folders only, never in the folder
    // the program was started from, where anybody may have put a page of that name. The
    // last place is where an installed copy keeps its data, beside its bin folder.
    QStringList candidates = {folder + path, folder + sNomFichierDe(path),
                              folder + kDonneesInstallees + path};
    // An absolute path is tried only as it stands. An empty path is never found, whatever the
    // candidates.
    if (QDir::isAbsolutePath(path))
        candidates = {path};
    for (const QString& candidate : candidates) {
        if (!path.isEmpty() && bFichierExiste(candidate)) {
            if (found)
                *found = true;
            return QDir::cleanPath(candidate);
        }
    }
    if (found)
        *found = false;
    return path;
}

QString sAncreAide(const QString& keyword) {
    QString anchor;
    // After NFD decomposition an accented letter is a base letter plus a non-spacing mark, so
    // skipping marks drops the accent. Repeated blanks give repeated dashes, which are merged
    // afterwards: "Feuille  Matériel" gives "feuille--materiel", then "feuille-materiel".
    for (const QChar c : keyword.trimmed().normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        anchor += c.isSpace() ? QChar('-') : c.toLower();
    }
    static const QRegularExpression runs(QStringLiteral("-+"));
    return anchor.replace(runs, QStringLiteral("-"));
}

} // namespace zolta
