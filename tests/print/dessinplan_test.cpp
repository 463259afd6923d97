/*
 * Checks that printing a drawn plan leaves nothing off the paper. For each case it builds a plan
 * with icons at its four corners, its middle and its right edge, prints it into a RecordingTarget,
 * and collects the recorded drawings of negative type as the part of the plan each page drew.
 * MetEnPageDessin, run again with the same options, gives the tiles that the number of regions
 * must match. Icons and labels are then measured in twips with the target's own text metrics, and
 * every one of them is tested against those regions and against the printable area.
 */
#include "recordingtarget.h"

#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "plans/plan.h"
#include "print/dessinplan.h"
#include "support/fakeui.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::RecordingTarget;

namespace {

// Everything on the paper: whatever the plan's shape and the scale, every icon and every
// shown label of the plan lies in the part of the plan some page draws, and what a page
// draws lies inside its printable area.

struct CasDessin {
    const char* nom;
    OptionsDessinPlan::Mode mode;
    // Scale used by the layout; the fitted cases keep 100, and the test requires more than one
    // page only in Echelle mode at 250 or more.
    int echelle;
    int largeur; // where the farthest icons are, in twips
    int hauteur;
};

// Each test gets its own fake UI, plan state and recording target, so plans and recorded drawings
// never carry over between cases.
class DessinSurPapier : public testing::TestWithParam<CasDessin> {
protected:
    FakeUi ui;
    EtatPlans plans;
    RecordingTarget p;

    // Icons in the four corners of the plan, in its middle, and a long label at the right.
    const Plan& plan() {
        const CasDessin& cas = GetParam();
        // Creates the plan the icons go into; plan() is meant to run once per test, before
        // anything is printed.
        EXPECT_TRUE(plans.bNouveauPlan(QStringLiteral("Atelier")));
        // Taking the icon size off puts the far edge of the outer icons on largeur and hauteur:
        // with largeur 30000, the rightmost icon spans up to 30000 twips.
        const int droite = cas.largeur - Plan::LargeurIcone;
        const int bas = cas.hauteur - Plan::HauteurIcone;
        // The sixth place, at the right middle, gets the long serial number below, so its label
        // runs past the plan's right edge as well as past its icon.
        const QPoint places[] = {{0, 0},        {droite, 0},           {0, bas},
                                 {droite, bas}, {droite / 2, bas / 2}, {droite, bas / 2}};
        int n = 0;
        for (const QPoint& place : places) {
            DescriptionMateriel d;
            d.iNumFeuille = ++n;
            d.sNomMateriel = QStringLiteral("POSTE-%1").arg(n);
            d.sNumSerie = n == 6 ? QStringLiteral("UN NUMÉRO DE SÉRIE BIEN PLUS LONG QUE L'ICONE")
                                 : QStringLiteral("SN%1").arg(n);
            d.sReseau = QStringLiteral("10.0.0.%1").arg(n);
            d.sUC = QStringLiteral("PC Compatible");
            // The test later counts a shown label for every icon, six icons and six labels in all.
            d.bInfos = true;
            // The position is set before each CreateImage, which puts the next icon there.
            plans.setPositionSuivante(place.x(), place.y());
            plans.CreateImage(d, n % 10, false);
        }
        // The plan made by bNouveauPlan is the current one, and it is the one every icon went
        // into.
        return *plans.planCourant();
    }

    // The icons and the shown labels, in twips of the plan.
    std::vector<std::pair<QString, QRectF>> objets(const Plan& plan) const {
        std::vector<std::pair<QString, QRectF>> out;
        // Only icons that exist and are visible count, each as a fixed LargeurIcone by
        // HauteurIcone box at its left and top.
        for (int n = 0; n < plan.nbObjetsIcone(); ++n) {
            const Plan::Icone* i = plan.icone(n);
            if (i && i->existe && i->visible)
                out.push_back({QStringLiteral("icone %1").arg(n),
                               QRectF(i->left, i->top, Plan::LargeurIcone, Plan::HauteurIcone)});
        }
        const PrintTarget::Font font{PolicePapier, TaillePoliceLabel, false, false};
        for (int n = 0; n < plan.nbObjetsLabel(); ++n) {
            const Plan::Label* l = plan.label(n);
            if (!l || !l->visible)
                continue;
            // A label may hold several lines: its width is that of its widest line, its height the
            // line count times the line height, and it is named by its first line.
            const QStringList lignes = l->caption.split(u'\n');
            double largeur = 0;
            for (const QString& ligne : lignes)
                largeur = std::max(largeur, p.largeurTexte(ligne, font));
            // Twips per centimetre, 1440 per inch over 2.54; the widths and heights the target
            // measures are multiplied by it to get back to plan units.
            const double twips = 1440 / 2.54;
            out.push_back(
                {l->caption.section(u'\n', 0, 0),
                 QRectF(l->left, l->top, largeur * twips,
                        static_cast<double>(lignes.size()) * p.hauteurLigne(font) * twips)});
        }
        return out;
    }
};

TEST_P(DessinSurPapier, EveryIconAndLabelIsOnAPage) {
    const CasDessin& cas = GetParam();
    const Plan& dessin = plan();
    OptionsDessinPlan options;
    options.mode = cas.mode;
    options.echelle = cas.echelle;
    options.espaceTravail = QStringLiteral("parc.zlt");
    // The printout must succeed and close exactly one job before its drawings are read.
    ASSERT_TRUE(ImprimeDessinPlan(dessin, options, p));
    ASSERT_EQ(p.finishedJobs(), 1);

    std::vector<QRectF> regions;
    for (const auto& d : p.dessins)
        if (d.type < 0)
            regions.push_back(d.region);
    const MiseEnPageDessin m = MetEnPageDessin(dessin, options, p);
    // One drawn region per tile of the layout; a blank or doubled page would break this.
    ASSERT_EQ(regions.size(), m.tuiles.size());
    const auto objetsDuPlan = objets(dessin);
    ASSERT_EQ(objetsDuPlan.size(), 12u) << "six icons and their labels";
    for (const auto& [nom, rect] : objetsDuPlan) {
        // Every point of it is drawn on some page...
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 4; ++j) {
                const QPointF point(rect.left() + rect.width() * i / 4,
                                    rect.top() + rect.height() * j / 4);
                const bool dessine =
                    std::any_of(regions.begin(), regions.end(), [&](const QRectF& r) {
                        return r.adjusted(-0.5, -0.5, 0.5, 0.5).contains(point);
                    });
                EXPECT_TRUE(dessine)
                    << nom.toStdString() << " at " << point.x() << ", " << point.y();
            }
        }
        // ... and an icon smaller than the strip two pages share, whole on one of them.
        const double coteIcone = Plan::LargeurIcone * 2.54 / 1440 * m.echelle;
        // On a single page, or when the icon fits in the shared strip, no cut can split it on
        // every page, so some region must hold it whole.
        if (nom.startsWith(QStringLiteral("icone ")) &&
            (regions.size() == 1 || coteIcone <= RecouvrementTuiles)) {
            EXPECT_TRUE(std::any_of(regions.begin(), regions.end(), [&](const QRectF& r) {
                return r.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect);
            })) << nom.toStdString();
        }
    }
    // Nothing may be drawn outside the printable area of any page.
    EXPECT_EQ(p.horsPapier(), QStringList());
    if (cas.mode == OptionsDessinPlan::Mode::Echelle && cas.echelle >= 250) {
        EXPECT_GT(regions.size(), 1u);
    }
}

// Each case's nom becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Impression, DessinSurPapier,
    testing::Values(
        CasDessin{"fitted_wide", OptionsDessinPlan::Mode::AjusteUnePage, 100, 30000, 9000},
        CasDessin{"fitted_tall", OptionsDessinPlan::Mode::AjusteUnePage, 100, 6000, 26000},
        CasDessin{"fitted_small", OptionsDessinPlan::Mode::AjusteUnePage, 100, 1500, 1200},
        CasDessin{"at_100", OptionsDessinPlan::Mode::Echelle, 100, 18000, 14000},
        CasDessin{"tiles_at_250", OptionsDessinPlan::Mode::Echelle, 250, 12000, 9000},
        CasDessin{"tiles_at_400_tall", OptionsDessinPlan::Mode::Echelle, 400, 4000, 9000}),
    [](const testing::TestParamInfo<CasDessin>& info) { return std::string(info.param.nom); });

} // namespace
