#include "ui/ports/qtui.h"

#include <QLabel>
#include <QtTest>

using namespace zolta;

// The parts of the Qt Ui that decide something without showing a window.
class QtUiTest : public QObject {
    Q_OBJECT

private slots:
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

    void missingDocument() {
        QtUi ui;
        QCOMPARE(ui.openDocument(QStringLiteral("/nulle/part/absent.htm")), 2);
        QCOMPARE(ui.openDocument(QString()), 2);
    }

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
