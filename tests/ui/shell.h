#pragma once

// The program's shell for widget tests: a settings folder of its own, the scripted Ui in
// place of the Qt one, the application and its main window.

#include "app/application.h"
#include "support/fakeui.h"
#include "support/tempdir.h"
#include "ui/shell/mainform.h"

#include <QAction>
#include <QMenu>
#include <QProcessEnvironment>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace zolta::test {

struct Shell {
    TempDir dir;
    FakeUi ui;
    std::unique_ptr<Application> app;
    std::unique_ptr<MainForm> form;

    // etat: the user's state folder, where the recovery copies live; none by default.
    explicit Shell(const QString& etat = QString()) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("TMP"), dir.path());
        if (!etat.isEmpty())
            env.insert(QStringLiteral("XDG_STATE_HOME"), etat);
        app = std::make_unique<Application>(dir.path(), env);
        app->InitialiseApplication();
        form = std::make_unique<MainForm>(*app);
    }

    // Shown, activated, and start-up completed.
    void show() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activation();
        QCoreApplication::processEvents();
    }

    QString ini() const { return dir.file(QStringLiteral("Zolta32.ini")); }

    QAction* action(const QString& name) const {
        if (QMenu* menu = form->findChild<QMenu*>(name))
            return menu->menuAction();
        return form->findChild<QAction*>(name);
    }
    QToolButton* button(const QString& name) const { return form->findChild<QToolButton*>(name); }
    // The enabled state of a menu item, a submenu or a toolbar button.
    bool enabled(const QString& name) const {
        if (QToolButton* b = button(name))
            return b->isEnabled();
        QAction* a = action(name);
        return a && a->isEnabled();
    }
    void trigger(const QString& name) const { action(name)->trigger(); }
    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
};

} // namespace zolta::test
