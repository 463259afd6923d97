/*
 * Runs the plan and icon commands on EtatPlans, wrapping each change in one edit of the current
 * plan's history. debutEdition ends any open edit and opens one, keeping the workspace's change
 * counter; finEdition closes it, records the counter before and after, and counts a change when
 * the edit left the counter as it was. Undo and redo compare those counters with the current one
 * to put the workspace back into its saved or unsaved state. Plan deletions keep their own counter
 * pair so Annuler can bring the plan back. Runs of arrow presses are merged into one edit by
 * watching the history's generation.
 */
#include "app/planservice.h"

#include "app/application.h"
#include "app/menurules.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/strings.h"
#include "materiel/textefeuille.h"
#include "plans/etatplans.h"
#include "plans/planlayout.h"

namespace zolta {

namespace {

// The three formats of old, then the pictures of today, which the program reads too.
const QString FiltreImages = QStringLiteral(
    "Windows Bitmap (*.bmp)|*.bmp|Windows Meta File (*.wmf)|*.wmf|Compuserve GIF (*.gif)|*.gif|"
    "Image PNG (*.png)|*.png|Image JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "Toutes les images|*.bmp;*.wmf;*.gif;*.png;*.jpg;*.jpeg");

} // namespace

// One edit of the current plan, from its construction to its end.
class PlanService::Edition {
public:
    Edition(PlanService& service, const QString& libelle) : service_(service) {
        service_.debutEdition(libelle);
    }
    // Runs on every exit of the scope, so an early false return, as in CommandeRenommerPlan, still
    // closes the edit.
    ~Edition() { service_.finEdition(); }
    Edition(const Edition&) = delete;
    Edition& operator=(const Edition&) = delete;

private:
    PlanService& service_;
};

PlanService::PlanService(Application& app) : app_(app) {}

EtatPlans& PlanService::plans() {
    return app_.etat().plans;
}

// ---- The history -----------------------------------------------------------------------

void PlanService::debutEdition(const QString& libelle) {
    // Closing any open edit first keeps two edits from overlapping: a press on a plan starts a
    // fresh edit even if the last drag was never ended.
    finEdition();
    etatAvant_ = app_.etat().travail.iEtat;
    plans().debutEdition(libelle);
}

void PlanService::finEdition() {
    // No edit open: nothing to record.
    EditionPlan* edition = plans().finEdition();
    if (!edition)
        return;
    EspaceTravail& t = app_.etat().travail;
    // Whatever the edit said of itself, what it changed is unsaved.
    if (t.iEtat == etatAvant_)
        t.noteModification();
    // retour compares these two values with the current counter to tell whether anything else
    // changed the workspace since.
    edition->etatAvant = etatAvant_;
    edition->etatApres = t.iEtat;
}

bool PlanService::Annule() {
    finEdition();
    // finEdition ran first, so an edit still open is recorded before the deleted plan is looked
    // at.
    if (plans().planSupprime())
        return restaurePlan();
    return retour(true);
}

bool PlanService::supprime(const std::function<bool()>& suppression) {
    finEdition();
    const int avant = app_.etat().travail.iEtat;
    // A deletion that did not happen leaves etatsSuppression_ as the last real deletion set it.
    if (!suppression())
        return false;
    etatsSuppression_ = {avant, app_.etat().travail.iEtat};
    return true;
}

bool PlanService::restaurePlan() {
    EspaceTravail& t = app_.etat().travail;
    // With the counter at 4 before a deletion and 5 after it, restoring at 5 sets it back to 4;
    // had it reached 6, it stays at 6.
    const int avant = t.iEtat;
    if (!plans().bRestaurePlanSupprime())
        return false;
    // Nothing else changed since the deletion: the workspace is back in the state it had.
    if (avant == etatsSuppression_.second)
        t.retourneA(etatsSuppression_.first);
    return true;
}

bool PlanService::Retablit() {
    return retour(false);
}

bool PlanService::retour(bool annule) {
    finEdition();
    const EditionPlan* edition = annule ? plans().Annule() : plans().Retablit();
    if (!edition)
        return false;
    // Back to the state the workspace had on the other side of the edit, when nothing
    // else changed it since: undoing every edit since the last save makes it saved again.
    EspaceTravail& t = app_.etat().travail;
    // Undoing an edit that took the counter from 3 to 4 with the counter still at 4 returns to 3;
    // with the counter at 5, the workspace is instead marked changed again.
    const int quitte = annule ? edition->etatApres : edition->etatAvant;
    if (t.iEtat == quitte)
        t.retourneA(annule ? edition->etatAvant : edition->etatApres);
    else
        t.noteModification();
    apresRetour(*edition, annule);
    return true;
}

void PlanService::apresRetour(const EditionPlan& edition, bool avant) {
    Plan* p = plans().planCourant();
    if (!p)
        return;
    // Undoing leaves the edit's after-state and takes back its before-state; a title that changed
    // moves the remembered zoom to the restored title.
    const EtatGeneral& quitte = avant ? edition.general.second : edition.general.first;
    const EtatGeneral& repris = avant ? edition.general.first : edition.general.second;
    if (quitte.titre != repris.titre)
        app_.etat().zooms.renomme(app_.etat().travail.sNomBaseZolta, quitte.titre, repris.titre);
    // Reactivating the plan lets the menus follow, minimised when its window is.
    app_.ActivePlan(p->idPlan(), p->etatFenetre() == Plan::Reduit);
}

// ---- Plan menu -------------------------------------------------------------------------

bool PlanService::CommandeNouveauPlan() {
    finEdition();
    if (!plans().CommandeNouveauPlan())
        return false;
    // The plan creation is not wrapped in an edit; only these menu items are switched on.
    for (const char* name : {"MenuM_AjouterIcone", "MenuBaseSauver", "MenuBaseSauverSous"})
        app_.commandes().setEnabled(QString::fromLatin1(name), true);
    return true;
}

bool PlanService::CommandeRenommerPlan() {
    // The title is read before the rename, so the remembered zoom can follow it; an unchanged
    // title skips that.
    const Plan* p = plans().planCourant();
    const QString ancien = p ? p->titre() : QString();
    Edition edition(*this, libelle::Renommage);
    if (!plans().CommandeRenommerPlan())
        return false;
    if (p && p->titre() != ancien)
        app_.etat().zooms.renomme(app_.etat().travail.sNomBaseZolta, ancien, p->titre());
    return true;
}

bool PlanService::CommandeSupprimerPlan() {
    // Going through supprime records the counters around the deletion for restaurePlan.
    return supprime([this] { return plans().CommandeSupprimerPlan(); });
}

bool PlanService::FermeturePlan(int slot) {
    return supprime([this, slot] { return plans().bFermeturePlan(slot); });
}

bool PlanService::CommandeImageFond() {
    if (!plans().planCourant())
        return false;
    MsgAttente();
    const QString chemin =
        sDialogueLire(QStringLiteral("Fichier.bmp"), QStringLiteral("Image de fond du Plan."),
                      FiltreImages, QStringLiteral(".bmp"));
    if (chemin.isEmpty()) {
        FinAttente();
        return false;
    }
    MsgAttente();
    QString refus;
    // Without a reader the size is empty and no reason is given, so the generic file message is
    // shown.
    const QSize taille = lecteurImage_ ? lecteurImage_(chemin, &refus) : QSize();
    // The plan keeps its picture, its path and its state: nothing is to be undone.
    if (taille.isEmpty()) {
        if (refus.isEmpty())
            MsgFichier(chemin, -45);
        else
            MsgErreur(refus);
        FinAttente();
        return false;
    }
    // The edit opens only once the picture was read, so a refused file adds nothing to the
    // history.
    Edition edition(*this, libelle::ImageFond);
    const bool pris = plans().CommandeImageFond(chemin, taille);
    FinAttente();
    return pris;
}

void PlanService::CommandeFondAuto(QSize tailleImage) {
    if (!plans().planCourant())
        return;
    plans().CommandeFondAuto(tailleImage);
    // The check mark is read back from the plans rather than toggled, so it matches the state they
    // keep.
    app_.commandes().setChecked(QStringLiteral("MenuPlanFondAuto"), plans().bMarqueFondAuto());
}

// ---- Matériel menu, icons --------------------------------------------------------------

std::optional<SaisieMateriel> PlanService::OuvreNouvelleIcone() {
    // An exception ends the waiting cursor and is reported, giving nothing as when there is no
    // plan.
    try {
        MsgAttente();
        app_.etat().iCommandeFeuille = -1;
        if (!plans().planCourant()) {
            FinAttente();
            return std::nullopt;
        }
        SaisieMateriel saisie = plans().OuvreSaisieNouveau();
        FinAttente();
        return saisie;
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur dans Click_MenuM_NouveauIcone()"), e);
        return std::nullopt;
    }
}

std::optional<SaisieMateriel> PlanService::OuvreModificationIcone() {
    // Any pending edit is closed before the dialog opens, so it cannot absorb the modification.
    finEdition();
    try {
        MsgAttente();
        SaisieMateriel saisie;
        const bool ouverte = plans().OuvreSaisieModification(saisie);
        FinAttente();
        if (!ouverte)
            return std::nullopt;
        return saisie;
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur lors de la modification de l'icone"), e);
        return std::nullopt;
    }
}

void PlanService::ModifieIcone(const SaisieMateriel& saisie) {
    // The validation of the dialog began the edit (the kind a linked sheet records):
    // the icon's change completes it.
    if (!plans().editionEnCours())
        debutEdition(libelle::Modification);
    try {
        plans().ModifieIcone(saisie);
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur lors de la modification de l'icone"), e);
    }
    // Closed even when the change threw, since the exception is reported and not passed on.
    finEdition();
}

bool PlanService::ValideSaisie(SaisieMateriel& saisie) {
    const bool nouveau = saisie.mode == SaisieMateriel::Mode::Nouveau;
    // Opened before validation so whatever the validation writes belongs to this edit.
    debutEdition(nouveau ? libelle::Creation : libelle::Modification);
    const bool valide = plans().ValideSaisie(saisie);
    // A modification goes on in ModifieIcone, once the dialog is hidden.
    if (nouveau || !valide)
        finEdition();
    return valide;
}

PlanService::SortieSaisie PlanService::QuitteSaisie(SaisieMateriel& saisie) {
    const int feuille = saisie.description.iNumFeuille;
    const Plan* p = plans().planCourant();
    // Only a new-icon dialog whose sheet number is positive, with a current plan, asks the
    // question.
    if (saisie.mode != SaisieMateriel::Mode::Nouveau || feuille <= 0 || !p)
        return SortieSaisie::Ferme;
    const int reponse = MsgQuestion(
        QStringLiteral("La Feuille Matériel n° %1 est enregistrée, mais son icône n'est pas "
                       "encore placée sur le plan « %2 ».")
            .arg(feuille)
            .arg(p->titre()) +
        sLF + sLF + QStringLiteral("Oui : placer son icône sur le plan.") + sLF +
        QStringLiteral("Non : laisser la feuille sans icône.") + sLF +
        QStringLiteral("Annuler : revenir à la saisie du matériel."));
    if (reponse == IDNO)
        return SortieSaisie::Ferme;
    if (reponse == IDYES && ValideSaisie(saisie))
        return SortieSaisie::Place;
    // Annuler and a Oui whose validation failed both keep the dialog open.
    return SortieSaisie::Reste;
}

void PlanService::CommandeSupprimerIcone() {
    MsgAttente();
    // SupprimeSelection opens its own edit.
    SupprimeSelection();
    FinAttente();
}

std::optional<InfosIcone> PlanService::CommandeConsulterIcone() {
    MsgAttente();
    BaseM& base = app_.etat().base;
    // Sheet texts are fetched from the current base on demand.
    std::optional<InfosIcone> infos = plans().RemplitInfosIcone(
        [&base](int numero, int partie) { return sGetTexteFeuilleM(base, numero, partie); });
    // The text boxes of the program show line feeds only.
    if (infos)
        infos->Feuille.replace(sCRLF, sLF);
    FinAttente();
    return infos;
}

std::optional<SaisieLienIcone> PlanService::OuvreLienIcone(bool lier) {
    if (!plans().planCourant())
        return std::nullopt;
    return plans().OuvreLienIcone(lier);
}

bool PlanService::ValideLienIcone(const SaisieLienIcone& saisie, int numeroFeuille) {
    Edition edition(*this, saisie.modeLien() ? libelle::Liaison : libelle::Ajout);
    return plans().ValideLienIcone(saisie, numeroFeuille);
}

// ---- The gestures of the plan windows --------------------------------------------------

void PlanService::PressionIcone(int numero, int x, int y) {
    // The edit stays open through the moves and closes in FinDeplacement.
    debutEdition(libelle::Deplacement);
    plans().PressionIcone(numero, x, y);
}

void PlanService::PressionLabel(int numero, int x, int y) {
    debutEdition(libelle::Deplacement);
    plans().PressionLabel(numero, x, y);
}

std::optional<QString> PlanService::DeplaceIcone(int numero, int x, int y) {
    // A drag that went on after an undo is an edit of its own.
    if (!plans().editionEnCours())
        debutEdition(libelle::Deplacement);
    return plans().DeplaceIcone(numero, x, y);
}

std::optional<QString> PlanService::DeplaceLabel(int label, int x, int y) {
    if (!plans().editionEnCours())
        debutEdition(libelle::Deplacement);
    return plans().DeplaceLabel(label, x, y);
}

void PlanService::FinDeplacement() {
    // The plans finish the drag before the edit closes, so the final place belongs to that edit.
    plans().FinDeplacement();
    finEdition();
}

std::optional<QString> PlanService::DeplaceIconeClavier(int dx, int dy, int pas) {
    EtatPlans& e = plans();
    const int slot = e.iIdPlan();
    const int icone = e.iIconeClavier();
    if (icone < 0)
        return std::nullopt;
    const auto generation = [&e, slot] { return e.historique(slot).generation(); };
    // A press continues the run only on the same plan and icon with the history as the last press
    // left it; any other edit or undo in between starts a new run.
    const bool suite = serie_ && serie_->slot == slot && serie_->icone == icone &&
                       serie_->generation == generation();
    const std::size_t avant = generation();
    debutEdition(libelle::Deplacement);
    std::optional<QString> texte = e.DeplaceIconeClavier(dx, dy, pas);
    finEdition();
    if (generation() == avant)
        return texte; // at the edge: nothing moved
    if (!suite) {
        // A new run keeps the counter from before its first press, taken from the edit just
        // recorded.
        serie_ = SerieClavier{slot, icone, generation(), e.historique(slot).aAnnuler()->etatAvant};
        return texte;
    }
    if (!e.fusionneEditions(slot)) {
        // Back where the run began: the workspace is as it was before it.
        app_.etat().travail.retourneA(serie_->etatAvant);
        serie_.reset();
        return texte;
    }
    // Updated so the next press sees the run going on: three presses to the right make one edit,
    // undone whole.
    serie_->generation = generation();
    return texte;
}

void PlanService::SupprimeSelection() {
    // The label depends on what was selected before it is deleted.
    const bool label = plans().iSelection() == EtatPlans::Selection::Label;
    Edition edition(*this, label ? libelle::SuppressionLabel : libelle::SuppressionIcone);
    plans().SupprimeSelection();
}

// ---- Zoom ------------------------------------------------------------------------------

void PlanService::setZoom(int slot, int pourcent) {
    Plan* p = plans().plan(slot);
    if (!p)
        return;
    p->setZoom(pourcent);
    // The zoom read back from the plan, not the requested percentage, is remembered under the base
    // and plan title.
    app_.etat().zooms.retiens(app_.etat().travail.sNomBaseZolta, p->titre(), p->zoom());
}

void PlanService::ZoomAvant() {
    if (const Plan* p = plans().planCourant())
        setZoom(p->idPlan(), iZoomSuivant(p->zoom()));
}

void PlanService::ZoomArriere() {
    if (const Plan* p = plans().planCourant())
        setZoom(p->idPlan(), iZoomPrecedent(p->zoom()));
}

void PlanService::ZoomReel() {
    // setZoom does nothing when that slot has no plan.
    setZoom(plans().iIdPlan(), 100);
}

void PlanService::ZoomAjuste(QSize visible) {
    if (const Plan* p = plans().planCourant())
        setZoom(p->idPlan(), iZoomAjuste(p->tailleSurface(), visible));
}

// ---- What the plan windows tell --------------------------------------------------------

void PlanService::ActivePlan(int slot, bool minimise) {
    app_.ActivePlan(slot, minimise);
}

void PlanService::AucunPlanActif() {
    // With no active plan, an edit left open is closed rather than carried to the next plan.
    finEdition();
    app_.AucunPlanActif();
}

void PlanService::ActiveMenusIcone(int mode) {
    zolta::ActiveMenusIcone(app_.commandes(), mode, app_.etatMenus());
}

} // namespace zolta
