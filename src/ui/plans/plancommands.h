#pragma once

#include "ui/plans/backgroundpicture.h"

#include <QHash>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QDialog;
class QMdiArea;

namespace zolta {

class Application;
class ConsulterIcone;
class EtatPlans;
class MainForm;
class MaterielForm;
class Plan;
class PlanForm;
class PlanService;
class PlanWindow;
class SaisieMateriel;

// The plan windows inside the main window, and the windows of the commands of the Plan
// menu and of the icon items of the Matériel menu, whose steps are the plan service's. A
// plan window is made when the plans create a plan and closed when they destroy it;
// activating one makes it the current plan.
class PlanCommands : public QObject {
    Q_OBJECT
public:
    PlanCommands(QMdiArea* mdi, Application& app, QObject* parent = nullptr);
    ~PlanCommands() override;

    // Plugs the commands into the main window's items, its pop-up menus and its
    // InfoPlan panel.
    void installe(MainForm& main);
    void setInfoPlan(QLabel* infoPlan) { infoPlan_ = infoPlan; }
    void setMenus(QMenu* menuPlan, QMenu* menuMateriel);

    // How a modal dialog is run: exec() unless replaced (the tests drive the dialogs
    // without waiting on them). Returns the dialog's result.
    using LanceDialogue = std::function<int(QDialog&)>;
    void setLanceDialogue(LanceDialogue lance) { lanceDialogue_ = std::move(lance); }
    // The Details button of the new-hardware dialog (the sheet editor's DetailsMateriel).
    void setDetailsMateriel(std::function<void(MaterielForm&)> details);
    // The icon information window's OuvrirFeuilleComm: the sheet in the consultation window.
    void setOuvreFeuille(std::function<void(int numero)> ouvre) {
        ouvreFeuille_ = std::move(ouvre);
    }
    // The plan's window brought forward (shown again when minimised), the icon selected and
    // scrolled into view. False, with a message, when the plan or the icon is gone.
    bool montreIcone(int slot, int icone);
    // The plan's window brought forward the same way; false, with a message, when it is gone.
    bool montrePlan(int slot);
    // Where the icon and its label shown lie on the screen (the plan's window when icone
    // is no icon of it): what a window over the plan must leave in view.
    QRect zoneVisible(int slot, int icone) const;
    // The printouts: Plan > Imprimer... and the window copy of PanelCache.
    void setImpressionPlan(std::function<void()> imprime) { impressionPlan_ = std::move(imprime); }
    void setImpressionCopie(std::function<void(PlanForm&)> imprime) {
        impressionCopie_ = std::move(imprime);
    }

    Application& application() { return app_; }
    PlanService& service() { return service_; }
    EtatPlans& etat();
    QMdiArea* mdiArea() const { return mdi_; }
    PlanWindow* fenetre(int slot) const;
    PlanForm* planForm(int slot) const;
    PlanForm* planCourant() const;
    ConsulterIcone* consulterIcone() const;
    // The end of the run: plan windows then close without a question.
    bool fermetureProgramme() const { return fermeture_; }
    void setFermetureProgramme() { fermeture_ = true; }
    // False while the main window is hidden, closing or going.
    bool actif() const;
    // The background picture for a plan's path: the one Plan > Image de fond... has just
    // read for it, otherwise read from the file. A picture refused is said once for the
    // plan, after the work in progress (a workspace opening says all its plans' in one
    // message); the plan's window shows the plan without it.
    ImageFond imageFond(const Plan& plan, const QString& chemin);

    // Plan menu.
    void CommandeNouveauPlan();
    void CommandeRenommerPlan();
    void CommandeSupprimerPlan();
    void CommandeImprimerPlan();
    void CommandeImageFond();
    void CommandeFondAuto();
    void Annule();
    void Retablit();
    void ZoomAjuste();
    // Matériel menu, icon items.
    void Click_MenuM_NouveauIcone();
    void ModifieIcone();
    void CommandeSupprimerIcone();
    void CommandeConsulterIcone();
    void CommandeAjouterIcone();
    void CommandeLierIcone();

    // What the plan windows ask of the main window.
    void ActivePlan(PlanForm& form);
    void ImprimeCopiePlan(PlanForm& form);
    void afficheInfoPlan(const QString& texte);
    void menuContextuel(bool menuPlan, QPoint global);
    void ActiveMenusIcone(int mode);
    void aidePlan();

private:
    void amene(PlanWindow& fenetre);
    void creeFenetre(int slot);
    void fermeFenetre(int slot);
    void fenetreActivee(QMdiSubWindow* fenetre);
    int lance(QDialog& dialogue);
    void lanceMateriel(SaisieMateriel& saisie);
    void ouvreLienIcone(bool lier);
    // A new icon goes where the user pressed on the plan, or else in the middle of the
    // part of the plan in view.
    void placeDansLaVue();
    QSize litImageFond(const QString& chemin, QString* refus);
    void signaleRefusFond(const Plan& plan, const QString& chemin, const QString& refus);
    void ditRefusFond();

    QMdiArea* mdi_;
    Application& app_;
    PlanService& service_;
    // The picture just read for Plan > Image de fond..., until the plan window takes it.
    std::optional<std::pair<QString, ImageFond>> imageLue_;
    // The picture whose refusal each plan has said, and the refusals still to say.
    QHash<const Plan*, QString> refusDits_;
    QStringList refusAttente_;
    QPointer<QLabel> infoPlan_;
    QPointer<QMenu> menuPlan_;
    QPointer<QMenu> menuMateriel_;
    std::array<QPointer<PlanWindow>, 21> fenetres_;
    QPointer<QMdiSubWindow> consulter_;
    LanceDialogue lanceDialogue_;
    std::function<void(MaterielForm&)> details_;
    std::function<void(int numero)> ouvreFeuille_;
    std::function<void()> impressionPlan_;
    std::function<void(PlanForm&)> impressionCopie_;
    bool fermeture_ = false;
};

} // namespace zolta
