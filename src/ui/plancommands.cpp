/*
 * Ties the plan state to the windows: each plan that exists or is created in the state gets a
 * sub-window in the MDI area, and destroying a plan closes its window without asking. The Plan and
 * Matériel menu entries are bound to member functions that mostly defer to the state (etat()) or
 * to the application, bracketed by MsgAttente and FinAttente, and entry dialogs run through
 * lance(). fenetres_ holds a guarded pointer per slot, and actif() blocks activation handling and
 * menu updates while the program closes or the area is hidden. The icon information window is one
 * sub-window that is reused, and built again after it has been closed.
 */
#include "ui/plancommands.h"

#include "app/application.h"
#include "app/menurules.h"
#include "core/files.h"
#include "core/messages.h"
#include "materiel/textefeuille.h"
#include "plans/etatplans.h"
#include "ui/ajoutericoneform.h"
#include "ui/backgroundpicture.h"
#include "ui/consultericone.h"
#include "ui/mainform.h"
#include "ui/materielform.h"
#include "ui/planform.h"
#include "ui/plansurface.h"
#include "ui/twips.h"

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>

namespace zolta {

namespace {

// The three formats of old, then the pictures of today, which the program reads too.
const QString FiltreImages = QStringLiteral(
    "Windows Bitmap (*.bmp)|*.bmp|Windows Meta File (*.wmf)|*.wmf|Compuserve GIF (*.gif)|*.gif|"
    "Image PNG (*.png)|*.png|Image JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "Toutes les images|*.bmp;*.wmf;*.gif;*.png;*.jpg;*.jpeg");

// The text boxes of the program show line feeds only.
QString sansRetourChariot(QString texte) {
    // replace works on the copy taken by value, which is then returned.
    return texte.replace(sCRLF, sLF);
}

} // namespace

PlanCommands::PlanCommands(QMdiArea* mdi, Application& app, QObject* parent)
    : QObject(parent), mdi_(mdi), app_(app) {
    EtatPlans& plans = etat();
    // Label sizes in the state are measured with the plan surface's function.
    plans.setMesureLabel(&PlanSurface::tailleLabel);
    connect(&plans, &EtatPlans::planCree, this, &PlanCommands::creeFenetre);
    connect(&plans, &EtatPlans::planDetruit, this, &PlanCommands::fermeFenetre);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &PlanCommands::fenetreActivee);
    connect(&app_, &Application::fermetureDemandee, this, &PlanCommands::setFermetureProgramme);
    // Plans already present when the commands are built get their windows now; later ones arrive
    // through planCree.
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (plans.plan(slot))
            creeFenetre(slot);
}

PlanCommands::~PlanCommands() {
    // The windows refer to these commands: they go first.
    for (QPointer<PlanWindow>& w : fenetres_)
        delete w.data();
    // The information window goes last; a null QPointer makes delete do nothing.
    delete consulter_.data();
}

bool PlanCommands::actif() const {
    // The main window being hidden or destroyed moves its windows about: nothing of it
    // is the user's.
    return !fermeture_ && mdi_ && mdi_->isVisible();
}

EtatPlans& PlanCommands::etat() {
    return app_.etat().plans;
}

void PlanCommands::installe(MainForm& main) {
    setInfoPlan(main.infoPlan());
    setMenus(main.menu(QStringLiteral("MenuPlan")), main.menu(QStringLiteral("MenuMateriel")));
    // Each menu object name maps to a member function; the lambda captures this and the
    // pointer-to-member, so these commands must outlive the main window's use of them.
    const std::pair<const char*, void (PlanCommands::*)()> commandes[] = {
        {"MenuPlanNouveau", &PlanCommands::CommandeNouveauPlan},
        {"MenuPlanRenomer", &PlanCommands::CommandeRenommerPlan},
        {"MenuPlanSupprimer", &PlanCommands::CommandeSupprimerPlan},
        {"MenuPlanImprimer", &PlanCommands::CommandeImprimerPlan},
        {"MenuPlanImage", &PlanCommands::CommandeImageFond},
        {"MenuPlanFondAuto", &PlanCommands::CommandeFondAuto},
        {"MenuM_AjouterIcone", &PlanCommands::CommandeAjouterIcone},
        {"MenuM_LierIcone", &PlanCommands::CommandeLierIcone},
        {"MenuM_NouveauIcone", &PlanCommands::Click_MenuM_NouveauIcone},
        {"MenuM_ModifierIcone", &PlanCommands::ModifieIcone},
        {"MenuM_SupprimerIcone", &PlanCommands::CommandeSupprimerIcone},
        {"MenuM_ConsulterIcone", &PlanCommands::CommandeConsulterIcone},
    };
    for (const auto& [nom, commande] : commandes)
        main.setCommand(QString::fromLatin1(nom), [this, commande] { (this->*commande)(); });
}

void PlanCommands::setMenus(QMenu* menuPlan, QMenu* menuMateriel) {
    menuPlan_ = menuPlan;
    menuMateriel_ = menuMateriel;
}

void PlanCommands::setDetailsMateriel(std::function<void(MaterielForm&)> details) {
    details_ = std::move(details);
}

PlanWindow* PlanCommands::fenetre(int slot) const {
    // A slot out of range gives null instead of indexing fenetres_, and a window that was deleted
    // also reads as null through its QPointer.
    if (slot < 0 || slot >= EtatPlans::NbSlots)
        return nullptr;
    return fenetres_[static_cast<std::size_t>(slot)];
}

PlanForm* PlanCommands::planForm(int slot) const {
    PlanWindow* w = fenetre(slot);
    return w ? w->form() : nullptr;
}

PlanForm* PlanCommands::planCourant() const {
    return planForm(app_.etat().plans.iIdPlan());
}

ConsulterIcone* PlanCommands::consulterIcone() const {
    return consulter_ ? qobject_cast<ConsulterIcone*>(consulter_->widget()) : nullptr;
}

int PlanCommands::lance(QDialog& dialogue) {
    // A runner set in lanceDialogue_ takes the dialog in place of the modal exec(), and its result
    // is returned.
    if (lanceDialogue_)
        return lanceDialogue_(dialogue);
    return dialogue.exec();
}

// ---- The plan windows ------------------------------------------------------------------

void PlanCommands::creeFenetre(int slot) {
    Plan* plan = etat().plan(slot);
    // No window for a missing plan, and never a second one for the same slot.
    if (!plan || fenetre(slot))
        return;
    auto* w = new PlanWindow(*plan, *this);
    fenetres_[static_cast<std::size_t>(slot)] = w;
    mdi_->addSubWindow(w);
    // The placement is applied once the window is in the area and before it is shown; the scroll
    // bars are sized once it is visible.
    w->appliquePlacement();
    w->show();
    w->form()->majBarresDefilement();
    mdi_->setActiveSubWindow(w);
}

void PlanCommands::fermeFenetre(int slot) {
    PlanWindow* w = fenetre(slot);
    // The slot is cleared first, so fenetre(slot) already returns null while the window closes.
    fenetres_[static_cast<std::size_t>(slot)] = nullptr;
    if (w)
        w->fermeSansQuestion();
}

void PlanCommands::fenetreActivee(QMdiSubWindow* fenetre) {
    if (!actif())
        return;
    // A plan window holding a plan activates that plan; any other window, or none, may turn off
    // the plan menus below.
    if (auto* w = qobject_cast<PlanWindow*>(fenetre); w && w->form()->plan()) {
        ActivePlan(*w->form());
        return;
    }
    // The program losing the focus to a dialog or another program is not the plan's
    // deactivation.
    if (!fenetre && !mdi_->window()->isActiveWindow())
        return;
    // Reached when a window other than a plan becomes active, or when none is active while the
    // main window still has the focus.
    zolta::ActiveMenusPlan(app_.commandes(), false);
}

void PlanCommands::ActivePlan(PlanForm& form) {
    const PlanWindow* w = fenetre(form.idPlan());
    // The application receives the plan's id and whether its window is minimized.
    app_.ActivePlan(form.idPlan(), w && w->isMinimized());
}

void PlanCommands::ImprimeCopiePlan(PlanForm& form) {
    if (impressionCopie_)
        impressionCopie_(form);
}

void PlanCommands::afficheInfoPlan(const QString& texte) {
    // The label is set only when the text differs.
    if (infoPlan_ && infoPlan_->text() != texte)
        infoPlan_->setText(texte);
}

void PlanCommands::menuContextuel(bool menuPlan, QPoint global) {
    // A menu that setMenus never set leaves the popup request without effect.
    if (QMenu* menu = menuPlan ? menuPlan_ : menuMateriel_)
        menu->popup(global);
}

void PlanCommands::ActiveMenusIcone(int mode) {
    if (!actif())
        return;
    zolta::ActiveMenusIcone(app_.commandes(), mode, app_.etatMenus());
}

void PlanCommands::aidePlan() {
    app_.AfficheAideFichier(QStringLiteral("Plan"));
}

// ---- Plan menu -------------------------------------------------------------------------

void PlanCommands::CommandeNouveauPlan() {
    app_.CommandeNouveauPlan();
}

void PlanCommands::CommandeRenommerPlan() {
    if (!etat().CommandeRenommerPlan())
        return;
    // After a rename succeeds, the current plan's window is activated and raised.
    if (PlanWindow* w = fenetre(etat().iIdPlan())) {
        mdi_->setActiveSubWindow(w);
        w->raise();
    }
}

void PlanCommands::CommandeSupprimerPlan() {
    etat().CommandeSupprimerPlan();
}

void PlanCommands::CommandeImprimerPlan() {
    if (impressionPlan_)
        impressionPlan_();
}

void PlanCommands::CommandeImageFond() {
    PlanForm* form = planCourant();
    if (!form)
        return;
    MsgAttente();
    const QString chemin =
        sDialogueOuvrir(QStringLiteral("Fichier.bmp"), QStringLiteral("Image de fond du Plan."),
                        FiltreImages, QStringLiteral(".bmp"));
    // An empty path from the file dialog leaves the plan untouched.
    if (chemin.isEmpty()) {
        FinAttente();
        return;
    }
    MsgAttente();
    const ImageFond fond = ChargeImageFond(chemin);
    if (!fond.valide()) {
        // The plan keeps its picture, its path and its state.
        MsgFichier(chemin, -45);
        FinAttente();
        return;
    }
    // The old picture and path are kept so the form can go back to them if the state refuses the
    // new one.
    const ImageFond ancienne = form->imageFond();
    const QString ancienChemin = form->cheminFond();
    form->setImageFond(chemin, fond);
    // The form shows the new picture before the state records it; a refusal restores the previous
    // picture and path, and the scroll bars are updated either way.
    if (!etat().CommandeImageFond(chemin, fond.tailleTwips))
        form->setImageFond(ancienChemin, ancienne);
    form->majBarresDefilement();
    FinAttente();
}

void PlanCommands::CommandeFondAuto() {
    PlanForm* form = planCourant();
    if (!form)
        return;
    etat().CommandeFondAuto(form->tailleImage());
    // After the state's command, the menu's check mark follows the state's flag.
    app_.commandes().setChecked(QStringLiteral("MenuPlanFondAuto"), etat().bMarqueFondAuto());
}

// ---- Matériel menu, icons --------------------------------------------------------------

void PlanCommands::Click_MenuM_NouveauIcone() {
    try {
        MsgAttente();
        // Set to -1 first, even when there is no current plan.
        app_.etat().iCommandeFeuille = -1;
        if (!etat().planCourant()) {
            FinAttente();
            return;
        }
        SaisieMateriel saisie = etat().OuvreSaisieNouveau();
        MaterielForm form(saisie, etat(), mdi_->window());
        form.setDetails(details_);
        FinAttente();
        // The dialog runs after FinAttente; an exception from the state or the form ends the wait
        // and shows the error.
        lance(form);
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur dans Click_MenuM_NouveauIcone()"), e);
    }
}

void PlanCommands::ModifieIcone() {
    try {
        MsgAttente();
        SaisieMateriel saisie;
        if (!etat().OuvreSaisieModification(saisie)) {
            FinAttente();
            return;
        }
        MaterielForm form(saisie, etat(), mdi_->window());
        form.setDetails(details_);
        FinAttente();
        lance(form);
        // saisie goes back to the state once the dialog has returned.
        etat().ModifieIcone(saisie);
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur lors de la modification de l'icone"), e);
    }
}

void PlanCommands::CommandeSupprimerIcone() {
    MsgAttente();
    etat().SupprimeSelection();
    FinAttente();
}

void PlanCommands::CommandeConsulterIcone() {
    MsgAttente();
    BaseM& base = app_.etat().base;
    const std::optional<InfosIcone> infos = etat().RemplitInfosIcone(
        [&base](int numero, int partie) { return sGetTexteFeuilleM(base, numero, partie); });
    if (!infos) {
        FinAttente();
        return;
    }
    // The window is built once and deletes itself when closed; consulter_ then reads as null, so
    // the next call builds a new one.
    if (!consulter_) {
        auto* fenetre = new QMdiSubWindow;
        fenetre->setWidget(new ConsulterIcone);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        fenetre->setWindowTitle(QStringLiteral("Informations d'une icone"));
        fenetre->setWindowIcon(QIcon(QStringLiteral(":/images/zolta.svg")));
        mdi_->addSubWindow(fenetre);
        consulter_ = fenetre;
    }
    // Only the shown copy loses its carriage returns; infos stays as the state gave it.
    InfosIcone affichees = *infos;
    affichees.Feuille = sansRetourChariot(affichees.Feuille);
    consulterIcone()->affiche(affichees);
    consulter_->adjustSize();
    // Kept inside the main window, wherever the arrangement of the windows put it.
    const QRect zone = mdi_->viewport()->rect();
    const QRect g = consulter_->geometry();
    // Clamps the top-left corner into the viewport, and a window wider or taller than the viewport
    // goes to 0 on that axis. For example, with a viewport 800 wide and a window 300 wide at x
    // 650, x becomes 500.
    consulter_->move(std::clamp(g.left(), 0, std::max(0, zone.width() - g.width())),
                     std::clamp(g.top(), 0, std::max(0, zone.height() - g.height())));
    consulter_->show();
    mdi_->setActiveSubWindow(consulter_);
    consulter_->raise();
    FinAttente();
}

void PlanCommands::CommandeAjouterIcone() {
    if (!etat().planCourant())
        return;
    std::optional<SaisieLienIcone> saisie = etat().OuvreLienIcone(false);
    AjouterIconeForm form(*saisie, etat(), app_.etat().base.grilles.Grille_M, mdi_->window());
    lance(form);
}

void PlanCommands::CommandeLierIcone() {
    std::optional<SaisieLienIcone> saisie = etat().OuvreLienIcone(true);
    // No entry from the state means no dialog.
    if (!saisie)
        return;
    AjouterIconeForm form(*saisie, etat(), app_.etat().base.grilles.Grille_M, mdi_->window());
    lance(form);
}

} // namespace zolta
