/*
 * Checks the decisions the Qt Ui makes around its windows: how a pipe-separated filter becomes Qt
 * name filters, which typed names the open and open-or-create dialogs accept, which folder a save
 * dialog starts in, what openDocument returns for a missing file, and how the help panel follows
 * the help text. Each dialog test follows the same order. It installs a local QtUi so the
 * sDialogue* calls reach it. It queues a whenShown action that drives the real dialog from inside
 * that dialog's own event loop. It makes the blocking call, then uninstalls the Ui with
 * installUi(nullptr) before comparing.
 */
#include "core/messages.h"
#include "realdialogs.h"
#include "support/tempdir.h"
#include "ui/ports/qtui.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

using namespace zolta;
using zolta::test::TempDir;

using zolta::test::nameEdit;
using zolta::test::whenShown;

// The parts of the Qt Ui that decide something without showing a window.
class QtUiTest : public QObject {
    Q_OBJECT

private slots:
    // Each source is a run of description|pattern pairs. In the first row the bracket text is
    // rebuilt from the pattern in lower and upper case, giving "(*.zlt *.ZLT)". "*.*" becomes "*".
    // A source with an odd number of pieces gives no filter at all.
    void nameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("workspace, both cases")
            << "Fichiers Zolta (*.zlt)|*.zlt" << QStringList{"Fichiers Zolta (*.zlt *.ZLT)"};
        QTest::newRow("upper-case pattern in the source")
            << "Base Matériel (*.MKB)|*.MKB|Tous les fichiers (*.*)|*.*"
            << QStringList{"Base Matériel (*.mkb *.MKB)", "Tous les fichiers (*)"};
        QTest::newRow("several patterns, no brackets")
            << "Images|*.bmp;*.gif;*.wmf"
            << QStringList{"Images (*.bmp *.BMP *.gif *.GIF *.wmf *.WMF)"};
        QTest::newRow("odd piece left without pattern") << "Textes (*.txt)" << QStringList{};
    }

    void nameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(qtNameFilters(filter), expected);
    }

    // The real (non-native) open dialogs: the link dialog takes a name that does not exist
    // yet, every other open dialog still wants an existing file.
    void openDialogs_data() {
        // mayCreate picks sDialogueOuvrirOuCreer over sDialogueOuvrir. In the first row the typed
        // "Neuve" gets the default ".mkb" appended, while "Parc 2.mkb" already has an extension
        // and is kept as typed.
        QTest::addColumn<bool>("mayCreate");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen"); // file name; "" = nothing chosen
        QTest::newRow("new name, link dialog") << true << "Neuve"
                                               << "Neuve.mkb";
        QTest::newRow("new name with extension") << true << "Parc 2.mkb"
                                                 << "Parc 2.mkb";
        QTest::newRow("existing file, link dialog") << true << "Existante.mkb"
                                                    << "Existante.mkb";
        QTest::newRow("existing file, open dialog") << false << "Existante.mkb"
                                                    << "Existante.mkb";
        QTest::newRow("new name, open dialog refuses it") << false << "Neuve.mkb"
                                                          << "";
    }

    void openDialogs() {
        QFETCH(bool, mayCreate);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        // Only Existante.mkb exists on disk; Neuve.mkb never does, and the last check proves
        // neither dialog creates it.
        TempDir dir;
        dir.write(QStringLiteral("Existante.mkb"), "BASE_M\r\n");
        QtUi ui;
        // The ui is a local object, so it is uninstalled before the comparisons and before it goes
        // out of scope.
        installUi(&ui);
        QString refusal;
        // The zero-delay timer is queued before Return is pressed. If the dialog refuses the name,
        // it opens a modal box whose event loop runs the timer, so the box is the active modal
        // widget. If the name is accepted, no box is found and the timer does nothing.
        whenShown<QFileDialog>(this, [&](QFileDialog* dialog) {
            QLineEdit* edit = nameEdit(dialog);
            QVERIFY(edit);
            edit->setText(typed);
            // A refusal comes as a box over the dialog; once read, the dialog is left.
            QTimer::singleShot(0, dialog, [&, dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refusal = box->text();
                    box->accept();
                    // The reject is deferred again so the box's accept has finished before the
                    // dialog is closed; the call then returns an empty path.
                    QTimer::singleShot(0, dialog, &QDialog::reject);
                }
            });
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const QString title = QStringLiteral("Lier ou Créer une Base Matériel micro.");
        const QString filter = QStringLiteral("Base M (*.mkb)|*.mkb");
        const QString path = mayCreate
                                 ? sDialogueOuvrirOuCreer(dir.file(QStringLiteral("Fichier.mkb")),
                                                          title, filter, QStringLiteral(".mkb"))
                                 : sDialogueOuvrir(dir.file(QStringLiteral("Fichier.mkb")), title,
                                                   filter, QStringLiteral(".mkb"));
        installUi(nullptr);
        // A refused name comes back as a null QString, not as a path.
        QCOMPARE(path, chosen.isEmpty() ? QString() : dir.file(chosen));
        // A refusal text is seen exactly in the rows where nothing is chosen.
        QCOMPARE(refusal.isEmpty(), !chosen.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("Neuve.mkb")))); // nothing created
    }

    // A dialog given a bare name, or a path whose folder is gone, opens in the folder the
    // program names (the workspace's, the documents), never in the working folder.
    void startFolder_data() {
        // "@" stands for the temporary folder and is replaced in place before the call.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("folder"); // relative to the test's folder
        QTest::newRow("bare name") << "Fichier.zlt"
                                   << "travail";
        QTest::newRow("path in a folder") << "@/autre/Fichier.zlt"
                                          << "autre";
        QTest::newRow("path in a folder gone") << "@/parti/Fichier.zlt"
                                               << "travail";
    }

    void startFolder() {
        QFETCH(QString, fileName);
        QFETCH(QString, folder);
        TempDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("travail"));
        QDir(dir.path()).mkpath(QStringLiteral("autre"));
        // If the working folder were "travail", falling back to it could not be told apart from
        // using the start folder.
        QVERIFY(QDir::currentPath() != dir.file(QStringLiteral("travail")));
        QtUi ui;
        // The start folder is asked for through this callback when the given path has no usable
        // folder.
        ui.setDossierDepart([&dir] { return dir.file(QStringLiteral("travail")); });
        installUi(&ui);
        QString shown;
        QString name;
        // Records the folder shown and the name field, then cancels so sDialogueEnregistrer
        // returns.
        whenShown<QFileDialog>(this, [&](QFileDialog* dialog) {
            shown = dialog->directory().absolutePath();
            name = nameEdit(dialog)->text();
            dialog->reject();
        });
        sDialogueEnregistrer(fileName.replace(QLatin1Char('@'), dir.path()),
                             QStringLiteral("Nouvelle Base Zolta micro"),
                             QStringLiteral("Fichiers Zolta (*.ZLT)|*.zlt"),
                             QStringLiteral(".zlt"));
        installUi(nullptr);
        // For "@/parti/Fichier.zlt", "parti" was never created, so the dialog opens in "travail".
        // In every row the name field holds only "Fichier.zlt".
        QCOMPARE(shown, dir.file(folder));
        QCOMPARE(name, QStringLiteral("Fichier.zlt"));
    }

    void missingDocument() {
        QtUi ui;
        // Both an absent path and an empty string give 2.
        QCOMPARE(ui.openDocument(QStringLiteral("/nulle/part/absent.htm")), 2);
        QCOMPARE(ui.openDocument(QString()), 2);
    }

    // A text set before any panel is attached is copied to the panel when setHelpPanel is called.
    // Later changes reach the panel at once, and helpText reads back the same string.
    void helpPanelFollowsTheNotice() {
        QtUi ui;
        ui.setHelpText(QStringLiteral("avant"));
        QLabel panel;
        ui.setHelpPanel(&panel);
        QCOMPARE(panel.text(), QStringLiteral("avant"));
        ui.setHelpText(QStringLiteral("Traitement en cours, patientez s.v.p...."));
        QCOMPARE(panel.text(), QStringLiteral("Traitement en cours, patientez s.v.p...."));
        QCOMPARE(ui.helpText(), panel.text());
    }
};

QTEST_MAIN(QtUiTest)
#include "qtui_test.moc"
