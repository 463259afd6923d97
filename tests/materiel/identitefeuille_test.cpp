/*
 * Tests duplicate detection on the identifiers of machine sheets, in two ways. `doublons` compares
 * a list of sheets held in memory. `doublonsFeuille` compares the rows of a base against a sheet
 * being saved. The same case table runs through both paths, so the matching rules must give the
 * same answer whether a value comes from an `IdentiteFeuille` or is read back from the grid tables
 * written by `ecritFeuille`. A second test checks that a sheet is never a duplicate of itself,
 * that a later sheet joins an existing group, and that the progress callback runs once for each of
 * three sheets.
 */
#include "materiel/identitefeuille.h"

#include "feuillefixture.h"
#include "materiel/colonnes.h"

#include <gtest/gtest.h>

using namespace zolta;

namespace {

// Sets the sheet number and the default name "PC-<n>" first, then the one chosen field. When
// `champ` is `Nom`, the given value replaces the default name. That is why the tests expect an
// occurrence's name to be the raw value only for `Nom` cases.
IdentiteFeuille feuille(int numero, ChampIdentite champ, const QString& valeur) {
    IdentiteFeuille f;
    f.numero = numero;
    f.valeur(ChampIdentite::Nom) = QStringLiteral("PC-%1").arg(numero);
    f.valeur(champ) = valeur;
    return f;
}

// Sheet 1 of a base holding only that value, written where the tables keep it.
void ecritFeuille(BaseM& base, ChampIdentite champ, const QString& valeur) {
    using C = ChampIdentite;
    GrilleForm& g = base.grilles;
    // An empty value is stored as "-1", like every unused column of these rows, so the empty-value
    // cases also check that a stored "-1" never forms a group.
    const QString v = valeur.isEmpty() ? QStringLiteral("-1") : valeur;
    // Default `Grille_M` row for sheet 1: number, creation date, the modification text "aucune.",
    // the name "PC-1", and "-1" elsewhere. The `ColM` indices choose which column is overwritten.
    QStringList m{"1", "01/01/1999", "aucune.", "PC-1", "-1", "-1", "-1", "-1", "-1"};
    if (champ == C::Nom)
        m[ColM::Nom] = v;
    if (champ == C::NumeroSerie)
        m[ColM::NumSerie] = v;
    if (champ == C::Adresse)
        m[ColM::Adresse] = v;
    // The company code goes in the last column (index 6) of the `SYSTEME` row, and the other
    // address in index 3 of the `RESEAU` row. That is where `doublonsFeuille` is expected to find
    // them.
    zolta::test::ajouteLigne(g.Grille_M, m);
    zolta::test::ajouteLigne(
        g.SYSTEME_Grille,
        {"1", "-1", "-1", "-1", "-1", "-1", champ == C::CodeEntreprise ? v : QStringLiteral("-1")});
    zolta::test::ajouteLigne(
        g.RESEAU_Grille, {"1", "-1", "-1", champ == C::AutreAdresse ? v : QStringLiteral("-1")});
}

} // namespace

// When two values are the same identifier: trimmed, without case or accents, a MAC address by
// its digits, the two addresses of a sheet against each other's; empty values never.
TEST(IdentiteFeuille, WhenTwoValuesMatch) {
    using C = ChampIdentite;
    // Each case puts `a` on sheet 1 in `champA` and `b` on sheet 2 in `champB`. `doublon` says
    // whether exactly one group is expected. Equal text in `CodeEntreprise` and `NumeroSerie` is
    // not a duplicate, while `Adresse` and `AutreAdresse` match each other.
    const struct {
        C champA;
        const char* a;
        C champB;
        const char* b;
        bool doublon;
    } cas[] = {
        {C::Nom, "PC-Compta", C::Nom, " pc-compta ", true},
        {C::Nom, "Poste Élodie", C::Nom, "POSTE ELODIE", true},
        {C::Nom, "PC-Compta-1", C::Nom, "PC-Compta-2", false},
        {C::NumeroSerie, "SN-4411", C::NumeroSerie, "sn-4411", true},
        {C::CodeEntreprise, "INV-0042", C::CodeEntreprise, "INV-0042", true},
        {C::CodeEntreprise, "INV-0042", C::NumeroSerie, "INV-0042", false},
        {C::Adresse, "00:1A:2B:3C:4D:5E", C::Adresse, "00-1a-2b-3c-4d-5e", true},
        {C::Adresse, "00:1A:2B:3C:4D:5E", C::AutreAdresse, "001a.2b3c.4d5e", true},
        {C::AutreAdresse, "001A2B3C4D5E", C::AutreAdresse, "00:1a:2b:3c:4d:5e", true},
        {C::Adresse, "00:1A:2B:3C:4D:5E", C::Adresse, "00:1A:2B:3C:4D:5F", false},
        {C::Adresse, "10.0.0.12", C::AutreAdresse, "10.0.0.12", true},
        {C::Adresse, "10.0.0.12", C::Adresse, "10.0.0.120", false},
        {C::Adresse, "", C::Adresse, "", false},
        {C::NumeroSerie, "  ", C::NumeroSerie, " ", false},
    };
    for (const auto& c : cas) {
        const std::vector<IdentiteFeuille> feuilles = {
            feuille(1, c.champA, QString::fromUtf8(c.a)),
            feuille(2, c.champB, QString::fromUtf8(c.b))};
        // The identifier searched is the one for `champA`, so a pair of different fields matches
        // only when both belong to that identifier.
        const Identifiant quoi = identifiantDe(c.champA);
        const std::vector<Doublon> d = doublons(feuilles, quoi);
        ASSERT_EQ(d.size(), c.doublon ? 1u : 0u) << c.a << " / " << c.b;
        if (!c.doublon)
            continue;
        EXPECT_EQ(d[0].identifiant, quoi);
        // The group keeps sheet 1's raw text, not a normalized form: "PC-Compta" against "
        // pc-compta " gives "PC-Compta".
        EXPECT_EQ(d[0].valeur, QString::fromUtf8(c.a));
        EXPECT_EQ(d[0].numeros(), (std::vector<int>{1, 2}));
        // `occurrences[1]` is sheet 2. Its name is the sheet name, which is "PC-2" unless the
        // matching field is `Nom` itself.
        EXPECT_EQ(d[0].occurrences[1].champ, c.champB);
        EXPECT_EQ(d[0].occurrences[1].nom,
                  c.champB == C::Nom ? QString::fromUtf8(c.b) : QStringLiteral("PC-2"));
    }
    // The same, the first value in a base and the second on the sheet being saved.
    for (const auto& c : cas) {
        zolta::test::BaseEnMemoire b;
        ecritFeuille(b.base, c.champA, QString::fromUtf8(c.a));
        // The sheet being saved carries `b` trimmed, and the group's value is expected to be
        // exactly that text, taken from this sheet rather than from the base.
        const IdentiteFeuille f = feuille(2, c.champB, QString::fromUtf8(c.b).trimmed());
        const std::vector<Doublon> d = doublonsFeuille(b.base, f);
        ASSERT_EQ(d.size(), c.doublon ? 1u : 0u) << c.a << " / " << c.b;
        if (!c.doublon)
            continue;
        EXPECT_EQ(d[0].valeur, QString::fromUtf8(c.b).trimmed());
        ASSERT_EQ(d[0].occurrences.size(), 2u);
        // Occurrence 0 is the stored sheet 1, and its name comes from the name column of
        // `Grille_M`.
        EXPECT_EQ(d[0].occurrences[0].numero, 1);
        EXPECT_EQ(d[0].occurrences[0].champ, c.champA);
        EXPECT_EQ(d[0].occurrences[0].nom,
                  c.champA == C::Nom ? QString::fromUtf8(c.a) : QStringLiteral("PC-1"));
    }
}

// A sheet whose two addresses are the same is not a duplicate by itself; a third sheet
// joins the group of the first two.
TEST(IdentiteFeuille, GroupsCountSheets) {
    IdentiteFeuille seule = feuille(1, ChampIdentite::Adresse, QStringLiteral("10.0.0.1"));
    seule.valeur(ChampIdentite::AutreAdresse) = QStringLiteral("10.0.0.1");
    EXPECT_TRUE(doublons({seule}, Identifiant::AdresseReseau).empty());

    const std::vector<IdentiteFeuille> feuilles = {
        seule, feuille(2, ChampIdentite::Adresse, QStringLiteral("10.0.0.2")),
        feuille(3, ChampIdentite::AutreAdresse, QStringLiteral("10.0.0.1"))};
    int vues = 0;
    const std::vector<Doublon> d = doublons(feuilles, Identifiant::AdresseReseau, [&] { ++vues; });
    EXPECT_EQ(vues, 3);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].numeros(), (std::vector<int>{1, 3}));
    EXPECT_EQ(d[0].occurrences.size(), 3u);
}
