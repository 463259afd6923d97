/*
 * Runs the program twice over one state folder to check recovery of unsaved work. In the first run
 * a workspace and its base are opened and a new sheet is typed into the real editor and validated.
 * The run then ends unsaved, leaving a recovery copy while the base on disk is untouched. The
 * second run is started with a real QtUi installed, so its recovery question appears as a real
 * message box; the test records it and clicks Oui. It then checks the restored state, saves, and
 * verifies that the base holds the sheet and the copy is gone.
 */
#include "app/copiesecours.h"
#include "core/encoding.h"
#include "realdialogs.h"
#include "shell.h"
#include "ui/ports/qtui.h"
#include "ui/sheets/sheetcommands.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// Returns the first visible top-level widget with that object name, or null when none is visible.
QWidget* visibleWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Typed key by key, accented letters included (which QTest::keyClicks cannot type).
void tape(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    for (const QChar c : text) {
        // Key code 0 with the character as event text lets the line edit insert any character,
        // including "é" and "€".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

} // namespace

// A sheet validated in the real editor is kept in the recovery copy; the run ends without a
// save; the next start asks through the real message box, and Oui brings the sheet back.
class SecoursTest : public QObject {
    Q_OBJECT

private slots:
    void theNextStartOffersTheCopyInTheRealBox();
};

void SecoursTest::theNextStartOffersTheCopyInTheRealBox() {
    // etat is the program's state folder, shared by both runs; docs holds the base and the
    // workspace.
    TempDir etat;
    TempDir docs;
    const QString base = docs.file(QStringLiteral("Parc.mkb"));
    QVERIFY(QFile::copy(TempDir::fixture(QStringLiteral("app/base1.mkb")), base));
    // The workspace is written in Windows-1252 with CRLF lines; it names the copied base and one
    // plan.
    const QString parc =
        docs.write(QStringLiteral("Parc.zlt"),
                   encodeWindows1252(QStringLiteral("[Infos Plans]\r\nDataPlan=") + base +
                                     QStringLiteral("\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Accueil\r\n"
                                                    "NbIconePlan=0\r\n")));
    QString copie;
    {
        Shell shell(etat.path());
        SheetCommands feuilles(*shell.app, shell.form.get());
        feuilles.installe(*shell.form);
        shell.show();
        shell.ui.openFile(parc);
        shell.trigger(QStringLiteral("MenuBaseOuvrir"));
        shell.trigger(QStringLiteral("MenuM_NouveauFeuille"));
        QWidget* editeur = visibleWindow(QStringLiteral("M_Form"));
        QVERIFY(editeur);
        tape(editeur->findChild<QLineEdit*>(QStringLiteral("NomText")),
             QStringLiteral("Poste d'Hélène"));
        // "€" is outside Latin-1. In the Windows-1252 base it must end up as byte 0x80, which the
        // final check looks for.
        tape(editeur->findChild<QLineEdit*>(QStringLiteral("NumSerieText")),
             QStringLiteral("SN-€-1"));
        editeur->findChild<QAbstractButton*>(QStringLiteral("EnregistrerComm"))->click();
        // The recovery folder belonging to this workspace, kept to read its details and to check
        // it is removed after the save.
        copie = shell.app->copiesSecours().dossier(parc);
        QVERIFY(QFileInfo::exists(CopiesSecours::fichierBase(copie)));
        QCOMPARE(shell.app->etat().iModifie(), 1);
        shell.ui.clear();
        // The run ends here, nothing saved: the windows and the program are gone.
    }
    // Validating a sheet without saving left the base file itself unchanged.
    QVERIFY(!TempDir::read(base).contains("SN-"));

    Shell shell(etat.path());
    SheetCommands feuilles(*shell.app, shell.form.get());
    feuilles.installe(*shell.form);
    // The copy's details are read before the start, so the expected question can quote its date
    // and time.
    const std::optional<InfosSecours> infos = shell.app->copiesSecours().lit(copie);
    QVERIFY(infos);
    QtUi qtUi;
    installUi(&qtUi);
    BoiteVue vue;
    const QString capture = QDir::temp().filePath(QStringLiteral("zolta-secours-question.png"));
    // The button is matched with its "&" mnemonic included; the other buttons are only recorded.
    whenShown<QMessageBox>(this, [&](QMessageBox* box) {
        box->grab().save(capture);
        vue.texte = box->text();
        for (QAbstractButton* b : box->buttons())
            vue.boutons << b->text().remove(QLatin1Char('&'));
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("&Oui"))
                b->click();
    });
    // The recovery question comes up during show(), while the QtUi is installed. The shell's own
    // Ui is put back afterwards so its later messages are recorded.
    shell.show();
    installUi(&shell.ui);

    QCOMPARE(vue.texte, QStringLiteral("Récupérer les modifications non enregistrées de "
                                       "Parc.zlt du ") +
                            infos->date.toString(QStringLiteral("dd/MM")) + QStringLiteral(" à ") +
                            infos->date.toString(QStringLiteral("HH:mm")) + QStringLiteral(" ?"));
    // Sorting makes the check independent of the order the style puts the buttons in.
    vue.boutons.sort();
    QCOMPARE(vue.boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Non"),
                                       QStringLiteral("Oui")}));
    QVERIFY2(shell.ui.messages().empty(), qPrintable(shell.ui.errors().join(u'\n')));
    const AppState& e = shell.app->etat();
    // After Oui, the workspace is reopened with two sheets and is still marked modified, which is
    // why saving is enabled.
    QCOMPARE(e.travail.sNomBaseZolta, parc);
    QCOMPARE(e.base.info.iNbFeuille, 2);
    QCOMPARE(e.iModifie(), 1);
    QVERIFY(shell.enabled(QStringLiteral("MenuBaseSauver")));

    shell.trigger(QStringLiteral("MenuBaseSauver"));
    QVERIFY(shell.ui.errors().isEmpty());
    // The serial is now in the base, "€" stored as Windows-1252 byte 0x80, and the save removed
    // the recovery copy.
    QVERIFY(TempDir::read(base).contains("SN-\x80-1"));
    QVERIFY(!QFileInfo::exists(copie));
}

QTEST_MAIN(SecoursTest)
#include "secours_test.moc"
