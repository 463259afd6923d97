#include "app/indexrecherche.h"

#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/colonnes.h"
#include "materiel/feuilleops.h"
#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace zolta;
using namespace zolta::test;

namespace {

// The fixture base (sheets 1 and 7, every section filled) and a plan whose icon label
// holds words of no sheet.
class Recherche : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ChargeBaseM(base, TempDir::fixture("mkb/complete.mkb")));
        ui.clear();
        plans.setBaseM(&base);
        plans.bNouveauPlan(QStringLiteral("Rez-de-chaussée"));
        DescriptionMateriel d;
        d.sNomMateriel = QStringLiteral("Tableau Électricité");
        d.sNumSerie = QStringLiteral("TGBT-2");
        d.bInfos = true;
        plans.PressionSurface(300, 300);
        icone = plans.CreateImage(d, 4, true);
    }

    QString champ(const Occurrence& o) {
        if (o.genre == Occurrence::Genre::Plan)
            return QStringLiteral("titre");
        return o.genre == Occurrence::Genre::Icone
                   ? QStringLiteral("icône")
                   : QString::fromUtf8(champsFeuille()[static_cast<size_t>(o.champ)].titre);
    }
    // Where a text is found: "numéro:field" per occurrence, best first.
    QStringList lieux(const QString& texte) {
        QStringList l;
        for (const Occurrence& o : index.cherche(texte, 100).occurrences)
            l << QString::number(o.numero) + ':' + champ(o);
        return l;
    }

    FakeUi ui;
    TextStore textes;
    BaseM base{textes};
    EtatPlans plans;
    IndexRecherche index{base, plans};
    int icone = -1;
};

} // namespace

// Every kind of field is searched, without regard to case or accents.
TEST_F(Recherche, EveryFieldKindCaseAndAccents) {
    const struct {
        const char* texte;
        const char* premier; // "numéro:field" of the best occurrence
        int nombre;          // how many places
    } cas[] = {
        {"cz-4411", "1:Numéro de série", 1},            // header, whole text
        {"COMPTABILITE", "1:Département", 1},           // accents dropped
        {"lefevre", "1:Responsable", 2},                // both sheets
        {"MILLENIUM", "1:Carte graphique", 2},          // internal components
        {"laserjet", "1:Imprimantes locales", 1},       // a list
        {"ide de 1,2", "1:Disques durs", 1},            // second entry of a list
        {"canon réseau", "1:Imprimantes distantes", 1}, // accents in the text searched
        {"en réparation", "7:État", 1},                 // a named code
        {"usb", "7:Bus", 1},                            // the buses
        {"garantie)", "1:Notes", 1},                    // the note, across its lines
        {"12/03/1998", "1:Date de création", 2},        // a date
        {"portable", "7:Nom", 1},                       // word start
        {"électricité", "0:icône", 1},                  // a label line
        {"elec", "0:icône", 1},
        {"zzz", nullptr, 0},
        {"   ", nullptr, 0},
    };
    for (const auto& c : cas) {
        const QStringList l = lieux(QString::fromUtf8(c.texte));
        EXPECT_EQ(l.size(), c.nombre) << c.texte << ": " << l.join(", ").toStdString();
        if (c.premier) {
            EXPECT_EQ(l.value(0), QString::fromUtf8(c.premier)) << c.texte;
        }
    }
    // Yes/no boxes hold no words.
    EXPECT_TRUE(lieux(QStringLiteral("Oui")).filter(QStringLiteral("Écran plat")).isEmpty());
}

// Whole texts first, then word starts, then inside words; ties by sheet then field; the
// same search gives the same list.
TEST_F(Recherche, RankingIsStable) {
    const QStringList l = lieux(QStringLiteral("pentium"));
    EXPECT_EQ(l, (QStringList{"1:Processeur", "7:Processeur"}));
    const ReponseRecherche r = index.cherche(QStringLiteral("a"), 1000);
    ASSERT_GT(r.occurrences.size(), 10u);
    for (size_t k = 1; k < r.occurrences.size(); ++k) {
        const Occurrence& a = r.occurrences[k - 1];
        const Occurrence& b = r.occurrences[k];
        ASSERT_LE(a.pertinence, b.pertinence) << k;
        if (a.pertinence == b.pertinence && a.genre == b.genre &&
            a.genre == Occurrence::Genre::Feuille) {
            ASSERT_TRUE(a.numero < b.numero || (a.numero == b.numero && a.champ <= b.champ)) << k;
        }
    }
    EXPECT_EQ(index.cherche(QStringLiteral("a"), 1000).occurrences, r.occurrences);
    // A short list is the start of the long one (whole texts, word starts and parts of
    // words each cut at their place), and the count says how many places there are beyond
    // those listed.
    for (const char* texte : {"a", "pentium", "1", "e", "lefevre"}) {
        const ReponseRecherche tout = index.cherche(QString::fromUtf8(texte), 1000);
        for (int maximum : {1, 2, 3, 5}) {
            const ReponseRecherche court = index.cherche(QString::fromUtf8(texte), maximum);
            const auto n = std::min(tout.occurrences.size(), static_cast<size_t>(maximum));
            EXPECT_EQ(court.occurrences,
                      std::vector<Occurrence>(tout.occurrences.begin(),
                                              tout.occurrences.begin() + static_cast<long>(n)))
                << texte << " " << maximum;
            EXPECT_EQ(court.total, tout.total) << texte;
        }
    }
}

// What the list shows: where, which field, the text with the part found marked in the text
// as written (accents included).
TEST_F(Recherche, ResultLinesMarkTheTextFound) {
    const ReponseRecherche r = index.cherche(QStringLiteral("elec"), 10);
    ASSERT_EQ(r.occurrences.size(), 1u);
    const LigneResultat icone = index.decrit(r.occurrences[0], QStringLiteral("elec"));
    EXPECT_EQ(icone.lieu, QStringLiteral("Plan « Rez-de-chaussée »"));
    EXPECT_EQ(icone.champ, QStringLiteral("Étiquette › Nom du matériel"));
    EXPECT_EQ(icone.texte.mid(icone.debut, icone.longueur), QStringLiteral("Élec"));

    const ReponseRecherche n = index.cherche(QStringLiteral("comptabilité"), 10);
    ASSERT_EQ(n.occurrences.size(), 1u);
    const LigneResultat feuille = index.decrit(n.occurrences[0], QStringLiteral("comptabilité"));
    EXPECT_TRUE(feuille.lieu.startsWith(QStringLiteral("Feuille n° 1 : ")));
    EXPECT_EQ(feuille.champ, QStringLiteral("En-tête › Département"));
    EXPECT_EQ(feuille.texte.mid(feuille.debut, feuille.longueur), QStringLiteral("Comptabilité"));

    // A note shows on one line.
    const ReponseRecherche note = index.cherche(QStringLiteral("remplacé"), 10);
    ASSERT_FALSE(note.occurrences.empty());
    const LigneResultat l = index.decrit(note.occurrences[0], QStringLiteral("remplacé"));
    EXPECT_FALSE(l.texte.contains(u'\n'));
    EXPECT_EQ(l.texte.mid(l.debut, l.longueur), QStringLiteral("remplacé"));
}

// The index follows the changes: a sheet saved, deleted, a label changed, the base emptied.
TEST_F(Recherche, FollowsTheBaseAndThePlans) {
    int changes = 0;
    QObject::connect(&index, &IndexRecherche::change, [&changes] { ++changes; });
    ASSERT_EQ(lieux(QStringLiteral("PORTABLE-DG")).size(), 1);

    GridTable& m = base.grilles.Grille_M;
    GridTable& reseau = base.grilles.RESEAU_Grille;
    reseau.setCell(iGetLigneFeuille(reseau, ColReseau::Numero, 7), ColReseau::Nom,
                   QStringLiteral("PORTABLE-DAF"));
    m.setCell(iGetLigneFeuille(m, ColM::Numero, 7), ColM::Nom, QStringLiteral("PORTABLE-DAF"));
    base.annonceFeuille(7);
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(lieux(QStringLiteral("PORTABLE-DG")).isEmpty());
    EXPECT_EQ(lieux(QStringLiteral("portable-daf")), (QStringList{"7:Nom"}));

    ASSERT_TRUE(SupprimeFeuilleM(base, 7));
    EXPECT_TRUE(lieux(QStringLiteral("portable-daf")).isEmpty());

    DescriptionMateriel d;
    d.sNomMateriel = QStringLiteral("Baie de brassage");
    plans.PressionSurface(900, 300);
    ASSERT_GE(plans.CreateImage(d, 9, true), 0);
    EXPECT_EQ(lieux(QStringLiteral("brassage")), (QStringList{"0:icône"}));
    EXPECT_EQ(lieux(QStringLiteral("elec")), (QStringList{"0:icône"}));

    ASSERT_TRUE(VideBaseM(base));
    EXPECT_TRUE(lieux(QStringLiteral("pentium")).isEmpty());
}

// Typing narrows the last search (a key added at the end or inside the text); the results
// are those of a search from scratch, and a sheet changed between two keystrokes is read
// again.
TEST_F(Recherche, TypingNarrowsLikeAFreshSearch) {
    for (const char* texte :
         {"l", "le", "lef", "lefèvre", "lefèvre x", "p", "pc", "pc-", "ef", "lef", "e", "ie"}) {
        const ReponseRecherche tape = index.cherche(QString::fromUtf8(texte), 1000);
        IndexRecherche neuf(base, plans);
        const ReponseRecherche attendu = neuf.cherche(QString::fromUtf8(texte), 1000);
        EXPECT_EQ(tape.occurrences, attendu.occurrences) << texte;
        EXPECT_EQ(tape.total, attendu.total) << texte;
    }
    ASSERT_EQ(lieux(QStringLiteral("portable")), (QStringList{"7:Nom"}));
    GridTable& reseau = base.grilles.RESEAU_Grille;
    reseau.setCell(iGetLigneFeuille(reseau, ColReseau::Numero, 1), ColReseau::Nom,
                   QStringLiteral("PORTABLE-COMPTA"));
    base.annonceFeuille(1);
    EXPECT_EQ(lieux(QStringLiteral("portable-")), (QStringList{"1:Nom", "7:Nom"}));
}

// The titles of the plans are searched too, and follow a renaming.
TEST_F(Recherche, PlanTitlesAreSearched) {
    EXPECT_EQ(lieux(QStringLiteral("chaussee")), (QStringList{"0:titre"}));
    const ReponseRecherche r = index.cherche(QStringLiteral("chaussee"), 10);
    const LigneResultat l = index.decrit(r.occurrences.front(), QStringLiteral("chaussee"));
    EXPECT_EQ(l.lieu, QStringLiteral("Plan « Rez-de-chaussée »"));
    EXPECT_EQ(l.champ, QStringLiteral("Titre du plan"));
    EXPECT_EQ(l.texte.mid(l.debut, l.longueur), QStringLiteral("chaussée"));

    ASSERT_TRUE(plans.bRenommePlan(0, QStringLiteral("Salle des serveurs")));
    EXPECT_TRUE(lieux(QStringLiteral("chaussee")).isEmpty());
    EXPECT_EQ(lieux(QStringLiteral("salle des serv")), (QStringList{"0:titre"}));
}
