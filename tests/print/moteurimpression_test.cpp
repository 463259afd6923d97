/*
 * Tests MoteurImpression writing onto a RecordingTarget, with FakeUi collecting the errors it
 * reports. The engine opens a job on its first operation and ends it in FinImpression, which is
 * where device failures from drawing, starting or ending surface as a false return and one error
 * message. InitImpression ends any open job, leaves two empty lines and applies its settings.
 * Expected positions follow the target's metrics: at the default 10 points, a line is 0.4 cm high
 * and a character 0.2 cm wide.
 */
#include "recordingtarget.h"

#include "core/strings.h"
#include "print/moteurimpression.h"
#include "support/fakeui.h"

#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::RecordingTarget;

namespace {

// p is declared before moteur, so it is fully built when moteur{p} is initialised; swapping the
// two members would hand the engine an unconstructed target.
struct Moteur : testing::Test {
    FakeUi ui;
    RecordingTarget p;
    MoteurImpression moteur{p};
};

TEST_F(Moteur, TheTargetIsSetByTheFirstOperationAndEmptiedByFinImpression) {
    EXPECT_FALSE(moteur.cibleDefinie());
    moteur.ImprimeTexte(QStringLiteral("ligne"));
    EXPECT_TRUE(moteur.cibleDefinie());
    moteur.FinImpression();
    EXPECT_FALSE(moteur.cibleDefinie());
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_TRUE(p.jobs[0].finished);
}

// Two empty lines of 0.4 cm each put the first text of the new job at y = 2 × 0.4 = 0.8.
TEST_F(Moteur, InitImpressionEndsTheOpenJobAndLeavesTwoEmptyLines) {
    moteur.ImprimeTexte(QStringLiteral("précédent"));
    EXPECT_TRUE(moteur.InitImpression());
    EXPECT_TRUE(p.jobs[0].finished);
    EXPECT_TRUE(p.jobOpen());
    moteur.ImprimeTexte(QStringLiteral("premier"));
    moteur.FinImpression();
    const auto* premier = p.trouve(QStringLiteral("premier"));
    ASSERT_NE(premier, nullptr);
    EXPECT_EQ(premier->job, 1);
    EXPECT_NEAR(premier->y, 0.8, 1e-9);
    EXPECT_EQ(p.unit(), PrintTarget::Unit::Twip) << "no setting given: the printer's own unit";
}

// unite is Twip and uniteEncore is Centimetre; ending in Centimetre shows that uniteEncore is
// applied after unite.
TEST_F(Moteur, InitImpressionAppliesTheSettingsInOrder) {
    MoteurImpression::Reglages r;
    r.unite = PrintTarget::Unit::Twip;
    r.police = QStringLiteral("Courier New");
    r.taille = 12;
    r.orientation = PrintTarget::Orientation::Landscape;
    r.uniteEncore = PrintTarget::Unit::Centimetre;
    EXPECT_TRUE(moteur.InitImpression(r));
    EXPECT_EQ(p.unit(), PrintTarget::Unit::Centimetre);
    EXPECT_EQ(p.font().name, QStringLiteral("Courier New"));
    EXPECT_EQ(p.font().size, 12);
    EXPECT_EQ(p.orientation(), PrintTarget::Orientation::Landscape);
}

// An empty title returns true but opens no job and leaves the font unbolded; a real title is
// upper-cased, indented by five spaces and followed by an empty line.
TEST_F(Moteur, ImprimeTitre) {
    EXPECT_TRUE(moteur.ImprimeTitre(QString()));
    EXPECT_TRUE(p.jobs.empty());
    EXPECT_FALSE(p.font().bold);

    moteur.ImprimeTitre(QStringLiteral("FEUILLE Matériel"), 14);
    moteur.ImprimeTexte(QStringLiteral("suite"));
    moteur.FinImpression();
    EXPECT_EQ(p.lignes(0), (QStringList{"     FEUILLE MATÉRIEL", "", "suite"}));
    const auto* titre = p.trouve(QStringLiteral("     FEUILLE MATÉRIEL"));
    EXPECT_TRUE(titre->bold);
    EXPECT_EQ(titre->size, 14);
    EXPECT_FALSE(p.trouve(QStringLiteral("suite"))->bold);
    // Only the title is bold at 14 points; the font size goes back to 10 after it.
    EXPECT_EQ(p.font().size, 10) << "the size before the title comes back";
}

TEST_F(Moteur, ImprimeTexte) {
    p.setUnit(PrintTarget::Unit::Centimetre);
    EXPECT_TRUE(moteur.ImprimeTexte(QString()));
    EXPECT_TRUE(p.jobs.empty()) << "an empty text prints nothing";
    // "A\r\nB" splits at the CR LF into two lines.
    moteur.ImprimeTexte(QStringLiteral("A\r\nB"));
    // 200 characters go on at the left edge instead of running off the page.
    moteur.ImprimeTexte(QString(200, u'c'));
    moteur.FinImpression();
    // At 0.2 cm a character, 19 / 0.2 = 95 characters fit on a line, so 200 split as 95 + 95 + 10.
    EXPECT_EQ(p.lignes(0),
              (QStringList{"A", "B", QString(95, u'c'), QString(95, u'c'), QString(10, u'c')}));
}

// The header is the only line on page 2 and sits at x 0, y 1 of that page, with today's date and
// the page number.
TEST_F(Moteur, ImprimeEntetePageOnTheSecondPage) {
    p.setUnit(PrintTarget::Unit::Centimetre);
    moteur.ImprimeTexte(QStringLiteral("page 1"));
    p.newPage();
    moteur.ImprimeEntetePage();
    moteur.FinImpression();
    const QString attendu = QStringLiteral(" Le ") + sAujourdhui() + QStringLiteral(" - Page n° 2");
    EXPECT_EQ(p.lignes(0, 2), QStringList{attendu});
    EXPECT_DOUBLE_EQ(p.trouve(attendu)->y, 1);
    EXPECT_DOUBLE_EQ(p.trouve(attendu)->x, 0);
}

// The separator takes two 0.4 cm lines: a full-width rule from x 0 to x 19 at y 0.4, then the next
// text at y 0.8.
TEST_F(Moteur, ImprimeSeparateur) {
    p.setUnit(PrintTarget::Unit::Centimetre);
    moteur.ImprimeSeparateur();
    moteur.ImprimeTexte(QStringLiteral("après"));
    moteur.FinImpression();
    ASSERT_EQ(p.traits.size(), 1u);
    EXPECT_EQ(p.traits[0].from, QPointF(0, 0.4));
    EXPECT_EQ(p.traits[0].to, QPointF(19, 0.4));
    EXPECT_DOUBLE_EQ(p.trouve(QStringLiteral("après"))->y, 0.8);
}

// The pages reach the printer when the job ends: a device failing on one of them abandons
// the job, and FinImpression reports it.
TEST_F(Moteur, AFailingTextAbandonsTheJobAndIsReported) {
    // drawText throws on any text containing "papier", yet ImprimeTexte still returns true; only
    // FinImpression fails. The device's own message appears in the reported error.
    p.failOn = QStringLiteral("papier");
    EXPECT_TRUE(moteur.ImprimeTexte(QStringLiteral("avant")));
    EXPECT_TRUE(moteur.ImprimeTexte(QStringLiteral("plus de papier")));
    EXPECT_FALSE(moteur.FinImpression());
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_TRUE(p.jobs[0].aborted);
    EXPECT_FALSE(p.jobs[0].finished);
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith(QStringLiteral("Erreur lors de la fin de l'impression")));
    EXPECT_TRUE(ui.errors()[0].contains(QStringLiteral("Plus de papier")));
}

// The job ends all the same, but a printout lost at its end (a PDF cut by a full disk) is
// not passed over in silence.
TEST_F(Moteur, AFailingEndIsReportedByFinImpression) {
    // finishJob throws here; the engine still drops its target and the job is closed, with one
    // error reported.
    p.failEnd = true;
    moteur.ImprimeTexte(QStringLiteral("texte"));
    moteur.FinImpression();
    EXPECT_FALSE(moteur.cibleDefinie());
    EXPECT_FALSE(p.jobOpen());
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith("Erreur lors de la fin de l'impression"));
}

TEST_F(Moteur, AFailingStartIsReported) {
    // beginJob throws before a job is recorded, so jobs stays empty and the failure only shows in
    // FinImpression and one error.
    p.failBegin = true;
    EXPECT_TRUE(moteur.ImprimeTexte(QStringLiteral("texte")));
    EXPECT_FALSE(moteur.FinImpression());
    EXPECT_TRUE(p.jobs.empty());
    EXPECT_EQ(ui.errors().size(), 1);
}

} // namespace
