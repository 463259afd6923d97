#include "app/planservice.h"

#include "app/application.h"
#include "app/menurules.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/strings.h"
#include "materiel/textefeuille.h"
#include "plans/etatplans.h"

namespace zolta {

namespace {

// The three formats of old, then the pictures of today, which the program reads too.
const QString FiltreImages = QStringLiteral(
    "Windows Bitmap (*.bmp)|*.bmp|Windows Meta File (*.wmf)|*.wmf|Compuserve GIF (*.gif)|*.gif|"
    "Image PNG (*.png)|*.png|Image JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "Toutes les images|*.bmp;*.wmf;*.gif;*.png;*.jpg;*.jpeg");

} // namespace

PlanService::PlanService(Application& app) : app_(app) {}

EtatPlans& PlanService::plans() {
    return app_.etat().plans;
}

// ---- Plan menu -------------------------------------------------------------------------

bool PlanService::CommandeNouveauPlan() {
    if (!plans().CommandeNouveauPlan())
        return false;
    for (const char* name : {"MenuM_AjouterIcone", "MenuBaseSauver", "MenuBaseSauverSous"})
        app_.commandes().setEnabled(QString::fromLatin1(name), true);
    return true;
}

bool PlanService::CommandeRenommerPlan() {
    return plans().CommandeRenommerPlan();
}

bool PlanService::CommandeSupprimerPlan() {
    return plans().CommandeSupprimerPlan();
}

bool PlanService::CommandeImageFond() {
    if (!plans().planCourant())
        return false;
    MsgAttente();
    const QString chemin =
        sDialogueOuvrir(QStringLiteral("Fichier.bmp"), QStringLiteral("Image de fond du Plan."),
                        FiltreImages, QStringLiteral(".bmp"));
    if (chemin.isEmpty()) {
        FinAttente();
        return false;
    }
    MsgAttente();
    const QSize taille = lecteurImage_ ? lecteurImage_(chemin) : QSize();
    // The plan keeps its picture, its path and its state: nothing is to be undone.
    if (taille.isEmpty()) {
        MsgFichier(chemin, -45);
        FinAttente();
        return false;
    }
    const bool pris = plans().CommandeImageFond(chemin, taille);
    FinAttente();
    return pris;
}

void PlanService::CommandeFondAuto(QSize tailleImage) {
    if (!plans().planCourant())
        return;
    plans().CommandeFondAuto(tailleImage);
    app_.commandes().setChecked(QStringLiteral("MenuPlanFondAuto"), plans().bMarqueFondAuto());
}

// ---- Matériel menu, icons --------------------------------------------------------------

std::optional<SaisieMateriel> PlanService::OuvreNouvelleIcone() {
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
    try {
        plans().ModifieIcone(saisie);
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur lors de la modification de l'icone"), e);
    }
}

bool PlanService::ValideSaisie(SaisieMateriel& saisie) {
    return plans().ValideSaisie(saisie);
}

void PlanService::CommandeSupprimerIcone() {
    MsgAttente();
    plans().SupprimeSelection();
    FinAttente();
}

std::optional<InfosIcone> PlanService::CommandeConsulterIcone() {
    MsgAttente();
    BaseM& base = app_.etat().base;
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
    return plans().ValideLienIcone(saisie, numeroFeuille);
}

// ---- What the plan windows tell --------------------------------------------------------

void PlanService::ActivePlan(int slot, bool minimise) {
    app_.ActivePlan(slot, minimise);
}

void PlanService::AucunPlanActif() {
    zolta::ActiveMenusPlan(app_.commandes(), false);
}

void PlanService::ActiveMenusIcone(int mode) {
    zolta::ActiveMenusIcone(app_.commandes(), mode, app_.etatMenus());
}

} // namespace zolta
