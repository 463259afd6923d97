/*
 * Tests the text flow and paging of PrintTarget through RecordingTarget. It covers splitting at
 * line ends, lines left open, tabs and zones, and wrapping between words or at the right edge. It
 * also checks breaking to a new page at the bottom, converting twips to centimetres, the position
 * after lines and boxes, and the job lifecycle, including a killed job and a failed end. The
 * recording metrics make each expected layout computable by hand: 0.02 cm per character and 0.04
 * cm of line height per point, on a 19 × 27.7 cm area.
 */
#include "recordingtarget.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace zolta;
using zolta::test::RecordingTarget;
using End = PrintTarget::End;

namespace {

// At 10 points a character is 0.2 cm wide: 95 fit across the page, a zone is 2.8 cm.
struct CasFlux {
    // Only used as the case's description; the suite names its cases by index.
    const char* nom;
    // The successive print calls, each with its text and how it ends.
    std::vector<std::pair<QString, End>> sorties;
    // The expected lines of page 1 of the only job.
    QStringList attendu;
};

// Each word plus its space is 5 characters, 1 cm: mots(19) is 94 characters, and a 20th word would
// need 99 > 95.
QString mots(int n) {
    return QStringList(n, QStringLiteral("abcd")).join(QLatin1Char(' '));
}

// "Nom : " leaves room for 89 more characters, so a 94-character word cannot follow it and goes
// whole to the next line instead of being cut.
const CasFlux kCasFlux[] = {
    {"CR LF, LF and CR each start a line", {{"A\r\nB\nC\rD", End::Line}}, {"A", "B", "C", "D"}},
    {"a line left open goes on",
     {{"AB", End::Open}, {"CD", End::Line}, {"E", End::Line}},
     {"ABCD", "E"}},
    {"an empty text leaves an empty line",
     {{"A", End::Line}, {"", End::Line}, {"B", End::Line}},
     {"A", "", "B"}},
    {"a tab moves to the next zone", {{"A\tB", End::Line}}, {"A\tB"}},
    {"the next zone", {{"A", End::NextZone}, {"B", End::Line}}, {"A\tB"}},
    {"a word longer than the line is cut at the right edge",
     {{QString(200, u'x'), End::Line}},
     {QString(95, u'x'), QString(95, u'x'), QString(10, u'x')}},
    {"lines break between words", {{mots(40), End::Line}}, {mots(19), mots(19), mots(2)}},
    {"a word that does not fit after an open line starts the next one",
     {{"Nom : ", End::Open}, {QString(94, u'y'), End::Line}},
     {"Nom : ", QString(94, u'y')}},
};

class FluxTexte : public testing::TestWithParam<CasFlux> {};

TEST_P(FluxTexte, PlacesTheLines) {
    const CasFlux& cas = GetParam();
    RecordingTarget p;
    p.setUnit(PrintTarget::Unit::Centimetre);
    // The cases print on a fresh target in centimetres; endDoc ends the one job they produce.
    for (const auto& [texte, fin] : cas.sorties)
        p.print(texte, fin);
    p.endDoc();
    EXPECT_EQ(p.lignes(0), cas.attendu);
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_TRUE(p.jobs[0].finished);
}

INSTANTIATE_TEST_SUITE_P(Impression, FluxTexte, testing::ValuesIn(kCasFlux),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

// Two tabs reach the second zone boundary, 2 × 2.8 = 5.6 cm. On the next line, 90 characters end
// at 18 cm; the following boundary would be 19.6 > 19, so NextZone ends the line and x returns to
// 0.
TEST(PrintTarget, TabAndZoneMoveToTheZoneBoundary) {
    RecordingTarget p;
    p.setUnit(PrintTarget::Unit::Centimetre);
    p.print(QStringLiteral("A\t\tB"));
    p.print(QString(90, u'z'), End::NextZone);
    EXPECT_DOUBLE_EQ(p.currentX(), 0) << "no zone left on the line: the line ends";
    p.endDoc();
    ASSERT_NE(p.trouve(QStringLiteral("B")), nullptr);
    EXPECT_DOUBLE_EQ(p.trouve(QStringLiteral("B"))->x, 5.6);
}

TEST(PrintTarget, ALinePassingTheBottomGoesOnOnANewPage) {
    RecordingTarget p;
    p.setUnit(PrintTarget::Unit::Centimetre);
    // 0.4 cm lines: 69 fit in 27.7 cm.
    for (int i = 1; i <= 100; ++i)
        p.print(QString::number(i));
    EXPECT_EQ(p.page(), 2);
    p.endDoc();
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_EQ(p.jobs[0].pages, 2);
    EXPECT_EQ(p.lignes(0, 1).size(), 69);
    EXPECT_EQ(p.lignes(0, 1).last(), QStringLiteral("69"));
    EXPECT_EQ(p.lignes(0, 2).first(), QStringLiteral("70"));
    EXPECT_DOUBLE_EQ(p.trouve(QStringLiteral("70"))->y, 0);
    EXPECT_EQ(p.lignes(0, 2).size(), 31);
}

// After a full page, newPage followed by endDoc does not count an empty second page; a break
// followed by text does, putting that text at the top of page 2.
TEST(PrintTarget, ABreakAtTheEndLeavesNoBlankPage) {
    RecordingTarget p;
    for (int i = 1; i <= 69; ++i)
        p.print(QString::number(i));
    p.newPage();
    p.endDoc();
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_EQ(p.jobs[0].pages, 1);

    p.print(QStringLiteral("un"));
    p.newPage();
    EXPECT_EQ(p.page(), 2);
    p.print(QStringLiteral("deux"));
    p.endDoc();
    EXPECT_EQ(p.jobs[1].pages, 2);
    EXPECT_EQ(p.lignes(1, 2), QStringList{QStringLiteral("deux")});
    EXPECT_DOUBLE_EQ(p.trouve(QStringLiteral("deux"))->y, 0);
}

// 1440 twips is one inch, 2.54 cm, so (1440, 2880) lands at (2.54, 5.08) cm; "abc" is 0.6 cm wide,
// which is 0.6 × 1440 / 2.54 twips. End::Open leaves the y position where it was.
TEST(PrintTarget, TwipsAndCentimetres) {
    RecordingTarget p;
    EXPECT_EQ(p.unit(), PrintTarget::Unit::Twip);
    p.setCurrentX(1440);
    p.setCurrentY(2880);
    p.print(QStringLiteral("pouce"), End::Open);
    EXPECT_NEAR(p.currentY(), 2880, 1e-6);
    p.endDoc();
    const auto* t = p.trouve(QStringLiteral("pouce"));
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->x, 2.54, 1e-9);
    EXPECT_NEAR(t->y, 5.08, 1e-9);
    EXPECT_NEAR(p.textWidth(QStringLiteral("abc")), 0.6 * 1440 / 2.54, 1e-6);
    p.setUnit(PrintTarget::Unit::Centimetre);
    EXPECT_NEAR(p.textWidth(QStringLiteral("abc")), 0.6, 1e-9);
    EXPECT_NEAR(p.scaleHeight(), RecordingTarget::Hauteur, 1e-9);
}

// box(1, 1, 19, 0.1) puts the position at the box's far corner (1 + 19, 1 + 0.1).
TEST(PrintTarget, LinesMoveThePositionToTheirEnd) {
    RecordingTarget p;
    p.setUnit(PrintTarget::Unit::Centimetre);
    p.line(1, 2, 3, 4);
    EXPECT_DOUBLE_EQ(p.currentX(), 3);
    EXPECT_DOUBLE_EQ(p.currentY(), 4);
    p.box(1, 1, 19, 0.1, true);
    EXPECT_DOUBLE_EQ(p.currentX(), 20);
    EXPECT_DOUBLE_EQ(p.currentY(), 1.1);
    p.endDoc();
    ASSERT_EQ(p.traits.size(), 2u);
    EXPECT_TRUE(p.traits[1].box);
    EXPECT_EQ(p.traits[1].to, QPointF(20, 1.1));
}

// A job is recorded only when its pages reach the device, so endDoc with nothing printed and
// killDoc after printing both leave jobs empty; killDoc also resets to page 1 at y 0. When
// finishJob throws, the job is closed and recorded as unfinished.
TEST(PrintTarget, JobLifecycle) {
    RecordingTarget p;
    p.endDoc();
    EXPECT_TRUE(p.jobs.empty()) << "nothing printed, no job";

    p.print(QStringLiteral("abandonné"));
    p.newPage();
    p.killDoc();
    EXPECT_TRUE(p.jobs.empty()) << "the pages of an abandoned job never reach the printer";
    EXPECT_FALSE(p.jobOpen());
    EXPECT_EQ(p.page(), 1);
    EXPECT_DOUBLE_EQ(p.currentY(), 0);

    p.failEnd = true;
    p.print(QStringLiteral("refusé"));
    EXPECT_THROW(p.endDoc(), ZoltaError);
    EXPECT_FALSE(p.jobOpen()) << "a job that failed to end is over";
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_FALSE(p.jobs[0].finished);
}

// An empty text still takes one line, and a trailing CR LF starts a third, empty line. 200
// characters wrap into 95 + 95 + 10, three lines.
TEST(PrintTarget, LineCountFollowsTheFlow) {
    RecordingTarget p;
    EXPECT_EQ(p.lineCount(QString()), 1);
    EXPECT_EQ(p.lineCount(QStringLiteral("A\r\nB\r\n")), 3);
    EXPECT_EQ(p.lineCount(QString(200, u'x')), 3);
}

} // namespace
