/*
 * Prints sheets, the whole base, help text, plan drawings and plan window copies into PDF files in
 * temporary folders, then reads those files back with the pdftotext, pdffonts and pdftoppm
 * command-line tools to check their text, page breaks, embedded fonts and word positions.
 * imprimantePdf builds the PDF printer, ServicePdf chains an AppState into a PrintService and its
 * PrintCommands with that printer attached, and motsPdf turns pdftotext's box output into pages of
 * positioned words. Each test scripts FakeUi's answer to the print dialog before starting a
 * printout, then checks the files left in the folder and the info or error messages recorded by
 * the scripted Ui.
 */
#include "app/appstate.h"
#include "app/printservice.h"
#include "core/strings.h"
#include "plans/descriptionmateriel.h"
#include "plans/planstorage.h"
#include "plans/typeicone.h"
#include "print/baseimpression.h"
#include "print/dessinplan.h"
#include "print/impressionbase.h"
#include "print/impressionfeuille.h"
#include "print/moteurimpression.h"
#include "print/printtarget.h"
#include "support/fakeui.h"
#include "support/smalldisk.h"
#include "support/tempdir.h"
#include "ui/ports/qtprinttarget.h"
#include "ui/printing/m_imprimerform.h"
#include "ui/printing/printcommands.h"
#include "ui/shell/aideform.h"
#include "ui/widgets/polices.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtTest>

using namespace zolta;
using zolta::test::BaseImpression;
using zolta::test::FakeUi;
using zolta::test::SmallDisk;
using zolta::test::TempDir;

namespace {

// A printer that prints into PDF files in a folder, as on a machine without printer.
std::unique_ptr<QPrinter> imprimantePdf(const TempDir& dir,
                                        QPageSize::PageSizeId page = QPageSize::A4) {
    // HighResolution sets the printer to its high resolution mode for drawing.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(page));
    // This name is only the printer's own setting: aSheetIntoAPdfFile checks it is still
    // "dialogue.pdf" after a printout, while the printout lands in a dated file named after the
    // job.
    printer->setOutputFileName(dir.file(QStringLiteral("dialogue.pdf")));
    return printer;
}

// The print service of a program state, its printer writing PDF files into a folder.
struct ServicePdf {
    // Members are built in declaration order, so each may use the ones above it: printer needs
    // dir, impressions needs etat, commandes needs impressions. Reordering them would hand a
    // member an unbuilt neighbour.
    FakeUi ui;
    TempDir dir;
    std::unique_ptr<QPrinter> printer = imprimantePdf(dir);
    AppState etat;
    PrintService impressions{etat};
    PrintCommands commandes{impressions};

    // commandes keeps a raw pointer to the printer; printer is declared earlier, so it is
    // destroyed after commandes.
    ServicePdf() { commandes.setPrinter(printer.get()); }
};

// The text of a PDF as pdftotext lays it out; pages are separated by form feeds.
QString textePdf(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // A missing tool, a run longer than 30 s or a failing exit all give an empty string, so the
    // callers' contains() checks fail instead of the test crashing.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The fonts a PDF embeds, as pdffonts lists them.
QString policesPdf(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {file});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With ZOLTA_SCREENSHOTS set, the first page of a printout as a picture for the manual.
void captureDocumentation(const QString& pdf, const QString& nom) {
    // Without the variable, or with it set to an empty value, nothing is written.
    if (qEnvironmentVariableIsEmpty("ZOLTA_SCREENSHOTS"))
        return;
    const QString sortie =
        QDir(QStringLiteral(TEST_DATA_DIR "/../../docs/screenshots")).absoluteFilePath(nom);
    // pdftoppm renders only page 1 (-f 1 -l 1) at 70 dpi; with -singlefile it writes one PNG named
    // after sortie instead of numbering the output per page.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, sortie});
}

// The words of a PDF with their boxes, page by page (points), and each page's size.
struct MotPdf {
    // The word as the regular expression in motsPdf captures it, so HTML entities from pdftotext
    // are left undecoded.
    QString texte;
    QRectF boite;
};
struct PagePdf {
    // Page width and height in points, as pdftotext's page tag gives them.
    QSizeF taille;
    std::vector<MotPdf> mots;
};
std::vector<PagePdf> motsPdf(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Two alternatives in one pattern: a page tag fills groups 1-2 (width, height), a word tag
    // fills groups 3-6 (xMin, yMin, xMax, yMax) and 7 (its text). Static, so it is compiled once
    // for all calls.
    static const QRegularExpression balise(QString::fromLatin1(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" )re"
        R"re(yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PagePdf> pages;
    for (const QRegularExpressionMatch& m : balise.globalMatch(html)) {
        // Only a page match captures group 1, which is how the two kinds of tag are told apart.
        if (!m.captured(1).isEmpty()) {
            // Each page starts with no words; later word tags are appended to the last page
            // pushed.
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.empty()) {
            // QRectF(haut, bas) takes the corners as (xMin, yMin) and (xMax, yMax).
            const QPointF haut(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF bas(m.captured(5).toDouble(), m.captured(6).toDouble());
            pages.back().mots.push_back({m.captured(7), QRectF(haut, bas)});
        }
    }
    return pages;
}

QStringList pdfs(const TempDir& dir) {
    // Files only, sorted by name, so a test comparing file lists sees a stable order.
    return QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QString aujourdhui() {
    // ISO form, e.g. 1999-12-12, the date format used in the PDF file names checked by
    // pdfFileNames.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The printer backend and the printouts on paper, read back from the PDF files they write.
class QtPrintTargetTest : public QObject {
    Q_OBJECT

private slots:
    void theReportsFontIsLegible_data() {
        // The page size travels as an int and is cast back to QPageSize::PageSizeId in the test.
        QTest::addColumn<int>("page");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Letter") << int(QPageSize::Letter);
    }

    // The reports take a 19 cm column at 10 pt in the paper font, on A4 as on Letter.
    void theReportsFontIsLegible() {
        QFETCH(int, page);
        TempDir dir;
        auto printer = imprimantePdf(dir, QPageSize::PageSizeId(page));
        QtPrintTarget target(*printer);
        // The report page is set up on the target first, so font and scale below are the ones a
        // report gets.
        PreparePageRapport(target, QStringLiteral("Essai"), QString());
        QCOMPARE(target.font().size, TaillePoliceRapport);
        // The 0.406 checked below is a height in centimetres: 10 pt × 1.15 = 11.5 pt, and 11.5 /
        // 72 × 2.54 ≈ 0.406, allowed to differ by 0.01.
        QCOMPARE(target.scaleWidth(), LargeurRapport);
        // QFontInfo reports the family actually matched, so a machine lacking the paper font and
        // substituting another fails here.
        QCOMPARE(QFontInfo(policeQt(target.font())).family(), PolicePapier);
        // Liberation Sans at 10 pt: 1.15 em between lines.
        QVERIFY2(std::abs(target.textHeight() - 0.406) < 0.01,
                 qPrintable(QString::number(target.textHeight())));
    }

    void aSheetIntoAPdfFile() {
        FakeUi ui;
        TempDir dir;
        auto printer = imprimantePdf(dir);
        AppState etat;
        // The sheets are written straight into etat.base, the base the print service prints from.
        BaseImpression b(etat.base);
        b.feuille(12, QStringLiteral("PC-COMPTA"), QStringLiteral("1500 F"),
                  QStringLiteral("Dupont"));
        b.logiciels(12, 2);
        b.note(12, 3);
        PrintService impressions(etat);
        PrintCommands commandes(impressions);
        commandes.setPrinter(printer.get());

        // The scripted Ui must hold the print dialog's answer before EditeFeuilleM asks for it.
        ui.print(true, 1);
        QVERIFY(impressions.EditeFeuilleM(12));
        // The file name is the job name "Feuille M n° 12 " followed by today's date and the .pdf
        // suffix.
        const QString fichier =
            dir.file(QStringLiteral("Feuille M n° 12 ") + aujourdhui() + QStringLiteral(".pdf"));
        QVERIFY2(QFileInfo::exists(fichier), qPrintable(pdfs(dir).join(u',')));
        // Exactly one info message, the one naming the written file.
        QCOMPARE(ui.infos(), QStringList{sMessageFichiersPdf({fichier})});
        QCOMPARE(printer->outputFileName(), dir.file(QStringLiteral("dialogue.pdf")));

        const QString texte = textePdf(fichier);
        // Each expected line is checked on its own, so a failure names the missing text.
        for (const char* attendu :
             {"Feuille numéro : 12", "PC-COMPTA", "Date de création : 01/02/1999",
              "Date de dernière modification : 03/04/2000", "Coût du Matériel : 1500 F",
              "Fournisseur : Dupont", "> LOGICIEL(S) INSTALLE(S) <", "Logiciel 2",
              "> NOTE(S), MEMO(S) <", "note 3"})
            QVERIFY2(texte.contains(QString::fromUtf8(attendu)), attendu);
        captureDocumentation(fichier, QStringLiteral("impression-feuille"));
    }

    // Qt's PDF writer says nothing when the disk fills up under it: the printout is checked
    // once written, and a cut file is reported and removed rather than announced.
    void aSheetOntoAFullDisk_data() {
        QTest::addColumn<qint64>("room");
        // Two cases: the disk is full before writing starts, or it fills after 4096 bytes.
        QTest::newRow("no room") << qint64(0);
        QTest::newRow("4 KB left") << qint64(4096);
    }

    void aSheetOntoAFullDisk() {
        QFETCH(qint64, room);
        FakeUi ui;
        SmallDisk disk;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(disk.file(QStringLiteral("dialogue.pdf")));
        AppState etat;
        BaseImpression b(etat.base);
        b.feuille(12, QStringLiteral("PC-COMPTA"), QStringLiteral("1500 F"),
                  QStringLiteral("Dupont"));
        b.note(12, 40);
        PrintService impressions(etat);
        PrintCommands commandes(impressions);
        commandes.setPrinter(printer.get());

        // The dialog answer is scripted before the disk is filled; filling happens after setup so
        // only the printout meets the lack of room.
        ui.print(true, 1);
        disk.fill(room);
        // EditeFeuilleM reports the failure with false.
        QVERIFY(!impressions.EditeFeuilleM(12));
        // The disk is released before its files are listed, so the listing itself cannot be
        // affected by the fill.
        disk.release();
        // The cut file must be gone, not left half written.
        QCOMPARE(disk.files(), QStringList());
        QVERIFY(ui.infos().isEmpty());
        // One error and no info: the failure is reported once and no success is announced.
        QCOMPARE(ui.errors().size(), 1);
        const QString fichier =
            disk.file(QStringLiteral("Feuille M n° 12 ") + aujourdhui() + QStringLiteral(".pdf"));
        QVERIFY2(ui.errors()[0].contains(QStringLiteral("Le fichier <") + fichier +
                                         QStringLiteral("> n'a pas pu être écrit en entier")),
                 qPrintable(ui.errors()[0]));
        // The disk-full wording is only required when disk.mounted() holds; the cut-file message
        // is required in both cases.
        if (disk.mounted())
            QVERIFY(ui.errors()[0].contains(QStringLiteral("Disque plein")));
    }

    // The help text prints like the other printouts: a file cut short is reported and
    // removed rather than announced.
    void aHelpTextOntoAFullDisk() {
        FakeUi ui;
        SmallDisk disk;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(disk.file(QStringLiteral("dialogue.pdf")));
        AppState etat;
        PrintService impressions(etat);
        PrintCommands commandes(impressions);
        commandes.setPrinter(printer.get());
        // Filled with no argument, unlike the room-based fill in aSheetOntoAFullDisk.
        disk.fill();
        // 200 repetitions of two lines make 400 lines, a printout over several pages.
        impressions.ImprimeTexte(QStringLiteral("Aide"),
                                 QStringLiteral("Zolta Micro\nAide\n").repeated(200));
        disk.release();
        QCOMPARE(disk.files(), QStringList());
        QVERIFY(ui.infos().isEmpty());
        QCOMPARE(ui.errors().size(), 1);
        // Either wording passes: the file cut short while written, or the file not writable at
        // all.
        QVERIFY2(ui.errors()[0].contains(QStringLiteral("n'a pas pu être écrit en entier")) ||
                     ui.errors()[0].contains(QStringLiteral("ne peut pas être écrit")),
                 qPrintable(ui.errors()[0]));
    }

    void longLinesWrapAndPagesFollow() {
        TempDir dir;
        auto printer = imprimantePdf(dir);
        {
            // The target lives only in this block, so it is destroyed before the PDF is read back.
            QtPrintTarget target(*printer);
            target.setUnit(PrintTarget::Unit::Centimetre);
            target.setJobName(QStringLiteral("Essai"));
            // 300 x's make one line wider than the page, which must wrap; counting 300 x's
            // afterwards shows no character was lost in wrapping.
            target.print(QString(300, u'x'));
            for (int k = 1; k <= 120; ++k)
                target.print(QStringLiteral("ligne ") + QString::number(k));
            target.endDoc();
            QCOMPARE(target.pdfFiles().size(), 1);
        }
        const QString texte =
            textePdf(dir.file(QStringLiteral("Essai ") + aujourdhui() + QStringLiteral(".pdf")));
        QCOMPARE(texte.count(u'x'), 300);
        QVERIFY(texte.contains(QStringLiteral("ligne 1\n")));
        QVERIFY(texte.contains(QStringLiteral("ligne 120")));
        // pdftotext ends each page with a form feed, so at least two form feeds means at least two
        // pages.
        QVERIFY(texte.count(u'\f') >= 2);
        // No line is written twice, none is lost at the bottom of a page.
        for (int k = 1; k <= 120; ++k) {
            // The trailing newline keeps "ligne 1" from also matching "ligne 10" to "ligne 19" and
            // "ligne 100" to "ligne 120".
            const QString ligne = QStringLiteral("ligne ") + QString::number(k) + u'\n';
            QCOMPARE(texte.count(ligne), 1);
        }
    }

    void anAbandonedJobLeavesNoFile() {
        TempDir dir;
        auto printer = imprimantePdf(dir);
        QtPrintTarget target(*printer);
        target.setJobName(QStringLiteral("Abandon"));
        target.print(QStringLiteral("rien"));
        // killDoc abandons the job after something was printed.
        target.killDoc();
        QVERIFY(pdfs(dir).isEmpty());
        // An abandoned job is neither written to disk nor listed among the target's files.
        QVERIFY(target.pdfFiles().isEmpty());
    }

    void pdfFileNames() {
        TempDir dir;
        const QDate jour(1999, 12, 12);
        // "/", ":" and "?" each become "_": "Plan a/b: c?" gives "Plan a_b_ c_ 1999-12-12.pdf".
        QCOMPARE(QtPrintTarget::pdfFileName(dir.path(), QStringLiteral("Plan a/b: c?"), jour),
                 dir.file(QStringLiteral("Plan a_b_ c_ 1999-12-12.pdf")));
        // With that name already taken, the next file gets " (2)" before the suffix.
        dir.write(QStringLiteral("Plan 1999-12-12.pdf"), "%PDF");
        QCOMPARE(QtPrintTarget::pdfFileName(dir.path(), QStringLiteral("Plan"), jour),
                 dir.file(QStringLiteral("Plan 1999-12-12 (2).pdf")));
        // An empty title falls back to "Zolta" before the date.
        QCOMPARE(QtPrintTarget::pdfFileName(dir.path(), QString(), jour),
                 dir.file(QStringLiteral("Zolta 1999-12-12.pdf")));
    }

    // The printouts of the base read back from their PDF: every page numbered "Page n / N"
    // in its band, the list's column headings on each page, a sheet going on to a page says
    // so, and the paper font is the one embedded.
    void theBaseOnPaper() {
        FakeUi ui;
        TempDir dir;
        auto printer = imprimantePdf(dir);
        BaseImpression b;
        for (int k = 1; k <= 30; ++k) {
            b.feuille(k, QStringLiteral("POSTE-") + QString::number(k));
            // k % 7 + 1 gives each sheet 1 to 7 programs, and (k * 13) % 40 gives 0 to 39 notes,
            // e.g. k = 3 gives 4 programs and 39 notes, so sheet lengths vary and some run onto a
            // following page.
            b.logiciels(k, k % 7 + 1);
            b.note(k, (k * 13) % 40);
        }
        QtPrintTarget target(*printer);
        ui.print(true, 1);
        // With both parts chosen, two files result: the whole base first, then the list of sheets.
        ImprimeBaseM(b.base, target, {true, true}, true);
        // Printing straight on the target reports a plain "Impression terminée" rather than the
        // PDF file message.
        QCOMPARE(ui.infos(), QStringList{QStringLiteral("Impression terminée")});
        QCOMPARE(target.pdfFiles().size(), 2);
        for (const QString& fichier : target.pdfFiles()) {
            // SkipEmptyParts drops the empty piece after the last page's form feed, so the list
            // holds one entry per page.
            const QStringList pages = textePdf(fichier).split(u'\f', Qt::SkipEmptyParts);
            const int total = static_cast<int>(pages.size());
            QVERIFY(total >= 2);
            for (int n = 1; n <= total; ++n) {
                // Each page n of total must carry its own "Page n / N" text, e.g. page 2 of 5
                // carries sNumeroPage(2, 5).
                QVERIFY2(pages.at(n - 1).contains(sNumeroPage(n, total)), qPrintable(fichier));
                QVERIFY(pages.at(n - 1).contains(QStringLiteral("PARC.MKB")));
            }
            QVERIFY2(policesPdf(fichier).contains(QStringLiteral("LiberationSans")),
                     qPrintable(policesPdf(fichier)));
        }
        const QStringList base = textePdf(target.pdfFiles().at(0)).split(u'\f', Qt::SkipEmptyParts);
        // An upper bound on the base printout's page count for these 30 sheets.
        QVERIFY(base.size() < 56);
        int suites = 0;
        for (const QString& page : base)
            suites += page.contains(QStringLiteral(" (suite)")) ? 1 : 0;
        QVERIFY(suites > 0);
        const QStringList liste =
            textePdf(target.pdfFiles().at(1)).split(u'\f', Qt::SkipEmptyParts);
        for (const QString& page : liste)
            QVERIFY(page.contains(QStringLiteral("n° de série")));
        // The last sheet, POSTE-30, ends the list.
        QVERIFY(liste.last().contains(QStringLiteral("POSTE-30")));
        captureDocumentation(target.pdfFiles().at(0), QStringLiteral("impression-base"));
        captureDocumentation(target.pdfFiles().at(1), QStringLiteral("impression-liste"));
    }

    // Plan › Imprimer le dessin du plan...: its window chooses the scale, the drawing goes
    // to paper on tiles that say where they lie, each with its title block and legend; at
    // one page, every labelled icon is drawn and listed in the machines' table.
    void theDrawingOfAPlan_data() {
        // A non-zero row is the scale in percent typed into the dialog.
        QTest::addColumn<int>("echelle"); // 0: fitted to one page
        QTest::newRow("one page") << 0;
        QTest::newRow("tiles at 300 %") << 300;
    }

    void theDrawingOfAPlan() {
        QFETCH(int, echelle);
        ServicePdf s;
        FakeUi& ui = s.ui;
        TempDir& dir = s.dir;
        AppState& etat = s.etat;
        // The picture becomes the background named in Atelier's plan entry.
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/pictures/petit.bmp"),
                    dir.file(QStringLiteral("fond.bmp")));
        // Two plans are written: Atelier with a background and three icons, Bureau with one icon,
        // TERM-9. Only Atelier is printed, so TERM-9 must not appear.
        dir.write(QStringLiteral("parc.zlt"),
                  "[Infos Plans]\r\nDataPlan=\r\nNbPlan=2\r\n\r\n"
                  "[Plan0]\r\nNomPlan=Atelier\r\nFondPlan=" +
                      QFile::encodeName(dir.file(QStringLiteral("fond.bmp"))) +
                      "\r\nDiversPlan=0#@#3\r\nTaillePlan=0#@#1200#@#300#@#6000#@#4000\r\n"
                      "NbIconePlan=3\r\n"
                      "IconePlan1=0#@#12#@#315#@#660#@#7#@#COMPTA-1|A123|NOEUD-7|PC#@#-1\r\n"
                      "IconePlan2=3#@#7#@#2100#@#660#@#12#@#SRV-2|S9|NOEUD-9|PowerEdge#@#-1\r\n"
                      "IconePlan3=0#@#0#@#4315#@#2290#@#5#@#CALC-3|C5|NOEUD-5|PC#@#0\r\n\r\n"
                      "[Plan1]\r\nNomPlan=Bureau\r\nFondPlan=\r\nDiversPlan=2#@#0\r\n"
                      "TaillePlan=2#@#0#@#0#@#3000#@#3000\r\nNbIconePlan=1\r\n"
                      "IconePlan1=1#@#0#@#900#@#660#@#3#@#TERM-9|T1||VT220#@#0\r\n");
        etat.travail.sNomBaseZolta = dir.file(QStringLiteral("parc.zlt"));
        // The plans are loaded from the file, then Atelier is made the current plan, which the
        // drawing command prints.
        ChargePlans(etat.plans, etat.travail.sNomBaseZolta);
        etat.plans.ActivePlan(etat.plans.slotDuTitre(QStringLiteral("Atelier")));
        QVERIFY(etat.plans.planCourant());
        PrintCommands& commandes = s.commandes;
        QString pages;
        // Stands in for running the dialog: it shows it, picks fit or scale, reads the page count
        // label, clicks Imprimer and returns the dialog's result. A missing widget returns
        // Rejected, so the test fails on the file checks instead of crashing.
        commandes.setLanceDialogue([&](QDialog& d) {
            d.show();
            auto* option = d.findChild<QRadioButton*>(echelle ? QStringLiteral("OptionEchelle")
                                                              : QStringLiteral("OptionAjuster"));
            auto* valeur = d.findChild<QSpinBox*>(QStringLiteral("EchelleSpin"));
            auto* imprimer = d.findChild<QPushButton*>(QStringLiteral("ImprimerComm"));
            if (!option || !valeur || !imprimer)
                return int(QDialog::Rejected);
            if (echelle) {
                option->click();
                valeur->setValue(echelle);
            }
            if (auto* label = d.findChild<QLabel*>(QStringLiteral("PagesLabel")))
                pages = label->text();
            imprimer->click();
            return d.result();
        });
        ui.print(true, 1);
        // The scripted print answer is set first, as the command asks for it after the scale
        // window.
        commandes.CommandeImprimerDessinPlan(nullptr);
        // Only one dialog title is recorded by the scripted Ui.
        QCOMPARE(ui.dialogTitles.size(), 1);
        const QStringList fichiers = pdfs(dir);
        QCOMPARE(fichiers.size(), 1);
        const QString fichier = dir.file(fichiers.first());
        QCOMPARE(ui.infos().size(), 1);
        // The single info message names the one written file.
        QVERIFY(ui.infos().first().contains(fichier));
        const QStringList feuilles = textePdf(fichier).split(u'\f', Qt::SkipEmptyParts);
        // The page count label the window showed must speak of drawing pages.
        QVERIFY2(pages.contains(QStringLiteral(" de dessin")), qPrintable(pages));
        const int total = static_cast<int>(feuilles.size());
        for (int n = 1; n <= total; ++n) {
            const QString& page = feuilles.at(n - 1);
            QVERIFY2(page.contains(sNumeroPage(n, total)), qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("Atelier")));
            QVERIFY(page.contains(QStringLiteral("parc.zlt")));
        }
        const QString tout = feuilles.join(u'\f');
        // Shown labels are drawn and in the table; CALC-3's label is hidden: the table only.
        for (const QString& label : {QStringLiteral("COMPTA-1"), QStringLiteral("SRV-2")})
            QVERIFY2(tout.count(label) >= 2, qPrintable(label));
        QVERIFY(tout.contains(QStringLiteral("CALC-3")));
        QVERIFY(!tout.contains(QStringLiteral("TERM-9")));
        // The legend names each kind as its strip does, with the count of its icons.
        QVERIFY2(tout.contains(typeIcone(0).legende), qPrintable(tout));
        QVERIFY2(tout.contains(typeIcone(3).legende), qPrintable(tout));
        if (echelle) {
            QVERIFY(total >= 3);
            // At 300 % the drawing spreads over tiles, each saying where it lies, e.g. "ligne 1,
            // colonne 2".
            QVERIFY2(tout.contains(QStringLiteral("ligne 1, colonne 2")), qPrintable(tout));
        } else {
            // At one page there is no tile text to read, so only the wording of sIndexTuile is
            // checked: sheet 2 of 6 at row 1, column 2.
            QCOMPARE(sIndexTuile(2, 6, 1, 2), QStringLiteral("Feuille 2/6 — ligne 1, colonne 2"));
        }
        captureDocumentation(fichier, echelle ? QStringLiteral("impression-dessin-plan-tuile")
                                              : QStringLiteral("impression-dessin-plan"));
    }

    // Everything on the paper: a plan whose machines sit in its far corners, fitted to a
    // page and cut into tiles; every label is printed on a page of the drawing, and no word
    // of any page passes the printable area (6 mm from each edge).
    void theDrawingOfAPlanKeepsEverythingOnThePaper_data() {
        QTest::addColumn<int>("echelle"); // 0: fitted to one page
        QTest::newRow("one page") << 0;
        QTest::newRow("tiles at 100 %") << 100;
        QTest::newRow("tiles at 250 %") << 250;
    }

    void theDrawingOfAPlanKeepsEverythingOnThePaper() {
        QFETCH(int, echelle);
        ServicePdf s;
        EtatPlans& plans = s.etat.plans;
        QVERIFY(plans.bNouveauPlan(QStringLiteral("Atelier")));
        // Four corners, the centre and the middle of the right edge, in plan coordinates, so a fit
        // or a tiling that drops an edge loses a label.
        const QPoint places[] = {{0, 0},        {15000, 0},   {0, 9000},
                                 {15000, 9000}, {7500, 4500}, {15000, 4500}};
        QStringList noms;
        for (const QPoint& place : places) {
            DescriptionMateriel d;
            // Sheets 1 to 6 and names POSTE-1 to POSTE-6 follow the count of names already made.
            d.iNumFeuille = static_cast<int>(noms.size()) + 1;
            d.sNomMateriel = QStringLiteral("POSTE-%1").arg(noms.size() + 1);
            d.sNumSerie = QStringLiteral("SN%1").arg(noms.size() + 1);
            d.sReseau = QStringLiteral("NOEUD-%1").arg(noms.size() + 1);
            d.sUC = QStringLiteral("PC");
            d.bInfos = true;
            // The position is set before each CreateImage, which places the new icon there.
            plans.setPositionSuivante(place.x(), place.y());
            plans.CreateImage(d, static_cast<int>(noms.size()) % 10, false);
            noms << d.sNomMateriel;
        }
        OptionsDessinPlan options;
        if (echelle) {
            options.mode = OptionsDessinPlan::Mode::Echelle;
            options.echelle = echelle;
        }
        s.ui.print(true, 1);
        s.impressions.ImprimeDessinPlan(options);
        QCOMPARE(s.ui.errors(), QStringList());
        const QStringList fichiers = pdfs(s.dir);
        QCOMPARE(fichiers.size(), 1);
        QCOMPARE(s.ui.infos(), QStringList{sMessageFichiersPdf({s.dir.file(fichiers.first())})});
        const std::vector<PagePdf> pages = motsPdf(s.dir.file(fichiers.first()));
        QVERIFY(pages.size() >= 2);
        // 6 mm is 6 / 25.4 × 72 ≈ 17.01 pt; half a point of slack gives about 16.51 pt.
        const double marge = 6 / 25.4 * 72 - 0.5;
        QStringList dessines;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const PagePdf& page = pages[n];
            // The printable area is the page shrunk by that margin on every side.
            const QRectF papier(QPointF(marge, marge), page.taille - QSizeF(2 * marge, 2 * marge));
            bool table = false;
            for (const MotPdf& mot : page.mots) {
                QVERIFY2(papier.contains(mot.boite),
                         qPrintable(QStringLiteral("page %1: %2").arg(n + 1).arg(mot.texte)));
                // A page containing the word "Matériel" is taken as carrying the table, whose
                // names do not count as drawn.
                table = table || mot.texte == QStringLiteral("Matériel");
            }
            // A second pass, because whether the page has the table is only known after all its
            // words are seen.
            for (const MotPdf& mot : page.mots)
                if (!table && noms.contains(mot.texte) && !dessines.contains(mot.texte))
                    dessines << mot.texte;
        }
        // Sorting makes the comparison independent of the page a label lands on; the names were
        // made in order POSTE-1 to POSTE-6.
        dessines.sort();
        QCOMPARE(dessines, noms);
        // At 250 % the drawing must need at least three pages.
        if (echelle == 250)
            QVERIFY(pages.size() >= 3);
    }

    void theBasePrintingWindow() {
        FakeUi ui;
        QList<ChoixImpressionBase> choix;
        // Each click on Imprimer hands the chosen options to this callback, which only collects
        // them.
        M_ImprimerForm form([&](ChoixImpressionBase c) { choix << c; });
        QCOMPARE(form.windowTitle(), QStringLiteral("Impression de la Base Matériel micro"));
        QCOMPARE(form.size(), QSize(333, 94));
        auto* zone = form.findChild<QGroupBox*>(QStringLiteral("ZoneOptions"));
        QVERIFY(zone);
        QCOMPARE(zone->title(), QStringLiteral("Les options d'impression"));
        auto* base = form.findChild<QCheckBox*>(QStringLiteral("CheckBase"));
        auto* feuille = form.findChild<QCheckBox*>(QStringLiteral("CheckFeuille"));
        auto* imprimer = form.findChild<QPushButton*>(QStringLiteral("ImprimerComm"));
        auto* fermer = form.findChild<QPushButton*>(QStringLiteral("AnnulerComm"));
        QVERIFY(base && feuille && imprimer && fermer);
        QCOMPARE(base->text(), QStringLiteral("Toute la Base Matériel"));
        QCOMPARE(feuille->text(), QStringLiteral("La liste des Feuilles"));
        QCOMPARE(imprimer->text(), QStringLiteral("Imprimer"));
        QCOMPARE(fermer->text(), QStringLiteral("Fermer"));

        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Showing and activating the window must have ended the scripted Ui's wait notice.
        QVERIFY2(!ui.busy, "the activation ends the wait notice");
        base->setChecked(true);
        imprimer->click();
        QCOMPARE(choix.size(), 1);
        QVERIFY(choix[0].baseComplete && choix[0].listeFeuilles);
        // After printing, focus goes to the Fermer button.
        QCOMPARE(QApplication::focusWidget(), fermer);

        // Escape closes the window with Rejected, even with focus on a check box.
        QTest::keyClick(base, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void theCopyOfAPlanWindow() {
        FakeUi ui;
        TempDir dir;
        auto printer = imprimantePdf(dir);
        AppState etat;
        QVERIFY(etat.plans.bNouveauPlan(QStringLiteral("Atelier")));
        QWidget fenetre;
        fenetre.resize(400, 250);
        // The label gives the window something visible to print.
        auto* etiquette = new QLabel(QStringLiteral("Vue du plan"), &fenetre);
        etiquette->move(20, 20);
        PrintService impressions(etat);
        PrintCommands commandes(impressions);
        commandes.setPrinter(printer.get());
        ui.print(true, 1);
        // The window is printed as a copy of the current plan, identified by its id.
        impressions.ImprimeCopiePlan(&fenetre, etat.plans.iIdPlan());
        QCOMPARE(ui.dialogTitles, QStringList{QStringLiteral("Impression du Plan : Atelier")});
        const QString fichier =
            dir.file(QStringLiteral("Plan Atelier ") + aujourdhui() + QStringLiteral(".pdf"));
        QVERIFY2(QFileInfo::exists(fichier), qPrintable(pdfs(dir).join(u',')));
        // More than 1000 bytes shows the file holds more than an empty page.
        QVERIFY(QFileInfo(fichier).size() > 1000);
        // One form feed: the copy fits on a single page.
        QCOMPARE(textePdf(fichier).count(u'\f'), 1);
        QCOMPARE(ui.infos(), QStringList{sMessageFichiersPdf({fichier})});
    }
};

// QTEST_MAIN runs every private slot in turn, each _data slot feeding its test one row at a time;
// the moc include builds the Q_OBJECT class declared in this file.
QTEST_MAIN(QtPrintTargetTest)
#include "qtprinttarget_test.moc"
