#include "core/inifile.h"
#include "plans/planstorage.h"
#include "plantest.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace zolta;
using namespace zolta::test;

namespace {

// Every label the size of four lines of ten characters.
QSize mesureFixe(const QString&) {
    return QSize(900, 780);
}

struct Piece {
    int x;
    int y;
    bool label; // shown
};

struct CasSurface {
    const char* nom;
    std::vector<Piece> pieces;
    QSize image;  // the picture read, empty for none
    bool ajustee; // sized to the picture
    QSize attendue;
};

class Surface : public ::testing::TestWithParam<CasSurface> {};

} // namespace

// The surface holds every icon and every shown label, whatever the sizing: the default
// size or the picture's is only the least.
TEST_P(Surface, HoldsEveryPiece) {
    const CasSurface& c = GetParam();
    PlansTest t;
    t.etat.setMesureLabel(&mesureFixe);
    Plan& p = t.nouveauPlan();
    if (!c.image.isEmpty()) {
        t.etat.CommandeImageFond("/img/site.png", c.image);
        if (c.ajustee)
            t.etat.CommandeFondAuto(c.image);
    }
    for (const Piece& piece : c.pieces)
        t.icone(0, piece.x, piece.y, "Poste", piece.label);
    EXPECT_EQ(p.tailleSurface(), c.attendue);
    // Coming back to the plan keeps it so.
    t.etat.ActivePlan(t.etat.iIdPlan());
    EXPECT_EQ(p.tailleSurface(), c.attendue);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, Surface,
    ::testing::Values(
        CasSurface{"empty", {}, {}, false, Plan::TailleSurfaceDefaut},
        CasSurface{"inside", {{500, 500, true}}, {}, false, Plan::TailleSurfaceDefaut},
        CasSurface{
            "icon beyond the right edge", {{20000, 100, false}}, {}, false, QSize(20480, 7500)},
        // The label starts one twip right of its icon.
        CasSurface{"shown label beyond the bottom edge",
                   {{100, 9000, true}},
                   {},
                   false,
                   QSize(11800, 9780)},
        CasSurface{"shown label beyond the right edge",
                   {{11000, 100, true}},
                   {},
                   false,
                   QSize(11000 + 481 + 900, 7500)},
        CasSurface{
            "hidden label counts nothing", {{11000, 100, false}}, {}, false, QSize(11800, 7500)},
        CasSurface{"sized picture, icons within",
                   {{500, 500, false}},
                   QSize(20000, 9000),
                   true,
                   QSize(20000, 9000)},
        CasSurface{
            "small picture sized", {{500, 500, false}}, QSize(3000, 2000), true, QSize(3000, 2000)},
        CasSurface{"sized picture, icon beyond",
                   {{25000, 8800, false}},
                   QSize(20000, 9000),
                   true,
                   QSize(25480, 9280)},
        CasSurface{"picture not sized is cut",
                   {{500, 500, false}},
                   QSize(20000, 9000),
                   false,
                   Plan::TailleSurfaceDefaut},
        CasSurface{"a file's far-away icon is bounded",
                   {{2000000000, 5, false}},
                   {},
                   false,
                   QSize(Plan::CoteSurfaceMax, 7500)}),
    [](const ::testing::TestParamInfo<CasSurface>& info) {
        std::string nom = info.param.nom;
        for (char& ch : nom)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return nom;
    });

// The surface follows what the user does to the plan: it grows when an icon is dragged
// beyond it (once the drag is over), when a label is shown, and goes back when the far
// icon is deleted; the sizing can be set again after a reopening.
TEST(Surface, FollowsMovesDeletionsAndSizing) {
    PlansTest t;
    t.etat.setMesureLabel(&mesureFixe);
    Plan& p = t.nouveauPlan();
    const int a = t.icone(0, 1000, 1000, "A");
    t.etat.PressionIcone(a, 10, 10);
    t.etat.DeplaceIcone(a, 15010, 10);
    EXPECT_EQ(p.tailleSurface(), Plan::TailleSurfaceDefaut) << "not while the drag goes on";
    t.etat.FinDeplacement();
    EXPECT_EQ(p.tailleSurface(), QSize(16480, 7500));

    // Dragged past the top or left edge, an icon stops there.
    t.etat.PressionIcone(a, 10, 10);
    t.etat.DeplaceIcone(a, -30000, -5000);
    EXPECT_EQ(QPoint(p.icone(a)->left, p.icone(a)->top), QPoint(0, 0));
    t.etat.FinDeplacement();
    EXPECT_EQ(p.tailleSurface(), Plan::TailleSurfaceDefaut);

    const int b = t.icone(9, 30000, 100, "B");
    EXPECT_EQ(p.tailleSurface(), QSize(30480, 7500));
    t.etat.SelectionneIcone(b, 9, false);
    t.ui.answer(IDYES);
    t.etat.SupprimeSelection();
    EXPECT_EQ(p.tailleSurface(), Plan::TailleSurfaceDefaut);

    // A picture read after the sizing was asked for (a window reads it late).
    EXPECT_FALSE(t.etat.bDimensionnePlan(t.etat.iIdPlan())) << "no picture";
    p.setFondPlan("/img/grand.png");
    EXPECT_FALSE(t.etat.bDimensionnePlan(t.etat.iIdPlan())) << "picture not read";
    p.setTailleImage(QSize(40000, 20000));
    EXPECT_TRUE(t.etat.bDimensionnePlan(t.etat.iIdPlan()));
    EXPECT_TRUE(t.etat.bMarqueFondAuto());
    EXPECT_EQ(p.tailleSurface(), QSize(40000, 20000));
    p.setTailleImage(QSize());
    EXPECT_EQ(p.tailleSurface(), Plan::TailleSurfaceDefaut) << "unreadable after all";
}

// A workspace saved with icons beyond the default surface shows them all when reopened,
// though the file keeps no size.
TEST(Surface, ReopenedWorkspaceShowsEveryIcon) {
    TempDir dir;
    const QString zlt = dir.file("site.zlt");
    {
        PlansTest t;
        t.nouveauPlan("Atelier");
        t.icone(3, 24000, 300, "SRV", true);
        t.icone(0, 500, 14000, "PC");
        ASSERT_TRUE(SauvePlans(t.etat, zlt, QString(), true));
    }
    PlansTest t;
    ChargePlans(t.etat, zlt);
    const Plan& p = *t.etat.plan(0);
    // Without a window, a label is measured at 90 twips a character of its longest line
    // ("PC Compatible").
    EXPECT_EQ(p.tailleSurface(), QSize(24000 + 481 + 13 * 90, 14480));
    EXPECT_FALSE(p.fondAuto());
    IniDocument doc;
    ASSERT_TRUE(doc.load(zlt));
    EXPECT_EQ(doc.itemNames("Plan0"),
              (QStringList{"NomPlan", "FondPlan", "DiversPlan", "TaillePlan", "NbIconePlan",
                           "IconePlan1", "IconePlan2"}))
        << "the file format is unchanged";
}
