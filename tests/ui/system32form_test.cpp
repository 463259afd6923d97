/*
 * Tests the system information window against a fake computer laid out as files under a temporary
 * folder. computer() writes the release, cpu, memory and process files, and each test builds an
 * InfosSysteme on that root and then a System32Form from a program path and those infos. The
 * checks cover captions and sizes, the values shown, the process list refresh, the system-monitor
 * button, Escape, hover focus and a missing kernel release. The last test runs on the real
 * computer and can keep a picture of the window.
 */
#include "support/fakeui.h"
#include "support/tempdir.h"
#include "sysinfo/systeminfo.h"
#include "ui/shell/system32form.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::TempDir;

namespace {

// Creates the folders of name under root before writing, for instance proc/77 for proc/77/comm.
void pose(const TempDir& root, const QString& name, const QByteArray& bytes) {
    QDir(root.path()).mkpath(QFileInfo(root.file(name)).path());
    root.write(name, bytes);
}

// A computer laid out as the kernel shows it, with two processes.
void computer(const TempDir& root) {
    pose(root, "etc/os-release", "NAME=\"Debian GNU/Linux\"\n");
    pose(root, "proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    pose(root, "proc/cpuinfo", "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n");
    pose(root, "proc/meminfo", "MemTotal: 65536 kB\nMemAvailable: 100 kB\nSwapTotal: 65536 kB\n");
    // Each process is a folder with a comm file: pid 1 named systemd and pid 42 named zolta.
    pose(root, "proc/1/comm", "systemd\n");
    pose(root, "proc/42/comm", "zolta\n");
}

QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class System32FormTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAndTexts_data();
    void controlsAndTexts();
    void valuesFromTheComputer();
    void refreshListsAfresh();
    void systemInformationProgram();
    void escapeCloses();
    void hoverGivesFocus();
    void versionUnavailable();
    void thisComputerScreenshot();
};

// One row per label: its object name, the caption expected and whether it is shown; row 3 of both
// label series is hidden.
void System32FormTest::controlsAndTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::newRow("Label2(0)") << "Label2(0)"
                               << "Répertoire Windows :" << true;
    QTest::newRow("Label2(1)") << "Label2(1)"
                               << "Répertoire System de Windows :" << true;
    QTest::newRow("Label2(2)") << "Label2(2)"
                               << "Mémoire physique :" << true;
    QTest::newRow("Label2(3)") << "Label2(3)"
                               << "Mémoire virtuelle :" << false;
    QTest::newRow("Label2(4)") << "Label2(4)"
                               << "Système :" << true;
    QTest::newRow("Label2(5)") << "Label2(5)"
                               << "Version :" << true;
    QTest::newRow("Label2(6)") << "Label2(6)"
                               << "CPU :" << true;
    QTest::newRow("Label1") << "Label1"
                            << "Liste des Process Windows :" << true;
    // No Windows folder here: the rows keep the unfilled text.
    QTest::newRow("LabelInfo(0)") << "LabelInfo(0)"
                                  << "_______" << true;
    QTest::newRow("LabelInfo(1)") << "LabelInfo(1)"
                                  << "_______" << true;
    // 131 072 Ko is the 65 536 kB of MemTotal plus the 65 536 kB of SwapTotal written by
    // computer().
    QTest::newRow("LabelInfo(3)") << "LabelInfo(3)"
                                  << "131 072 Ko" << false;
}

void System32FormTest::controlsAndTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    TempDir root;
    computer(root);
    InfosSysteme infos(root.path());
    System32Form form("", infos);
    form.show();
    QCOMPARE(form.windowTitle(), QString("Informations Windows"));
    // 6735 x 3975 twips, more only when a text needs it.
    QVERIFY(form.width() >= 449 && form.height() >= 265);
    // Every visible label must be at least as wide as its size hint, so no caption is cut; hidden
    // labels are skipped.
    for (const QLabel* l : form.findChildren<QLabel*>())
        QVERIFY2(!l->isVisible() || l->width() >= l->sizeHint().width(),
                 qPrintable(l->objectName()));
    QCOMPARE(form.findChild<QGroupBox*>("ZoneInfos")->title(), QString(" Informations Générales "));
    QCOMPARE(form.findChild<QPushButton*>("AfficheProcess")->text(),
             QString("Rafraîchir la liste..."));
    auto* label = form.findChild<QLabel*>(name);
    QVERIFY2(label, qPrintable(name));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->isVisible(), visible);
}

// The window is never shown here: the values are already in the labels once it is built.
void System32FormTest::valuesFromTheComputer() {
    TempDir root;
    computer(root);
    InfosSysteme infos(root.path());
    System32Form form("", infos);
    // LabelInfo(4) is the model name from cpuinfo, LabelInfo(5) the NAME of os-release without its
    // quotes, LabelInfo(7) the text expected from the kernel release 6.1.0-18-amd64.
    const std::vector<std::pair<const char*, QString>> values = {
        {"LabelInfo(2)", "65 536 Ko"},
        {"LabelInfo(4)", "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"},
        {"LabelInfo(5)", "Debian GNU/Linux"},
        {"LabelInfo(7)", "6.1 (Build 0)"},
    };
    for (const auto& [name, text] : values)
        QCOMPARE(form.findChild<QLabel*>(name)->text(), text);
    QCOMPARE(items(form.findChild<QListWidget*>("ListProcess")), QStringList({"systemd", "zolta"}));
}

void System32FormTest::refreshListsAfresh() {
    TempDir root;
    computer(root);
    InfosSysteme infos(root.path());
    System32Form form("", infos);
    form.show();
    auto* list = form.findChild<QListWidget*>("ListProcess");
    auto* refresh = form.findChild<QPushButton*>("AfficheProcess");
    // A third process is added after the window was built, so only a refresh can show it.
    pose(root, "proc/77/comm", "bash\n");
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Two clicks in a row must leave bash listed once, so each refresh rebuilds the list instead
    // of appending to it.
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(items(list), QStringList({"systemd", "zolta", "bash"}));
    // Removing pid 42's folder drops zolta at the next refresh.
    QDir(root.file("proc/42")).removeRecursively();
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(items(list), QStringList({"systemd", "bash"}));
}

void System32FormTest::systemInformationProgram() {
    TempDir root;
    computer(root);
    InfosSysteme infos(root.path());
    {
        // With an empty program path the button for the system information program stays hidden.
        System32Form form("", infos);
        form.show();
        QVERIFY(!form.findChild<QPushButton*>("CommandMSInfo")->isVisible());
    }
    FakeUi ui;
    const QString missing = root.file("gone/system-monitor");
    // A path that does not exist still shows the button with its icon; clicking it gives exactly
    // one message naming that path.
    System32Form form(missing, infos);
    form.show();
    auto* button = form.findChild<QPushButton*>("CommandMSInfo");
    QVERIFY(button->isVisible());
    QVERIFY(!button->icon().isNull());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(ui.messages().size(), size_t(1));
    QVERIFY2(ui.messages()[0].text.contains("Le fichier <" + missing +
                                            "> est inexistant, exécution impossible"),
             qPrintable(ui.messages()[0].text));
}

void System32FormTest::escapeCloses() {
    TempDir root;
    computer(root);
    InfosSysteme infos(root.path());
    // The empty name stands for the form itself; Escape must close the window whichever of these
    // gets the key.
    for (const char* target : {"ListProcess", "AfficheProcess", ""}) {
        System32Form form("", infos);
        form.show();
        QWidget* w = *target ? form.findChild<QWidget*>(target) : &form;
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY2(!form.isVisible(), target);
    }
}

void System32FormTest::hoverGivesFocus() {
    TempDir root;
    computer(root);
    InfosSysteme infos(root.path());
    // A non-empty path so that CommandMSInfo is shown; the window must be active before a widget
    // in it can take focus.
    System32Form form("/usr/bin/true", infos);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (const char* name : {"AfficheProcess", "CommandMSInfo"}) {
        auto* button = form.findChild<QPushButton*>(name);
        QTest::mouseMove(button);
        // Polls until the button under the pointer has focus, as focus follows the move only once
        // events have run.
        QTRY_VERIFY2(button->hasFocus(), name);
    }
}

void System32FormTest::versionUnavailable() {
    TempDir root;
    computer(root);
    // Without the kernel release file, one error is expected from building the infos and the form.
    QFile::remove(root.file("proc/sys/kernel/osrelease"));
    FakeUi ui;
    InfosSysteme infos(root.path());
    System32Form form("", infos);
    QCOMPARE(ui.errors().size(), 1);
    QVERIFY(ui.errors()[0].startsWith("Erreur lors de la récupération des informations systèmes"));
    // Both the system name and the version keep the unfilled text, though os-release is still
    // there, while memory is still read.
    QCOMPARE(form.findChild<QLabel*>("LabelInfo(5)")->text(), QString("_______"));
    QCOMPARE(form.findChild<QLabel*>("LabelInfo(7)")->text(), QString("_______"));
    QCOMPARE(form.findChild<QLabel*>("LabelInfo(2)")->text(), QString("65 536 Ko"));
}

// The real computer; ZOLTA_SCREENSHOTS names a folder to keep a picture of the window in.
void System32FormTest::thisComputerScreenshot() {
    // No infos are given, so the form reads the computer it runs on, whose process list must not
    // be empty and whose version must have a build part.
    System32Form form("/usr/bin/gnome-system-monitor");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.findChild<QListWidget*>("ListProcess")->count() > 0);
    QVERIFY(form.findChild<QLabel*>("LabelInfo(7)")->text().contains(" (Build "));
    const QString folder = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(form.grab().save(QDir(folder).filePath("system32form.png")));
}

QTEST_MAIN(System32FormTest)
#include "system32form_test.moc"
