#include "app/plansdimensionnes.h"
#include "appfixture.h"

using namespace zolta;
using namespace zolta::test;

namespace {

// What a plan window does when a plan gets its picture: it reads it and tells its size.
class FenetresSimulees : public QObject {
public:
    explicit FenetresSimulees(EtatPlans& plans) {
        connect(&plans, &EtatPlans::planCree, this, [&plans](int slot) {
            Plan* p = plans.plan(slot);
            connect(p, &Plan::fondChange, p, [p] {
                p->setTailleImage(p->sFondPlan().isEmpty() ? QSize() : QSize(20000, 9000));
            });
        });
    }
};

class Dimensionnement : public AppFixture {
protected:
    // Starts (reopening the last workspace) with the settings of the previous run.
    void redemarre() {
        const QByteArray reglages = TempDir::read(ini());
        SetUp();
        ecritIni(reglages);
        fenetres = std::make_unique<FenetresSimulees>(etat().plans);
        demarre();
    }
    std::unique_ptr<FenetresSimulees> fenetres;
};

} // namespace

// A plan sized to its picture when the workspace was saved comes back sized at the next
// start; one no longer sized is forgotten. The workspace file keeps its format.
TEST_F(Dimensionnement, SizingComesBackWithTheWorkspace) {
    fenetres = std::make_unique<FenetresSimulees>(etat().plans);
    demarre();
    dir.write("site.png", "PNG");
    const QString w =
        dir.write("site.zlt", "[Infos Plans]\r\nDataPlan=\r\nNbPlan=2\r\n"
                              "[Plan0]\r\nNomPlan=Atelier\r\nFondPlan=" +
                                  dir.file("site.png").toUtf8() +
                                  "\r\nNbIconePlan=0\r\n"
                                  "[Plan1]\r\nNomPlan=Bureau\r\nFondPlan=" +
                                  dir.file("site.png").toUtf8() + "\r\nNbIconePlan=0\r\n");
    ouvre(w);
    EXPECT_FALSE(etat().plans.plan(0)->fondAuto());
    app->ActivePlan(0, false);
    etat().plans.CommandeFondAuto(etat().plans.plan(0)->tailleImage());
    ASSERT_TRUE(etat().plans.plan(0)->fondAuto());
    EXPECT_TRUE(app->SauveTout());
    IniDocument espace;
    ASSERT_TRUE(espace.load(w));
    const QStringList clesPlan{"NomPlan", "FondPlan", "DiversPlan", "TaillePlan", "NbIconePlan"};
    for (const QString& cle : espace.itemNames("Plan0"))
        EXPECT_TRUE(clesPlan.contains(cle))
            << "the sizing is no part of the file: " << cle.toStdString();
    ASSERT_TRUE(quitte());
    EXPECT_EQ(valeur(ini(), PlansDimensionnes::kSection, "zolta1"), w);
    EXPECT_EQ(valeur(ini(), PlansDimensionnes::kSection, "plan1"), "Atelier");

    redemarre();
    ASSERT_EQ(etat().travail.sNomBaseZolta, w);
    EXPECT_TRUE(etat().plans.plan(0)->fondAuto());
    EXPECT_EQ(etat().plans.plan(0)->tailleSurface(), QSize(20000, 9000));
    EXPECT_FALSE(etat().plans.plan(1)->fondAuto());
    EXPECT_TRUE(ui.errors().isEmpty());

    // Unsized and saved: the next start shows the default surface again.
    app->ActivePlan(0, false);
    etat().plans.CommandeFondAuto(QSize(20000, 9000));
    EXPECT_TRUE(app->SauveTout());
    ASSERT_TRUE(quitte());
    IniDocument reglages;
    reglages.load(ini());
    EXPECT_FALSE(reglages.hasSection(PlansDimensionnes::kSection));
    redemarre();
    EXPECT_FALSE(etat().plans.plan(0)->fondAuto());
    EXPECT_EQ(etat().plans.plan(0)->tailleSurface(), Plan::TailleSurfaceDefaut);
}

// The settings hold a bounded list, most recent first; what the file could not give back
// whole is not remembered.
TEST(PlansDimensionnes, BoundedListOfWhatReadsBack) {
    EtatPlans plans;
    ASSERT_TRUE(plans.bNouveauPlan("Atelier"));
    plans.planCourant()->setFondPlan("/img/a.png");
    plans.planCourant()->setTailleImage(QSize(20000, 9000));
    ASSERT_TRUE(plans.bDimensionnePlan(0));

    PlansDimensionnes d;
    for (int k = 0; k < PlansDimensionnes::kNombreMax + 5; ++k)
        d.noteEspace(QStringLiteral("/parc/site%1.zlt").arg(k), plans);
    EXPECT_EQ(d.nombre(), PlansDimensionnes::kNombreMax);
    EXPECT_TRUE(d.contient("/parc/site104.zlt", "Atelier"));
    EXPECT_FALSE(d.contient("/parc/site0.zlt", "Atelier")) << "the oldest goes first";
    d.noteEspace("/parc/łódź.zlt", plans);
    EXPECT_FALSE(d.contient("/parc/łódź.zlt", "Atelier"));

    IniDocument ini;
    d.sauve(ini, "Zolta32.ini");
    PlansDimensionnes relu;
    relu.charge(ini);
    EXPECT_EQ(relu.nombre(), PlansDimensionnes::kNombreMax);
    EXPECT_TRUE(relu.contient("/parc/site104.zlt", " Atelier "));

    plans.CommandeFondAuto(QSize(20000, 9000)); // no longer sized
    relu.noteEspace("/parc/site104.zlt", plans);
    EXPECT_FALSE(relu.contient("/parc/site104.zlt", "Atelier"));
    EXPECT_EQ(relu.nombre(), PlansDimensionnes::kNombreMax - 1);
}
