#include "plans/verification.h"

#include "materiel/colonnes.h"
#include "plans/placements.h"
#include "plantest.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zolta;
using namespace zolta::test;

namespace {

struct FeuilleFixture {
    int numero;
    const char* nom;
    const char* serie;
    const char* adresse;
};

// A park that holds every kind of inconsistency once: sheet 6 is on no plan, sheet 2 has
// two icons, an icon points at sheet 99, "PC-A" and "pc-a" share a name, "SN1" and "sn1"
// a serial number, sheets 2 and 5 an address, and sheet 5 changed after its label was set.
class Verification : public ::testing::Test {
protected:
    void SetUp() override {
        const FeuilleFixture feuilles[] = {
            {1, "PC-A", "SN1", "10.0.0.1"}, {2, "PC-B", "SN2", "10.0.0.2"},
            {3, "pc-a", "SN3", "10.0.0.3"}, {4, "PC-D", "sn1", "10.0.0.4"},
            {5, "PC-E", "SN5", "10.0.0.2"}, {6, "PC-F", "SN6", ""},
        };
        GridTable& m = b.base.grilles.Grille_M;
        for (const FeuilleFixture& f : feuilles) {
            const int row = f.numero - 1;
            if (row > 0)
                m.appendRow();
            m.setCell(row, ColM::Numero, QString::number(f.numero));
            m.setCell(row, ColM::Nom, QString::fromUtf8(f.nom));
            m.setCell(row, ColM::NumSerie, QString::fromUtf8(f.serie));
            m.setCell(row, ColM::Adresse, *f.adresse ? QString::fromUtf8(f.adresse) : "-1");
            m.setCell(row, ColM::Icone, QStringLiteral("3"));
        }
        b.base.info.iNbFeuille = 6;
        t.etat.setBaseM(&b.base);

        t.nouveauPlan(QStringLiteral("Rez-de-chaussée"));
        for (int numero : {1, 2, 3, 4, 5, 99})
            icones_.push_back({0, t.icone(3, 100 * numero, 100, QString(), true, numero)});
        t.nouveauPlan(QStringLiteral("Étage"));
        icones_.push_back({1, t.icone(3, 100, 100, QString(), true, 2)});
        // Every label reads its sheet, then sheet 5 gets a new model.
        for (const auto& [slot, icone] : icones_)
            t.etat.RafraichitLabel(slot, icone);
        m.setCell(4, ColM::UniteCentrale, QStringLiteral("Tour Modèle X"));
    }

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
        throw std::runtime_error("absente");
    }

    BaseTest b{};
    PlansTest t;
    std::vector<std::pair<int, int>> icones_; // (slot, icon)
};

} // namespace

TEST_F(Verification, FindsEveryKindOnceWithItsPlaces) {
    const RapportVerification r = VerifieInventaire(b.base, t.etat);
    EXPECT_EQ(r.nbFeuilles, 6);
    EXPECT_EQ(r.nbIcones, 7);
    ASSERT_EQ(r.anomalies.size(), 7u) << sTexteRapport(r).toStdString();
    for (int g = 0; g < NbGenresAnomalie; ++g)
        EXPECT_EQ(r.nombre(static_cast<GenreAnomalie>(g)), 1)
            << sTitreAnomalie(static_cast<GenreAnomalie>(g)).toStdString();
    // The report comes kind after kind.
    for (size_t k = 1; k < r.anomalies.size(); ++k)
        EXPECT_LE(static_cast<int>(r.anomalies[k - 1].genre),
                  static_cast<int>(r.anomalies[k].genre));

    const Anomalie& introuvable = seule(r, GenreAnomalie::FeuilleIntrouvable);
    ASSERT_EQ(introuvable.lieux.size(), 1u);
    EXPECT_EQ(introuvable.lieux[0].genre, LieuAnomalie::Genre::Icone);
    EXPECT_EQ(introuvable.lieux[0].slot, 0);
    EXPECT_EQ(introuvable.lieux[0].icone, icones_[5].second);
    EXPECT_TRUE(introuvable.texte.contains(QStringLiteral("feuille n° 99")));

    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::FeuilleSansPlan)), std::vector<int>{6});
    const Anomalie& multiple = seule(r, GenreAnomalie::FeuilleMultiple);
    EXPECT_EQ(feuillesDe(multiple), std::vector<int>{2});
    ASSERT_EQ(multiple.lieux.size(), 3u);
    EXPECT_EQ(multiple.lieux[1].texte.left(15), QStringLiteral("Rez-de-chaussée"));
    EXPECT_EQ(multiple.lieux[2].slot, 1);

    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::NomEnDouble)), (std::vector<int>{1, 3}));
    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::SerieEnDouble)), (std::vector<int>{1, 4}));
    EXPECT_EQ(feuillesDe(seule(r, GenreAnomalie::AdresseEnDouble)), (std::vector<int>{2, 5}));

    const Anomalie& label = seule(r, GenreAnomalie::LabelDifferent);
    EXPECT_EQ(label.lieux.front().icone, icones_[4].second);
    EXPECT_FALSE(label.labelActuel.contains(QStringLiteral("Tour Modèle X")));
    EXPECT_TRUE(label.labelFeuille.contains(QStringLiteral("Tour Modèle X")));

    // The printout's text and the exported table say the same.
    const QString texte = sTexteRapport(r);
    for (int g = 0; g < NbGenresAnomalie; ++g)
        EXPECT_TRUE(texte.contains(sTitreAnomalie(static_cast<GenreAnomalie>(g)) + " (1)"));
    const auto lignes = lignesRapport(r);
    ASSERT_EQ(lignes.size(), 8u);
    EXPECT_EQ(lignes[3].value(2), QStringLiteral("2"));
}

// Refreshing the edited label makes that inconsistency go, and marks the plan changed.
TEST_F(Verification, RefreshingALabelClearsItsLine) {
    const int avant = t.modifs;
    EXPECT_TRUE(t.etat.RafraichitLabel(0, icones_[4].second));
    EXPECT_GT(t.modifs, avant);
    const RapportVerification r = VerifieInventaire(b.base, t.etat);
    EXPECT_EQ(r.nombre(GenreAnomalie::LabelDifferent), 0);
    // An icon whose sheet does not exist cannot read it.
    EXPECT_FALSE(t.etat.RafraichitLabel(0, icones_[5].second));
    EXPECT_FALSE(t.etat.RafraichitLabel(0, 999));
}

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
    t.icone(4, 100, 100, QString(), false, 0);
    t.icone(3, 400, 100, QStringLiteral("COMPTA-1 bis"), true, 7);
    const auto p = placementsFeuille(t.etat, 7);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(sTextePlacements(p),
              QStringLiteral("Placé sur : Rez-de-chaussée (COMPTA-1), Étage (COMPTA-1 bis)"));
    EXPECT_EQ(sTextePlacements(placementsFeuille(t.etat, 8)),
              QStringLiteral("Placé sur aucun plan"));
    EXPECT_EQ(iconesDesPlans(t.etat).size(), 3u);
}
