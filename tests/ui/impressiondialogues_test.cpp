// The printing roads through the real Qt dialogs, as a user takes them: the plan exported
// through the real file dialog in each format it offers, the plan drawing printed through
// its window and the real print dialog (a typed PDF file name, a range of pages), and the
// print preview opened from the print dialog. The files written are read back with
// poppler's tools.

#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "programme.h"
#include "realdialogs.h"
#include "ui/ports/qtui.h"
#include "ui/printing/apercuimpression.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

QString sortie(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pagesPdf(const QString& fichier) {
    const QString info = sortie(QStringLiteral("pdfinfo"), {fichier});
    for (const QString& ligne : info.split(u'\n'))
        if (ligne.startsWith(QStringLiteral("Pages:")))
            return ligne.section(u':', 1).trimmed().toInt();
    return 0;
}

// The message boxes the road opens, answered as a user would (Oui to a question, OK to a
// notice); their texts are kept.
class Boites : public QObject {
public:
    QStringList textes;

    Boites() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("zolta_vue").toBool())
                return;
            box->setProperty("zolta_vue", true);
            textes << box->text();
            for (QAbstractButton* b : box->buttons()) {
                const auto role = box->buttonRole(b);
                if (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole) {
                    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
                    return;
                }
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// The program with a workspace whose plan "Atelier" holds three labelled machines; then
// the real dialogs, and the boxes answered.
struct Atelier {
    TempDir dir;
    Programme p{dir.path()};
    QtUi qtUi;
    Boites boites;

    Atelier() {
        p.demarre();
        p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
        p.nouveauPlan(QStringLiteral("Atelier"));
        EtatPlans& plans = p.app->etat().plans;
        const struct {
            int type;
            const char* nom;
            QPoint place;
        } machines[] = {
            {0, "COMPTA-1", {600, 600}}, {3, "SRV-2", {4200, 900}}, {5, "IMPR-3", {2400, 3000}}};
        for (const auto& m : machines) {
            DescriptionMateriel d;
            d.sNomMateriel = QString::fromLatin1(m.nom);
            d.sNumSerie = QStringLiteral("SN-") + d.sNomMateriel;
            d.bInfos = true;
            plans.setPositionSuivante(m.place.x(), m.place.y());
            plans.CreateImage(d, m.type, true);
        }
        QCOMPARE(plans.iNbreIcones(), 3);
        installUi(&qtUi);
    }
    ~Atelier() { installUi(&p.ui); }
    QString file(const QString& nom) const { return dir.file(nom); }
};

// The plan drawing's window: at that scale (0: fitted to one page), then Imprimer.
void choisitEchelle(QObject* contexte, int echelle) {
    whenShown<QDialog>(contexte, [echelle](QDialog* d) {
        if (echelle > 0) {
            d->findChild<QRadioButton*>(QStringLiteral("OptionEchelle"))->click();
            d->findChild<QSpinBox*>(QStringLiteral("EchelleSpin"))->setValue(echelle);
        }
        d->findChild<QPushButton*>(QStringLiteral("ImprimerComm"))->click();
    });
}

// The print dialog's own Imprimer button.
QAbstractButton* boutonImprimer(QPrintDialog* d) {
    for (auto* boutons : d->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : boutons->buttons())
            if (boutons->buttonRole(b) == QDialogButtonBox::AcceptRole &&
                b->objectName() != QStringLiteral("ApercuComm"))
                return b;
    return nullptr;
}

} // namespace

class ImpressionDialoguesTest : public QObject {
    Q_OBJECT

private slots:
    // Plan › Exporter le plan...: the name typed in the real file dialog, each format.
    void exportThroughTheFileDialog_data() {
        QTest::addColumn<QString>("extension");
        QTest::newRow("PDF") << QStringLiteral("pdf");
        QTest::newRow("SVG") << QStringLiteral("svg");
        QTest::newRow("PNG") << QStringLiteral("png");
    }

    void exportThroughTheFileDialog() {
        QFETCH(QString, extension);
        Atelier s;
        const QString fichier = s.file(QStringLiteral("export atelier.") + extension);
        QStringList filtres;
        QString titre;
        whenShown<QFileDialog>(this, [&](QFileDialog* d) {
            titre = d->windowTitle();
            filtres = d->nameFilters();
            nameEdit(d)->setText(fichier);
            QTest::keyClick(nameEdit(d), Qt::Key_Return);
        });
        s.p.trigger(QStringLiteral("MenuPlanExporter"));
        QCOMPARE(titre, QStringLiteral("Exporter le plan"));
        QCOMPARE(filtres.size(), 3);
        QVERIFY2(QFileInfo(fichier).size() > 0, qPrintable(s.boites.textes.join(u'\n')));
        // The dialog asked before creating the file; nothing went wrong.
        QCOMPARE(s.boites.textes.size(), 1);
        QVERIFY2(s.boites.textes.first().contains(QStringLiteral("n'existe pas")),
                 qPrintable(s.boites.textes.first()));
        if (extension == QLatin1String("png")) {
            const QImage image(fichier);
            QVERIFY(!image.isNull());
            QVERIFY(image.width() > 300 && image.height() > 200);
            return;
        }
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        if (extension == QLatin1String("svg")) {
            QVERIFY(octets.contains("<svg"));
            for (const char* label : {"COMPTA-1", "SRV-2", "IMPR-3"})
                QVERIFY2(octets.contains(label), label);
            return;
        }
        QVERIFY(octets.startsWith("%PDF"));
        const QString texte = sortie(QStringLiteral("pdftotext"), {fichier, QStringLiteral("-")});
        for (const QString& label :
             {QStringLiteral("COMPTA-1"), QStringLiteral("SRV-2"), QStringLiteral("IMPR-3")})
            QVERIFY2(texte.count(label) >= 2, qPrintable(label)); // on the plan and in the table
        QCOMPARE(pagesPdf(fichier), 2);
    }

    // Plan › Imprimer le dessin du plan... at 300 %: the real print dialog, pages 2 to 3
    // into a PDF file whose name the user typed.
    void aRangeOfPagesIntoATypedFile() {
        Atelier s;
        const QString fichier = s.file(QStringLiteral("pages choisies.pdf"));
        QString probleme = QStringLiteral("the print dialog was not shown");
        choisitEchelle(this, 300);
        whenShown<QPrintDialog>(this, [&](QPrintDialog* d) {
            // Into a PDF file, Qt's dialog takes a range as "Pages de ... à ..." (its free
            // list of pages is for the print server to apply).
            auto* nom = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* plage = d->findChild<QRadioButton*>(QStringLiteral("printRange"));
            auto* de = d->findChild<QSpinBox*>(QStringLiteral("from"));
            auto* a = d->findChild<QSpinBox*>(QStringLiteral("to"));
            QAbstractButton* imprimer = boutonImprimer(d);
            if (!nom || !plage || !de || !a || !imprimer) {
                probleme = QStringLiteral("a control of the print dialog is missing");
                d->reject();
                return;
            }
            if (!plage->isEnabled()) {
                probleme = QStringLiteral("the print dialog offers no range of pages");
                d->reject();
                return;
            }
            probleme.clear();
            nom->setText(fichier);
            plage->click();
            de->setValue(2);
            a->setValue(3);
            imprimer->click();
        });
        s.p.trigger(QStringLiteral("MenuPlanImprimerDessin"));
        QVERIFY2(probleme.isEmpty(), qPrintable(probleme));
        QVERIFY2(QFileInfo::exists(fichier), qPrintable(s.boites.textes.join(u'\n')));
        QCOMPARE(s.boites.textes.filter(QStringLiteral("<") + fichier + QStringLiteral(">")).size(),
                 1);
        QCOMPARE(pagesPdf(fichier), 2);
        const QStringList feuilles =
            sortie(QStringLiteral("pdftotext"), {fichier, QStringLiteral("-")})
                .split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(feuilles.size(), 2);
        QVERIFY2(feuilles[0].contains(QStringLiteral("Page 2 / ")), qPrintable(feuilles[0]));
        QVERIFY2(feuilles[1].contains(QStringLiteral("Page 3 / ")), qPrintable(feuilles[1]));
        // Nothing else was written beside it.
        QCOMPARE(QDir(s.dir.path()).entryList({QStringLiteral("*.pdf")}),
                 QStringList{QFileInfo(fichier).fileName()});
    }

    // Aperçu in the print dialog: the pages as they will come out, page after page; the
    // preview's Imprimer prints them into the file the dialog chose.
    void thePreviewBeforePrinting() {
        Atelier s;
        const QString fichier = s.file(QStringLiteral("apres apercu.pdf"));
        int pages = 0;
        QStringList numeros;
        choisitEchelle(this, 0);
        whenShown<QPrintDialog>(this, [&](QPrintDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(fichier);
            whenShown<ApercuImpression>(this, [&](ApercuImpression* apercu) {
                pages = apercu->nombrePages();
                auto* numero = apercu->findChild<QLabel*>(QStringLiteral("NumeroPage"));
                numeros << numero->text();
                apercu->findChild<QPushButton*>(QStringLiteral("PageSuivante"))->click();
                numeros << numero->text();
                apercu->findChild<QPushButton*>(QStringLiteral("ImprimerComm"))->click();
            });
            d->findChild<QPushButton*>(QStringLiteral("ApercuComm"))->click();
        });
        s.p.trigger(QStringLiteral("MenuPlanImprimerDessin"));
        QCOMPARE(pages, 2); // the drawing, then the table of the machines
        QCOMPARE(numeros.size(), 2);
        QVERIFY2(numeros[0] != numeros[1], qPrintable(numeros.join(u'|')));
        QVERIFY2(QFileInfo::exists(fichier), qPrintable(s.boites.textes.join(u'\n')));
        QCOMPARE(pagesPdf(fichier), 2);
    }
};

QTEST_MAIN(ImpressionDialoguesTest)
#include "impressiondialogues_test.moc"
