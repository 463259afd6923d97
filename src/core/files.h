#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/safefile.h"
#include "core/zoltaerror.h"

namespace zolta {

// Path pieces. Paths are built with "/", and both "/" and "\" split them, so that
// paths written on Windows still give their file-name part.
QString sAjouteSeparateur(const QString& path);
QString sSansSeparateur(const QString& path);
QString sRepertoireAppli();
QString sRepertoireWindows();
QString sRepertoireDe(const QString& path);
QString sNomFichierDe(const QString& path);

bool bTrouveFichier(const QString& path);
// An existing regular file (no wildcards; folders do not count).
bool bFichierExiste(const QString& path);
bool bMemeExtension(const QString& path, const QString& extension);
// The path with its file name's extension (from the first "." of the file-name part)
// replaced by the given one; appended when the name has no ".".
QString sAvecExtension(const QString& path, const QString& extension);

// What a file offered as a workspace or a base turns out to be. Only a file of ours, or
// an empty one, is ever loaded as such, and so ever written over.
enum class FileKind { Missing, Empty, Ours, Foreign, Unreadable };

// Opens a file to tell what it is: nothing when it is open for reading, otherwise what it
// already is known to be (Missing, Foreign for a folder or a device, Unreadable).
std::optional<FileKind> ouvrePourReconnaitre(QFile& file);

// The largest file of each kind the program reads; a bigger one is refused, not read.
inline constexpr qint64 kTailleMaxBase = qint64(1) << 31;    // a base: 2 Gio
inline constexpr qint64 kTailleMaxIni = qint64(256) << 20;   // a workspace, the settings
inline constexpr qint64 kTailleMaxVerrou = qint64(64) << 10; // a lock file
inline constexpr qint64 kTailleMaxTableur = qint64(1) << 30; // a CSV file to import
inline constexpr qint64 kTailleMaxPage = qint64(16) << 20;   // a page of the help
inline constexpr qint64 kTailleMaxImage = qint64(256) << 20; // a background picture

// Why a file could not be opened by ouvreFichierOrdinaire.
enum class RefusLecture { Aucun, Absent, PasOrdinaire, TropGros, Illisible };

// Opens path for reading only when it is a regular file (links followed) of at most
// `limite` bytes. A pipe, a device or a socket is refused without being read and without
// blocking (the check opens with O_NONBLOCK), and the file checked is the very one read.
// On refusal, file stays closed and `refus` says why.
bool ouvreFichierOrdinaire(QFile& file, const QString& path, qint64 limite,
                           RefusLecture* refus = nullptr);
// The refusal in French, naming the file: "Le fichier <...> n'est pas un fichier ordinaire
// (périphérique, tube ou socket) : il n'est pas lu."
QString sTexteRefusLecture(RefusLecture refus, const QString& path, qint64 limite);

// A text file opened for reading; nullptr after MsgFichier(path, -45) when it cannot be.
std::unique_ptr<QFile> iOuvreFichierLecture(const QString& path);
// A file opened for writing beside its final name: commit() puts it in place, so a
// failed write never replaces the old file. nullptr after MsgFichier(path, -40).
std::unique_ptr<SafeFile>
iOuvreFichierEcriture(const QString& path,
                      SafeFile::DirectWrite directWrite = SafeFile::DirectWrite::Never);
// A file name made of a text (a printout's name, a plan's title): the characters a file
// name cannot hold become "_"; "Zolta" when nothing is left.
QString sNomFichierPour(const QString& texte);
// A path of the folder that no file takes yet: nom + extension, otherwise nom + " (2)" +
// extension, and so on.
QString sCheminLibre(const QString& dossier, const QString& nom, const QString& extension);
// Why a path cannot be kept as it is (French), or "" when it can: a line break or another
// control character (the settings file would change it), or bytes that are not UTF-8 text
// (they cannot be told apart once read, and the file would not be found again).
QString sNomFichierIllisible(const QString& path);
// Makes an existing folder the current one; false (nothing changed) otherwise.
bool ChangeRepertoire(const QString& folder);

bool bSupprimeFichier(const QString& path);
bool bCopieFichier(const QString& source, const QString& target);
void CopieAvecExtension(const QString& path, const QString& extension);
void CopieSauvegarde(const QString& path, bool oldStyle = false);
// The name CopieSauvegarde writes to.
QString sNomSauvegarde(const QString& path, bool oldStyle = false);

// Starts a program detached, without a shell; the arguments are passed as they are.
bool iExecuteShellWin(const QString& program, const QStringList& arguments = {});
bool bOuvreDocument(const QString& pathOrAddress);
void OuvreAdresseWeb(const QString& address);

// Drive types: 0 unknown, 1 no root, 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk.
int iTypeDisque(const QString& path);

void MsgFichier(const QString& path, int code);
// Not an errno: the name designates a device, a pipe or a socket, which the program
// neither reads as data nor replaces.
inline constexpr int kFichierSpecial = -1;
// The error to hand to MsgErreur after a failed file operation, from its errno (or
// kFichierSpecial).
ZoltaError erreurFichier(int systemError);
void MsgCode(const QString& text, int code);
// The text of a document-opening error code.
QString sTexteErreurDocument(int code);

} // namespace zolta
