/*
 * Tests the printouts of a whole hardware base: the list of sheets, the complete base, and
 * ImprimeBaseM, which runs the chosen printouts for each copy behind a print dialog. Each test
 * fills Grille_M through BaseImpression, prints into a RecordingTarget, then reads back the
 * recorded texts by job, page and position, along with the jobs' state and the FakeUi's dialogs
 * and messages. Free rows, those whose number cell reads -1, are added to show that no printout
 * lists them.
 */
#include "baseimpression.h"
#include "recordingtarget.h"

#include "print/impressionbase.h"
#include "support/fakeui.h"

#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::BaseImpression;
using zolta::test::FakeUi;
using zolta::test::RecordingTarget;

namespace {

// A fresh base named PARC.MKB for each test, so sheets and recorded jobs never carry over.
struct ImpressionBase : testing::Test {
    FakeUi ui;
    BaseImpression b;
    RecordingTarget p;

    // Sheets numbered 1 to n, named PC-1 to PC-n; each call to feuille also raises the base's
    // sheet count.
    void feuilles(int n) {
        for (int k = 1; k <= n; ++k)
            b.feuille(k, QStringLiteral("PC-") + QString::number(k));
    }

    // The sheet numbers of the list's rows on one page, by their place.
    QStringList numerosListe(int page) const {
        QStringList out;
        for (const auto& t : p.textes) {
            if (t.page == page && t.x == 0.1)
                out << t.text;
        }
        return out;
    }
};

TEST_F(ImpressionBase, TheListHeading) {
    feuilles(1);
    ASSERT_TRUE(ImprimeListeFeuilles(b.base, p));
    // Lines of job 0 in order; the first two are the base's name and its sheet count.
    const QStringList page = p.lignes(0);
    EXPECT_EQ(page.mid(0, 2),
              (QStringList{"Base Matériel micro : PARC.MKB", "Nombre de Feuille(s) : 1"}));
    const auto* titre = p.trouve(QStringLiteral("LISTE DES FEUILLES"));
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(QPointF(titre->x, titre->y), QPointF(0.7, 5));
    const auto* entete = p.trouve(QStringLiteral("n° de série"));
    EXPECT_EQ(QPointF(entete->x, entete->y), QPointF(9, 5.8));
    EXPECT_TRUE(entete->bold);
    const auto* ligne = p.trouve(QStringLiteral("PC-1"));
    EXPECT_EQ(QPointF(ligne->x, ligne->y), QPointF(2.1, 7));
    EXPECT_FALSE(ligne->bold);
    EXPECT_TRUE(p.jobs[0].finished);
}

struct CasPages {
    // Free rows appended after the sheets, to show they open no extra page.
    const char* nom;
    int feuilles;
    int lignesLibresApres;
    int pages;
    int lignesPage1;
};

class PagesListe : public ImpressionBase, public testing::WithParamInterface<CasPages> {};

// 20 sheets give 19 rows on page 1 and 1 on page 2; 44 fill 19 and 25 on two pages; 45 push one
// row onto a third.
TEST_P(PagesListe, RowsFillThePagesUnderTheirHeadings) {
    const CasPages& cas = GetParam();
    feuilles(cas.feuilles);
    for (int k = 0; k < cas.lignesLibresApres; ++k)
        b.ligneLibre();
    ASSERT_TRUE(ImprimeListeFeuilles(b.base, p));
    EXPECT_EQ(p.jobs[0].pages, cas.pages);
    EXPECT_EQ(numerosListe(1).size(), cas.lignesPage1);
    int total = 0;
    for (int page = 1; page <= cas.pages; ++page)
        total += static_cast<int>(numerosListe(page).size());
    // The pages together hold every sheet once: no row lost or doubled at a page break.
    EXPECT_EQ(total, cas.feuilles);
}

// 26 cm of frame between the bands: 19 rows under the heading of the first page, 25 on
// the next ones under their repeated column headings. Free rows start no blank page.
INSTANTIATE_TEST_SUITE_P(Impression, PagesListe,
                         testing::Values(CasPages{"20 sheets", 20, 0, 2, 19},
                                         CasPages{"19 sheets", 19, 0, 1, 19},
                                         CasPages{"19 sheets and free rows", 19, 3, 1, 19},
                                         CasPages{"44 sheets", 44, 0, 2, 19},
                                         CasPages{"45 sheets", 45, 0, 3, 19}));

// Every page of the list has its column headings above its rows, and its band.
TEST_F(ImpressionBase, TheNextPagesRepeatTheColumnHeadings) {
    feuilles(20);
    ImprimeListeFeuilles(b.base, p);
    ASSERT_EQ(p.jobs[0].pages, 2);
    // Sheet 20 is alone on page 2, on the first row under the repeated column headings.
    const auto* vingt = p.trouve(QStringLiteral("20"));
    ASSERT_NE(vingt, nullptr);
    EXPECT_EQ(vingt->page, 2);
    EXPECT_DOUBLE_EQ(vingt->y, 1.5);
    // Sums the page numbers of the heading's bold occurrences; with two pages, 1 + 2 is what one
    // heading on each page gives.
    for (const char* entete : {"n°", "Nom du Matériel", "n° de série", "U. Centrale"}) {
        int pages = 0;
        for (const auto& t : p.textes)
            pages += t.text == QString::fromUtf8(entete) && t.bold ? t.page : 0;
        EXPECT_EQ(pages, 1 + 2) << entete;
    }
    for (int page = 1; page <= 2; ++page) {
        // The band of each page carries the list's title and the page number as sNumeroPage
        // formats it for two pages.
        const QStringList bandeau = p.bandeau(0, page);
        EXPECT_TRUE(bandeau.contains(QStringLiteral("Liste des Feuilles : PARC.MKB")))
            << bandeau.join(u'|').toStdString();
        EXPECT_TRUE(bandeau.contains(sNumeroPage(page, 2)));
    }
    EXPECT_EQ(p.horsPapier(), QStringList());
}

TEST_F(ImpressionBase, CellsOfTheList) {
    // The name is 30 characters long, and the list shows only its first 20; column 4, the serial
    // number, is then set to -1.
    const int row = b.feuille(3, QStringLiteral("NOM-DE-TRENTE-CARACTERES-12345"));
    b.base.grilles.Grille_M.setCell(row, 4, QStringLiteral("-1"));
    // A free row after the sheet, holding the stale name FANTOME in its name cell.
    b.ligneLibre();
    ImprimeListeFeuilles(b.base, p);
    EXPECT_NE(p.trouve(QStringLiteral("NOM-DE-TRENTE-CARACT")), nullptr) << "first 20 characters";
    EXPECT_EQ(p.trouve(QStringLiteral("FANTOME")), nullptr) << "free rows are skipped";
    EXPECT_EQ(p.trouve(QStringLiteral("-1")), nullptr) << "a cell reading -1 holds no value";
    EXPECT_EQ(numerosListe(1), QStringList{QStringLiteral("3")});
}

TEST_F(ImpressionBase, TheWholeBaseSkipsFreeRows) {
    b.feuille(1, QStringLiteral("PREMIER"));
    b.ligneLibre();
    b.feuille(2, QStringLiteral("SECOND"));
    ASSERT_TRUE(ImprimeBaseComplete(b.base, p));
    // Lines of every page of job 0; empty lines are removed before comparing.
    QStringList lignes = p.toutesLignes(0);
    lignes.removeAll(QString());
    EXPECT_EQ(lignes.mid(0, 3), (QStringList{"Base Matériel micro : PARC.MKB",
                                             "Nombre de Feuille(s) : 2", "LISTE DES FEUILLES"}));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Feuille numéro : 1\tPREMIER")));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Feuille numéro : 2\tSECOND")));
    EXPECT_TRUE(lignes.filter(QStringLiteral("FANTOME")).isEmpty());
    // The sheets start at 6 cm, under the rule.
    EXPECT_NEAR(p.trouve(QStringLiteral("Feuille numéro : 1"))->y, 6.1 + 0.4, 1e-9);
    EXPECT_TRUE(p.jobs[0].finished);
}

TEST_F(ImpressionBase, BothPrintoutsForEachCopy) {
    feuilles(2);
    // Dialog accepted with two copies: each copy prints the whole base, then the list.
    ui.print(true, 2);
    ImprimeBaseM(b.base, p, {true, true}, true);
    EXPECT_EQ(p.jobNames(), (QStringList{"Base Matériel PARC.MKB", "Liste des Feuilles PARC.MKB",
                                         "Base Matériel PARC.MKB", "Liste des Feuilles PARC.MKB"}));
    EXPECT_EQ(p.finishedJobs(), 4);
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Impression de la Base Matériel")});
    EXPECT_EQ(ui.infos(), QStringList{QStringLiteral("Impression terminée")});
    // The busy state is cleared once printing ends.
    EXPECT_FALSE(ui.busy);
}

TEST_F(ImpressionBase, NothingChosenPrintsNothing) {
    feuilles(2);
    ui.print(true, 1);
    // With neither printout chosen no job starts, yet the end message is still shown.
    ImprimeBaseM(b.base, p, {false, false}, true);
    EXPECT_TRUE(p.jobs.empty());
    EXPECT_EQ(ui.infos(), QStringList{QStringLiteral("Impression terminée")});

    // A cancelled dialog starts no job and adds no second message.
    ui.print(false);
    ImprimeBaseM(b.base, p, {true, true}, true);
    EXPECT_TRUE(p.jobs.empty());
    EXPECT_EQ(ui.infos().size(), 1) << "a cancelled dialog shows nothing";
}

TEST_F(ImpressionBase, AFailureIsReportedOnceAndStops) {
    feuilles(2);
    // The target fails when PC-2, the second sheet's row in the list, is drawn.
    p.failOn = QStringLiteral("PC-2");
    ui.print(true, 2);
    // Only the list is chosen, with two copies: the failing job is aborted, no second copy starts,
    // one error is shown and no end message follows.
    ImprimeBaseM(b.base, p, {false, true}, true);
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_TRUE(p.jobs[0].aborted);
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith(
        QStringLiteral("Interruption de l'impression de la liste, une erreur est survenue")));
    EXPECT_TRUE(ui.infos().isEmpty());
}

} // namespace
