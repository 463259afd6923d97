#include "ui/programme.h"

#include "app/application.h"
#include "app/printservice.h"
#include "ui/chargementform.h"
#include "ui/mainform.h"
#include "ui/plancommands.h"
#include "ui/planform.h"
#include "ui/printcommands.h"
#include "ui/qtui.h"
#include "ui/sheetcommands.h"
#include "ui/translation.h"
#include "ui/twips.h"

#include <QApplication>
#include <QTimer>

namespace zolta {

int lanceProgramme(QApplication& app) {
    loadFrenchTranslation(app);
    QApplication::setApplicationName(QStringLiteral("Zolta Micro"));
    QtUi ui;
    installUi(&ui);
    ui.setBusyPointer(true);

    Application application;
    application.InitialiseApplication();

    ChargementForm chargement;
    QObject::connect(&application, &Application::chargementMessage, &chargement,
                     &ChargementForm::afficheChargement);
    QObject::connect(&application, &Application::chargementTermine, &chargement, &QWidget::close);
    chargement.show();
    centreWindow(&chargement);
    chargement.repaint();
    QApplication::processEvents();
    chargement.afficheChargement(QStringLiteral("Initialisation..."));
    application.ChargeFichiersRecents();
    chargement.afficheChargement(QStringLiteral("Chargement de la fenêtre principale..."));

    int code = 0;
    {
        MainForm main(application);
        ui.setHelpPanel(main.panelAide());
        PlanCommands plans(main.mdiArea(), application);
        plans.installe(main);
        PrintCommands impressions(application.printService(), &main);
        SheetCommands feuilles(application, &main);
        feuilles.installe(main, &plans);
        PrintService& printouts = application.printService();
        plans.setImpressionPlan([&printouts] { printouts.CommandeImprimerPlan(); });
        plans.setImpressionCopie(
            [&printouts](PlanForm& f) { printouts.ImprimeCopiePlan(&f, f.idPlan()); });
        main.setCommand(QStringLiteral("MenuM_ImprimerIcone"),
                        [&printouts] { printouts.CommandeImprimerIcone(); });
        main.setBasePrintWindow([&impressions, &main] { impressions.OuvreImpressionBase(&main); });
        // Plan windows closed by the end of the run ask nothing.
        QObject::connect(&main, &MainForm::dechargement, &plans,
                         &PlanCommands::setFermetureProgramme);
        QObject::connect(&main, &MainForm::termine, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        main.show();
        main.activateWindow();
        // Without a window manager the window may never be told it is active: start-up
        // completes all the same.
        QTimer::singleShot(400, &main, [&main, &application] {
            if (application.etat().bChargement)
                main.activation();
        });
        code = app.exec();
        ui.setHelpPanel(nullptr);
    }
    installUi(nullptr);
    return code;
}

} // namespace zolta
