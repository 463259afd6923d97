/*
 * Drives the link-a-Matériel-base menu path end to end through real Qt dialogs over the main
 * window. A site file is opened, the link command is triggered, and callbacks passed to whenShown
 * fill in the file dialog and answer yes to the creation question. The test then checks the
 * captured dialog title and question, the recorded base name, the info window's label, that a new
 * sheet opens the editor, and that saving writes both the new base and the site's DataPlan entry.
 */
#include "realdialogs.h"
#include "shell.h"
#include "ui/ports/qtui.h"
#include "ui/sheets/m_form.h"
#include "ui/sheets/sheetcommands.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// Returns the first visible top-level widget with this object name, or null when none matches, so
// hidden windows sharing the name are skipped.
QWidget* visibleWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// Base › Lier une base › Matériel... as a user meets it: the real file dialog and the real
// question box, over the real main window.
class LierBaseMTest : public QObject {
    Q_OBJECT

private slots:
    void aNewBaseFromTheRealDialogs();
};

void LierBaseMTest::aNewBaseFromTheRealDialogs() {
    Shell shell;
    SheetCommands feuilles(*shell.app, shell.form.get());
    feuilles.installe(*shell.form);
    shell.show();
    const QString site = shell.dir.write(
        QStringLiteral("Site.zlt"),
        "[Infos "
        "Plans]\r\nDataPlan=\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Atelier\r\nNbIconePlan=0\r\n");
    shell.ui.openFile(site);
    // The link entry is only checked after the site has been opened through the menu command.
    shell.trigger(QStringLiteral("MenuBaseOuvrir"));
    QVERIFY(shell.enabled(QStringLiteral("MenuBaseLierM")));

    const QString neuve = shell.dir.file(QStringLiteral("Parc neuf.mkb"));
    QString dialogTitle;
    QString question;
    QtUi qtUi;
    installUi(&qtUi);
    whenShown<QFileDialog>(this, [&](QFileDialog* dialog) {
        dialogTitle = dialog->windowTitle();
        QLineEdit* edit = nameEdit(dialog);
        QVERIFY(edit);
        // The whole path, set at once: the dialog may start in another folder, and typing
        // a folder's name would open the completion list.
        edit->setText(shell.dir.file(QStringLiteral("Parc neuf")));
        // Registered before Return is pressed, since confirming a path that does not exist raises
        // this question; only the button labelled "&Oui" is clicked.
        whenShown<QMessageBox>(this, [&](QMessageBox* box) {
            question = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("&Oui"))
                    b->click();
        });
        QTest::keyClick(edit, Qt::Key_Return);
    });
    shell.trigger(QStringLiteral("MenuBaseLierM"));
    installUi(&shell.ui);

    QCOMPARE(dialogTitle, QStringLiteral("Lier ou Créer une Base Matériel micro."));
    // neuve carries the .mkb suffix although only "Parc neuf" was typed, so the extension is added
    // before the question is asked.
    QCOMPARE(question, QStringLiteral("Le fichier <") + neuve +
                           QStringLiteral("> n'existe pas.\nVoulez-vous créer une nouvelle base "
                                          "Matériel micro ?"));
    QVERIFY2(shell.ui.messages().empty(), qPrintable(shell.ui.errors().join(u'\n')));
    QCOMPARE(shell.app->etat().travail.sNomBaseM, neuve);
    auto* infos = visibleWindow(QStringLiteral("InfosForm"));
    QVERIFY(infos);
    // The label shows the bare file name in upper case, without its folder.
    QCOMPARE(infos->findChild<QLabel*>(QStringLiteral("NomBase"))->text(),
             QStringLiteral("PARC NEUF.MKB"));

    // Matériel › Nouvelle › Feuille... opens the sheet editor, not the link request.
    QVERIFY(shell.enabled(QStringLiteral("MenuM_NouveauFeuille")));
    shell.trigger(QStringLiteral("MenuM_NouveauFeuille"));
    QWidget* editeur = visibleWindow(QStringLiteral("M_Form"));
    QVERIFY(editeur);
    QVERIFY(shell.ui.messages().empty());
    QTest::mouseClick(editeur->findChild<QAbstractButton*>(QStringLiteral("AnnulerComm")),
                      Qt::LeftButton);
    QVERIFY(!editeur->isVisible());

    shell.trigger(QStringLiteral("MenuBaseSauver"));
    QVERIFY(shell.ui.errors().isEmpty());
    // The new base file starts with its BASE_M header, and the site stores its path as DataPlan.
    QVERIFY(TempDir::read(neuve).startsWith("BASE_M\r\n"));
    QVERIFY(TempDir::read(site).contains("DataPlan=" + QFile::encodeName(neuve)));
}

QTEST_MAIN(LierBaseMTest)
#include "lierbasem_test.moc"
