/*
 * Qt Test cases drive the shell's preferences, information, help, about and loading windows with
 * simulated clicks, keys and mouse moves, then check captions, sizes given in twips, which
 * controls show, and what the windows write back. Each test builds its own Shell and reaches the
 * forms through shell.form. It reads the results from shell.app->etat(), from the messages and
 * opened documents recorded by shell.ui, or from the ini file at shell.ini(). Controls are found
 * by object name through child, so a renamed control stops the run.
 */
#include "shell.h"

#include "core/messages.h"

#include "ui/shell/aboutform.h"
#include "ui/shell/aideform.h"
#include "ui/shell/chargementform.h"
#include "ui/shell/infosform.h"
#include "ui/shell/preferenceform.h"
#include "ui/widgets/twips.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// Looks a control up by object name among all descendants. If it is missing, qFatal ends the whole
// test process at once instead of letting a null pointer crash a later line, so callers never get
// null.
template <typename T> T* child(QWidget* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

// A click on the box itself: a wide check box only answers near its text.
void tick(QAbstractButton* box) {
    // The point is 6 pixels in from the left edge at half height, where the indicator sits in a
    // left-to-right layout.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// The help line shown at the bottom of a window. preferenceHelpTexts polls it, because it changes
// only after the hover event has been handled.
QString helpLine(QWidget* window) {
    return child<QLabel>(window, "PanelAide")->text();
}

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a control's object name with its exact caption. The rows carry empty tags, so
    // a failure is told apart by the name it prints.
    void preferenceControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("") << "SauveAuto"
                          << "Enregistrement automatique :";
        QTest::newRow("") << "CheckSaveFeuille"
                          << "Sauvegarde de la base à chaque enregistrement d'une Feuille.";
        QTest::newRow("") << "ChargementAuto"
                          << "Chargement des dernières bases ouvertes au lancement de "
                             "l'application.";
        QTest::newRow("") << "CheckSaveBak"
                          << "Effectuer une copie de sauvegarde à chaque enregistrement.";
        QTest::newRow("") << "CheckAide"
                          << "Visualiser ou non les zones d'affichage d'aide automatique.";
        QTest::newRow("") << "CheckMessage"
                          << "Affichage de tous les messages de traitement.";
        QTest::newRow("") << "CheckPos"
                          << "Sauvegarder la dernière position de la fenêtre principale.";
        QTest::newRow("") << "CheckTexteRam"
                          << "Charger en mémoire les données \"textes\".";
        QTest::newRow("") << "CheckInit"
                          << "Initialisation des champs de saisie Matériels après chaque "
                             "enregistrement :";
        QTest::newRow("") << "OptionInitVide"
                          << "Initialiser les champs à \"vide\".";
        QTest::newRow("") << "OptionInitFeuille"
                          << "Initialiser avec les données de la dernière Feuille M.";
    }

    // The form is only built, not shown, so its size and the captions' size hints come from
    // construction alone.
    void preferenceControls() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Shell shell;
        PreferenceForm* form = shell.form->preferenceForm();
        QCOMPARE(form->objectName(), QStringLiteral("Preference"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Préférences"));
        QCOMPARE(form->size(), twipsToPixels(8250, 4245));
        QCOMPARE(child<QAbstractButton>(form, name)->text(), caption);
        // Every caption fits its page.
        auto* box = child<QAbstractButton>(form, name);
        // The caption's preferred width must leave at least 10 pixels free in its page. The
        // message prints the name, then the hint over the page width.
        QVERIFY2(box->sizeHint().width() <= box->parentWidget()->width() - 10,
                 qPrintable(name + QLatin1Char(' ') + QString::number(box->sizeHint().width()) +
                            QLatin1Char('/') + QString::number(box->parentWidget()->width())));
    }

    // Checks the defaults of a fresh Shell: timed save off with 15 minutes, automatic loading,
    // help and field reset on, reset from the last sheet. Clicking ImageMC switches to the
    // Materiel page, and clicking General switches back. The page whose frame is Sunken is the one
    // in front.
    void preferenceDefaultsAndPages() {
        Shell shell;
        PreferenceForm* form = shell.form->preferenceForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!child<QCheckBox>(form, "SauveAuto")->isChecked());
        QCOMPARE(child<QLineEdit>(form, "TextMinutes")->text(), QStringLiteral("15"));
        QVERIFY(child<QCheckBox>(form, "ChargementAuto")->isChecked());
        QVERIFY(child<QCheckBox>(form, "CheckAide")->isChecked());
        QVERIFY(child<QCheckBox>(form, "CheckInit")->isChecked());
        QVERIFY(child<QRadioButton>(form, "OptionInitFeuille")->isChecked());
        auto* general = child<QFrame>(form, "General");
        auto* materiel = child<QFrame>(form, "Materiel");
        QVERIFY(child<QWidget>(form, "OptionPanel")->isVisible());
        QVERIFY(!child<QWidget>(form, "ZoneMateriel")->isVisible());
        QCOMPARE(general->frameShadow(), QFrame::Sunken);
        QTest::mouseClick(child<QLabel>(form, "ImageMC"), Qt::LeftButton);
        QVERIFY(!child<QWidget>(form, "OptionPanel")->isVisible());
        QVERIFY(child<QWidget>(form, "ZoneMateriel")->isVisible());
        QCOMPARE(materiel->frameShadow(), QFrame::Sunken);
        QCOMPARE(general->frameShadow(), QFrame::Raised);
        // Both pages occupy the same rectangle, so a page switch swaps the contents in place.
        QCOMPARE(child<QWidget>(form, "ZoneMateriel")->geometry(),
                 child<QWidget>(form, "OptionPanel")->geometry());
        QTest::mouseClick(general, Qt::LeftButton);
        QVERIFY(child<QWidget>(form, "OptionPanel")->isVisible());
    }

    // The main window is shown first, because its help panel can only report itself visible if its
    // window is visible.
    void preferenceRules() {
        Shell shell;
        shell.show();
        PreferenceForm* form = shell.form->preferenceForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));

        // The help panels follow CheckAide at once.
        QVERIFY(shell.form->panelAide()->isVisible());
        // The first tick hides the help panels in both windows and clears affiche_aide. The second
        // tick brings the main panel back.
        tick(child<QCheckBox>(form, "CheckAide"));
        QVERIFY(!shell.form->panelAide()->isVisible());
        QVERIFY(!child<QLabel>(form, "PanelAide")->isVisible());
        QVERIFY(!shell.app->etat().prefs.affiche_aide);
        tick(child<QCheckBox>(form, "CheckAide"));
        QVERIFY(shell.form->panelAide()->isVisible());

        // The minutes show only with the timed save.
        auto* minutes = child<QLineEdit>(form, "TextMinutes");
        QVERIFY(!minutes->isEnabled());
        QVERIFY(!child<QLabel>(form, "Label2")->isVisible());
        tick(child<QCheckBox>(form, "SauveAuto"));
        QVERIFY(minutes->isEnabled());
        QVERIFY(child<QLabel>(form, "Label2")->isVisible());
        QVERIFY(child<QLabel>(form, "Label3")->isVisible());
        QVERIFY(shell.app->etat().prefs.sauve_sauto);

        // Worked values: typing 150 leaves 15, because the third key is refused. Both 0 and abc
        // leave the field empty, and 7 stays. After each entry, prefs.minutes holds exactly the
        // text shown.
        const std::pair<const char*, const char*> typed[] = {
            {"150", "15"}, {"0", ""}, {"abc", ""}, {"7", "7"}};
        for (const auto& [keys, shown] : typed) {
            // The field is cleared before each entry so that the keys of one entry do not add to
            // the last.
            minutes->clear();
            QTest::keyClicks(minutes, QString::fromLatin1(keys));
            QCOMPARE(minutes->text(), QString::fromLatin1(shown));
            QCOMPARE(shell.app->etat().prefs.minutes, QString::fromLatin1(shown));
        }

        // The two choices follow CheckInit and keep the choice made.
        QTest::mouseClick(child<QLabel>(form, "ImageMC"), Qt::LeftButton);
        auto* vide = child<QRadioButton>(form, "OptionInitVide");
        tick(vide);
        QVERIFY(shell.app->etat().prefs.init_val);
        // Unticking CheckInit disables both choices but keeps OptionInitVide checked, so ticking
        // it again restores the earlier choice. It also leaves init_feuille false.
        tick(child<QCheckBox>(form, "CheckInit"));
        QVERIFY(!vide->isEnabled());
        QVERIFY(!child<QRadioButton>(form, "OptionInitFeuille")->isEnabled());
        QVERIFY(vide->isChecked());
        QVERIFY(!shell.app->etat().prefs.init_feuille);
        tick(child<QCheckBox>(form, "CheckInit"));
        QVERIFY(vide->isEnabled());
    }

    void preferenceHelpTexts() {
        Shell shell;
        PreferenceForm* form = shell.form->preferenceForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Hovering a control writes its help into PanelAide. OptionPanel has none, so moving over
        // it must clear the line.
        const std::pair<const char*, const char*> helps[] = {
            {"CheckSaveBak", "Création d'un fichier .BAK avant chaque enregistrement."},
            {"FermerComm", "Valide les choix effectués, et ferme la fenêtre."},
            {"Materiel", "Affiche les options pour les Feuilles M."},
            {"OptionPanel", ""},
        };
        for (const auto& [name, text] : helps) {
            QTest::mouseMove(child<QWidget>(form, QString::fromLatin1(name)), QPoint(4, 4));
            QTRY_COMPARE(helpLine(form), QString::fromUtf8(text));
        }
    }

    // Valider and Escape both write the preferences and hide the window; the closing
    // message only when "message" is set.
    void preferenceValider_data() {
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("escape");
        QTest::newRow("Valider, no message") << false << false;
        QTest::newRow("Valider, message") << true << false;
        QTest::newRow("Escape") << false << true;
    }

    // Ticking CheckSaveBak changes a preference, and the ini file is checked afterwards to see
    // that the change was written. Ticking CheckMessage turns on the closing message.
    void preferenceValider() {
        QFETCH(bool, message);
        QFETCH(bool, escape);
        Shell shell;
        PreferenceForm* form = shell.form->preferenceForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        if (message)
            tick(child<QCheckBox>(form, "CheckMessage"));
        tick(child<QCheckBox>(form, "CheckSaveBak"));
        // The ini file is removed just before closing, so finding bak_file=-1 afterwards proves
        // that the closing itself wrote the file.
        QFile::remove(shell.ini());
        if (escape)
            QTest::keyClick(form, Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(form, "FermerComm"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(shell.ui.infos(), message
                                       ? QStringList{QStringLiteral("Préférences enregistrées.")}
                                       : QStringList{});
        QVERIFY(TempDir::read(shell.ini()).contains("bak_file=-1"));
        // The window is only hidden: the shell hands back the same form object afterwards.
        QCOMPARE(shell.form->preferenceForm(), form);
    }

    // Worked sizes: asking for 4000×3000 twips gives 4725×2250, so the width is raised to 4725 and
    // the height held at 2250. Asking for 6000×1000 keeps the width at 6000 and again holds 2250.
    // The placement state records the last size in twips, not in pixels.
    void infosSizeRules() {
        Shell shell;
        InfosForm* infos = shell.form->infosForm();
        QCOMPARE(infos->windowTitle(), QStringLiteral("Informations générales"));
        infos->show();
        QVERIFY(QTest::qWaitForWindowExposed(infos));
        QVERIFY(infos->parentWidget() == nullptr || infos->isWindow());
        infos->resize(twipsToPixels(4000, 3000));
        QCOMPARE(infos->size(), twipsToPixels(4725, 2250));
        infos->resize(twipsToPixels(6000, 1000));
        QCOMPARE(infos->size(), twipsToPixels(6000, 2250));
        QCOMPARE(shell.app->etat().placement.infoWidth, 6000);
        QCOMPARE(shell.app->etat().placement.infoHeight, 2250);
    }

    // The path is given to the shell's ui before MenuBaseNouvelle runs. The new workspace then
    // carries that path, and the information window shows it in dark red with every count at 0.
    void infosFollowTheWorkspace() {
        Shell shell;
        shell.show();
        const QString path = shell.dir.file(QStringLiteral("parc.zlt"));
        shell.ui.saveFile(path);
        shell.trigger(QStringLiteral("MenuBaseNouvelle"));
        InfosForm* infos = shell.form->infosForm();
        QVERIFY(infos->isVisible());
        QCOMPARE(child<QLabel>(infos, "NomZolta")->text(), path);
        QCOMPARE(child<QLabel>(infos, "Label1")->text(),
                 QStringLiteral("Nombre de Feuille(s) Matériel :"));
        for (const char* count : {"NbreFeuille", "NbrePlan", "NbreIcones"})
            QCOMPARE(child<QLabel>(infos, count)->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(infos, "NomZolta")->palette().color(QPalette::WindowText),
                 QColor(128, 0, 0));

        // The yes answer is queued before closing, so the close confirmation goes through.
        // Reopening the window afterwards shows empty names and a zero plan count.
        shell.ui.answer(IDYES);
        shell.trigger(QStringLiteral("MenuBaseFermer"));
        QVERIFY(!infos->isVisible());
        shell.trigger(QStringLiteral("MenuFenetreInfos"));
        QVERIFY(infos->isVisible());
        QCOMPARE(child<QLabel>(infos, "NomZolta")->text(), QString());
        QCOMPARE(child<QLabel>(infos, "NomBase")->text(), QString());
        QCOMPARE(child<QLabel>(infos, "NbrePlan")->text(), QStringLiteral("0"));
    }

    // No manual file exists in the test setup, so the menu gives exactly one information message,
    // which names the file between < and >.
    void helpFileMissing() {
        Shell shell;
        shell.trigger(QStringLiteral("MenuAideManuel"));
        QCOMPARE(shell.ui.infos().size(), 1);
        QVERIFY(shell.ui.infos().constFirst().startsWith(
            QStringLiteral("Affichage de l'aide impossible, le fichier d'aide <")));
        QVERIFY(shell.ui.infos().constFirst().endsWith(QStringLiteral("> est inaccessible")));
    }

    void aideForm() {
        Shell shell;
        shell.trigger(QStringLiteral("MenuAideAide"));
        // AideForm is sought as a child of the main form. The ternary yields null when there is no
        // top-level window at all, and the QVERIFY below then fails.
        auto* form = qobject_cast<AideForm*>(QApplication::topLevelWidgets().isEmpty()
                                                 ? nullptr
                                                 : shell.form->findChild<AideForm*>());
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->windowTitle(), QStringLiteral("Principe général"));
        QCOMPARE(form->size(), twipsToPixels(6375, 5700));
        auto* text = child<QPlainTextEdit>(form, "TextAide");
        QVERIFY(text->isReadOnly());
        QVERIFY(text->toPlainText().startsWith(QLatin1Char('\n')));
        QCOMPARE(child<QLabel>(form, "Label1")->text(), QStringLiteral("Informations générales"));
        QCOMPARE(child<QPushButton>(form, "AideComm")->text(), QStringLiteral("Manuel"));
        QTest::mouseClick(child<QPushButton>(form, "AideComm"), Qt::LeftButton);
        // Manuel raises the same single "help file missing" message that helpFileMissing checks.
        QCOMPARE(shell.ui.infos().size(), 1);
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // The form is built on its own, but a Shell is still created so that shell.ui records the
    // opened documents and the information messages.
    void aboutForm() {
        Shell shell;
        AboutForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("A propos de  Zolta Micro"));
        QCOMPARE(form.size(), twipsToPixels(7380, 4005));
        QCOMPARE(child<QLabel>(&form, "LabelNom")->text(), QStringLiteral("Zolta Micro"));
        QCOMPARE(child<QLabel>(&form, "LabelVersion")->text(), QStringLiteral("v2.0.8"));
        QCOMPARE(child<QLabel>(&form, "Label1632")->text(), QStringLiteral("32 bits"));
        QVERIFY(child<QLabel>(&form, "ImageAppli")->pixmap().width() > 0);
        auto* url = child<QPushButton>(&form, "CommUrl");
        QCOMPARE(url->text(), AboutForm::kAdresseWeb);
        // The result of opening a document is set to 0 before the click. openedDocuments then
        // lists the web address exactly once.
        shell.ui.documentResult(0);
        QTest::mouseClick(url, Qt::LeftButton);
        QCOMPARE(shell.ui.openedDocuments, QStringList{AboutForm::kAdresseWeb});
        QTest::mouseClick(child<QAbstractButton>(&form, "CommInfos"), Qt::LeftButton);
        QCOMPARE(shell.ui.infos().size(), 1);
        const QString info = shell.ui.infos().constFirst();
        QVERIFY(info.startsWith(
            QStringLiteral("Zolta Micro\nZolta Micro pour Windows 32 bits\n\nGestionnaire de "
                           "micro-ordinateurs par situation géographique sur plan(s). \n\n")));
        QVERIFY(info.endsWith(QStringLiteral("\n\nVersion 2.0.8")));
    }

    // No Shell is needed here: the loading window is checked on its own, and afficheChargement
    // writes its text straight into LabelMsg.
    void chargementForm() {
        ChargementForm form;
        QCOMPARE(form.size(), twipsToPixels(6885, 3495));
        QCOMPARE(child<QLabel>(&form, "LabelChargement")->text(),
                 QStringLiteral("Chargement version 32 bits en cours..."));
        QCOMPARE(child<QLabel>(&form, "LabelNom")->text(), QStringLiteral("Zolta Micro"));
        QCOMPARE(child<QLabel>(&form, "LabelVersion")->text(), QStringLiteral("v2.0.8"));
        QVERIFY(child<QLabel>(&form, "ImageAppli16")->isHidden());
        QVERIFY(!child<QLabel>(&form, "ImageAppli32")->isHidden());
        QVERIFY(child<QWidget>(&form, "Limage"));
        QVERIFY(child<QWidget>(&form, "Shape1"));
        form.afficheChargement(QStringLiteral("Initialisation..."));
        QCOMPARE(child<QLabel>(&form, "LabelMsg")->text(), QStringLiteral("Initialisation..."));
    }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
