#pragma once

#include "app/sheetservice.h"
#include "plans/placements.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace zolta {

class Application;
class ListeFeuilleForm;
class M_ConsulterForm;
class M_Form;
class MainForm;
class MaterielForm;
class PlanCommands;
class SaisieMateriel;

// The windows of the hardware sheet commands: the editor M_Form and its ten section
// dialogs, the sheet list and the consultation window. The steps of the commands are the
// sheet service's; these open the windows it asks for and hand it the user's answers.
//
// Every window is shown modally without waiting: a command returns once its window is up,
// and what a window does when it closes runs when the window closes. Tests therefore
// drive the windows directly; the main window and the plan windows only call the entry
// points below.
class SheetCommands : public QObject {
    Q_OBJECT
public:
    // parentWindow: the main window, over which the sheet windows are centred.
    SheetCommands(Application& app, QWidget* parentWindow);
    ~SheetCommands() override;

    Application& application() { return app_; }
    SheetService& service() { return service_; }
    SaisieFeuilleM& saisie() { return service_.saisie(); }
    EditeurFeuille& editeur() { return service_.editeur(); }
    OptionsFeuille options() const { return service_.options(); }

    // Matériel > Nouvelle > Feuille...
    void CommandeCreerFeuille();
    // Matériel > Modifier, Imprimer, Supprimer, Consulter > Feuille...: the sheet list in
    // that mode.
    void CommandeListeFeuilles(ModeListe mode);
    // Loads sheet n into the editor (icone replaces its kind); with bAfficher, opens the
    // editor in modification mode, and `ferme` runs once it has closed. False when the
    // sheet is not found (reported) or when the editor is not shown.
    bool ChargeFeuilleM(int numero, bool bAfficher, std::optional<int> icone = std::nullopt,
                        std::function<void()> ferme = {});
    // The consultation window of sheet n. bAfficher: shown (modal or not); otherwise it is
    // created hidden and only holds the two texts. Null when the sheet is not found.
    M_ConsulterForm* ConsulteFeuilleM(int numero, bool modal, bool bAfficher);

    // The Details button of the new-hardware dialog MaterielForm: the editor on the
    // hardware's sheet (SheetService::OuvreDetails). Once it has closed, `materiel` holds the
    // result and `fini` runs with true when the sheet was saved: the dialog then hides its
    // Annuler button and shows itself again from `materiel`. The caller keeps `materiel`
    // alive until `fini` has run (the editor is modal meanwhile).
    void DetailsMateriel(SaisieMateriel& materiel, std::function<void(bool enregistre)> fini = {});
    // The same on the dialog itself: what the user typed is read first, and the dialog is
    // shown again from its state once the editor has closed (without Annuler when the
    // sheet was saved).
    void DetailsMateriel(MaterielForm& dialogue);

    // Where a sheet stands on the plans, and going to one of its icons (the plan window
    // brought forward, the icon selected and in view): the consultation window's and the
    // editor's PlaceSurComm.
    std::vector<PlacementIcone> placements(int numero);
    void allerA(int slot, int icone);
    void setAllerA(std::function<void(int slot, int icone)> aller) { allerA_ = std::move(aller); }

    // Plugs the five sheet items of the Matériel menu into the main window.
    void connecte(MainForm& form);
    // Plugs the sheet commands into the program: the five sheet items of the main window
    // and the Details button of the new-hardware dialog (when the plan commands are given).
    void installe(MainForm& main, PlanCommands* plans = nullptr);

    // The windows, for the main window and for tests.
    M_Form* m_Form();
    ListeFeuilleForm* listeFeuilles() const;
    M_ConsulterForm* consultation() const;

private:
    void valideListe(ModeListe mode);
    void fermeListe();

    Application& app_;
    SheetService& service_;
    QPointer<QWidget> parent_;
    QPointer<M_Form> form_;
    QPointer<ListeFeuilleForm> liste_;
    QPointer<M_ConsulterForm> consultation_;
    std::function<void(int slot, int icone)> allerA_;
};

} // namespace zolta
