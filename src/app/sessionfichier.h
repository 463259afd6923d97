#pragma once

#include "core/filelock.h"
#include "core/fingerprint.h"

#include <QString>

namespace zolta {

// One of the two files the user works on, the workspace or its base, in a folder others
// may work in too: the lock that tells them it is open, whether this session may write
// it, and what the file was when last read or written, so that a save never silently
// replaces somebody else's work. The questions go through the Ui port.
class SessionFichier {
public:
    // nature names the file in the messages: "La base Zolta", "La base Matériel";
    // conseil follows the read-only notice (what the user can do instead).
    SessionFichier(QString nature, QString conseil);

    enum class Ouverture { Normale, LectureSeule, Refusee };
    // Before the file at path is read. Another program has it open: opened read-only if
    // the user wishes; a lock left by a run that ended on this host: removed if the user
    // wishes. Refusee: the file is not to be read.
    Ouverture ouvre(const QString& path);
    // The second file of an opening (the base of a workspace, the workspace of a base opened
    // alone), once the first was opened: one question serves both. Read-only without a word
    // when the first is; a lock left by the same ended run is removed when the user had the
    // first one's removed; otherwise as ouvre.
    Ouverture ouvreAvec(const QString& path, const SessionFichier& premiere);
    // Whether a file may be created or replaced under that name: false, with a message, when
    // another program has it open.
    static bool bRemplacable(const QString& path);
    // Before a file is created or replaced under a name the user chose (a new workspace,
    // Sauver sous..., a new base): false, with a message, when another program has it open.
    bool prendNouveau(const QString& path);
    // After the file was written: what it now is.
    void memorise();

    enum class Ecriture { Permise, Inutile, Refusee };
    // Before a save of the file. A read-only session writes nothing: Inutile when there
    // is nothing to save, Refusee with a message otherwise. A file changed on disk since
    // it was read or written here is replaced only if the user agrees.
    Ecriture autoriseEcriture(bool modifie);

    // The file is closed: its lock goes.
    void ferme();

    bool ouverte() const { return !chemin_.isEmpty(); }
    bool lectureSeule() const { return lectureSeule_; }
    QString chemin() const { return chemin_; }
    // Who holds a file opened read-only, as its lock says (empty when it has none).
    const LockOwner& detenteur() const { return detenteur_; }
    // What the file was when last read or written here.
    const FileFingerprint& empreinte() const { return empreinte_; }

private:
    void prend(const QString& path, bool lectureSeule, const LockOwner& detenteur = {});
    // Takes the file to work on it: read-only, and said so, when a lock of someone else's
    // stays in the way (one this user may not remove from a shared folder, or one taken
    // in between). A folder that takes no new file gets no lock, and the file is worked on.
    Ouverture prendEnEcriture(const QString& path);
    QString fichier() const;

    QString nature_;
    QString conseil_;
    QString chemin_;
    bool lectureSeule_ = false;
    // The user had a lock left by an ended run removed at this opening.
    bool perimeRetire_ = false;
    LockOwner detenteur_;
    FileLock verrou_;
    FileFingerprint empreinte_;
};

} // namespace zolta
