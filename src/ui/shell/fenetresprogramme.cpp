/*
 * Creates the main window first, then the command objects that install themselves on it, in the
 * order their needs set: sheet commands receive the plan commands, and inventory commands receive
 * both. Printing is then wired by handing closures to the plan commands and by naming main-window
 * commands. These closures capture references to the print service, the print commands and the
 * main window, not copies, so each of those must outlive them. The destructor takes the commands
 * down before the main window.
 */
#include "ui/shell/fenetresprogramme.h"

#include "app/application.h"
#include "app/printservice.h"
#include "ui/inventory/inventorycommands.h"
#include "ui/plans/plancommands.h"
#include "ui/plans/planform.h"
#include "ui/printing/printcommands.h"
#include "ui/sheets/sheetcommands.h"
#include "ui/shell/mainform.h"

namespace zolta {

FenetresProgramme::FenetresProgramme(Application& application)
    : main_(std::make_unique<MainForm>(application)) {
    MainForm& main = *main_;
    plans_ = std::make_unique<PlanCommands>(main.mdiArea(), application);
    plans_->installe(main);
    impressions_ = std::make_unique<PrintCommands>(application.printService(), &main);
    feuilles_ = std::make_unique<SheetCommands>(application, &main);
    feuilles_->installe(main, plans_.get());
    inventaire_ = std::make_unique<InventoryCommands>(application, *feuilles_, *plans_, &main);
    inventaire_->installe(main);
    PrintService& printouts = application.printService();
    // setCommand replaces a command already stored under the same name, so the commands set here
    // override any defaults of the main window.
    plans_->setImpressionPlan([&printouts] { printouts.CommandeImprimerPlan(); });
    plans_->setImpressionCopie(
        [&printouts](PlanForm& f) { printouts.ImprimeCopiePlan(&f, f.idPlan()); });
    main.setCommand(QStringLiteral("MenuM_ImprimerIcone"),
                    [&printouts] { printouts.CommandeImprimerIcone(); });
    PrintCommands& impressions = *impressions_;
    // The main window's base-print command calls this only when the application accepts the print
    // request.
    main.setBasePrintWindow([&impressions, &main] { impressions.OuvreImpressionBase(&main); });
    main.setCommand(QStringLiteral("MenuPlanImprimerDessin"),
                    [&impressions, &main] { impressions.CommandeImprimerDessinPlan(&main); });
    main.setCommand(QStringLiteral("MenuPlanExporter"),
                    [&impressions] { impressions.CommandeExporterPlan(); });
    // Plan windows closed by the end of the run ask nothing.
    QObject::connect(&main, &MainForm::dechargement, plans_.get(),
                     &PlanCommands::setFermetureProgramme);
}

// Each command object goes before those it was given (inventory holds sheets and plans, sheets
// hold plans), and all go before main_, which is destroyed implicitly afterwards.
FenetresProgramme::~FenetresProgramme() {
    inventaire_.reset();
    feuilles_.reset();
    impressions_.reset();
    plans_.reset();
}

} // namespace zolta
