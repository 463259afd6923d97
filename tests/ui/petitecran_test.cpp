// The sheet dialogs on a screen lower than the tallest of them: 1600 x 1000 pixels at a scale
// factor of 2, so 800 x 500 once scaled. Shown, each dialog stays inside the screen's free
// area; one too tall scrolls its controls while Fermer stays in view below them and closes
// it. With ZOLTA_SCREENSHOTS naming a folder, the dialogs that scroll are pictured there.

#include "sheetfixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

class PetitEcranTest : public QObject {
    Q_OBJECT

private slots:
    void ecran();
    void fermerAtteignable_data();
    void fermerAtteignable();
};

void PetitEcranTest::ecran() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    QCOMPARE(ecran->geometry().size(), QSize(800, 500));
    QCOMPARE(ecran->devicePixelRatio(), 2.0);
}

void PetitEcranTest::fermerAtteignable_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("dernier"); // the control at the dialog's foot, above Fermer
    QTest::addColumn<bool>("defile");
    QTest::newRow("Particularités internes")
        << QStringLiteral("Interne_Comm") << QStringLiteral("TextCarte2") << true;
    QTest::newRow("Supports magnétiques")
        << QStringLiteral("Support_Comm") << QStringLiteral("TextStreamer") << true;
    QTest::newRow("Réseau") << QStringLiteral("Reseau_Comm") << QStringLiteral("ModemText")
                            << false;
}

void PetitEcranTest::fermerAtteignable() {
    QFETCH(QString, bouton);
    QFETCH(QString, dernier);
    QFETCH(bool, defile);
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* d = p.ouvre(bouton);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QRect libre = d->screen()->availableGeometry();
    QVERIFY2(libre.contains(d->frameGeometry()), qPrintable(QStringLiteral("%1 %2x%3 dans %4x%5")
                                                                .arg(bouton)
                                                                .arg(d->frameGeometry().width())
                                                                .arg(d->frameGeometry().height())
                                                                .arg(libre.width())
                                                                .arg(libre.height())));

    QPushButton* fermer = d->fermerComm();
    QVERIFY(fermer->isVisible());
    QVERIFY(d->rect().contains(QRect(fermer->mapTo(d, QPoint(0, 0)), fermer->size())));
    auto* zone = d->findChild<QScrollArea*>(QStringLiteral("ZoneDefilement"));
    QCOMPARE(zone != nullptr, defile);
    if (zone) {
        QVERIFY(!zone->isAncestorOf(fermer));
        // The last control comes into view by scrolling, whole.
        auto* champ = p.dans<QWidget>(d, dernier);
        QVERIFY(champ && champ->isVisible());
        zone->ensureWidgetVisible(champ);
        QCoreApplication::processEvents();
        const QRect vu(champ->mapTo(zone->viewport(), QPoint(0, 0)), champ->size());
        QVERIFY(zone->viewport()->rect().contains(vu));
        const QString dossier = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
        if (dossier.contains(QLatin1Char('/')))
            QVERIFY(d->grab().save(QDir(dossier).filePath(d->objectName().toLower() +
                                                          QStringLiteral("-ecran-bas.png"))));
    }
    QTest::mouseClick(fermer, Qt::LeftButton);
    QTRY_VERIFY(!d->isVisible());
}

int main(int argc, char** argv) {
    // Set before the application starts: the screen, then the scale its user chose.
    QTemporaryDir dossier;
    const QString config = dossier.filePath(QStringLiteral("ecran.json"));
    QFile fichier(config);
    if (!fichier.open(QIODevice::WriteOnly))
        return 1;
    fichier.write(R"({"screens": [{"name": "1600x1000", "x": 0, "y": 0, "width": 1600,
                   "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    fichier.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    PetitEcranTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "petitecran_test.moc"
