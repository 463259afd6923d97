#pragma once

#include "core/fingerprint.h"

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zolta {

struct AppState;

// What a recovery copy says of itself (its info file): the document it was taken from,
// when, and what the originals were when they were read, so that an original changed on
// disk since then is told at the offer.
struct InfosSecours {
    QString espace;          // the workspace the copy belongs to
    QString base;            // the base it links to, empty when none
    bool baseCopiee = false; // the base had unsaved changes: its copy is beside the workspace's
    bool espaceNeuf = false; // the workspace was never written
    QDateTime date;
    FileFingerprint empreinteEspace;
    FileFingerprint empreinteBase;

    // Whether the originals are still what they were when the copy's document read them.
    bool espaceChange() const;
    bool baseChange() const;
};

// The recovery copies of unsaved changes, so that a crash (a killed program, a power cut)
// does not lose everything since the last save. They live in the user's state folder,
// $XDG_STATE_HOME/zolta-micro/ (else ~/.local/state/zolta-micro/), one owner-only folder
// per workspace named after a hash of its absolute path, written by the program's own
// writers: the workspace (espace.zlt), the base when it has unsaved changes (base.mkb), and
// infos.ini. With no state folder in the environment there are no copies.
class CopiesSecours {
public:
    explicit CopiesSecours(const QProcessEnvironment& env);

    bool actives() const { return !racine_.isEmpty(); }
    // The folder of all copies, empty when there are none.
    QString racine() const { return racine_; }
    // The folder of the copy of a workspace.
    QString dossier(const QString& espace) const;
    static QString fichierEspace(const QString& dossier);
    static QString fichierBase(const QString& dossier);
    static QString fichierInfos(const QString& dossier);

    // Writes the copy of the open document, each file replaced whole and owner-only. The
    // fingerprints are the originals' as read. False, with the reason in French, when any
    // step failed: nothing is said to the user from here, and the work goes on.
    bool ecrit(const AppState& etat, const FileFingerprint& espace, const FileFingerprint& base,
               QString* erreur);
    // What a copy's folder says of itself; nothing when its info file is missing or
    // unreadable, or when its files are not what the info file says.
    std::optional<InfosSecours> lit(const QString& dossier) const;
    bool existe(const QString& espace) const;
    // Every copy's folder, the most recent first (unreadable ones included).
    QStringList dossiers() const;
    // Removes a copy's folder and its files.
    void supprime(const QString& dossier) const;

    // The time the copies are stamped with; the clock in tests.
    std::function<QDateTime()> horloge = [] { return QDateTime::currentDateTime(); };

private:
    bool prepareDossier(const QString& dossier, QString* erreur) const;

    QString racine_;
};

// The question that offers a copy: "Récupérer les modifications non enregistrées de
// <fichier> du 14/12 à 10:32 ?", with what changed on disk since.
QString sQuestionSecours(const InfosSecours& infos);

} // namespace zolta
