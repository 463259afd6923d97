#pragma once

#include "app/application.h"
#include "core/encoding.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "menustate.h"
#include "support/fakeui.h"
#include "support/printto.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace zolta::test {

// A folder of its own for each run of the program within one test.
class Dossier {
public:
    QString path() const { return path_; }
    QString file(const QString& name) const { return path_ + "/" + name; }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return file(name);
    }
    void setPath(const QString& path) { path_ = path; }

private:
    QString path_;
};

// A program started in a private folder (its settings, its temporary file) with the
// scripted Ui, driven as the main window would drive it.
class AppFixture : public ::testing::Test {
protected:
    // A new program in a new folder: called by every test, and again by a test that runs
    // the program once per case.
    void SetUp() override {
        app.reset();
        dir.setPath(racine.path() + "/run" + QString::number(++runs));
        QDir().mkpath(dir.path());
        QProcessEnvironment env;
        env.insert("TMP", dir.path());
        app = std::make_unique<Application>(dir.path(), env);
    }

    // Program entry up to the end of the main window's first activation.
    void demarre() {
        app->InitialiseApplication();
        app->ChargeFichiersRecents();
        app->InitialiseEtatPlans();
        app->PremiereActivation();
    }

    // The Quitter command: the question, then the unload.
    bool quitte() {
        if (!app->bConfirmeQuitter())
            return false;
        app->QuitteApplication();
        return true;
    }

    QString ini() const { return dir.file("Zolta32.ini"); }
    void ecritIni(const QByteArray& text) const { dir.write("Zolta32.ini", text); }

    static QString valeur(const QString& file, const QString& section, const QString& key,
                          bool* found = nullptr) {
        IniDocument doc;
        doc.load(file);
        return doc.value(section, key, found);
    }

    // A base file copied from the fixtures.
    QString base(const QString& fixture, const QString& name) const {
        const QString path = dir.file(name);
        QFile::copy(TempDir::fixture("app/" + fixture), path);
        return path;
    }

    // A workspace file with its base and titled plans without icons.
    QString espace(const QString& name, const QString& dataPlan,
                   const QStringList& plans = {}) const {
        QString text = "[Infos Plans]\r\nDataPlan=" + dataPlan +
                       "\r\nNbPlan=" + QString::number(plans.size()) + "\r\n";
        for (int k = 0; k < plans.size(); ++k)
            text +=
                "[Plan" + QString::number(k) + "]\r\nNomPlan=" + plans[k] + "\r\nNbIconePlan=0\r\n";
        // A workspace is Windows-1252, as the program writes it.
        return dir.write(name, encodeWindows1252(text));
    }

    // Opens a file through Base › Ouvrir....
    void ouvre(const QString& path) {
        ui.openFile(path);
        app->CommandeOuvrir();
    }

    // The preference "bak_file": every save first copies the previous files.
    void avecCopies() {
        Preferences prefs = etat().prefs;
        prefs.bak_file = true;
        app->setPreferences(prefs);
    }

    const CommandState& menus() const { return app->commandes(); }
    AppState& etat() { return app->etat(); }

    TempDir racine;
    int runs = 0;
    Dossier dir;
    FakeUi ui;
    std::unique_ptr<Application> app;
};

} // namespace zolta::test
