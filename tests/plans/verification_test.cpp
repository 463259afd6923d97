/*
 * Tests the inventory check on a small park built in the fixture, with every inconsistency planted
 * once, and the list of plans a sheet is placed on. The fixture fills the sheet, network and
 * system tables row by row, links the base to the plan set, places icons on two plans and
 * refreshes their labels before editing one sheet. Each test then runs VerifieInventaire and reads
 * the report through its anomalies, its places, its text and its exported lines.
 */
#include "plans/verification.h"

#include "materiel/colonnes.h"
#include "plans/placements.h"
#include "plantest.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zolta;
using namespace zolta::test;

namespace {

// One sheet's values across the three tables; an empty text stands for a cell with no value.
struct FeuilleFixture {
    int numero;
    const char* nom;
    const char* serie;
    const char* adresse;
    const char* autreAdresse;
    const char* code;
    const char* achat;
};

// The text of a cell: "-1" (no value) for an empty fixture text.
QString cellule(const char* texte) {
    // An empty fixture text gives "-1", so a missing value is stored as the tables store no value.
    return *texte ? QString::fromUtf8(texte) : QStringLiteral("-1");
}

// A row for the sheet in a table that starts with one free row.
int ligne(GridTable& table, int numero) {
    // Sheet numbers must come in order from 1 with no gap: sheet 1 takes the free row 0, and sheet
    // 2 appends row 1. A skipped number would write past the last row.
    const int row = numero - 1;
    if (row > 0)
        table.appendRow();
    table.setCell(row, kColonneNumero, QString::number(numero));
    return row;
}

// A park that holds every kind of inconsistency once: sheet 6 is on no plan, sheet 2 has
// two icons, an icon points at sheet 99, "PC-A" and "pc-a" share a name, "SN1" and "sn1"
// a serial number, sheets 4 and 6 a company code, the MAC address of sheet 2 is the other
// address of sheet 5, sheet 4 was bought on a day that does not exist, and sheet 5 changed
// after its label was set.
class Verification : public ::testing::Test {
protected:
    void SetUp() override {
        const FeuilleFixture feuilles[] = {
            {1, "PC-A", "SN1", "10.0.0.1", "", "INV-1", "02/03/1999"},
            {2, "PC-B", "SN2", "00:1A:2B:3C:4D:5E", "", "INV-2", ""},
            {3, "pc-a", "SN3", "10.0.0.3", "10.0.0.33", "INV-3", "20/03/2024"},
            {4, "PC-D", "sn1", "10.0.0.4", "", "inv-6", "31/02/2027"},
            {5, "PC-E", "SN5", "10.0.0.5", "00-1a-2b-3c-4d-5e", "INV-5", "__/__/____"},
            {6, "PC-F", "SN6", "", "", "INV-6", ""},
        };
        // The same loop fills all three tables, so row k of each holds sheet k + 1.
        GrilleForm& g = b.base.grilles;
        for (const FeuilleFixture& f : feuilles) {
            const int row = ligne(g.Grille_M, f.numero);
            g.Grille_M.setCell(row, ColM::Nom, cellule(f.nom));
            g.Grille_M.setCell(row, ColM::NumSerie, cellule(f.serie));
            g.Grille_M.setCell(row, ColM::Adresse, cellule(f.adresse));
            // Every sheet is of icon kind 3, the kind the icons below are created with.
            g.Grille_M.setCell(row, ColM::Icone, QStringLiteral("3"));
            g.RESEAU_Grille.setCell(ligne(g.RESEAU_Grille, f.numero), ColReseau::AutreAdresse,
                                    cellule(f.autreAdresse));
            const int sys = ligne(g.SYSTEME_Grille, f.numero);
            g.SYSTEME_Grille.setCell(sys, ColSysteme::NumEntreprise, cellule(f.code));
            g.SYSTEME_Grille.setCell(sys, ColSysteme::DateAchat, cellule(f.achat));
        }
        // The count is set by hand after the rows are filled.
        b.base.info.iNbFeuille = 6;
        // The plan set keeps a pointer to the base; b is declared before t, so t is destroyed
        // first and the pointer never outlives the base.
        t.etat.setBaseM(&b.base);

        t.nouveauPlan(QStringLiteral("Rez-de-chaussée"));
        // Sheet numbers 1 to 5 and 99 give icon indexes 0 to 5, so icones_[4] is sheet 5 and
        // icones_[5] is the icon whose sheet does not exist.
        for (int numero : {1, 2, 3, 4, 5, 99})
            icones_.push_back({0, t.icone(3, 100 * numero, 100, QString(), true, numero)});
        t.nouveauPlan(QStringLiteral("Étage"));
        // A second icon for sheet 2 on the second plan, in slot 1.
        icones_.push_back({1, t.icone(3, 100, 100, QString(), true, 2)});
        // Every label reads its sheet, then sheet 5 gets a new model.
        for (const auto& [slot, icone] : icones_)
            t.etat.RafraichitLabel(slot, icone);
        // Row 4 is sheet 5; it is changed after its label was read, so that label no longer
        // matches its sheet.
        g.Grille_M.setCell(4, ColM::UniteCentrale, QStringLiteral("Tour Modèle X"));
    }

    // Keeps only the places that are sheets, in report order, dropping icon places.
    static std::vector<int> feuillesDe(const Anomalie& a) {
        std::vector<int> n;
        for (const LieuAnomalie& l : a.lieux)
            if (l.genre == LieuAnomalie::Genre::Feuille)
                n.push_back(l.feuille);
        return n;
    }
    static const Anomalie& seule(const RapportVerification& r, GenreAnomalie genre) {
        for (const Anomalie& a : r.anomalies)
            if (a.genre == genre)
                return a;
        // Throwing fails the test when the kind is absent, instead of returning a reference to
        // nothing.
        throw std::runtime_error("absente");
    }

    BaseTest b{};
    PlansTest t;
    // Each entry pairs a plan slot with an icon index in that plan, in creation order.
    std::vector<std::pair<int, int>> icones_; // (slot, icon)
};

} // namespace

TEST_F(Verification, FindsEveryKindOnceWithItsPlaces) {
    // Six sheets and seven icons, six on the first plan and one on the second.
    const RapportVerification r = VerifieInventaire(b.base, t.etat);
    EXPECT_EQ(r.nbFeuilles, 6);
    EXPECT_EQ(r.nbIcones, 7);
    ASSERT_EQ(r.anomalies.size(), 9u) << sTexteRapport(r).toStdString();
    for (int g = 0; g < NbGenresAnomalie; ++g)
        EXPECT_EQ(r.nombre(static_cast<GenreAnomalie>(g)), 1)
            << sTitreAnomalie(static_cast<GenreAnomalie>(g)).toStdString();
    // The report comes kind after kind.
    for (size_t k = 1; k < r.anomalies.size(); ++k)
        EXPECT_LE(static_cast<int>(r.anomalies[k - 1].genre),
                  static_cast<int>(r.anomalies[k].genre));

    // Sheet 99 has no row, so its only place is its icon on the first plan.
    const Anomalie& introuvable = seule(r, GenreAnomalie::FeuilleIntrouvable);
    ASSERT_EQ(introuvable.lieux.size(), 1u);
    EXPECT_EQ(introuvable.lieux[0].genre, LieuAnomalie::Genre::Icone);
    EXPECT_EQ(introuvable.lieux[0].slot, 0);
    EXPECT_EQ(introuvable.lieux[0].icone, icones_[5].second);
    EXPECT_TRUE(introuvable.texte.contains(QStringLiteral("feuille n° 99")));

    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::FeuilleSansPlan)), std::vector<int>{6});
    // Sheet 2 has three places: the sheet itself, its icon on the first plan, named by the plan's
    // 15-character title, and its icon in slot 1.
    const Anomalie& multiple = seule(r, GenreAnomalie::FeuilleMultiple);
    EXPECT_EQ(feuillesDe(multiple), std::vector<int>{2});
    ASSERT_EQ(multiple.lieux.size(), 3u);
    EXPECT_EQ(multiple.lieux[1].texte.left(15), QStringLiteral("Rez-de-chaussée"));
    EXPECT_EQ(multiple.lieux[2].slot, 1);

    // Names, serial numbers and codes are compared without case: "PC-A" and "pc-a", "SN1" and
    // "sn1", "inv-6" and "INV-6".
    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::NomEnDouble)), (std::vector<int>{1, 3}));
    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::SerieEnDouble)), (std::vector<int>{1, 4}));
    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::CodeEnDouble)), (std::vector<int>{4, 6}));
    // The text quotes the value as written on the first sheet, 4, not sheet 6's "INV-6".
    EXPECT_EQ(seule(r, GenreAnomalie::CodeEnDouble).texte,
              QStringLiteral("Code entreprise « inv-6 » sur 2 feuilles : n° 4, 6"));
    // The MAC address of sheet 2 matches the other address of sheet 5 despite the dashes and lower
    // case, and the text says which column matched.
    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::AdresseEnDouble)), (std::vector<int>{2, 5}));
    EXPECT_EQ(seule(r, GenreAnomalie::AdresseEnDouble).texte,
              QStringLiteral("Adresse réseau « 00:1A:2B:3C:4D:5E » sur 2 feuilles : n° 2, 5 "
                             "(autre adresse)"));
    // Only 31/02/2027 is listed: the dates of sheets 1 and 3 exist and the empty mask of sheet 5
    // counts as no date.
    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::DateIncorrecte)), std::vector<int>{4});
    EXPECT_EQ(seule(r, GenreAnomalie::DateIncorrecte).texte,
              QStringLiteral("La date d'achat « 31/02/2027 » de la feuille n° 4 (PC-D) n'est pas "
                             "une date possible (jj/mm/aaaa attendu)."));

    // The anomaly carries both label texts: the stored one without the new model and the one the
    // sheet would give with it.
    const Anomalie& label = seule(r, GenreAnomalie::LabelDifferent);
    EXPECT_EQ(label.lieux.front().icone, icones_[4].second);
    EXPECT_FALSE(label.labelActuel.contains(QStringLiteral("Tour Modèle X")));
    EXPECT_TRUE(label.labelFeuille.contains(QStringLiteral("Tour Modèle X")));

    // The printout's text and the exported table say the same.
    const QString texte = sTexteRapport(r);
    for (int g = 0; g < NbGenresAnomalie; ++g)
        EXPECT_TRUE(texte.contains(sTitreAnomalie(static_cast<GenreAnomalie>(g)) + " (1)"));
    const auto lignes = lignesRapport(r);
    // The exported table has one line more than the report has anomalies.
    ASSERT_EQ(lignes.size(), 10u);
    EXPECT_EQ(lignes[3].value(2), QStringLiteral("2"));
}

// Refreshing the edited label makes that inconsistency go, and marks the plan changed.
TEST_F(Verification, RefreshingALabelClearsItsLine) {
    // modifs counts the plan-changed reports wired in PlansTest.
    const int avant = t.modifs;
    EXPECT_TRUE(t.etat.RafraichitLabel(0, icones_[4].second));
    EXPECT_GT(t.modifs, avant);
    const RapportVerification r = VerifieInventaire(b.base, t.etat);
    EXPECT_EQ(r.nombre(GenreAnomalie::LabelDifferent), 0);
    // An icon whose sheet does not exist cannot read it.
    EXPECT_FALSE(t.etat.RafraichitLabel(0, icones_[5].second));
    EXPECT_FALSE(t.etat.RafraichitLabel(0, 999));
}

// Every date of every sheet is read: one line per date that is no date or is not written
// dd/mm/yyyy; empty dates, empty masks and a sheet never modified are right.
TEST(VerificationDates, EveryWrongDateIsListed) {
    // Two sheets, in rows 0 and 1 of the sheet table.
    BaseTest b{1, 2};
    GrilleForm& g = b.base.grilles;
    const struct {
        GridTable* table;
        int row;
        int colonne;
        // The system row 0 is given number 2, so its dates are reported as sheet 2's.
        const char* valeur;
    } cellules[] = {
        {&g.Grille_M, 0, ColM::DateCreation, "31/02/2027"},
        {&g.Grille_M, 0, ColM::DateModif, "aucune."},
        {&g.Grille_M, 1, ColM::DateCreation, "02/03/1999"},
        {&g.Grille_M, 1, ColM::DateModif, "le 3 mars"},
        {&g.SYSTEME_Grille, 0, ColSysteme::Numero, "2"},
        {&g.SYSTEME_Grille, 0, ColSysteme::DateAchat, "2024-03-20"},
        {&g.SYSTEME_Grille, 0, ColSysteme::FinGarantie, "__/__/____"},
        {&g.SYSTEME_Grille, 0, ColSysteme::FinContrat, "1/2/2024"},
        {&g.SYSTEME_Grille, 0, ColSysteme::DateInstallation, "15/06/2023"},
    };
    for (const auto& c : cellules)
        c.table->setCell(c.row, c.colonne, QString::fromUtf8(c.valeur));
    // Only sheet 2 has a name, so only its lines end the sheet number with "(PC-B)".
    g.Grille_M.setCell(1, ColM::Nom, QStringLiteral("PC-B"));
    PlansTest t;
    const RapportVerification r = VerifieInventaire(b.base, t.etat);
    QStringList dates;
    for (const Anomalie& a : r.anomalies)
        if (a.genre == GenreAnomalie::DateIncorrecte)
            dates << a.texte;
    // The expected list follows sheet order, then column order. "aucune." (never modified), the
    // empty mask and 15/06/2023 give no line. A date that exists but is written another way gets
    // the written form to use.
    EXPECT_EQ(dates,
              QStringList({"La date de création « 31/02/2027 » de la feuille n° 1 n'est pas une "
                           "date possible (jj/mm/aaaa attendu).",
                           "La date de modification « le 3 mars » de la feuille n° 2 (PC-B) "
                           "n'est pas une date possible (jj/mm/aaaa attendu).",
                           "La date d'achat « 2024-03-20 » de la feuille n° 2 (PC-B) est à écrire "
                           "« 20/03/2024 ».",
                           "La date de fin de contrat « 1/2/2024 » de la feuille n° 2 (PC-B) est "
                           "à écrire « 01/02/2024 »."}));
}

// With zero sheets and no plan the report is empty and its text says there is no anomaly.
TEST(VerificationVide, ACoherentParkSaysSo) {
    BaseTest b{};
    b.base.info.iNbFeuille = 0;
    PlansTest t;
    const RapportVerification r = VerifieInventaire(b.base, t.etat);
    EXPECT_TRUE(r.anomalies.empty());
    EXPECT_TRUE(sTexteRapport(r).contains(QStringLiteral("Aucune anomalie")));
}

TEST(Placements, PlacedOnReadsEveryPlan) {
    BaseTest b{7};
    PlansTest t;
    t.etat.setBaseM(&b.base);
    t.nouveauPlan(QStringLiteral("Rez-de-chaussée"));
    t.icone(3, 100, 100, QStringLiteral("COMPTA-1"), true, 7);
    t.nouveauPlan(QStringLiteral("Étage"));
    // An icon of another kind with no sheet adds to the icon count but not to sheet 7's places.
    t.icone(4, 100, 100, QString(), false, 0);
    t.icone(3, 400, 100, QStringLiteral("COMPTA-1 bis"), true, 7);
    // Places come in plan order, each named by its plan's title and the icon's label name.
    const auto p = placementsFeuille(t.etat, 7);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(sTextePlacements(p),
              QStringLiteral("Placé sur : Rez-de-chaussée (COMPTA-1), Étage (COMPTA-1 bis)"));
    // Sheet 8 has no icon, so the text says it is on no plan.
    EXPECT_EQ(sTextePlacements(placementsFeuille(t.etat, 8)),
              QStringLiteral("Placé sur aucun plan"));
    // All three icons are counted, the unlinked one included.
    EXPECT_EQ(iconesDesPlans(t.etat).size(), 3u);
}
