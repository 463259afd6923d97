/*
 * Path and file services for a Linux build of a program whose callers speak in Windows terms.
 * String helpers split and rebuild paths, accepting both "/" and "\" as separators. They derive
 * extension, backup and free names, which the copy functions use. Reading goes through
 * ouvreFichierOrdinaire, which refuses anything but a regular file within a size limit. Writing
 * and copying go through SafeFile, and failures are reported to the user through MsgErreur, with
 * errno turned into a ZoltaError by erreurFichier. Other functions launch programs and documents
 * through the current Ui and classify the medium that holds a path.
 */
#include "core/files.h"

#include "core/inifile.h"
#include "core/messages.h"
#include "core/strings.h"
#include "core/uiport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zolta {

namespace {

// Slash and backslash both count, so a path written in either style splits the same way.
bool isSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// -1 when there is no separator, so callers that add 1 get 0, the start of a bare name.
qsizetype lastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

// The first "." of the file-name part, a leading one excepted (a dot-file keeps its
// name); -1 when the name has none.
qsizetype extensionDot(const QString& path) {
    const qsizetype nameStart = lastSeparator(path) + 1;
    // Starting one past the name's first character skips a leading dot: "/a/.profile" gives -1,
    // while "/a/b.tar.gz" gives the dot before "tar", so the extension is ".tar.gz".
    const qsizetype dot = path.indexOf(u'.', nameStart + 1);
    return dot;
}

// The closest folder that exists on the way up from a path (itself when it is one).
QString existingFolder(const QString& path) {
    // The walk stops at the root, whose parent is itself; an empty result comes back only when
    // even that is not a folder.
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!info.exists() || !info.isDir()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

} // namespace

// ENOSPC, EDQUOT and EFBIG all become DiskFull, so callers handle any of the three as a full disk.
// kFichierSpecial is the program's own code for a non-regular file, and its error carries 0 rather
// than that code. Any code not listed becomes a generic PathAccess error that keeps the code.
ZoltaError erreurFichier(int code) {
    switch (code) {
    case ENOSPC:
        return ZoltaError(err::DiskFull, QStringLiteral("Disque plein"), 0, code);
    case EDQUOT:
        return ZoltaError(err::DiskFull, QStringLiteral("Quota disque dépassé"), 0, code);
    case EFBIG:
        return ZoltaError(err::DiskFull, QStringLiteral("Fichier trop volumineux"), 0, code);
    case EROFS:
        return ZoltaError(err::PermissionDenied, QStringLiteral("Support en lecture seule"), 0,
                          code);
    case EACCES:
    case EPERM:
        return ZoltaError(err::PermissionDenied, QStringLiteral("Permission refusée"), 0, code);
    case EIO:
        return ZoltaError(err::DeviceIo, QStringLiteral("Erreur d'entrée-sortie sur le disque"), 0,
                          code);
    case ENOENT:
    case ENOTDIR:
        return ZoltaError(err::PathNotFound, QStringLiteral("Chemin d'accès introuvable"), 0, code);
    case EISDIR:
        return ZoltaError(err::PathAccess, QStringLiteral("Le nom désigne un dossier"), 0, code);
    case kFichierSpecial:
        return ZoltaError(err::PathAccess,
                          QStringLiteral("Le nom désigne un périphérique, un tube ou une socket, "
                                         "pas un fichier ordinaire"),
                          0, 0);
    default:
        return ZoltaError(err::PathAccess, QStringLiteral("Erreur d'accès chemin/fichier"), 0,
                          code);
    }
}

// ---------------------------------------------------------------------------------------
// Path pieces

QString sAjouteSeparateur(const QString& path) {
    // A path of blanks gives an empty string rather than "/"; an existing trailing separator of
    // either kind is kept as it is.
    if (sTrim(path).isEmpty())
        return {};
    if (isSeparator(path.back()))
        return path;
    return path + u'/';
}

QString sSansSeparateur(const QString& path) {
    // Drops a single trailing separator: "a//" becomes "a/".
    if (!path.isEmpty() && isSeparator(path.back()))
        return path.left(path.size() - 1);
    return path;
}

QString sRepertoireAppli() {
    QString folder;
    // Without an application object, the folder comes from the executable's link under /proc,
    // resolved by canonicalPath.
    if (QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    else
        folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return sAjouteSeparateur(folder);
}

// Linux has no Windows folder.
QString sRepertoireWindows() {
    return {};
}

QString sRepertoireDe(const QString& path) {
    const qsizetype at = lastSeparator(path);
    // With no separator, the whole path comes back; "a/b/" gives "a/b" and "/x" gives an empty
    // string.
    return at < 0 ? path : path.left(at);
}

QString sNomFichierDe(const QString& path) {
    const qsizetype at = lastSeparator(path);
    return at < 0 ? path : path.mid(at + 1);
}

// ---------------------------------------------------------------------------------------
// Existence and names

bool bTrouveFichier(const QString& path) {
    if (path.isEmpty())
        return false;
    // Unlike bFichierExiste, this is also true for a folder.
    return QFileInfo::exists(path);
}

bool bFichierExiste(const QString& path) {
    QString p = sTrim(path);
    if (p.isEmpty())
        return false;
    // The path is trimmed and one trailing separator is dropped, so " /tmp/f.txt/" tests
    // "/tmp/f.txt"; isFile is false for folders.
    p = sSansSeparateur(p);
    if (p.isEmpty())
        return false;
    return QFileInfo(p).isFile();
}

bool bMemeExtension(const QString& path, const QString& extension) {
    if (path.isEmpty() || extension.isEmpty())
        return false;
    const QString name = sNomFichierDe(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // Only the last extension counts, compared without case. The given extension may carry a dot
    // or not: "data.tar.gz" matches "GZ", ".gz" and "x.gz".
    const qsizetype extDot = extension.lastIndexOf(u'.');
    return name.mid(dot + 1).toUpper() == extension.mid(extDot + 1).toUpper();
}

QString sAvecExtension(const QString& path, const QString& extension) {
    const qsizetype dot = extensionDot(path);
    // Everything from the first dot on is replaced, and the extension must bring its own dot:
    // "/a/b.tar.gz" with ".bak" gives "/a/b.bak", and "/a/b" gives "/a/b.bak".
    return (dot < 0 ? path : path.left(dot)) + extension;
}

QString sNomSauvegarde(const QString& path, bool oldStyle) {
    if (!oldStyle)
        return sAvecExtension(path, QStringLiteral(".bak"));
    const qsizetype dot = extensionDot(path);
    const QString after = dot < 0 ? QString() : path.mid(dot + 1);
    // The old extension moves into the name: "base.dat" gives "base_dat.old", and "base" gives
    // "base_.old".
    return sAvecExtension(path, u'_' + after + QStringLiteral(".old"));
}

// ---------------------------------------------------------------------------------------
// Opening, deleting, copying

namespace {

// "2 Go", "256 Mo", "64 Ko": the limits are whole numbers of these units.
QString tailleLisible(qint64 octets) {
    // The shifts round down: 1.5 Gio gives "1 Go", and a limit under 1 Kio still reads "1 Ko"
    // because of the max.
    if (octets >= (qint64(1) << 30))
        return QString::number(octets >> 30) + QStringLiteral(" Go");
    if (octets >= (qint64(1) << 20))
        return QString::number(octets >> 20) + QStringLiteral(" Mo");
    return QString::number(std::max<qint64>(octets >> 10, 1)) + QStringLiteral(" Ko");
}

} // namespace

bool ouvreFichierOrdinaire(QFile& file, const QString& path, qint64 limite, RefusLecture* refus) {
    const auto refuse = [refus](RefusLecture why) {
        if (refus)
            *refus = why;
        return false;
    };
    // The name is set first, so file.fileName() gives the path even when the file is refused.
    file.setFileName(path);
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Looked at before it is opened: a device is never opened at all.
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0)
        return refuse(RefusLecture::Absent);
    if (!S_ISREG(st.st_mode))
        return refuse(RefusLecture::PasOrdinaire);
    // O_NONBLOCK keeps open from waiting for a writer if the name was turned into a pipe after the
    // stat call.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(errno == ENOENT ? RefusLecture::Absent : RefusLecture::Illisible);
    // The name may have been given to something else in between: what is read is checked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(RefusLecture::PasOrdinaire);
    }
    // The size is that of the object actually opened, as fstat gave it, not of whatever the name
    // pointed to at the first stat call.
    if (st.st_size > limite) {
        ::close(fd);
        return refuse(RefusLecture::TropGros);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle, QFile closes the descriptor itself; only when QFile cannot take it is
    // it closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(RefusLecture::Illisible);
    }
    if (refus)
        *refus = RefusLecture::Aucun;
    return true;
}

// Aucun gives an empty text, and Illisible falls through to the generic sentence after the switch.
QString sTexteRefusLecture(RefusLecture refus, const QString& path, qint64 limite) {
    const QString fichier = QStringLiteral("Le fichier <") + path + QStringLiteral("> ");
    switch (refus) {
    case RefusLecture::Aucun:
        return {};
    case RefusLecture::Absent:
        return fichier + QStringLiteral("n'existe pas.");
    case RefusLecture::PasOrdinaire:
        return fichier + QStringLiteral("n'est pas un fichier ordinaire (périphérique, tube ou "
                                        "socket) : il n'est pas lu.");
    case RefusLecture::TropGros:
        return fichier + QStringLiteral("dépasse la taille qu'il peut avoir (") +
               tailleLisible(limite) + QStringLiteral(") : il n'est pas lu.");
    case RefusLecture::Illisible:
        break;
    }
    return fichier + QStringLiteral("ne peut pas être lu.");
}

std::optional<FileKind> ouvrePourReconnaitre(QFile& file) {
    const QString path = file.fileName();
    // A dangling link already counts as Missing here, since exists follows links.
    if (!QFileInfo::exists(path))
        return FileKind::Missing;
    RefusLecture refus = RefusLecture::Aucun;
    // nullopt means success: the file is then open for reading.
    if (ouvreFichierOrdinaire(file, path, kTailleMaxBase, &refus))
        return std::nullopt;
    switch (refus) {
    case RefusLecture::Absent:
        return FileKind::Missing;
    case RefusLecture::PasOrdinaire:
        return FileKind::Foreign;
    // TropGros and Illisible both give Unreadable.
    default:
        return FileKind::Unreadable;
    }
}

std::unique_ptr<QFile> iOuvreFichierLecture(const QString& path) {
    auto file = std::make_unique<QFile>();
    RefusLecture refus = RefusLecture::Aucun;
    if (!ouvreFichierOrdinaire(*file, path, kTailleMaxBase, &refus)) {
        // Pipes, devices and oversized files get the specific reason; a missing or unreadable file
        // gets the generic opening message.
        if (refus == RefusLecture::PasOrdinaire || refus == RefusLecture::TropGros)
            MsgErreur(sTexteRefusLecture(refus, path, kTailleMaxBase));
        else
            MsgFichier(path, -45);
        return nullptr;
    }
    return file;
}

std::unique_ptr<SafeFile> iOuvreFichierEcriture(const QString& path,
                                                SafeFile::DirectWrite directWrite) {
    // A blank name is refused before SafeFile is built, with the creation message.
    if (sTrim(path).isEmpty()) {
        MsgFichier(path, -40);
        return nullptr;
    }
    auto file = std::make_unique<SafeFile>(path, directWrite);
    if (!file->open(QIODevice::WriteOnly)) {
        MsgErreur(QStringLiteral("Création du fichier <") + path + QStringLiteral("> impossible"),
                  file->erreur());
        return nullptr;
    }
    return file;
}

QString sNomFichierIllisible(const QString& path) {
    const QString nom = QStringLiteral("Le nom de fichier <") + path + QStringLiteral("> ");
    const QString suite = QStringLiteral(" : le programme ne peut pas le garder tel quel. "
                                         "Renommez le fichier ou choisissez un autre nom.");
    for (const QChar c : path) {
        // U+FFFD in a name is taken as a sign that the name's bytes were not UTF-8; the first
        // offending character decides which message is given, and an empty result means the name
        // is acceptable.
        if (c == QChar::ReplacementCharacter)
            return nom + QStringLiteral("contient des octets qui ne forment pas du texte UTF-8") +
                   suite;
        // Characters below 0x20 and DEL are refused, which covers tab, CR and LF.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return nom +
                   QStringLiteral("contient un retour à la ligne ou un caractère de "
                                  "contrôle") +
                   suite;
    }
    return {};
}

bool ChangeRepertoire(const QString& folder) {
    // Only an existing folder is accepted; the result is then that of QDir::setCurrent.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return QDir::setCurrent(folder);
}

bool bSupprimeFichier(const QString& path) {
    if (bFichierExiste(path))
        QFile::remove(sSansSeparateur(sTrim(path)));
    // The result is true whether or not a file was there to remove.
    return true;
}

bool bCopieFichier(const QString& source, const QString& target) {
    if (source.isEmpty() || target.isEmpty() || !bFichierExiste(source))
        return false;
    const QString failure = QStringLiteral("Copie du fichier <") + source +
                            QStringLiteral("> vers <") + target + QStringLiteral("> impossible");
    QFile in(source);
    // errno is cleared so that erreurFichier sees the code left by this open, not by an earlier
    // call; the same is done before each read.
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        MsgErreur(failure, erreurFichier(errno));
        return false;
    }
    // Written beside the target and put in place whole: a copy cut by a full disk never
    // replaces the previous backup.
    SafeFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        MsgErreur(failure, out.erreur());
        return false;
    }
    QByteArray chunk;
    while (!in.atEnd()) {
        errno = 0;
        // Reads 1 Mio at a time, so the memory used does not grow with the file's size.
        chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            const ZoltaError error = erreurFichier(errno);
            // Cancelling before the message leaves the target as it was.
            out.cancel();
            MsgErreur(failure, error);
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            MsgErreur(failure, out.erreur());
            return false;
        }
    }
    if (!out.commit()) {
        MsgErreur(failure, out.erreur());
        return false;
    }
    // The source's permissions go to the target once it is in place; their failure does not make
    // the copy fail.
    QFile::setPermissions(target, in.permissions());
    return true;
}

// "a.dat" with ".sav" is copied to "a.sav"; with no source or no extension, nothing happens.
void CopieAvecExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || !bFichierExiste(path))
        return;
    bCopieFichier(path, sAvecExtension(path, extension));
}

void CopieSauvegarde(const QString& path, bool oldStyle) {
    if (!bFichierExiste(path))
        return;
    bCopieFichier(path, sNomSauvegarde(path, oldStyle));
}

// ---------------------------------------------------------------------------------------
// Programs and documents

bool iExecuteShellWin(const QString& program, const QStringList& arguments) {
    Ui& ui = currentUi();
    if (sTrim(program).isEmpty()) {
        MsgErreur(QStringLiteral(
            "iExecuteShellWin() : Aucun nom d'exécutable n'est passé à la fonction."));
        return false;
    }
    ui.setBusyPointer(true);
    QString resolved;
    // A name with a "/" must be an existing file; a bare name is searched on the PATH.
    if (program.contains(u'/'))
        resolved = bFichierExiste(program) ? QFileInfo(program).absoluteFilePath() : QString();
    else
        resolved = QStandardPaths::findExecutable(program);
    if (resolved.isEmpty()) {
        MsgFichier(program, -30);
        return false;
    }
    // The program runs detached, in its own folder, and is not waited for.
    const bool started =
        QProcess::startDetached(resolved, arguments, QFileInfo(resolved).absolutePath());
    ui.setBusyPointer(false);
    if (!started)
        MsgErreur(QStringLiteral("Lancement du programme <") + program +
                  QStringLiteral("> impossible"));
    return started;
}

QString sTexteErreurDocument(int code) {
    switch (code) {
    case 2:
        return QStringLiteral("Fichier introuvable");
    case 3:
        return QStringLiteral("Path introuvable");
    case 5:
        return QStringLiteral("Acces refusé");
    case 8:
        return QStringLiteral("Mémoire insuffisante");
    case 11:
        return QStringLiteral("Fichier EXE invalide");
    case 26:
        return QStringLiteral("Violation de partage");
    case 27:
        return QStringLiteral("Association de fichier incomplete ou invalide");
    case 28:
        return QStringLiteral("Liaison DDE : Temps dépassé");
    case 29:
        return QStringLiteral("Transaction DDE impossible");
    case 30:
        return QStringLiteral("Liaison DDE occupée");
    case 31:
        return QStringLiteral("Pas d'association pour cette extention de fichier");
    case 32:
        return QStringLiteral("DLL introuvable");
    default:
        return QStringLiteral("Erreur inconnue");
    }
}

bool bOuvreDocument(const QString& pathOrAddress) {
    int code = 0;
    // Only a text starting with "/" is checked as a local file; anything else, such as a web
    // address, goes to openDocument as it is. A blank text or a missing local file gives code 2.
    const bool local = pathOrAddress.startsWith(u'/');
    if (sTrim(pathOrAddress).isEmpty() || (local && !QFileInfo::exists(pathOrAddress)))
        code = 2;
    else
        code = currentUi().openDocument(pathOrAddress);
    // 0 and any code above 32 count as success; a non-zero code of 32 or less is an error, shown
    // with its text.
    if (code == 0 || code > 32)
        return true;
    MsgErreur(QStringLiteral("Lancement document ") + pathOrAddress + QStringLiteral(" : ") +
              sTexteErreurDocument(code));
    return false;
}

void OuvreAdresseWeb(const QString& address) {
    // The result is not needed here: bOuvreDocument has already reported any failure.
    MsgAttente();
    bOuvreDocument(address);
    FinAttente();
}

// ---------------------------------------------------------------------------------------
// Media

int iTypeDisque(const QString& path) {
    const QString p = sTrim(path);
    // Drive letters ("C", "C:", "C:\DATA") and other paths without a root folder.
    if (p.isEmpty() || !p.startsWith(u'/'))
        return 1;
    const QString folder = existingFolder(p);
    if (folder.isEmpty())
        return 1;
    const QStorageInfo storage(folder);
    if (!storage.isValid()) {
        MsgErreur(QStringLiteral("Erreur détection Type Drive"));
        return 0;
    }
    const QString type = QString::fromLatin1(storage.fileSystemType()).toLower();
    // ISO 9660 and UDF are the file systems of optical discs, and they give 5.
    if (type == u"iso9660" || type == u"udf")
        return 5;
    // Anchored, so the whole type name must match: nfs, nfs4, cifs, smb2, sshfs over FUSE and the
    // like give 4.
    static const QRegularExpression remote(
        QStringLiteral("^(nfs\\d?|cifs|smb\\d?|smbfs|fuse\\.sshfs|sshfs|fuse\\.smbnetfs)$"));
    if (remote.match(type).hasMatch())
        return 4;
    const QString root = storage.rootPath();
    // rootPath is the mount point; mounts under /media or /run/media give 2, and any other local
    // mount gives 3.
    if (root.startsWith(QStringLiteral("/media/")) ||
        root.startsWith(QStringLiteral("/run/media/")))
        return 2;
    return 3;
}

bool bSupportLectureSeule(const QString& file) {
    // The folder tested is the closest existing one above the file, so a file not yet created can
    // be tested too.
    const QString folder = existingFolder(sRepertoireDe(QFileInfo(file).absoluteFilePath()));
    if (folder.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(folder);
    struct statvfs vfs {};
    if (statvfs(native.constData(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY))
        return true;
    struct statfs fs {};
    if (statfs(native.constData(), &fs) != 0)
        return false;
    // ISO 9660 and UDF file systems count as read-only even when their mount flags do not say so;
    // a failed statfs gives false.
    constexpr long iso9660Magic = 0x9660;
    constexpr long udfMagic = 0x15013346;
    return fs.f_type == iso9660Magic || fs.f_type == udfMagic;
}

// ---------------------------------------------------------------------------------------
// Fixed messages

void MsgFichier(const QString& path, int code) {
    // These three codes are the ones the functions above pass; any other code shows nothing.
    switch (code) {
    case -45:
        MsgErreur(QStringLiteral("Ouverture du fichier <") + path + QStringLiteral("> impossible"));
        break;
    case -40:
        MsgErreur(QStringLiteral("Création du fichier <") + path + QStringLiteral("> impossible"));
        break;
    case -30:
        MsgErreur(QStringLiteral("Le fichier <") + path +
                  QStringLiteral("> est inexistant, exécution impossible"));
        break;
    default:
        break;
    }
}

void MsgCode(const QString& /*text*/, int code) {
    // The text is ignored; only code 20 gives a message.
    if (code == 20)
        MsgInfo(QStringLiteral("Impression terminée"));
}

QString sNomFichierPour(const QString& texte) {
    QString nom = texte.trimmed();
    for (QChar& c : nom) {
        // Control characters and characters Windows refuses in names become "_": "Bilan 3/4 ?"
        // gives "Bilan 3_4 _". A name left empty after trimming becomes "Zolta".
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return nom.isEmpty() ? QStringLiteral("Zolta") : nom;
}

QString sCheminLibre(const QString& dossier, const QString& nom, const QString& extension) {
    const QDir dir(dossier);
    QString chemin = dir.filePath(nom + extension);
    // Numbers start at 2: when "Bilan.csv" exists, "Bilan (2).csv" is tried next, then "Bilan
    // (3).csv".
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = dir.filePath(nom + QStringLiteral(" (") + QString::number(n) + u')' + extension);
    return chemin;
}

} // namespace zolta
