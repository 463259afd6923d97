/*
 * Tests the printout of a single hardware sheet: its header, the cost and supplier lines shown
 * only for cells not reading -1, its software and note sections with their page breaks, and the
 * copies and failures handled by EditeFeuilleM and ImprimeConsultationFeuilleM. Sheets are built
 * with BaseImpression and printed into a RecordingTarget. The checks read back the recorded lines
 * page by page, the rules drawn (traits), the jobs, and the FakeUi's dialogs and errors. Page
 * breaking is counted in lines through the y value that ImprimeFeuilleM advances.
 */
#include "baseimpression.h"
#include "recordingtarget.h"

#include "print/impressionfeuille.h"
#include "support/fakeui.h"

#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::BaseImpression;
using zolta::test::FakeUi;
using zolta::test::RecordingTarget;

namespace {

// A fresh base, fake UI and recording target for each test; every sheet printed here is number 12
// unless a test says otherwise.
struct ImpressionFeuille : testing::Test {
    FakeUi ui;
    BaseImpression b;
    RecordingTarget p;

    // Sheet 12 printed once; its lines, page after page.
    QStringList imprime() {
        // One copy chosen, so exactly one finished job is expected.
        ui.print(true, 1);
        EXPECT_TRUE(EditeFeuilleM(b.base, 12, p));
        EXPECT_EQ(p.finishedJobs(), 1);
        // Returns an empty list when no job was made, so that the later comparisons fail without
        // indexing a missing job.
        return p.jobs.empty() ? QStringList() : p.toutesLignes(0);
    }
};

TEST_F(ImpressionFeuille, TheHeaderOfASheet) {
    // The dates, the sheet name and the serial number come from BaseImpression::feuille; the cost
    // and the supplier are given here.
    b.feuille(12, QStringLiteral("PC-COMPTA"), QStringLiteral("1500 F"), QStringLiteral("Dupont"));
    const QStringList lignes = imprime();
    const QStringList attendu{
        "Feuille numéro : 12\tPC-COMPTA",
        "",
        "Date de création : 01/02/1999     Date de dernière modification : 03/04/2000",
        "",
        "",
        "Coût du Matériel : 1500 F",
        "",
        "Fournisseur : Dupont",
    };
    EXPECT_EQ(lignes, attendu);
    EXPECT_TRUE(p.trouve(QStringLiteral("Feuille numéro : 12"))->bold);
    EXPECT_FALSE(p.trouve(QStringLiteral("Fournisseur : Dupont"))->bold);
    // The rule that opens the sheet and the one that closes it.
    ASSERT_EQ(p.traits.size(), 2u);
    EXPECT_EQ(p.traits[0].from, QPointF(0, 0));
    EXPECT_EQ(p.traits[0].to, QPointF(19, 0.1));
    // The job is named after the sheet's number.
    EXPECT_EQ(p.jobNames(), QStringList{QStringLiteral("Feuille M n° 12")});
}

struct CasEntete {
    const char* cout;
    const char* fournisseur;
    bool ligneCout;
    bool ligneFournisseur;
};

class BlocsConditionnels : public ImpressionFeuille,
                           public testing::WithParamInterface<CasEntete> {};

// A cell reading -1 hides its line; an empty supplier is hidden too, while an empty cost is still
// printed.
TEST_P(BlocsConditionnels, CostAndSupplier) {
    const CasEntete& cas = GetParam();
    b.feuille(12, QStringLiteral("PC"), QString::fromUtf8(cas.cout),
              QString::fromUtf8(cas.fournisseur));
    const QStringList lignes = imprime();
    EXPECT_EQ(lignes.contains(QStringLiteral("Coût du Matériel : ") + cas.cout), cas.ligneCout);
    EXPECT_EQ(lignes.filter(QStringLiteral("Fournisseur")).size(), cas.ligneFournisseur ? 1 : 0);
}

// A cost cell "does not read -1" when empty: the cost line is printed empty.
INSTANTIATE_TEST_SUITE_P(Impression, BlocsConditionnels,
                         testing::Values(CasEntete{"-1", "-1", false, false},
                                         CasEntete{"", "", true, false},
                                         CasEntete{"1500", "Dupont", true, true}));

TEST_F(ImpressionFeuille, TheSectionsAreTheSheetTexts) {
    b.feuille(12, QStringLiteral("PC"));
    b.logiciels(12, 2);
    const QStringList lignes = imprime();
    // The section title begins with five spaces, as printed.
    const qsizetype titre = lignes.indexOf(QStringLiteral("     > LOGICIEL(S) INSTALLE(S) <"));
    ASSERT_GE(titre, 0);
    // After the title come one blank line and the entries in their order.
    EXPECT_EQ(lignes.mid(titre),
              (QStringList{"     > LOGICIEL(S) INSTALLE(S) <", "", "Logiciel 1", "Logiciel 2"}));
}

TEST_F(ImpressionFeuille, ASectionThatDoesNotFitStartsTheNextPage) {
    b.feuille(12, QStringLiteral("PC"));
    b.logiciels(12, 50); // lines 8 to 63
    b.note(12, 20);      // 24 lines: past the 70th
    imprime();
    ASSERT_EQ(p.jobs[0].pages, 2);
    const QStringList page1 = p.lignes(0, 1);
    const QStringList page2 = p.lignes(0, 2);
    EXPECT_EQ(page1.last(), QStringLiteral("Logiciel 50"));
    EXPECT_EQ(page2.first(), QStringLiteral("     > NOTE(S), MEMO(S) <"));
    EXPECT_EQ(page2.last(), QStringLiteral("note 20"));
}

TEST_F(ImpressionFeuille, ASectionTallerThanAPageGoesOnFromPageToPage) {
    b.feuille(12, QStringLiteral("PC"));
    // 150 note lines make a section of 154, more than a page holds, so it is split across pages.
    b.note(12, 150);
    const QStringList lignes = imprime();
    EXPECT_GE(p.jobs[0].pages, 3);
    for (int k = 1; k <= 150; ++k)
        EXPECT_EQ(lignes.count(QStringLiteral("note ") + QString::number(k)), 1) << k;
    for (const auto& t : p.textes)
        EXPECT_LE(t.y + t.size * 0.04, RecordingTarget::Hauteur) << t.text.toStdString();
}

TEST_F(ImpressionFeuille, TheLineCountGoesOn) {
    const int row = b.feuille(12, QStringLiteral("PC"));
    // y is the running line count that ImprimeFeuilleM advances: from 3, five header lines and two
    // closing lines give 10.
    int y = 3;
    ASSERT_TRUE(ImprimeFeuilleM(b.base, row, y, p));
    EXPECT_EQ(y, 3 + 5 + 2) << "header and end";
    // Starting at 68, the sheet does not fit, so a new page begins and the count starts again from
    // 3.
    y = 68;
    ASSERT_TRUE(ImprimeFeuilleM(b.base, row, y, p));
    EXPECT_EQ(y, 3 + 5 + 2) << "the next sheet starts a new page";
    // The test ends the document itself here, before the page count is read.
    p.endDoc();
    EXPECT_EQ(p.jobs[0].pages, 2);
    // A sheet starting a page opens at the left edge of the column, on the paper.
    EXPECT_EQ(p.traits[2].from, QPointF(0, 0));
    EXPECT_EQ(p.horsPapier(), QStringList());
}

TEST_F(ImpressionFeuille, EditeFeuilleMPrintsOneJobPerCopy) {
    b.feuille(12, QStringLiteral("PC"));
    // Two copies give two finished jobs behind a single dialog.
    ui.print(true, 2);
    EXPECT_TRUE(EditeFeuilleM(b.base, 12, p));
    EXPECT_EQ(p.finishedJobs(), 2);
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Impression d'une Feuille M")});
    EXPECT_FALSE(ui.busy);
}

TEST_F(ImpressionFeuille, EditeFeuilleMWithoutPrinting) {
    b.feuille(12, QStringLiteral("PC"));
    // An unknown sheet number returns true without opening a dialog.
    EXPECT_TRUE(EditeFeuilleM(b.base, 99, p)) << "no such sheet";
    EXPECT_TRUE(ui.dialogTitles.isEmpty());
    ui.print(false);
    EXPECT_TRUE(EditeFeuilleM(b.base, 12, p)) << "dialog cancelled";
    EXPECT_TRUE(p.jobs.empty());
    EXPECT_TRUE(ui.errors().isEmpty());
}

TEST_F(ImpressionFeuille, AFailureAbandonsTheJobAndStopsTheCopies) {
    b.feuille(7, QStringLiteral("AUTRE"));
    b.feuille(12, QStringLiteral("PC"));
    // The failure comes on the header's date line; three copies are asked for.
    p.failOn = QStringLiteral("Date de création");
    ui.print(true, 3);
    // The first copy's job is aborted and the remaining copies never start; the single error
    // carries the target's failure text.
    EXPECT_FALSE(EditeFeuilleM(b.base, 12, p));
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_TRUE(p.jobs[0].aborted);
    ASSERT_EQ(ui.errors().size(), 1);
    // The pages reach the printer when the job ends: the failure is reported there.
    EXPECT_TRUE(ui.errors()[0].startsWith(
        QStringLiteral("Erreur de traitement lors de l'impression de la feuille M")));
    EXPECT_TRUE(ui.errors()[0].contains(QStringLiteral("Plus de papier")));
    EXPECT_FALSE(ui.busy);
}

TEST_F(ImpressionFeuille, TheConsultationPrintsTheTitleAndBothTexts) {
    ui.print(true, 2);
    // The title line is printed first; the trailing CR LF of the first text leaves no extra line,
    // and a blank line separates each part.
    ImprimeConsultationFeuilleM(QStringLiteral(" Feuille numéro : 12\r\n"),
                                QStringLiteral("Partie deux"), p);
    ASSERT_EQ(p.finishedJobs(), 2);
    for (int job = 0; job < 2; ++job)
        EXPECT_EQ(p.lignes(job), (QStringList{"     FEUILLE MATÉRIEL", "", " Feuille numéro : 12",
                                              "", "Partie deux"}));
    EXPECT_TRUE(p.trouve(QStringLiteral("     FEUILLE MATÉRIEL"))->bold);
}

TEST_F(ImpressionFeuille, AFailingConsultationStopsTheCopies) {
    // Fails on the second text, so the first copy is aborted and the second never starts.
    p.failOn = QStringLiteral("deux");
    ui.print(true, 2);
    ImprimeConsultationFeuilleM(QStringLiteral("Partie un"), QStringLiteral("Partie deux"), p);
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_TRUE(p.jobs[0].aborted);
    EXPECT_EQ(ui.errors().size(), 1);
    EXPECT_FALSE(ui.busy);
}

} // namespace
