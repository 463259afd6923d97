/*
 * Links the plan state kept by the PlanService with subwindows of the main window's MDI area: a
 * PlanWindow per occupied slot is made in the constructor and on planCree, closed on planDetruit,
 * and activating one is reported to the service. The commands mostly forward to the service and
 * then do the window work: running dialogs through lance, the icon information subwindow, and
 * bringing a plan forward. litImageFond is installed as the service's image reader and keeps the
 * picture it read so imageFond can hand it to the plan window without reading the file again.
 * Refused pictures are queued and said in one message on the next event-loop pass. fermeture_ and
 * actif() keep activation changes from reaching the service while the main window is closing or
 * hidden.
 */
#include "ui/plans/plancommands.h"

#include "app/application.h"
#include "app/planservice.h"
#include "core/messages.h"
#include "plans/plan.h"
#include "ui/plans/ajoutericoneform.h"
#include "ui/plans/consultericone.h"
#include "ui/plans/materielform.h"
#include "ui/plans/planform.h"
#include "ui/plans/plansurface.h"
#include "ui/shell/mainform.h"
#include "ui/widgets/twips.h"

#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace zolta {

PlanCommands::PlanCommands(QMdiArea* mdi, Application& app, QObject* parent)
    : QObject(parent), mdi_(mdi), app_(app), service_(app.planService()) {
    // The reader captures this object, so the destructor removes it again.
    service_.setLecteurImage(
        [this](const QString& chemin, QString* refus) { return litImageFond(chemin, refus); });
    EtatPlans& plans = etat();
    plans.setMesureLabel(&PlanSurface::tailleLabel);
    connect(&plans, &EtatPlans::planCree, this, &PlanCommands::creeFenetre);
    connect(&plans, &EtatPlans::planDetruit, this, &PlanCommands::fermeFenetre);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &PlanCommands::fenetreActivee);
    connect(&app_, &Application::fermetureDemandee, this, &PlanCommands::setFermetureProgramme);
    // Plans that already exist when the commands are built get their windows here, since planCree
    // has been emitted for them already.
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (plans.plan(slot))
            creeFenetre(slot);
}

PlanCommands::~PlanCommands() {
    // The service loses the reader before this object goes, so it cannot call into a destroyed
    // object.
    service_.setLecteurImage({});
    // The windows refer to these commands: they go first.
    for (QPointer<PlanWindow>& w : fenetres_)
        delete w.data();
    delete consulter_.data();
}

bool PlanCommands::actif() const {
    // The main window being hidden or destroyed moves its windows about: nothing of it
    // is the user's.
    return !fermeture_ && mdi_ && mdi_->isVisible();
}

EtatPlans& PlanCommands::etat() {
    return service_.plans();
}

void PlanCommands::installe(MainForm& main) {
    setInfoPlan(main.infoPlan());
    setMenus(main.menu(QStringLiteral("MenuPlan")), main.menu(QStringLiteral("MenuMateriel")));
    // Each item name is paired with a member-function pointer, which the lambda calls on this
    // object.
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
        {"MenuPlanAnnuler", &PlanCommands::Annule},
        {"MenuPlanRetablir", &PlanCommands::Retablit},
        {"MenuPlanZoomAjuste", &PlanCommands::ZoomAjuste},
    };
    for (const auto& [nom, commande] : commandes)
        main.setCommand(QString::fromLatin1(nom), [this, commande] { (this->*commande)(); });
    main.setCommand(QStringLiteral("MenuPlanZoomAvant"), [this] { service_.ZoomAvant(); });
    main.setCommand(QStringLiteral("MenuPlanZoomArriere"), [this] { service_.ZoomArriere(); });
    main.setCommand(QStringLiteral("MenuPlanZoomReel"), [this] { service_.ZoomReel(); });
    // The other keys the desktops use for these commands.
    const std::pair<const char*, QKeySequence> autres[] = {
        {"MenuPlanRetablir", QKeySequence(QStringLiteral("Ctrl+Shift+Z"))},
        {"MenuPlanZoomAvant", QKeySequence(QStringLiteral("Ctrl+="))},
    };
    // An action that is not found is skipped; for one that is found, its own shortcut stays first
    // and the other key is added after it.
    for (const auto& [nom, touches] : autres)
        if (QAction* action = main.action(QString::fromLatin1(nom)))
            action->setShortcuts({action->shortcut(), touches});
}

void PlanCommands::setMenus(QMenu* menuPlan, QMenu* menuMateriel) {
    menuPlan_ = menuPlan;
    menuMateriel_ = menuMateriel;
}

void PlanCommands::setDetailsMateriel(std::function<void(MaterielForm&)> details) {
    details_ = std::move(details);
}

PlanWindow* PlanCommands::fenetre(int slot) const {
    // A slot outside 0 to NbSlots-1 gives null, so planForm and planCourant give null too.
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
    if (lanceDialogue_)
        return lanceDialogue_(dialogue);
    return dialogue.exec();
}

// ---- The plan windows ------------------------------------------------------------------

void PlanCommands::creeFenetre(int slot) {
    Plan* plan = etat().plan(slot);
    // Nothing is done without a plan or when the slot already has a window, so a second planCree
    // for the slot makes no second window.
    if (!plan || fenetre(slot))
        return;
    auto* w = new PlanWindow(*plan, *this);
    fenetres_[static_cast<std::size_t>(slot)] = w;
    mdi_->addSubWindow(w);
    w->appliquePlacement();
    w->show();
    w->form()->majBarresDefilement();
    mdi_->setActiveSubWindow(w);
}

void PlanCommands::fermeFenetre(int slot) {
    PlanWindow* w = fenetre(slot);
    // The slot is emptied before closing, so fenetre(slot) already gives null while the window
    // closes.
    fenetres_[static_cast<std::size_t>(slot)] = nullptr;
    if (w)
        w->fermeSansQuestion();
}

void PlanCommands::fenetreActivee(QMdiSubWindow* fenetre) {
    if (!actif())
        return;
    // Only a plan window whose form has a plan activates a plan; a null subwindow, or another one
    // such as the icon information window, falls through to AucunPlanActif.
    if (auto* w = qobject_cast<PlanWindow*>(fenetre); w && w->form()->plan()) {
        ActivePlan(*w->form());
        return;
    }
    // The program losing the focus to a dialog or another program is not the plan's
    // deactivation.
    if (!fenetre && !mdi_->window()->isActiveWindow())
        return;
    service_.AucunPlanActif();
}

void PlanCommands::ActivePlan(PlanForm& form) {
    const PlanWindow* w = fenetre(form.idPlan());
    // The service is told whether the plan's window is minimised.
    service_.ActivePlan(form.idPlan(), w && w->isMinimized());
}

void PlanCommands::ImprimeCopiePlan(PlanForm& form) {
    if (impressionCopie_)
        impressionCopie_(form);
}

void PlanCommands::afficheInfoPlan(const QString& texte) {
    // The text is set only when it differs, so the panel is not redrawn for the same text.
    if (infoPlan_ && infoPlan_->text() != texte)
        infoPlan_->setText(texte);
}

void PlanCommands::menuContextuel(bool menuPlan, QPoint global) {
    if (QMenu* menu = menuPlan ? menuPlan_ : menuMateriel_)
        menu->popup(global);
}

void PlanCommands::ActiveMenusIcone(int mode) {
    if (!actif())
        return;
    service_.ActiveMenusIcone(mode);
}

void PlanCommands::aidePlan() {
    app_.AfficheAideFichier(QStringLiteral("Plan"));
}

// ---- Plan menu -------------------------------------------------------------------------

void PlanCommands::CommandeNouveauPlan() {
    service_.CommandeNouveauPlan();
}

void PlanCommands::CommandeRenommerPlan() {
    if (!service_.CommandeRenommerPlan())
        return;
    if (PlanWindow* w = fenetre(etat().iIdPlan())) {
        mdi_->setActiveSubWindow(w);
        w->raise();
    }
}

void PlanCommands::CommandeSupprimerPlan() {
    service_.CommandeSupprimerPlan();
}

void PlanCommands::CommandeImprimerPlan() {
    if (impressionPlan_)
        impressionPlan_();
}

QSize PlanCommands::litImageFond(const QString& chemin, QString* refus) {
    const ImageFond fond = ChargeImageFond(chemin);
    // On refusal the reason goes into refus, which must then be non-null, and an empty size is
    // returned.
    if (!fond.valide()) {
        *refus = fond.refus;
        return QSize();
    }
    // The picture is kept with its path so that imageFond reuses it only for that same path.
    imageLue_.emplace(chemin, fond);
    return fond.tailleTwips;
}

ImageFond PlanCommands::imageFond(const Plan& plan, const QString& chemin) {
    // std::exchange empties imageLue_, so a kept picture is used at most once; any other path is
    // read from the file.
    ImageFond fond = imageLue_ && imageLue_->first == chemin
                         ? std::exchange(imageLue_, std::nullopt)->second
                         : ChargeImageFond(chemin);
    signaleRefusFond(plan, chemin, fond.refus);
    return fond;
}

void PlanCommands::signaleRefusFond(const Plan& plan, const QString& chemin, const QString& refus) {
    // An empty reason means the picture loaded, so the plan's said refusal is forgotten and a
    // later refusal is said again.
    if (refus.isEmpty()) {
        refusDits_.remove(&plan);
        return;
    }
    // A plan that comes back (Annuler of its deletion) or a window drawn again has said it.
    if (const auto dit = refusDits_.constFind(&plan); dit != refusDits_.cend()) {
        // The same path already said for this plan is not said again; a different path is said
        // again.
        if (dit.value() == chemin)
            return;
    } else {
        // On the plan's first refusal its entry is set to go with the plan, so a later Plan at the
        // same address is not taken as having said it.
        connect(&plan, &QObject::destroyed, this, [this, cle = &plan] { refusDits_.remove(cle); });
    }
    refusDits_.insert(&plan, chemin);
    refusAttente_ << QStringLiteral("Le plan « ") + plan.titre() +
                         QStringLiteral(" » s'affiche sans son image de fond.") + sCRLF + refus;
    // Said once the work that opens the plans is over, not from inside it.
    if (refusAttente_.size() == 1)
        QTimer::singleShot(0, this, &PlanCommands::ditRefusFond);
}

void PlanCommands::ditRefusFond() {
    // The queue is emptied before the message, so a refusal arriving afterwards schedules a new
    // one.
    const QStringList textes = std::exchange(refusAttente_, {});
    if (!textes.isEmpty())
        MsgErreur(textes.join(sCRLF + sCRLF));
}

void PlanCommands::CommandeImageFond() {
    service_.CommandeImageFond();
    // A picture the plan refused is not kept for a later one.
    imageLue_.reset();
    if (PlanForm* form = planCourant())
        form->majBarresDefilement();
}

void PlanCommands::Annule() {
    service_.Annule();
    // After an undo or a redo, a picture kept from Image de fond no longer matches what the plan
    // expects, so it is dropped.
    imageLue_.reset();
}

void PlanCommands::Retablit() {
    service_.Retablit();
    imageLue_.reset();
}

void PlanCommands::ZoomAjuste() {
    if (PlanForm* form = planCourant())
        service_.ZoomAjuste(form->tailleVisible());
}

void PlanCommands::CommandeFondAuto() {
    if (PlanForm* form = planCourant())
        service_.CommandeFondAuto(form->tailleImage());
}

// ---- Matériel menu, icons --------------------------------------------------------------

void PlanCommands::placeDansLaVue() {
    // Without a current plan no place is set.
    if (PlanForm* form = planCourant())
        etat().PlaceDansLaVue(form->partieVisible());
}

void PlanCommands::Click_MenuM_NouveauIcone() {
    placeDansLaVue();
    // An empty optional means the service opened no entry, so no dialog is shown.
    if (std::optional<SaisieMateriel> saisie = service_.OuvreNouvelleIcone())
        lanceMateriel(*saisie);
}

void PlanCommands::ModifieIcone() {
    std::optional<SaisieMateriel> saisie = service_.OuvreModificationIcone();
    if (!saisie)
        return;
    lanceMateriel(*saisie);
    // The service is handed the entry once the dialog has closed, whatever the dialog returned.
    service_.ModifieIcone(*saisie);
}

void PlanCommands::lanceMateriel(SaisieMateriel& saisie) {
    // The dialog lives on the stack with the main window as parent, and edits the caller's entry
    // by reference.
    MaterielForm form(saisie, service_, mdi_->window());
    form.setDetails(details_);
    lance(form);
}

void PlanCommands::CommandeSupprimerIcone() {
    service_.CommandeSupprimerIcone();
}

void PlanCommands::CommandeConsulterIcone() {
    const std::optional<InfosIcone> infos = service_.CommandeConsulterIcone();
    if (!infos)
        return;
    if (!consulter_) {
        // The subwindow is made once and deleted on close, which nulls consulter_ so the next
        // consultation makes a new one.
        auto* fenetre = new QMdiSubWindow;
        auto* consulter = new ConsulterIcone;
        connect(consulter, &ConsulterIcone::ouvreFeuille, this, [this](int numero) {
            if (ouvreFeuille_)
                ouvreFeuille_(numero);
        });
        fenetre->setWidget(consulter);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        // The title bar keeps only the system menu and the close button.
        fenetre->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        fenetre->setWindowTitle(QStringLiteral("Informations d'une icone"));
        fenetre->setWindowIcon(QIcon(QStringLiteral(":/images/zolta.svg")));
        mdi_->addSubWindow(fenetre);
        consulter_ = fenetre;
    }
    consulterIcone()->affiche(*infos);
    // The window is sized to its contents before being kept in view.
    consulter_->adjustSize();
    // Kept inside the main window, wherever the arrangement of the windows put it.
    const QRect zone = mdi_->viewport()->rect();
    const QRect g = consulter_->geometry();
    // For example, a viewport 800 wide and a window 300 wide at left 600 give a maximum of 500, so
    // it moves to 500; a window wider than the viewport goes to 0.
    consulter_->move(std::clamp(g.left(), 0, std::max(0, zone.width() - g.width())),
                     std::clamp(g.top(), 0, std::max(0, zone.height() - g.height())));
    consulter_->show();
    mdi_->setActiveSubWindow(consulter_);
    consulter_->raise();
}

bool PlanCommands::montreIcone(int slot, int icone) {
    PlanWindow* w = fenetre(slot);
    const Plan* p = etat().plan(slot);
    const Plan::Icone* i = p ? p->icone(icone) : nullptr;
    // A missing window, plan or icon, or an icon no longer marked as existing, ends with the
    // message.
    if (!w || !i || !i->existe) {
        MsgInfo(QStringLiteral("Cette icône n'existe plus sur son plan."));
        return false;
    }
    amene(*w);
    // The icon is selected before the form scrolls to it.
    etat().SelectionneIcone(icone, i->type, true);
    w->form()->montreIcone(icone);
    return true;
}

bool PlanCommands::montrePlan(int slot) {
    PlanWindow* w = fenetre(slot);
    if (!w) {
        MsgInfo(QStringLiteral("Ce plan n'existe plus."));
        return false;
    }
    amene(*w);
    return true;
}

void PlanCommands::amene(PlanWindow& w) {
    // A minimised window is restored before it is activated.
    if (w.isMinimized())
        w.showNormal();
    mdi_->setActiveSubWindow(&w);
    // The plan becomes the current one even while the main window is not shown.
    ActivePlan(*w.form());
    w.raise();
    if (QWidget* principale = mdi_->window()) {
        // The main window is raised and activated so the plan comes forward even over other
        // programs' windows.
        principale->raise();
        principale->activateWindow();
    }
}

QRect PlanCommands::zoneVisible(int slot, int icone) const {
    PlanWindow* w = fenetre(slot);
    if (!w)
        return QRect();
    const Plan* p = w->form()->plan();
    const Plan::Icone* i = p ? p->icone(icone) : nullptr;
    // An index that is no icon of the plan gives the whole window in screen coordinates.
    if (!i)
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    const PlanSurface* surface = w->form()->surface();
    QRect zone = surface->rectIcone(icone);
    // The zone is the union of the icon's and its label's rectangles on the surface, then mapped
    // from surface to screen coordinates.
    zone |= surface->rectLabel(i->label);
    return QRect(surface->mapToGlobal(zone.topLeft()), zone.size());
}

void PlanCommands::CommandeAjouterIcone() {
    placeDansLaVue();
    ouvreLienIcone(false);
}

void PlanCommands::CommandeLierIcone() {
    ouvreLienIcone(true);
}

void PlanCommands::ouvreLienIcone(bool lier) {
    std::optional<SaisieLienIcone> saisie = service_.OuvreLienIcone(lier);
    if (!saisie)
        return;
    AjouterIconeForm form(*saisie, service_, app_.etat().base.grilles.Grille_M, mdi_->window());
    lance(form);
}

} // namespace zolta
