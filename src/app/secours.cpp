#include "app/application.h"

#include "app/ouverture.h"
#include "core/filelock.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/progression.h"
#include "materiel/basereader.h"
#include "materiel/feuilleops.h"
#include "plans/planstorage.h"

#include <QFileInfo>
#include <utility>

namespace zolta {

// ---- Recovery copies ------------------------------------------------------------------

bool Application::secoursPermis() const {
    // A file opened read-only may be another session's of the same user (a shared home):
    // its copy is left alone, neither written, offered nor removed.
    return secours_.actives() && etat_.travail.ouvert() && !zolta_.lectureSeule() &&
           !materiel_.lectureSeule();
}

void Application::EcritCopieSecours() {
    // A load or a save under way: the copy waits for the next time rather than holding a
    // half-read document.
    if (!secoursPermis() || Progression::enCours())
        return;
    if (etat_.iModifie() == 0) {
        // Every change was undone since: nothing to recover.
        retireCopieSecours();
        return;
    }
    QString erreur;
    const bool ecrite = secours_.ecrit(etat_, zolta_.empreinte(), materiel_.empreinte(), &erreur);
    if (ecrite)
        dossierSecours_ = secours_.dossier(etat_.travail.sNomBaseZolta);
    // One quiet line in the status bar, said once, gone once a copy could be written.
    const QString texte =
        ecrite ? QString()
               : QStringLiteral("Copie de secours des modifications impossible : ") + erreur;
    if (texte == messageSecours_)
        return;
    messageSecours_ = texte;
    emit secoursChanged(texte);
}

void Application::retireCopieSecours() {
    // Only the copy this run wrote or took back: a copy the user left for later, or one of
    // a file opened read-only, stays.
    if (!dossierSecours_.isEmpty())
        secours_.supprime(std::exchange(dossierSecours_, QString()));
}

void Application::copieSecoursIllisible(const QString& dossier, const QString& fichier) {
    MsgErreur(QStringLiteral("La copie de secours des modifications non enregistrées") +
              (fichier.isEmpty() ? QString() : QStringLiteral(" de ") + fichier) +
              QStringLiteral(" est illisible ou incomplète : elle ne peut pas être récupérée et "
                             "elle est supprimée.") +
              sLF + QStringLiteral("(") + dossier + QStringLiteral(")"));
    secours_.supprime(dossier);
}

void Application::proposeCopieSecours() {
    if (!secoursPermis())
        return;
    const QString dossier = secours_.dossier(etat_.travail.sNomBaseZolta);
    if (!QFileInfo::exists(dossier))
        return;
    if (reprendCopie_ == dossier) {
        // The user chose it already, before the document was opened for it.
        const std::optional<InfosSecours> infos = secours_.lit(dossier);
        if (!infos)
            copieSecoursIllisible(dossier, QFileInfo(etat_.travail.sNomBaseZolta).fileName());
        else
            restaureCopieSecours(dossier, *infos);
        return;
    }
    offreCopieSecours(dossier);
}

bool Application::offreCopieSecours(const QString& dossier) {
    const std::optional<InfosSecours> infos = secours_.lit(dossier);
    if (!infos) {
        copieSecoursIllisible(dossier, QString());
        return false;
    }
    FinAttente();
    switch (MsgQuestion(sQuestionSecours(*infos))) {
    case IDYES:
        return restaureCopieSecours(dossier, *infos);
    case IDNO:
        secours_.supprime(dossier);
        return false;
    default:
        // Annuler: the copy stays for the next opening.
        return false;
    }
}

bool Application::restaureCopieSecours(const QString& dossier, const InfosSecours& infos) {
    MsgAttente(QStringLiteral("Récupération des modifications non enregistrées..."));
    const QString nom = QFileInfo(infos.espace).fileName();
    IniDocument plans;
    if (!plans.load(CopiesSecours::fichierEspace(dossier)) ||
        workspaceFileKind(plans) != FileKind::Ours) {
        copieSecoursIllisible(dossier, nom);
        FinAttente();
        return false;
    }
    // The copy is read whole before it replaces anything: a copy that cannot be read
    // leaves the document as it was opened.
    Ouverture o(etat_.textes);
    if (infos.baseCopiee) {
        o.base = CopiesSecours::fichierBase(dossier);
        if (!litBase(o)) {
            // Stopped by the user: the copy stays for the next opening.
            FinAttente();
            return false;
        }
        if (o.chargement != Chargement::Fait) {
            copieSecoursIllisible(dossier, nom);
            FinAttente();
            return false;
        }
    }
    EspaceTravail& t = etat_.travail;
    // A base that the copy links to and that this opening did not take (linked since the
    // last save) is taken now, as the link of a base would take it.
    if (infos.baseCopiee && infos.base != t.sNomBaseM) {
        materiel_.ferme();
        const bool prise = bFichierExiste(infos.base) ? materiel_.ouvreAvec(infos.base, zolta_) ==
                                                            SessionFichier::Ouverture::Normale
                                                      : materiel_.prendNouveau(infos.base);
        if (!prise) {
            MsgErreur(QStringLiteral("La base Matériel <") + infos.base +
                      QStringLiteral("> ne peut pas être prise : les modifications non "
                                     "enregistrées ne sont pas récupérées."));
            FinAttente();
            return false;
        }
    }
    fermeTousPlans();
    chargePlans(t.sNomBaseZolta, plans);
    if (infos.baseCopiee) {
        installeBase(o);
        InfoBaseM& info = etat_.base.info;
        info.sChemin = infos.base;
        info.sNomCourt = sNomFichierDe(infos.base).toUpper();
        info.iModifie = 1;
        t.sNomBaseM = infos.base;
        t.sBaseNonChargee.clear();
        RafraichitInfoBase();
    }
    t.noteModification();
    dossierSecours_ = dossier;
    RafraichitMenus();
    majLectureSeule();
    emit infosChanged();
    FinAttente();
    return true;
}

void Application::proposeAutresCopies() {
    if (!secours_.actives())
        return;
    const QString ouvert =
        etat_.travail.ouvert() ? secours_.dossier(etat_.travail.sNomBaseZolta) : QString();
    for (const QString& dossier : secours_.dossiers()) {
        // One document at a time: once one was taken back, the others wait for their file
        // to be opened, or for the next start.
        if (etat_.iModifie() == 1)
            return;
        if (dossier == ouvert)
            continue;
        const std::optional<InfosSecours> infos = secours_.lit(dossier);
        if (!infos) {
            copieSecoursIllisible(dossier, QString());
            continue;
        }
        // The document is open in another run of the program: the copy is that run's.
        if (const FileLock::Status verrou = FileLock::status(infos->espace);
            verrou == FileLock::Status::Taken || verrou == FileLock::Status::Ours)
            continue;
        FinAttente();
        const int answer = MsgQuestion(sQuestionSecours(*infos));
        if (answer == IDNO)
            secours_.supprime(dossier);
        if (answer != IDYES)
            continue;
        // The document opens, and its opening takes the copy back without asking again.
        reprendCopie_ = dossier;
        if (bFichierExiste(infos->espace))
            remplaceEspaceTravail(infos->espace,
                                  QStringLiteral("Ouverture du fichier : ") + infos->espace);
        else if (!infos->base.isEmpty() && bFichierExiste(infos->base) &&
                 sAvecExtension(infos->base, QStringLiteral(".zlt")) == infos->espace)
            remplaceEspaceTravail(infos->base,
                                  QStringLiteral("Ouverture du fichier : ") + infos->base);
        else
            ouvreEspaceNeuf(dossier, *infos);
        reprendCopie_.clear();
    }
}

// A workspace never written (a new one, or one whose file is gone): made again under its
// name, as Nouvelle base Zolta makes one, then given the copy.
void Application::ouvreEspaceNeuf(const QString& dossier, const InfosSecours& infos) {
    if (etat_.travail.ouvert() && !FermeBaseZolta())
        return;
    if (!zolta_.prendNouveau(infos.espace))
        return;
    EspaceTravail& t = etat_.travail;
    t.sNomBaseZolta = infos.espace;
    t.bFichierNeuf = true;
    t.sNomBaseM.clear();
    t.sBaseNonChargee = infos.baseCopiee ? QString() : infos.base;
    ActiveMenusBase(true);
    if (!restaureCopieSecours(dossier, infos)) {
        FermeBaseZolta();
        return;
    }
    AjouteFichierRecent(infos.espace);
}

} // namespace zolta
