#pragma once

// The program's windows as the program runs them (FenetresProgramme), in a settings
// folder of their own, for the tests that follow a whole road through them. The scripted
// Ui answers unless a test installs the Qt one.

#include "app/application.h"
#include "core/messages.h"
#include "support/fakeui.h"
#include "support/tempdir.h"
#include "ui/plans/plancommands.h"
#include "ui/plans/planform.h"
#include "ui/plans/plansurface.h"
#include "ui/sheets/sheetcommands.h"
#include "ui/shell/fenetresprogramme.h"
#include "ui/shell/mainform.h"

#include <QAction>
#include <QMenu>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>

namespace zolta::test {

struct Programme {
    FakeUi ui;
    std::unique_ptr<Application> app;
    std::unique_ptr<FenetresProgramme> fenetres;

    // A program whose settings and temporary file live in dossier.
    explicit Programme(const QString& dossier) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("TMP"), dossier);
        app = std::make_unique<Application>(dossier, env);
        app->InitialiseApplication();
        app->ChargeFichiersRecents();
        fenetres = std::make_unique<FenetresProgramme>(*app);
    }
    ~Programme() {
        fenetres.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MainForm& main() const { return fenetres->main(); }
    PlanCommands& plans() const { return fenetres->plans(); }
    SheetCommands& feuilles() const { return fenetres->feuilles(); }
    PlanForm* planCourant() const { return plans().planCourant(); }

    // Shown, made active, and start-up completed, as the program's entry does.
    void demarre() {
        main().show();
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        main().activation();
        QCoreApplication::processEvents();
    }

    QAction* action(const QString& name) const {
        if (QMenu* menu = main().findChild<QMenu*>(name))
            return menu->menuAction();
        return main().findChild<QAction*>(name);
    }
    void trigger(const QString& name) const { action(name)->trigger(); }

    // Through the scripted Ui: a new workspace, a new base linked to it, a new plan.
    void nouvelleBase(const QString& espace) {
        ui.saveFile(espace);
        trigger(QStringLiteral("MenuBaseNouvelle"));
    }
    void lieNouvelleBase(const QString& base) {
        ui.openFile(base);
        ui.answer(IDYES);
        trigger(QStringLiteral("MenuBaseLierM"));
    }
    void nouveauPlan(const QString& titre) {
        ui.prompt(true, titre);
        trigger(QStringLiteral("MenuPlanNouveau"));
    }
};

} // namespace zolta::test
