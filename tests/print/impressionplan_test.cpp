/*
 * Tests the printouts of plans: the block of one chosen icon, the plan's heading followed by every
 * icon's block, and the copy of a plan window. The fixture writes the kEspace workspace into a
 * temporary directory, loads it with ChargePlans and makes Atelier the current plan. Tests pick
 * entries of the plan's ListeM by the start of their text, then run the print commands into a
 * RecordingTarget. Results are read from the recorded lines, rules and images, the jobs, the
 * FakeUi's messages and the selection left on the plan.
 */
#include "recordingtarget.h"

#include "core/strings.h"
#include "plans/etatplans.h"
#include "plans/planstorage.h"
#include "print/impressionplan.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::RecordingTarget;
using zolta::test::TempDir;

namespace {

// A plan "Atelier" with a background picture and two icons: COMPTA-1, a micro linked to
// sheet 12, and SRV-2, a server without sheet whose record holds two label lines (the
// label takes the fresh description's model for the others).
const QByteArray kEspace = "[Infos Plans]\r\nDataPlan=\r\nNbPlan=2\r\n\r\n"
                           "[Plan0]\r\nNomPlan=Atelier\r\nFondPlan=/images/atelier.bmp\r\n"
                           "NbIconePlan=2\r\n"
                           "IconePlan1=0#@#12#@#315#@#660#@#0#@#COMPTA-1|A123|NOEUD-7|"
                           "PC Compatible#@#-1\r\n"
                           "IconePlan2=3#@#0#@#900#@#660#@#1#@#SRV-2|S9 et la suite#@#0\r\n"
                           "\r\n[Plan1]\r\nNomPlan=Vide\r\nFondPlan=\r\nNbIconePlan=0\r\n";

// COMPTA-1's block: its kind and the sheet it is linked to, a blank line, then the four fields
// split out of its record's "|"-separated label.
const QStringList kBlocCompta{"Micro-Ordinateur\tIcone liée à la Feuille n°12",
                              "",
                              "Nom du Matériel : COMPTA-1",
                              "Numéro de série : A123",
                              "Adresse Réseau : NOEUD-7",
                              "Unité Centrale : PC Compatible"};

struct ImpressionPlan : testing::Test {
    FakeUi ui;
    TempDir dir;
    EtatPlans etat;
    RecordingTarget p;

    ImpressionPlan() {
        // The workspace is loaded from the file written in the temporary directory, then Atelier
        // is activated through the slot its title maps to.
        ChargePlans(etat, dir.write(QStringLiteral("parc.zlt"), kEspace));
        etat.ActivePlan(etat.slotDuTitre(QStringLiteral("Atelier")));
    }

    const Plan& plan() const { return *etat.planCourant(); }
    // Index of the first ListeM entry whose text starts with debut, or -1 when none does.
    int entree(const QString& debut) const {
        const auto& liste = plan().ListeM();
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (liste[i].texte.startsWith(debut))
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(ImpressionPlan, TheBlockOfAnIcon) {
    // Choosing the list entry selects its icon, which is what CommandeImprimerIcone prints.
    etat.ChoisitEntreeListeM(entree(QStringLiteral("COMPTA-1")));
    ui.print(true, 1);
    // The last argument turns the end message on; with false, as in the next test, no message is
    // shown.
    CommandeImprimerIcone(etat, p, true);
    ASSERT_EQ(p.finishedJobs(), 1);
    EXPECT_EQ(p.lignes(0), kBlocCompta);
    const auto* nature = p.trouve(QStringLiteral("Micro-Ordinateur"));
    // The kind is bold and underlined, the field names bold, the values plain.
    EXPECT_TRUE(nature->bold && nature->underline);
    EXPECT_TRUE(p.trouve(QStringLiteral("Nom du Matériel : "))->bold);
    EXPECT_FALSE(p.trouve(QStringLiteral("COMPTA-1"))->bold);
    ASSERT_EQ(p.traits.size(), 1u);
    // The single rule spans 19 across.
    EXPECT_EQ(p.traits[0].to.x() - p.traits[0].from.x(), 19);
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Impression les infos d'une Icone")});
    EXPECT_EQ(ui.infos(), QStringList{QStringLiteral("Envoi des données à imprimer terminé")});
    EXPECT_FALSE(ui.busy);
}

TEST_F(ImpressionPlan, AnIconWithoutSheet) {
    etat.ChoisitEntreeListeM(entree(QStringLiteral("SRV-2")));
    ui.print(true, 1);
    CommandeImprimerIcone(etat, p, false);
    // SRV-2 has no sheet, so its kind line carries no link; its record's label has only two parts,
    // so the address is empty, and the central unit falls back to the model's value.
    EXPECT_EQ(p.lignes(0), (QStringList{"Serveur", "", "Nom du Matériel : SRV-2",
                                        "Numéro de série : S9 et la suite",
                                        "Adresse Réseau : ", "Unité Centrale : PC Compatible"}));
    EXPECT_TRUE(ui.infos().isEmpty()) << "option message off";
}

TEST_F(ImpressionPlan, NoIconChosen) {
    // Nothing is chosen just after loading, and nothing after DeselectionneTout: both calls show
    // the message and open neither a dialog nor a job.
    CommandeImprimerIcone(etat, p, true);
    etat.ChoisitEntreeListeM(entree(QStringLiteral("SRV-2")));
    etat.DeselectionneTout();
    CommandeImprimerIcone(etat, p, true);
    const QString message =
        QStringLiteral("Aucune Icone n'est sélectionnée, impression impossible");
    EXPECT_EQ(ui.infos(), QStringList(2, message));
    EXPECT_TRUE(ui.dialogTitles.isEmpty());
    EXPECT_TRUE(p.jobs.empty());
}

TEST_F(ImpressionPlan, ThePlanAndEachOfItsIcons) {
    ui.print(true, 2);
    CommandeImprimerPlan(etat, p, true);
    ASSERT_EQ(p.finishedJobs(), 2);
    const QStringList lignes = p.lignes(1);
    // The dated header uses sAujourdhui, so the expected text follows the day the test runs; job
    // 1, the second copy, still starts at page 1.
    const QString entete = QStringLiteral(" Le ") + sAujourdhui() + QStringLiteral(" - Page n° 1");
    EXPECT_EQ(lignes.mid(0, 8),
              (QStringList{entete, "", "Plan : ", "Atelier", "Nombre de Matériel : ", "2",
                           "Image de fond : ", "/images/atelier.bmp"}));
    EXPECT_GT(lignes.indexOf(QStringLiteral("Nom du Matériel : SRV-2")),
              lignes.indexOf(QStringLiteral("Nom du Matériel : COMPTA-1")))
        << "the list's order";
    EXPECT_EQ(lignes.mid(lignes.indexOf(kBlocCompta.first()), kBlocCompta.size()), kBlocCompta);
    // Two icons times two copies.
    EXPECT_EQ(p.traits.size(), 4u) << "one rule per icon and per copy";
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Impression des infos du Plan")});
    EXPECT_EQ(ui.infos(), QStringList{QStringLiteral("Envoi des données à imprimer terminé")});
    EXPECT_FALSE(ui.busy);
}

// Printing the plan goes through its entries, yet the chosen entry and icon are restored
// afterwards.
TEST_F(ImpressionPlan, TheChosenEntryIsChosenAgain) {
    const int srv = entree(QStringLiteral("SRV-2"));
    etat.ChoisitEntreeListeM(srv);
    const int icone = etat.iIconeChoisie();
    ui.print(true, 1);
    CommandeImprimerPlan(etat, p, false);
    EXPECT_EQ(plan().indexListeM(), srv);
    EXPECT_EQ(etat.iIconeChoisie(), icone);

    etat.DeselectionneTout();
    ui.print(true, 1);
    CommandeImprimerPlan(etat, p, false);
    // With no selection before printing, none remains after, though the list's index still points
    // at SRV-2.
    EXPECT_LT(etat.iTypeIconeChoisie(), 0) << "nothing chosen before, nothing after";
    EXPECT_EQ(plan().indexListeM(), srv);
}

TEST_F(ImpressionPlan, APlanWithoutIcons) {
    // The empty plan has no background, so no picture line appears; mid(1) skips the dated header.
    etat.ActivePlan(etat.slotDuTitre(QStringLiteral("Vide")));
    ui.print(true, 1);
    CommandeImprimerPlan(etat, p, false);
    EXPECT_EQ(p.lignes(0).mid(1),
              (QStringList{"", "Plan : ", "Vide", "Nombre de Matériel : ", "0"}));
    EXPECT_TRUE(p.traits.empty());
}

TEST_F(ImpressionPlan, CancellingPrintsNothing) {
    ui.print(false);
    CommandeImprimerPlan(etat, p, true);
    EXPECT_TRUE(p.jobs.empty());
    EXPECT_TRUE(ui.infos().isEmpty());
    EXPECT_FALSE(ui.busy);
}

TEST_F(ImpressionPlan, AFailingIconStopsThePrintout) {
    // A123 is COMPTA-1's serial number, the first icon's block in the list's order.
    p.failOn = QStringLiteral("A123");
    ui.print(true, 2);
    CommandeImprimerPlan(etat, p, true);
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_TRUE(p.jobs[0].aborted);
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(
        ui.errors()[0].startsWith(QStringLiteral("Erreur lors de l'impression de données")));
    EXPECT_TRUE(ui.infos().isEmpty());
}

TEST_F(ImpressionPlan, TheCopyOfTheWindow) {
    etat.ChoisitEntreeListeM(entree(QStringLiteral("SRV-2")));
    // Its object name is what the target records, once per copy, in images.
    QObject fenetre;
    fenetre.setObjectName(QStringLiteral("PlanForm"));
    ui.print(true, 2);
    ImprimeCopiePlan(etat, etat.iIdPlan(), &fenetre, p);
    EXPECT_EQ(p.images, (QStringList{"PlanForm", "PlanForm"}));
    EXPECT_EQ(p.finishedJobs(), 2);
    EXPECT_EQ(p.jobNames(), (QStringList{"Plan Atelier", "Plan Atelier"}));
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Impression du Plan : Atelier")});
    // The selection is cleared, so no selection border is printed.
    EXPECT_LT(etat.iTypeIconeChoisie(), 0) << "no selection border on paper";
}

} // namespace
