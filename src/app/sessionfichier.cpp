/*
 * Tracks one file opened from a folder others may share: its path, whether this session may write
 * it, the lock it holds and a fingerprint of the file on disk. ouvre and ouvreAvec choose, from
 * the lock status and the user's answers to MsgQuestion, between a normal opening, a read-only one
 * and a refusal, and each opening goes through prend, which moves the lock and records the
 * fingerprint. autoriseEcriture checks that fingerprint before each save, and memorise must follow
 * each write so the next save sees no change. ferme releases the lock and resets every field.
 */
#include "app/sessionfichier.h"

#include "core/messages.h"

#include <QFileInfo>

namespace zolta {

namespace {

// Compares absolute paths, so a relative and an absolute spelling of one file count as the same;
// symbolic links are not resolved.
bool memeFichier(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

SessionFichier::SessionFichier(QString nature, QString conseil)
    : nature_(std::move(nature)), conseil_(std::move(conseil)) {}

// For example, nature "La base Zolta" and path "C:/b.zlt" give "La base Zolta <C:/b.zlt>".
QString SessionFichier::fichier() const {
    return nature_ + QStringLiteral(" <") + chemin_ + QStringLiteral(">");
}

void SessionFichier::prend(const QString& path, bool lectureSeule, const LockOwner& detenteur) {
    // Taking the same file again keeps its lock rather than dropping and retaking it; any other
    // path, or no file open, releases the current lock first.
    if (!ouverte() || !memeFichier(path, chemin_))
        verrou_.release();
    chemin_ = path;
    lectureSeule_ = lectureSeule;
    // A holder is recorded only for a read-only take; a writable take clears it.
    detenteur_ = lectureSeule ? detenteur : LockOwner{};
    perimeRetire_ = false;
    // A folder that takes no new file gets no lock: the file is worked on all the same.
    if (!lectureSeule)
        verrou_.acquire(path);
    // Taken after the lock, so later saves compare against the file as it was at this opening.
    empreinte_ = FileFingerprint::of(path);
}

SessionFichier::Ouverture SessionFichier::ouvre(const QString& path) {
    LockOwner autre;
    // When this session already holds the lock on this same file, the status is Ours without
    // reading the lock, so reopening it asks nothing; otherwise status fills autre with the lock's
    // holder.
    const FileLock::Status statut = ouverte() && memeFichier(path, chemin_) && verrou_.held()
                                        ? FileLock::Status::Ours
                                        : FileLock::status(path, &autre);
    const QString nom = nature_ + QStringLiteral(" <") + path + QStringLiteral(">");
    // Only Oui opens the file, and then read-only with the holder kept; any other answer refuses.
    if (statut == FileLock::Status::Taken) {
        const int reponse = MsgQuestion(
            nom + QStringLiteral(" est déjà ouverte par ") + autre.describe() +
            QStringLiteral(".") + sLF + sLF +
            QStringLiteral("Oui : l'ouvrir en lecture seule (elle ne sera pas enregistrée).") +
            sLF + QStringLiteral("Non ou Annuler : ne pas l'ouvrir."));
        if (reponse != IDYES)
            return Ouverture::Refusee;
        prend(path, true, autre);
        return Ouverture::LectureSeule;
    }
    // Three outcomes: Non opens read-only, Oui removes the stale lock and takes the file writable,
    // any other answer refuses.
    if (statut == FileLock::Status::Stale) {
        const int reponse = MsgQuestion(
            nom + QStringLiteral(" est marquée comme ouverte par ") + autre.describe() +
            QStringLiteral(", mais le programme qui l'avait ouverte sur ce poste ne fonctionne "
                           "plus (arrêt brutal ?).") +
            sLF + sLF + QStringLiteral("Oui : retirer cette marque et l'ouvrir normalement.") +
            sLF + QStringLiteral("Non : l'ouvrir en lecture seule.") + sLF +
            QStringLiteral("Annuler : ne pas l'ouvrir."));
        if (reponse == IDNO) {
            prend(path, true, autre);
            return Ouverture::LectureSeule;
        }
        if (reponse != IDYES)
            return Ouverture::Refusee;
        FileLock::removeStale(path);
        const Ouverture o = prendEnEcriture(path);
        // Set only when the removal led to a normal opening; ouvreAvec reads it to clear the
        // second file's stale lock without asking again.
        perimeRetire_ = o == Ouverture::Normale;
        return o;
    }
    // A free lock, or one already ours, opens writable without a question.
    return prendEnEcriture(path);
}

SessionFichier::Ouverture SessionFichier::prendEnEcriture(const QString& path) {
    prend(path, false);
    // prend has tried to acquire the lock; holding it means a normal opening.
    if (verrou_.held())
        return Ouverture::Normale;
    LockOwner autre;
    const FileLock::Status statut = FileLock::status(path, &autre);
    // No lock at all, yet none acquired: the file is still worked on writable, unlocked.
    if (statut != FileLock::Status::Taken && statut != FileLock::Status::Stale)
        return Ouverture::Normale;
    // A lock of someone else's is still there after prend: the session falls back to read-only and
    // records that lock's holder.
    lectureSeule_ = true;
    detenteur_ = autre;
    MsgInfo(fichier() + QStringLiteral(" reste marquée comme ouverte par ") + autre.describe() +
            QStringLiteral(" : cette marque (le fichier <") + FileLock::lockPath(path) +
            QStringLiteral(">) ne peut être ni retirée ni remplacée, elle appartient à un autre "
                           "utilisateur du dossier partagé. La base est ouverte en lecture "
                           "seule ; pour la modifier, faites retirer cette marque par son "
                           "propriétaire ou par l'administrateur."));
    return Ouverture::LectureSeule;
}

SessionFichier::Ouverture SessionFichier::ouvreAvec(const QString& path,
                                                    const SessionFichier& premiere) {
    LockOwner autre;
    const FileLock::Status statut = FileLock::status(path, &autre);
    // The first file is read-only, so the second is too, without a question; a holder is recorded
    // only when its lock is Taken or Stale.
    if (premiere.lectureSeule()) {
        const bool tenu = statut == FileLock::Status::Taken || statut == FileLock::Status::Stale;
        prend(path, true, tenu ? autre : LockOwner{});
        return Ouverture::LectureSeule;
    }
    // Only when the first file's stale lock was removed by the user's choice; otherwise the user
    // is asked through ouvre.
    if (statut == FileLock::Status::Stale && premiere.perimeRetire_) {
        FileLock::removeStale(path);
        const Ouverture o = prendEnEcriture(path);
        perimeRetire_ = o == Ouverture::Normale;
        return o;
    }
    return ouvre(path);
}

bool SessionFichier::bRemplacable(const QString& path) {
    LockOwner autre;
    // Only a Taken lock blocks the name; any other status allows it.
    if (FileLock::status(path, &autre) != FileLock::Status::Taken)
        return true;
    MsgInfo(QStringLiteral("Le fichier <") + path + QStringLiteral("> est ouvert par ") +
            autre.describe() +
            QStringLiteral(" : il ne peut pas être remplacé. Choisissez un autre nom."));
    return false;
}

bool SessionFichier::prendNouveau(const QString& path) {
    // Saving again under the name already open writable only refreshes the fingerprint; the lock
    // is kept.
    if (ouverte() && memeFichier(path, chemin_) && !lectureSeule_) {
        empreinte_ = FileFingerprint::of(path);
        return true;
    }
    if (!bRemplacable(path))
        return false;
    // The run that held it has ended: nobody's work is in the way.
    FileLock::removeStale(path);
    // prend releases the lock of the previous file and locks the new one.
    prend(path, false);
    return true;
}

void SessionFichier::memorise() {
    // Without this after a write, the next autoriseEcriture would report the file as Modified.
    empreinte_ = FileFingerprint::of(chemin_);
}

SessionFichier::Ecriture SessionFichier::autoriseEcriture(bool modifie) {
    if (lectureSeule_) {
        // Nothing changed: no message.
        if (!modifie)
            return Ecriture::Inutile;
        MsgInfo(fichier() +
                QStringLiteral(" est ouverte en lecture seule : elle n'est pas "
                               "enregistrée.") +
                (conseil_.isEmpty() ? QString() : sLF + conseil_));
        return Ecriture::Refusee;
    }
    // Compares the fingerprint taken at opening or at the last memorise with the file now on disk.
    switch (empreinte_.changeOf(chemin_)) {
    case FileFingerprint::Change::None:
        return Ecriture::Permise;
    case FileFingerprint::Change::Modified:
        return MsgQuestion(fichier() +
                           QStringLiteral(" a été modifiée sur le disque depuis que vous l'avez "
                                          "ouverte (par un autre utilisateur ou un autre "
                                          "programme).") +
                           sLF + sLF + QStringLiteral("Oui : la remplacer par votre version.") +
                           sLF + QStringLiteral("Non ou Annuler : ne pas l'enregistrer.")) == IDYES
                   ? Ecriture::Permise
                   : Ecriture::Refusee;
    case FileFingerprint::Change::Removed:
        return MsgQuestion(fichier() +
                           QStringLiteral(" a été supprimée ou déplacée depuis que vous l'avez "
                                          "ouverte.") +
                           sLF + sLF +
                           QStringLiteral("Oui : l'enregistrer de nouveau à cet endroit.") + sLF +
                           QStringLiteral("Non ou Annuler : ne pas l'enregistrer.")) == IDYES
                   ? Ecriture::Permise
                   : Ecriture::Refusee;
    }
    // Reached only for a change value outside the three cases above.
    return Ecriture::Permise;
}

void SessionFichier::ferme() {
    // Released before the path is cleared, while the session still knows which file it holds.
    verrou_.release();
    chemin_.clear();
    lectureSeule_ = false;
    perimeRetire_ = false;
    detenteur_ = {};
    empreinte_ = {};
}

} // namespace zolta
