#include "ui/fenetresprogramme.h"

#include "app/application.h"
#include "ui/mainform.h"
#include "ui/plancommands.h"
#include "ui/planform.h"
#include "ui/printcommands.h"
#include "ui/sheetcommands.h"

namespace zolta {

FenetresProgramme::FenetresProgramme(Application& application)
    : main_(std::make_unique<MainForm>(application)) {
    MainForm& main = *main_;
    plans_ = std::make_unique<PlanCommands>(main.mdiArea(), application);
    plans_->installe(main);
    impressions_ = std::make_unique<PrintCommands>(application.etat(), &main);
    feuilles_ = std::make_unique<SheetCommands>(application, &main);
    feuilles_->installe(main, plans_.get(), impressions_.get());
    PrintCommands& impressions = *impressions_;
    plans_->setImpressionPlan([&impressions] { impressions.CommandeImprimerPlan(); });
    plans_->setImpressionCopie(
        [&impressions](PlanForm& f) { impressions.ImprimeCopiePlan(&f, f.idPlan()); });
    main.setCommand(QStringLiteral("MenuM_ImprimerIcone"),
                    [&impressions] { impressions.CommandeImprimerIcone(); });
    main.setBasePrintWindow([&impressions, &main] { impressions.OuvreImpressionBase(&main); });
    // Plan windows closed by the end of the run ask nothing.
    QObject::connect(&main, &MainForm::dechargement, plans_.get(),
                     &PlanCommands::setFermetureProgramme);
}

FenetresProgramme::~FenetresProgramme() {
    feuilles_.reset();
    impressions_.reset();
    plans_.reset();
}

} // namespace zolta
