#pragma once

#include <memory>

namespace zolta {

class Application;
class InventoryCommands;
class MainForm;
class PlanCommands;
class PrintCommands;
class SheetCommands;

// The program's windows and the commands behind them, plugged together as the program
// runs them: the main window, the plan windows' commands, the printouts, the sheet
// windows and the inventory windows (search, check, import). The tests of whole roads build exactly
// this.
class FenetresProgramme {
public:
    explicit FenetresProgramme(Application& application);
    ~FenetresProgramme();
    FenetresProgramme(const FenetresProgramme&) = delete;
    FenetresProgramme& operator=(const FenetresProgramme&) = delete;

    MainForm& main() const { return *main_; }
    PlanCommands& plans() const { return *plans_; }
    PrintCommands& impressions() const { return *impressions_; }
    SheetCommands& feuilles() const { return *feuilles_; }
    InventoryCommands& inventaire() const { return *inventaire_; }

private:
    // Declared in the order of building: the commands go before the main window.
    std::unique_ptr<MainForm> main_;
    std::unique_ptr<PlanCommands> plans_;
    std::unique_ptr<PrintCommands> impressions_;
    std::unique_ptr<SheetCommands> feuilles_;
    std::unique_ptr<InventoryCommands> inventaire_;
};

} // namespace zolta
