#pragma once

#include "materiel/editeurfeuille.h"
#include "materiel/saisiefeuillem.h"
#include "ui/sheetrules.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace zolta {

class Application;
class ListeFeuilleForm;
class M_ConsulterForm;
class M_Form;
class MainForm;
class MaterielForm;
class PlanCommands;
class PrintCommands;
class SaisieMateriel;

// The commands of the hardware sheets and the windows they open: the editor M_Form and
// its ten section dialogs, the sheet list and the consultation window. It owns the editor
// state (one SaisieFeuilleM) and the editor's logic; the tables are reached only through
// the sheet operations.
//
// Every window is shown modally without waiting: a command returns once its window is up,
// and what a window does when it closes runs when the window closes. Tests
// therefore drive the windows directly; the main window and the plan windows only call
// the entry points below.
class SheetCommands : public QObject {
    Q_OBJECT
public:
    // parentWindow: the main window, over which the sheet windows are centred.
    SheetCommands(Application& app, QWidget* parentWindow);
    ~SheetCommands() override;

    Application& application() { return app_; }
    SaisieFeuilleM& saisie() { return *saisie_; }
    EditeurFeuille& editeur() { return *editeur_; }
    // The preferences that rule the editor, as they are now (CheckInit suspended during
    // DetailsMateriel).
    OptionsFeuille options() const;

    // Matériel > Nouvelle > Feuille...: with no base linked, the user is sent to link one;
    // the editor opens on a new sheet. Once it closes: the menus are refreshed.
    void CommandeCreerFeuille();
    // Matériel > Modifier, Imprimer, Supprimer, Consulter > Feuille...: the sheet list in
    // that mode (a message when the base has no sheet).
    void CommandeListeFeuilles(ModeListe mode);
    // Loads sheet n into the editor (icone replaces its kind); with bAfficher, opens the
    // editor in modification mode, and `ferme` runs once it has closed. False when the
    // sheet is not found (reported) or when the editor is not shown.
    bool ChargeFeuilleM(int numero, bool bAfficher, std::optional<int> icone = std::nullopt,
                        std::function<void()> ferme = {});
    // The consultation window of sheet n. bAfficher: shown (modal or not); otherwise it is
    // created hidden and only holds the two texts. Null when the sheet is not found.
    M_ConsulterForm* ConsulteFeuilleM(int numero, bool modal, bool bAfficher);

    // The Details button of the new-hardware dialog MaterielForm. Opens the editor on the
    // hardware's sheet, a new one when materiel.description.iNumFeuille <= 0 (taking the
    // dialog's name, serial number, model, address and kind), with the preference CheckInit
    // suspended meanwhile so that the editor keeps the sheet's values once saved. When the
    // editor has closed, `materiel` holds the result (RetourDetails: texts copied back,
    // sheet number, label caption, Details caption, and the kind chosen in the editor after
    // a modification), then `fini` runs with true when the sheet was saved: the dialog then
    // hides its Annuler button and shows itself again from `materiel`. The caller keeps
    // `materiel` alive until `fini` has run (the editor is modal meanwhile).
    void DetailsMateriel(SaisieMateriel& materiel, std::function<void(bool enregistre)> fini = {});
    // The same on the dialog itself: what the user typed is read first, and the dialog is
    // shown again from its state once the editor has closed (without Annuler when the
    // sheet was saved). Wiring: planCommands.setDetailsMateriel(
    //     [&sheets](MaterielForm& f) { sheets.DetailsMateriel(f); });
    void DetailsMateriel(MaterielForm& dialogue);

    // The printouts, plugged in by the printing module: one sheet from the list in print
    // mode (EditeFeuilleM: false only after an error; nothing printed while unset), and the
    // Imprimer button of the consultation window (its two texts, CR LF line ends).
    std::function<bool(int numero)> imprimeFeuille;
    std::function<void(const QString& texte1, const QString& texte2)> imprimeConsultation;

    // Plugs the five sheet items of the Matériel menu into the main window.
    void connecte(MainForm& form);
    // Plugs the sheet commands into the program: the five sheet items of the main window,
    // the Details button of the new-hardware dialog (when the plan commands are given) and
    // the two sheet printouts (when the print commands are given). In the program entry:
    //     SheetCommands feuilles(application, &main);
    //     feuilles.installe(main, &plans, &impressions);
    void installe(MainForm& main, PlanCommands* plans = nullptr,
                  PrintCommands* impressions = nullptr);

    // The windows, for the main window and for tests.
    M_Form* m_Form();
    ListeFeuilleForm* listeFeuilles() const;
    M_ConsulterForm* consultation() const;

private:
    void valideListe(ModeListe mode);
    void fermeListe();
    void supprimeFeuille(int numero);

    Application& app_;
    QPointer<QWidget> parent_;
    std::unique_ptr<SaisieFeuilleM> saisie_;
    std::unique_ptr<EditeurFeuille> editeur_;
    QPointer<M_Form> form_;
    QPointer<ListeFeuilleForm> liste_;
    QPointer<M_ConsulterForm> consultation_;
    bool initSuspendu_ = false;
};

} // namespace zolta
