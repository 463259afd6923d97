/*
 * Tests the operations that write, update, read, delete and number sheets in the in-memory base,
 * and the editor state's section records. Each table keys its rows by sheet number in column 0. A
 * note row points to a block of the text store, and list tables hold one row per entry. Sheets are
 * written through creeFeuille or UpdateFeuilleM and read back with ChargeFeuilleM, directly or
 * after a save to a buffer. VideBaseM is checked against deleting each sheet in turn on seeded
 * random bases, and a parameterised suite covers how single cells are read.
 */
#include "core/strings.h"
#include "feuillefixture.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"
#include "materiel/feuilleops.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace zolta;
using namespace zolta::test;

namespace {

// The editor state of a test, its internals lists kept in a private settings file.
struct Editeur {
    // Declared first: saisie's settings context names a file in this directory, and members are
    // built in declaration order.
    TempDir dir;
    SaisieFeuilleM saisie{ContexteSaisie{dir.file("Zolta32.ini"), {}, {}}};
};

// Saves the editor's sheet as a new one, as the editor's save does.
void creeFeuille(BaseM& base, SaisieFeuilleM& saisie, int numero) {
    // The header gets a name and a serial built from the number, e.g. 4 gives PC-4 and SN4; the
    // date is not set here, so the record's own value is written.
    EnteteFeuille& h = saisie.M_Form();
    h.LabelNumero = QString::number(numero);
    h.NomText = QStringLiteral("PC-") + QString::number(numero);
    h.NumSerieText = QStringLiteral("SN") + QString::number(numero);
    // The descriptor is updated by hand, as the editor's save does around InsereNewFeuilleM;
    // iDernierNumero takes numero as given, so callers pass rising numbers.
    base.info.iNbFeuille += 1;
    base.info.iDernierNumero = numero;
    InsereNewFeuilleM(base, saisie);
}

// Counts every row of the sheet, where iGetLigneFeuille finds only the first; used to check that
// no sheet has two rows in one table.
int lignesDeFeuille(const GridTable& table, int numero) {
    int count = 0;
    for (int row = 0; row < table.rows(); ++row) {
        const QString cle = table.cell(row, 0);
        // An empty key marks a free row and is skipped before conversion; a -1 key never equals a
        // sheet number used here.
        if (!cle.isEmpty() && dValeur(cle) == numero)
            ++count;
    }
    return count;
}

// Copies the first row of the sheet; when there is none iGetLigneFeuille gives -1, the loop
// condition fails at once, and the list comes back empty.
QStringList ligne(const GridTable& table, int numero) {
    QStringList cells;
    const int row = iGetLigneFeuille(table, 0, numero);
    for (int col = 0; row >= 0 && col < table.cols(); ++col)
        cells.append(table.cell(row, col));
    return cells;
}

} // namespace

TEST(FeuilleOps, NewSheetWithUnopenedDialogsWritesTheInitialValues) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur e;
    creeFeuille(b.base, e.saisie, 1);
    const GrilleForm& g = b.base.grilles;

    // Only the header was set, yet every fixed section table gets a row of initial values: the
    // header's date column holds Aujourd'hui, the type PC compatible and the icon kind 0.
    const QStringList m = ligne(g.Grille_M, 1);
    EXPECT_EQ(m, QStringList({"1", "Aujourd'hui", "aucune.", "PC-1", "SN1", "PC compatible", "", "",
                              "", "", "0"}));
    const QStringList ecs = ligne(g.ECS_Grille, 1);
    // The ECS columns past those written keep -1, the fill of a row handed out by the table
    // operations.
    EXPECT_EQ(ecs.mid(0, 13),
              QStringList({"1", "14 pouces", "0", "0", "1", "1", "1", "1", "2", "", "0", "", ""}));
    EXPECT_EQ(ecs.at(13), "-1");
    const QStringList reseau = ligne(g.RESEAU_Grille, 1);
    EXPECT_EQ(reseau.mid(1, 5), QStringList({"PC-1", "", "", "Cablage 10 Base T", "Novell"}));
    const QStringList interne = ligne(g.INTERNE_Grille, 1);
    EXPECT_EQ(interne.mid(1, 10), QStringList({"486 DX4", "0", "33 MHz", "-1", "16", "512",
                                               "000000000", "4", "1", ""}));
    EXPECT_EQ(interne.at(15), "INTEL");
    EXPECT_EQ(interne.at(19), "ALI Alladdin IV+");
    const QStringList systeme = ligne(g.SYSTEME_Grille, 1);
    // Columns 14 and 15 of the system table hold the acquisition and insurance codes, 1 and 6 when
    // no choice was made.
    EXPECT_EQ(systeme.at(1), "PC compatible");
    EXPECT_EQ(systeme.at(2), "MS-DOS 7.0 et Windows 95");
    EXPECT_EQ(systeme.at(4), "0");
    EXPECT_EQ(systeme.at(5), "SN1");
    EXPECT_EQ(systeme.at(14), "1");
    EXPECT_EQ(systeme.at(15), "6");
    EXPECT_EQ(ligne(g.PERIPH_Grille, 1).at(9), "3");
    // With no box ticked, the storage row holds its key and empty texts only.
    EXPECT_EQ(ligne(g.SUPPORTS_Grille, 1), QStringList({"1", "", "", "", "", ""}));
    EXPECT_EQ(ligne(g.USER_Grille, 1).size(), 9);
    // No note, no list entry: no rows.
    for (const GridTable* table : {&g.NOTE_Grille, &g.SOFT_Grille, &g.Locale_Grille,
                                   &g.Remote_Grille, &g.ListeDD_Grille, &g.ListeFloppy_Grille})
        EXPECT_EQ(lignesDeFeuille(*table, 1), 0);
    // Inserting marks the base as modified, and no error is shown.
    EXPECT_EQ(b.base.info.iModifie, 1);
    EXPECT_TRUE(ui.errors().isEmpty());
}

TEST(FeuilleOps, SavingTwiceKeepsOneRowPerSheetAndPerEntry) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur e;
    creeFeuille(b.base, e.saisie, 1);
    // Three software entries, two alike: each entry is one row, and duplicates are kept.
    e.saisie.M_LogicielForm().ListeSoft = {"Excel", "Word", "Word"};
    e.saisie.M_SupportsForm().ListeDD = {"IDE 1 Go"};
    e.saisie.M_ImprimantesForm().ListeRemote = {"Laser"};
    // Sheet 2 is inserted and then updated twice: an update replaces the sheet's rows instead of
    // adding to them.
    creeFeuille(b.base, e.saisie, 2);
    UpdateFeuilleM(b.base, e.saisie);
    UpdateFeuilleM(b.base, e.saisie);

    const GrilleForm& g = b.base.grilles;
    for (const GridTable* table :
         {&g.Grille_M, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SUPPORTS_Grille,
          &g.SYSTEME_Grille, &g.USER_Grille, &g.PERIPH_Grille}) {
        // After the repeated updates each fixed table holds exactly one row per sheet.
        EXPECT_EQ(lignesDeFeuille(*table, 1), 1);
        EXPECT_EQ(lignesDeFeuille(*table, 2), 1);
    }
    EXPECT_EQ(lignesDeFeuille(g.SOFT_Grille, 2), 3);
    EXPECT_EQ(lignesDeFeuille(g.ListeDD_Grille, 2), 1);
    EXPECT_EQ(lignesDeFeuille(g.Remote_Grille, 2), 1);

    // Emptying the lists leaves the sheet no rows in them.
    e.saisie.M_LogicielForm().ListeSoft.clear();
    e.saisie.M_SupportsForm().ListeDD.clear();
    e.saisie.M_ImprimantesForm().ListeRemote.clear();
    UpdateFeuilleM(b.base, e.saisie);
    EXPECT_EQ(lignesDeFeuille(g.SOFT_Grille, 2), 0);
    EXPECT_EQ(lignesDeFeuille(g.ListeDD_Grille, 2), 0);
    EXPECT_EQ(lignesDeFeuille(g.Remote_Grille, 2), 0);
}

TEST(FeuilleOps, WriterConversions) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur e;
    EcsForm& ecs = e.saisie.M_ECS_Form();
    // The screen text is stored with its spaces, as typed.
    ecs.ListeEcran.text = " 17 pouces ";
    ecs.ZoneBoutons = BoutonsSouris::Bouton3;
    // No mouse: ChoisitSouris disables the buttons, and the writer then stores 6 for the mouse and
    // 0 for the buttons.
    ecs.ChoisitSouris(EcsForm::SourisAucune);
    e.saisie.M_ReseauForm().TextAutreAdresse = "  10.0.0.2  ";
    InterneForm& interne = e.saisie.M_InterneForm();
    // Bus flags 0, 3 and 8 are set, and the writer stores one character per flag: 100100001.
    interne.BusInterne[0] = interne.BusInterne[3] = interne.BusInterne[8] = true;
    SupportsForm& supports = e.saisie.M_SupportsForm();
    // A ticked streamer has its text written trimmed; DAT has text but no tick, so its column
    // stays empty.
    supports.TextStreamer = " HP ";
    supports.CheckStreamer = true;
    supports.TextDat = "DAT sans case";
    SystemeForm& systeme = e.saisie.M_SystemeForm();
    // With no state selected, the writer stores -1.
    systeme.ListeEtatMicro.select(-1);
    systeme.MaterielAssure = Assurance::OptionAssNon;
    systeme.ModeAcquisition = Acquisition::OptionLocAchat;
    e.saisie.M_PeriphForm().TextOnduleur = " APC ";
    e.saisie.M_Form().ScrollListe = 9;
    creeFeuille(b.base, e.saisie, 4);

    const GrilleForm& g = b.base.grilles;
    const QStringList ecsRow = ligne(g.ECS_Grille, 4);
    EXPECT_EQ(ecsRow.at(1), " 17 pouces "); // stored as typed
    EXPECT_EQ(ecsRow.at(7), "6");
    EXPECT_EQ(ecsRow.at(8), "0");
    // The other address loses its trailing spaces only.
    EXPECT_EQ(ligne(g.RESEAU_Grille, 4).at(3), "  10.0.0.2");
    EXPECT_EQ(ligne(g.INTERNE_Grille, 4).at(7), "100100001");
    EXPECT_EQ(ligne(g.SUPPORTS_Grille, 4), QStringList({"4", "HP", "", "", "", ""}));
    const QStringList systemeRow = ligne(g.SYSTEME_Grille, 4);
    EXPECT_EQ(systemeRow.at(4), "-1");
    EXPECT_EQ(systemeRow.at(14), "3");
    EXPECT_EQ(systemeRow.at(15), "7");
    // The UPS text is written trimmed, and the form's UPS box is ticked because a UPS is named.
    EXPECT_EQ(ligne(g.PERIPH_Grille, 4).mid(1, 2), QStringList({"-1", "APC"}));
    EXPECT_TRUE(e.saisie.M_PeriphForm().CheckOnduleur);
    // Column 10 of the header row holds ScrollListe.
    EXPECT_EQ(ligne(g.Grille_M, 4).at(10), "9");
}

TEST(FeuilleOps, NoteBlocksFollowTheNote) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur e;
    GridTable& notes = b.base.grilles.NOTE_Grille;
    // Spaces around the note are trimmed, and each LF becomes CR LF in the text store.
    e.saisie.M_NoteForm().TextNote = "  Ligne 1\nLigne 2  ";
    creeFeuille(b.base, e.saisie, 1);
    const QStringList row = ligne(notes, 1);
    ASSERT_EQ(row.size(), 2);
    // Column 1 of the note row holds the number of the text block, 1 or more.
    const int bloc = row.at(1).toInt();
    EXPECT_GE(bloc, 1);
    EXPECT_EQ(b.base.textes.sGetTexte(bloc), "Ligne 1\r\nLigne 2");

    // A changed note stays in its block.
    e.saisie.M_NoteForm().TextNote = "Autre";
    // UpdateNOTE rewrites the same block, so the row keeps its number.
    UpdateNOTE(b.base, e.saisie);
    EXPECT_EQ(ligne(notes, 1).at(1).toInt(), bloc);
    EXPECT_EQ(b.base.textes.sGetTexte(bloc), "Autre");

    // Blanked: the block is freed and the row goes.
    e.saisie.M_NoteForm().TextNote = " \n ";
    // A note of blanks counts as none: the row goes and the freed block reads back empty.
    UpdateNOTE(b.base, e.saisie);
    EXPECT_EQ(iGetLigneFeuille(notes, 0, 1), -1);
    EXPECT_EQ(b.base.textes.sGetTexte(bloc), QString());

    // A row that names no block still gets the typed note.
    ajouteLigne(notes, {"1", "-1"});
    e.saisie.M_NoteForm().TextNote = "Note perdue ?";
    UpdateNOTE(b.base, e.saisie);
    EXPECT_EQ(lignesDeFeuille(notes, 1), 1);
    EXPECT_EQ(b.base.textes.sGetTexte(ligne(notes, 1).at(1).toInt()), "Note perdue ?");
    EXPECT_TRUE(ui.errors().isEmpty());
}

TEST(FeuilleOps, NumberingAfterDeletions) {
    struct Cas {
        int supprimee;
        int suivante;
    };
    // Sheets 1, 2 and 5 exist, then one is deleted (0 deletes nothing). Deleting 5 brings the last
    // number back to 2, so the next is 3; deleting 1 or 2 leaves 5 the highest, so the next is 6.
    for (const Cas cas : {Cas{0, 6}, Cas{5, 3}, Cas{2, 6}, Cas{1, 6}}) {
        FakeUi ui;
        BaseEnMemoire b;
        for (int n : {1, 2, 5})
            ajouteEntete(b.base, n);
        EXPECT_EQ(iGetDerniereFeuilleM(b.base), 5);
        if (cas.supprimee != 0) {
            EXPECT_TRUE(SupprimeFeuilleM(b.base, cas.supprimee));
        }
        EXPECT_EQ(b.base.info.iDernierNumero + 1, cas.suivante) << cas.supprimee;
    }
    // An empty base has no last sheet and gives -1.
    BaseEnMemoire vide;
    EXPECT_EQ(iGetDerniereFeuilleM(vide.base), -1);
}

TEST(FeuilleOps, DeletingRemovesEveryRowAndFreesTheNote) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur e;
    e.saisie.M_NoteForm().TextNote = "Note 1";
    e.saisie.M_LogicielForm().ListeSoft = {"A", "B"};
    creeFeuille(b.base, e.saisie, 1);
    e.saisie.M_NoteForm().TextNote = "Note 2";
    creeFeuille(b.base, e.saisie, 2);
    // The block of sheet 1's note, kept to check that deletion frees it.
    const int bloc = ligne(b.base.grilles.NOTE_Grille, 1).at(1).toInt();
    // Cleared so that the check below shows the deletion sets it again.
    b.base.info.iModifie = 0;

    // Deleting sheet 1 removes its rows from every table, lists and note included, frees its note
    // block and lowers the count; sheet 2 and its software rows remain, and the last number stays
    // 2.
    EXPECT_TRUE(SupprimeFeuilleM(b.base, 1));
    const GrilleForm& g = b.base.grilles;
    for (const GridTable* table :
         {&g.Grille_M, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SUPPORTS_Grille,
          &g.SYSTEME_Grille, &g.USER_Grille, &g.PERIPH_Grille, &g.SOFT_Grille, &g.NOTE_Grille})
        EXPECT_EQ(lignesDeFeuille(*table, 1), 0);
    EXPECT_EQ(b.base.textes.sGetTexte(bloc), QString());
    EXPECT_EQ(lignesDeFeuille(g.SOFT_Grille, 2), 2);
    EXPECT_EQ(b.base.info.iNbFeuille, 1);
    EXPECT_EQ(b.base.info.iDernierNumero, 2);
    EXPECT_EQ(b.base.info.iModifie, 1);

    // An unknown number fails with an error naming it and changes nothing.
    EXPECT_FALSE(SupprimeFeuilleM(b.base, 99));
    EXPECT_EQ(ui.errors(), QStringList({"Feuille M n° <99> inconnue. Suppression impossible\r\n"
                                        "\r\n"}));
    EXPECT_EQ(b.base.info.iNbFeuille, 1);
    EXPECT_TRUE(bExisteFeuilleM(b.base, 2));
    EXPECT_FALSE(bExisteFeuilleM(b.base, 1));
}

namespace {

// Emptying a base the long way: every sheet deleted on its own, walking Grille_M up.
void videPasAPas(BaseM& base) {
    // Walks Grille_M from the last row up, deleting each sheet found, then resets the descriptor
    // and clears Grille_M; VideBaseM is checked against this result.
    GridTable& m = base.grilles.Grille_M;
    for (int row = m.rows() - 1; row >= 0; --row) {
        // A deletion can shrink the table below the current index, so the index is pulled back
        // inside it before reading.
        row = std::min(row, m.rows() - 1);
        const QString cle = m.cell(row, 0);
        // Empty and -1 keys mark free rows, not sheets.
        if (cle.isEmpty() || dValeur(cle) == -1)
            continue;
        SupprimeFeuilleM(base, iValeur(cle));
    }
    base.info = InfoBaseM{};
    ClearGrid(m);
}

// The 14 tables in a fixed order, so that index t names the same table in both bases.
QList<GridTable*> tables(GrilleForm& g) {
    return {&g.Grille_M,        &g.ECS_Grille,         &g.RESEAU_Grille,  &g.INTERNE_Grille,
            &g.SUPPORTS_Grille, &g.ListeFloppy_Grille, &g.ListeDD_Grille, &g.Locale_Grille,
            &g.Remote_Grille,   &g.SYSTEME_Grille,     &g.USER_Grille,    &g.PERIPH_Grille,
            &g.SOFT_Grille,     &g.NOTE_Grille};
}

// A base with free rows, orphan rows and sheets missing some rows, in shuffled order.
void baseAleatoire(BaseM& base, quint32 graine) {
    // Seeded, so the same seed builds the same base twice, once for each way of emptying it.
    QRandomGenerator hasard(graine);
    GrilleForm& g = base.grilles;
    // 0 to 11 sheets with numbers from 0 to 20: every third draw gets no +1, so 0 can occur, and
    // numbers may repeat.
    const int nbFeuilles = static_cast<int>(hasard.bounded(0, 12));
    QList<int> numeros;
    for (int i = 0; i < nbFeuilles; ++i)
        numeros.append(static_cast<int>(hasard.bounded(0, 20)) + (i % 3 == 0 ? 0 : 1));
    // Key of a section row: one draw in ten gives a free -1 key, one gives an empty key and one an
    // orphan number 40 higher (e.g. 47 for sheet 7); the other seven give the sheet's number.
    const auto cle = [&](int numero) {
        const int tirage = static_cast<int>(hasard.bounded(10));
        if (tirage == 0)
            return QStringLiteral("-1");
        if (tirage == 1)
            return QString();
        if (tirage == 2)
            return QString::number(numero + 40); // no sheet of that number
        return QString::number(numero);
    };
    for (int numero : numeros) {
        // One header in eight takes such a key too, so some sheets have no header row or only an
        // orphan one.
        const bool doublon = hasard.bounded(8) == 0;
        ajouteLigne(g.Grille_M, {doublon ? cle(numero) : QString::number(numero), "d"});
        for (GridTable* table : tables(g)) {
            if (table == &g.Grille_M || table == &g.NOTE_Grille)
                continue;
            // Each section table gets 0 to 3 rows per sheet, each with its rank in column 1.
            const int n = static_cast<int>(hasard.bounded(0, 4));
            for (int k = 0; k < n; ++k)
                ajouteLigne(*table, {cle(numero), QString::number(k)});
        }
        // About half the sheets get a note row, at most one per number; one in three names no
        // block (-1), the others a new text block.
        if (hasard.bounded(2) == 0 && iGetLigneFeuille(g.NOTE_Grille, 0, numero) < 0) {
            const QString bloc = hasard.bounded(3) == 0
                                     ? QStringLiteral("-1")
                                     : base.textes.sNouveauTexte("note " + QString::number(numero));
            ajouteLigne(g.NOTE_Grille, {QString::number(numero), bloc});
        }
    }
    // The count is taken from the header table as built, and the path, the name and the modified
    // flag are set, so that emptying must reset them.
    base.info.iNbFeuille = iNbFeuilleBase(g.Grille_M);
    base.info.sChemin = "/tmp/b.mkb";
    base.info.sNomCourt = "B.MKB";
    base.info.iModifie = 1;
}

} // namespace

TEST(FeuilleOps, VideBaseMGivesWhatDeletingEachSheetGives) {
    FakeUi ui;
    for (quint32 graine = 1; graine <= 300; ++graine) {
        BaseEnMemoire rapide;
        BaseEnMemoire lente;
        baseAleatoire(rapide.base, graine);
        baseAleatoire(lente.base, graine);
        // The fast emptying and the step-by-step one must leave identical tables cell by cell, the
        // same text blocks, the same next block and a blank descriptor.
        ASSERT_TRUE(VideBaseM(rapide.base));
        videPasAPas(lente.base);
        const QList<GridTable*> a = tables(rapide.base.grilles);
        const QList<GridTable*> b = tables(lente.base.grilles);
        for (int t = 0; t < a.size(); ++t) {
            ASSERT_EQ(a[t]->rows(), b[t]->rows()) << "graine " << graine << " table " << t;
            for (int row = 0; row < a[t]->rows(); ++row)
                for (int col = 0; col < a[t]->cols(); ++col)
                    ASSERT_EQ(a[t]->cell(row, col), b[t]->cell(row, col))
                        << "graine " << graine << " table " << t << " ligne " << row;
        }
        // Blocks 1 to 40 cover more than the at most 11 notes a random base can have.
        for (int bloc = 1; bloc <= 40; ++bloc)
            ASSERT_EQ(rapide.base.textes.sGetTexte(bloc), lente.base.textes.sGetTexte(bloc));
        // The next block handed out shows that both ways freed the same blocks.
        EXPECT_EQ(rapide.base.textes.sNouveauTexte("x"), lente.base.textes.sNouveauTexte("x"));
        const InfoBaseM& info = rapide.base.info;
        EXPECT_EQ(info.iNbFeuille, 0);
        EXPECT_EQ(info.iDernierNumero, 0);
        EXPECT_EQ(info.iModifie, 0);
        EXPECT_TRUE(info.sChemin.isEmpty());
        EXPECT_TRUE(info.sNomCourt.isEmpty());
    }
}

TEST(FeuilleOps, VideBaseMEmptiesALargeBaseAndFreesItsNotes) {
    FakeUi ui;
    BaseEnMemoire b;
    GrilleForm& g = b.base.grilles;
    constexpr int kFeuilles = 5000;
    // 5000 sheets with one row in each table, and a note block for every tenth sheet, 500 in all.
    for (int n = 1; n <= kFeuilles; ++n) {
        const QString cle = QString::number(n);
        for (GridTable* table : tables(g)) {
            if (table != &g.NOTE_Grille)
                ajouteLigne(*table, {cle, "valeur"});
        }
        if (n % 10 == 0)
            ajouteLigne(g.NOTE_Grille, {cle, b.base.textes.sNouveauTexte("note")});
    }
    b.base.info.iNbFeuille = kFeuilles;
    ASSERT_TRUE(VideBaseM(b.base));
    for (GridTable* table : tables(g)) {
        // Each table is left with two rows that hold no sheet.
        EXPECT_EQ(table->rows(), 2);
        EXPECT_EQ(iNbFeuilleBase(*table), 0);
    }
    // All 500 blocks are freed, so the next block handed out is 1.
    EXPECT_EQ(b.base.textes.sNouveauTexte("x"), "1");
}

namespace {

// Every field of the editor given a value of its own.
void remplitSaisie(SaisieFeuilleM& s) {
    // attendSaisie expects each of these values back after the round trip, and unticked boxes for
    // those not set here.
    EnteteFeuille& h = s.M_Form();
    h.LabelNumero = "3";
    h.LabelDate = "05/03/1999";
    h.NomText = "PC-COMPTA";
    h.NumSerieText = "SN123";
    h.UCText = "Tour Compaq";
    h.DepartementText = "Comptabilité";
    h.FournisseurText = "Dupont SA";
    h.TextReseau = "10.0.0.7";
    h.CoutText = "1500 F";
    h.ScrollListe = 3;
    EcsForm& ecs = s.M_ECS_Form();
    ecs.ListeEcran.text = "17 pouces";
    ecs.CheckAV = true;
    ecs.Couleur = CouleurEcran::OptionGris;
    ecs.ZoneToucheClavier = ToucheClavier::OptionQwerty;
    ecs.ZoneTypeClavier = TypeClavier::OptionEtendu;
    // Mouse model 3 keeps the buttons enabled and as chosen, so Bouton3 is stored.
    ecs.ChoisitSouris(3);
    ecs.ZoneBoutons = BoutonsSouris::Bouton3;
    ecs.TextECS = {"Pavé 17", "Cherry", "Logitech"};
    ReseauForm& r = s.M_ReseauForm();
    r.TextAutreAdresse = "10.0.1.7";
    r.PhysiqueText = "Fibre";
    r.LogiqueText = "TCP/IP";
    r.CheckFax = r.CheckSNA = true;
    r.ModemText = "US Robotics";
    InterneForm& i = s.M_InterneForm();
    i.ListeCpu.text = "Pentium II";
    i.ListeFrequence.text = "266 MHz";
    i.ListeBios.text = "AWARD";
    i.ListeChipset.text = "Intel 440 LX";
    i.CheckZif = true;
    i.CheckCopro = false;
    i.TextRAM = "64";
    i.TextCache = "256";
    i.BusInterne = {true, false, false, true, false, false, true, true, false};
    i.TextSlotLibre = "2";
    i.TextSlotOccupe = "3";
    i.TextCarteGraphique = "Matrox";
    i.TextSon = "SB Live";
    i.TextCarteDisque = "Adaptec";
    i.TextCarte1 = "Réseau";
    i.TextCarte2 = "TV";
    i.TextTypeRam = "SDRAM";
    i.TextTypeCM = "Asus P2B";
    i.CheckPNP = true;
    SupportsForm& su = s.M_SupportsForm();
    su.ListeFloppy = {"Lecteur 3\"1/2"};
    su.ListeDD = {"Disque SCSI 9 Go", "IDE 4 Go"};
    su.CheckCDROM = true;
    su.TextCD_ROM = "CD 32x";
    su.CheckAutre = true;
    su.TextAutreSupport = "ZIP";
    ImprimantesForm& im = s.M_ImprimantesForm();
    im.ListeLocale = {"HP 6L"};
    im.ListeRemote = {"Canon", "Epson"};
    SystemeForm& sy = s.M_SystemeForm();
    sy.ListeOS.text = "Windows 98";
    sy.ListeConstructeur.text = "Compaq";
    sy.ListeEtatMicro.select(2);
    sy.TextNumEntreprise = "INV-42";
    sy.MaskLaDate = {"01/02/1998", "02/02/1998", "01/02/2001", "31/12/2000"};
    sy.TextContrat = "C-77";
    sy.MaskTel = "01 23 45";
    sy.TextInstallateur = "Jean";
    sy.ModeAcquisition = Acquisition::OptionLocation;
    sy.MaterielAssure = Assurance::OptionAssNon;
    UserForm& u = s.M_UserForm();
    // Aggregate order: building, floor, office, manager, manager's phone, user, user's phone, as
    // attendSaisie lists them.
    u = UserForm{"B", "2", "204", "Mme Martin", "11", "M. Durand", "12"};
    PeriphForm& p = s.M_PeriphForm();
    p.CheckATX = true;
    p.TextOnduleur = "APC";
    p.CheckOnduleur = true;
    p.TextScanner = "HP";
    p.TextTablette = "Wacom";
    p.TextAutre1 = "Webcam";
    p.TextAutre2 = "Joystick";
    p.TextAlimentation = "230 W";
    p.SSFrame1 = Boitier::OptionGrande;
    s.M_LogicielForm().ListeSoft = {"Excel", "Word"};
    s.M_NoteForm().TextNote = "Ligne 1\nLigne 2";
}

void attendSaisie(SaisieFeuilleM& s) {
    EnteteFeuille& h = s.M_Form();
    EXPECT_EQ(h.LabelNumero, "3");
    EXPECT_EQ(h.LabelDate, "05/03/1999");
    // The modification date reads back as today because the update stamps the header row.
    EXPECT_EQ(h.LabelModif, sAujourdhui());
    EXPECT_EQ(h.NomText, "PC-COMPTA");
    EXPECT_EQ(h.NumSerieText, "SN123");
    EXPECT_EQ(h.UCText, "Tour Compaq");
    EXPECT_EQ(h.DepartementText, "Comptabilité");
    EXPECT_EQ(h.FournisseurText, "Dupont SA");
    EXPECT_EQ(h.TextReseau, "10.0.0.7");
    EXPECT_EQ(h.CoutText, "1500 F");
    EXPECT_EQ(h.ScrollListe, 3);
    EcsForm& ecs = s.M_ECS_Form();
    EXPECT_EQ(ecs.ListeEcran.text, "17 pouces");
    // Boxes that remplitSaisie leaves unticked read back unticked.
    EXPECT_FALSE(ecs.CheckTactile);
    EXPECT_TRUE(ecs.CheckAV);
    EXPECT_FALSE(ecs.CheckPlat);
    EXPECT_EQ(ecs.Couleur, CouleurEcran::OptionGris);
    EXPECT_EQ(ecs.ZoneToucheClavier, ToucheClavier::OptionQwerty);
    EXPECT_EQ(ecs.ZoneTypeClavier, TypeClavier::OptionEtendu);
    EXPECT_EQ(ecs.Souris, 3);
    EXPECT_EQ(ecs.ZoneBoutons, BoutonsSouris::Bouton3);
    // Model 3 leaves the buttons enabled after loading.
    EXPECT_TRUE(ecs.ZoneBoutonsEnabled);
    EXPECT_EQ(ecs.TextECS, (std::array<QString, 3>{"Pavé 17", "Cherry", "Logitech"}));
    ReseauForm& r = s.M_ReseauForm();
    EXPECT_EQ(r.TextAutreAdresse, "10.0.1.7");
    EXPECT_EQ(r.PhysiqueText, "Fibre");
    EXPECT_EQ(r.LogiqueText, "TCP/IP");
    EXPECT_EQ((std::array<bool, 7>{r.CheckNFS, r.CheckModem, r.CheckFax, r.CheckFile, r.CheckPrint,
                                   r.CheckAppl, r.CheckSNA}),
              (std::array<bool, 7>{false, false, true, false, false, false, true}));
    EXPECT_EQ(r.ModemText, "US Robotics");
    InterneForm& i = s.M_InterneForm();
    EXPECT_EQ(i.ListeCpu.text, "Pentium II");
    EXPECT_EQ(i.ListeFrequence.text, "266 MHz");
    EXPECT_EQ(i.ListeBios.text, "AWARD");
    EXPECT_EQ(i.ListeChipset.text, "Intel 440 LX");
    EXPECT_TRUE(i.CheckZif);
    EXPECT_FALSE(i.CheckCopro);
    EXPECT_EQ(i.TextRAM, "64");
    EXPECT_EQ(i.TextCache, "256");
    EXPECT_EQ(i.BusInterne,
              (std::array<bool, 9>{true, false, false, true, false, false, true, true, false}));
    EXPECT_EQ(i.TextSlotLibre, "2");
    EXPECT_EQ(i.TextSlotOccupe, "3");
    EXPECT_EQ(i.TextCarteGraphique, "Matrox");
    EXPECT_EQ(i.TextSon, "SB Live");
    EXPECT_EQ(i.TextCarteDisque, "Adaptec");
    EXPECT_EQ(i.TextCarte1, "Réseau");
    EXPECT_EQ(i.TextCarte2, "TV");
    EXPECT_EQ(i.TextTypeRam, "SDRAM");
    EXPECT_EQ(i.TextTypeCM, "Asus P2B");
    EXPECT_TRUE(i.CheckPNP);
    SupportsForm& su = s.M_SupportsForm();
    EXPECT_EQ(su.ListeFloppy, QStringList({"Lecteur 3\"1/2"}));
    EXPECT_EQ(su.ListeDD, QStringList({"Disque SCSI 9 Go", "IDE 4 Go"}));
    // Streamer, DAT and DON were not ticked, so their boxes stay off.
    EXPECT_FALSE(su.CheckStreamer);
    EXPECT_FALSE(su.CheckDAT);
    EXPECT_FALSE(su.CheckDON);
    EXPECT_TRUE(su.CheckCDROM);
    EXPECT_EQ(su.TextCD_ROM, "CD 32x");
    EXPECT_TRUE(su.CheckAutre);
    EXPECT_EQ(su.TextAutreSupport, "ZIP");
    ImprimantesForm& im = s.M_ImprimantesForm();
    EXPECT_EQ(im.ListeLocale, QStringList({"HP 6L"}));
    EXPECT_EQ(im.ListeRemote, QStringList({"Canon", "Epson"}));
    SystemeForm& sy = s.M_SystemeForm();
    EXPECT_EQ(sy.ListeOS.text, "Windows 98");
    EXPECT_EQ(sy.ListeConstructeur.text, "Compaq");
    EXPECT_EQ(sy.ListeEtatMicro.selection, 2);
    EXPECT_EQ(sy.TextNumEntreprise, "INV-42");
    EXPECT_EQ(sy.MaskLaDate,
              (std::array<QString, 4>{"01/02/1998", "02/02/1998", "01/02/2001", "31/12/2000"}));
    EXPECT_EQ(sy.TextContrat, "C-77");
    EXPECT_EQ(sy.MaskTel, "01 23 45");
    EXPECT_EQ(sy.TextInstallateur, "Jean");
    EXPECT_EQ(sy.ModeAcquisition, Acquisition::OptionLocation);
    EXPECT_EQ(sy.MaterielAssure, Assurance::OptionAssNon);
    UserForm& u = s.M_UserForm();
    EXPECT_EQ((QStringList{u.TextBatiment, u.TextEtage, u.TextBureau, u.TextResponsable,
                           u.MaskTelResponsable, u.TextUser, u.MaskTelUser}),
              QStringList({"B", "2", "204", "Mme Martin", "11", "M. Durand", "12"}));
    PeriphForm& p = s.M_PeriphForm();
    EXPECT_TRUE(p.CheckOnduleur);
    EXPECT_EQ(p.TextOnduleur, "APC");
    EXPECT_TRUE(p.CheckATX);
    EXPECT_EQ((QStringList{p.TextScanner, p.TextTablette, p.TextAutre1, p.TextAutre2,
                           p.TextAlimentation}),
              QStringList({"HP", "Wacom", "Webcam", "Joystick", "230 W"}));
    EXPECT_EQ(p.SSFrame1, Boitier::OptionGrande);
    EXPECT_EQ(s.M_LogicielForm().ListeSoft, QStringList({"Excel", "Word"}));
    EXPECT_EQ(s.M_NoteForm().TextNote, "Ligne 1\nLigne 2");
}

} // namespace

TEST(ChargeFeuille, ReadsBackEveryFieldWritten) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur ecrit;
    remplitSaisie(ecrit.saisie);
    // UpdateFeuilleM on a base with no row for sheet 3 still writes it, so it loads back.
    UpdateFeuilleM(b.base, ecrit.saisie);
    Editeur lu;
    // A separate editor state, so every value checked comes from the base.
    ASSERT_TRUE(ChargeFeuilleM(b.base, lu.saisie, 3));
    attendSaisie(lu.saisie);
    EXPECT_TRUE(ui.errors().isEmpty());
}

TEST(ChargeFeuille, UnknownSheetDiscardsTheHeader) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur e;
    e.saisie.M_Form().NomText = "en cours";
    EXPECT_FALSE(ChargeFeuilleM(b.base, e.saisie, 12));
    EXPECT_EQ(ui.errors(), QStringList({"Impossible de récupérer la Feuille M n° <12> !?!\r\n"
                                        "\r\n"}));
    // The header record is unloaded when the load fails, discarding the name typed before.
    EXPECT_FALSE(e.saisie.estCharge(FenetreM::M_Form));
}

namespace {

// A reading case: a cell of sheet 5 changed after a plain save, the editor state set
// before the load, and what the load must leave.
struct CasLecture {
    // Used as the name suffix of each instantiated test.
    const char* nom;
    // Edits a cell of sheet 5 after the plain save; avant then sets a value that the load must
    // replace or keep, and verifie checks the records and may write back to the base.
    std::function<void(GrilleForm&)> modifie;
    std::function<void(SaisieFeuilleM&)> avant;
    std::function<void(SaisieFeuilleM&, BaseM&)> verifie;
};

class LectureTest : public ::testing::TestWithParam<CasLecture> {};

// Sets a column of sheet 5's first row; creeFeuille gives sheet 5 a row in every fixed table.
void cellule(GridTable& table, int col, const QString& valeur) {
    table.setCell(iGetLigneFeuille(table, 0, 5), col, valeur);
}

} // namespace

TEST_P(LectureTest, ReadsTheCellAsExpected) {
    FakeUi ui;
    BaseEnMemoire b;
    {
        // Written through its own editor state in an inner scope, so nothing of it carries over
        // into the editor that loads.
        Editeur ecrit;
        creeFeuille(b.base, ecrit.saisie, 5);
    }
    GetParam().modifie(b.base.grilles);
    Editeur e;
    GetParam().avant(e.saisie);
    ASSERT_TRUE(ChargeFeuilleM(b.base, e.saisie, 5));
    GetParam().verifie(e.saisie, b.base);
    EXPECT_TRUE(ui.errors().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Regles, LectureTest,
    ::testing::Values(
        CasLecture{"UnknownColourIsColour", [](GrilleForm& g) { cellule(g.ECS_Grille, 4, "9"); },
                   [](SaisieFeuilleM& s) { s.M_ECS_Form().Couleur = CouleurEcran::OptionNoir; },
                   [](SaisieFeuilleM& s, BaseM&) {
                       // Colour code 9 is no known code: it reads as OptionCouleur, replacing the
                       // black set before.
                       EXPECT_EQ(s.M_ECS_Form().Couleur, CouleurEcran::OptionCouleur);
                   }},
        CasLecture{"UnknownKeyLayoutChangesNothing",
                   [](GrilleForm& g) {
                       // Unknown layout and type codes leave both values as they were before the
                       // load.
                       cellule(g.ECS_Grille, 5, "7");
                       cellule(g.ECS_Grille, 6, "-1");
                   },
                   [](SaisieFeuilleM& s) {
                       s.M_ECS_Form().ZoneToucheClavier = ToucheClavier::OptionQwerty;
                       s.M_ECS_Form().ZoneTypeClavier = TypeClavier::OptionEtendu;
                   },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_EQ(s.M_ECS_Form().ZoneToucheClavier, ToucheClavier::OptionQwerty);
                       EXPECT_EQ(s.M_ECS_Form().ZoneTypeClavier, TypeClavier::OptionEtendu);
                   }},
        CasLecture{"NoMouseDisablesTheButtons",
                   [](GrilleForm& g) {
                       // The stored mouse code is one above the model index: 6 gives Souris 5, no
                       // mouse, which disables the buttons yet keeps their value.
                       cellule(g.ECS_Grille, 7, "6");
                       cellule(g.ECS_Grille, 8, "0");
                   },
                   [](SaisieFeuilleM& s) { s.M_ECS_Form().ZoneBoutons = BoutonsSouris::Bouton3; },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_EQ(s.M_ECS_Form().Souris, 5);
                       EXPECT_FALSE(s.M_ECS_Form().ZoneBoutonsEnabled);
                       EXPECT_EQ(s.M_ECS_Form().ZoneBoutons, BoutonsSouris::Bouton3);
                   }},
        CasLecture{"StoredButtonsWinOverTheModelsChoice",
                   [](GrilleForm& g) {
                       // Code 3 gives model 2, whose own choice would be Bouton1, yet the stored
                       // button count of 3 wins.
                       cellule(g.ECS_Grille, 7, "3");
                       cellule(g.ECS_Grille, 8, "3");
                   },
                   [](SaisieFeuilleM& s) { s.M_ECS_Form().ChoisitSouris(5); },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_EQ(s.M_ECS_Form().Souris, 2);
                       EXPECT_TRUE(s.M_ECS_Form().ZoneBoutonsEnabled);
                       EXPECT_EQ(s.M_ECS_Form().ZoneBoutons, BoutonsSouris::Bouton3);
                   }},
        CasLecture{"UnknownMouseCodesGiveStandardAndTwoButtons",
                   [](GrilleForm& g) {
                       // Mouse -1 and button count 9 fall back to model 0 with two buttons.
                       cellule(g.ECS_Grille, 7, "-1");
                       cellule(g.ECS_Grille, 8, "9");
                   },
                   [](SaisieFeuilleM& s) { s.M_ECS_Form().ChoisitSouris(2); },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_EQ(s.M_ECS_Form().Souris, 0);
                       EXPECT_EQ(s.M_ECS_Form().ZoneBoutons, BoutonsSouris::Bouton2);
                   }},
        CasLecture{"BusCharacters", [](GrilleForm& g) { cellule(g.INTERNE_Grille, 7, "101"); },
                   [](SaisieFeuilleM& s) { s.M_InterneForm().BusInterne.fill(true); },
                   [](SaisieFeuilleM& s, BaseM&) {
                       // One character per bus flag from the first, and missing characters leave
                       // their flags off: 101 ticks flags 0 and 2.
                       EXPECT_EQ(s.M_InterneForm().BusInterne,
                                 (std::array<bool, 9>{true, false, true, false, false, false, false,
                                                      false, false}));
                   }},
        CasLecture{"NoValueBusTicksNothing",
                   [](GrilleForm& g) { cellule(g.INTERNE_Grille, 7, "-1"); },
                   [](SaisieFeuilleM& s) { s.M_InterneForm().BusInterne.fill(true); },
                   [](SaisieFeuilleM& s, BaseM&) {
                       // -1 means no value: every flag set before is cleared.
                       EXPECT_EQ(s.M_InterneForm().BusInterne, (std::array<bool, 9>{}));
                   }},
        CasLecture{"CheckBoxesTickOnAnyNonZeroNumber",
                   [](GrilleForm& g) {
                       // A box ticks on any non-zero number, -1 and 5 included, and stays off for
                       // 0 and for text such as oui.
                       cellule(g.INTERNE_Grille, 2, "-1");
                       cellule(g.INTERNE_Grille, 4, "0");
                       cellule(g.INTERNE_Grille, 18, "5");
                       cellule(g.RESEAU_Grille, 6, "oui");
                   },
                   [](SaisieFeuilleM& s) { s.M_ReseauForm().CheckNFS = true; },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_TRUE(s.M_InterneForm().CheckZif);
                       EXPECT_FALSE(s.M_InterneForm().CheckCopro);
                       EXPECT_TRUE(s.M_InterneForm().CheckPNP);
                       EXPECT_FALSE(s.M_ReseauForm().CheckNFS);
                   }},
        CasLecture{"StateOutsideTheListSelectsNothingAndLoadingGoesOn",
                   [](GrilleForm& g) {
                       // State 7 is outside the list: nothing is selected, the load goes on to
                       // read the code and the scanner, and a later write stores -1.
                       cellule(g.SYSTEME_Grille, 4, "7");
                       cellule(g.SYSTEME_Grille, 6, "INV-9");
                       cellule(g.PERIPH_Grille, 4, "Scanner");
                   },
                   [](SaisieFeuilleM&) {},
                   [](SaisieFeuilleM& s, BaseM& b) {
                       EXPECT_EQ(s.M_SystemeForm().ListeEtatMicro.selection, -1);
                       EXPECT_EQ(s.M_SystemeForm().TextNumEntreprise, "INV-9");
                       EXPECT_EQ(s.M_PeriphForm().TextScanner, "Scanner");
                       UpdateSYSTEME(b, s);
                       EXPECT_EQ(ligne(b.grilles.SYSTEME_Grille, 5).at(4), "-1");
                   }},
        CasLecture{"AcquisitionInsuranceAndCaseCodes",
                   [](GrilleForm& g) {
                       // Acquisition 3 gives OptionLocAchat, insurance 1 OptionAssOui and case 9
                       // OptionDesktop, each replacing the value set before.
                       cellule(g.SYSTEME_Grille, 14, "3");
                       cellule(g.SYSTEME_Grille, 15, "1");
                       cellule(g.PERIPH_Grille, 9, "9");
                   },
                   [](SaisieFeuilleM& s) {
                       s.M_SystemeForm().MaterielAssure = Assurance::OptionAssNon;
                       s.M_PeriphForm().SSFrame1 = Boitier::OptionMaxi;
                   },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_EQ(s.M_SystemeForm().ModeAcquisition, Acquisition::OptionLocAchat);
                       EXPECT_EQ(s.M_SystemeForm().MaterielAssure, Assurance::OptionAssOui);
                       EXPECT_EQ(s.M_PeriphForm().SSFrame1, Boitier::OptionDesktop);
                   }},
        CasLecture{"NoValueTextsShowEmpty",
                   [](GrilleForm& g) {
                       // -1 in a text column shows as an empty field, overwriting text left from
                       // another sheet.
                       cellule(g.INTERNE_Grille, 10, "-1");
                       cellule(g.Grille_M, 7, "-1");
                       cellule(g.USER_Grille, 2, "-1");
                   },
                   [](SaisieFeuilleM& s) {
                       s.M_InterneForm().TextCarteGraphique = "Matrox d'une autre feuille";
                       s.M_UserForm().TextBatiment = "B";
                   },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_EQ(s.M_InterneForm().TextCarteGraphique, QString());
                       EXPECT_EQ(s.M_Form().FournisseurText, QString());
                       EXPECT_EQ(s.M_UserForm().TextBatiment, QString());
                   }},
        CasLecture{"StorageBoxClearedKeepsItsText",
                   [](GrilleForm& g) {
                       // An empty or -1 cell unticks its storage box and keeps the text typed
                       // before; any other text ticks it and fills the field.
                       cellule(g.SUPPORTS_Grille, 1, "");
                       cellule(g.SUPPORTS_Grille, 2, "-1");
                       cellule(g.SUPPORTS_Grille, 3, "DON 1");
                   },
                   [](SaisieFeuilleM& s) {
                       s.M_SupportsForm().CheckStreamer = true;
                       s.M_SupportsForm().TextStreamer = "ancien";
                       s.M_SupportsForm().CheckDAT = true;
                   },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_FALSE(s.M_SupportsForm().CheckStreamer);
                       EXPECT_EQ(s.M_SupportsForm().TextStreamer, "ancien");
                       EXPECT_FALSE(s.M_SupportsForm().CheckDAT);
                       EXPECT_TRUE(s.M_SupportsForm().CheckDON);
                       EXPECT_EQ(s.M_SupportsForm().TextDon, "DON 1");
                   }},
        CasLecture{"NoValueIconKindIsRepairedToZero",
                   [](GrilleForm& g) { cellule(g.Grille_M, 10, "-1"); },
                   [](SaisieFeuilleM& s) { s.M_Form().ScrollListe = 4; },
                   [](SaisieFeuilleM& s, BaseM& b) {
                       // An icon kind of -1 reads as 0, and the load also corrects the header row
                       // to 0 in the base.
                       EXPECT_EQ(s.M_Form().ScrollListe, 0);
                       EXPECT_EQ(ligne(b.grilles.Grille_M, 5).at(10), "0");
                   }},
        CasLecture{"ListsSkipNoValueEntriesAndOtherSheets",
                   [](GrilleForm& g) {
                       // Entries of sheet 6, -1 entries and empty entries are skipped; the rest
                       // come back sorted, Access before word.
                       ajouteLigne(g.SOFT_Grille, {"5", "word"});
                       ajouteLigne(g.SOFT_Grille, {"6", "Autre"});
                       ajouteLigne(g.SOFT_Grille, {"5", "-1"});
                       ajouteLigne(g.SOFT_Grille, {"5", ""});
                       ajouteLigne(g.SOFT_Grille, {"5", "Access"});
                       ajouteLigne(g.Locale_Grille, {"5", "HP"});
                   },
                   [](SaisieFeuilleM& s) { s.M_ImprimantesForm().ListeRemote = {"ancienne"}; },
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_EQ(s.M_LogicielForm().ListeSoft, QStringList({"Access", "word"}));
                       EXPECT_EQ(s.M_ImprimantesForm().ListeLocale, QStringList({"HP"}));
                       // With no Remote rows, the list left from before is emptied.
                       EXPECT_TRUE(s.M_ImprimantesForm().ListeRemote.isEmpty());
                   }},
        CasLecture{
            "SheetWithoutNoteShowsNoNote", [](GrilleForm&) {},
            [](SaisieFeuilleM& s) { s.M_NoteForm().TextNote = "note d'une autre"; },
            [](SaisieFeuilleM& s, BaseM&) { EXPECT_EQ(s.M_NoteForm().TextNote, QString()); }},
        CasLecture{"NoteRowWithoutBlockIsFreed",
                   [](GrilleForm& g) {
                       // A note row naming no block: the load shows no note and removes the row.
                       ajouteLigne(g.NOTE_Grille, {"5", "-1"});
                   },
                   [](SaisieFeuilleM& s) { s.M_NoteForm().TextNote = "note d'une autre"; },
                   [](SaisieFeuilleM& s, BaseM& b) {
                       EXPECT_EQ(s.M_NoteForm().TextNote, QString());
                       EXPECT_EQ(iGetLigneFeuille(b.grilles.NOTE_Grille, 0, 5), -1);
                   }},
        CasLecture{"SectionCopiesOfHeaderFieldsWin",
                   [](GrilleForm& g) {
                       // Serial and department are also stored in the system and user tables, and
                       // those copies win over the header's.
                       cellule(g.Grille_M, 4, "ancien numéro");
                       cellule(g.SYSTEME_Grille, 5, "SN-SYSTEME");
                       cellule(g.USER_Grille, 1, "Direction");
                   },
                   [](SaisieFeuilleM&) {},
                   [](SaisieFeuilleM& s, BaseM&) {
                       EXPECT_EQ(s.M_Form().NumSerieText, "SN-SYSTEME");
                       EXPECT_EQ(s.M_Form().DepartementText, "Direction");
                   }},
        CasLecture{"LoadedProcessorRaisesTheListsMarkButChipsetDoesNot",
                   [](GrilleForm& g) { cellule(g.INTERNE_Grille, 19, "VIA MVP3"); },
                   [](SaisieFeuilleM& s) { s.M_InterneForm().listesModifiees = false; },
                   [](SaisieFeuilleM& s, BaseM&) {
                       // A chipset outside its list is shown but leaves listesModifiees down.
                       EXPECT_FALSE(s.M_InterneForm().listesModifiees);
                       EXPECT_EQ(s.M_InterneForm().ListeChipset.text, "VIA MVP3");
                   }},
        CasLecture{"LoadedProcessorRaisesTheListsMark",
                   [](GrilleForm& g) { cellule(g.INTERNE_Grille, 1, "K6-2 350"); },
                   [](SaisieFeuilleM& s) { s.M_InterneForm().listesModifiees = false; },
                   [](SaisieFeuilleM& s, BaseM&) {
                       // A processor outside its list is shown and raises listesModifiees.
                       EXPECT_TRUE(s.M_InterneForm().listesModifiees);
                       EXPECT_EQ(s.M_InterneForm().ListeCpu.text, "K6-2 350");
                   }}),
    [](const ::testing::TestParamInfo<CasLecture>& info) { return info.param.nom; });

TEST(ChargeFeuille, SheetSurvivesTheBaseFile) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur ecrit;
    remplitSaisie(ecrit.saisie);
    UpdateFeuilleM(b.base, ecrit.saisie);
    // Set by hand to describe the single sheet, number 3, that UpdateFeuilleM wrote.
    b.base.info.iNbFeuille = 1;
    b.base.info.iDernierNumero = 3;
    QBuffer fichier;
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    ASSERT_TRUE(SauveBaseM(b.base, fichier, "/tmp/B.mkb"));
    fichier.seek(0);

    BaseEnMemoire relue;
    // A fresh base reads the buffer back from its start.
    ASSERT_TRUE(ChargeBaseM(relue.base, fichier, "/tmp/B.mkb"));
    Editeur lu;
    ASSERT_TRUE(ChargeFeuilleM(relue.base, lu.saisie, 3));
    attendSaisie(lu.saisie);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join("|").toStdString();
}

TEST(InitialiseFeuille, CreationTakesOverTheLastSheetEntered) {
    // Every option pair but the empty-reset one takes over the last sheet, number 2: next number
    // 3, today's date, no modification, and its name, screen and note.
    for (const OptionsInitFeuille options :
         {OptionsInitFeuille{true, false}, OptionsInitFeuille{false, false},
          OptionsInitFeuille{false, true}}) {
        FakeUi ui;
        BaseEnMemoire b;
        {
            Editeur ecrit;
            creeFeuille(b.base, ecrit.saisie, 1);
            ecrit.saisie.M_ECS_Form().ListeEcran.text = "21 pouces";
            ecrit.saisie.M_NoteForm().TextNote = "Note de la 2";
            creeFeuille(b.base, ecrit.saisie, 2);
        }
        Editeur e;
        ERROR_InitialiseFeuilleM(b.base, e.saisie, true, options);
        const EnteteFeuille& h = e.saisie.M_Form();
        EXPECT_EQ(h.LabelNumero, "3");
        EXPECT_EQ(h.LabelDate, sAujourdhui());
        EXPECT_EQ(h.LabelModif, "aucune.");
        EXPECT_EQ(h.NomText, "PC-2");
        EXPECT_EQ(e.saisie.M_ECS_Form().ListeEcran.text, "21 pouces");
        EXPECT_EQ(e.saisie.M_NoteForm().TextNote, "Note de la 2");
        // Loading the last sheet stops the preparation before the storage fields.
        EXPECT_EQ(e.saisie.M_SupportsForm().TextDD, "Disque Dur Interne IDE de 340Mo");
    }
}

TEST(InitialiseFeuille, ResetsAfterASaveOrACancel) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur e;
    creeFeuille(b.base, e.saisie, 1);
    e.saisie.M_ECS_Form().ListeEcran.text = "21 pouces";

    // After a save or a cancel (false), the preparation takes over sheet 1 and goes on to fill the
    // storage and floppy texts.
    ERROR_InitialiseFeuilleM(b.base, e.saisie, false, OptionsInitFeuille{true, false});
    EXPECT_EQ(e.saisie.M_Form().NomText, "PC-1");
    EXPECT_EQ(e.saisie.M_ECS_Form().ListeEcran.text, "21 pouces");
    EXPECT_EQ(e.saisie.M_SupportsForm().TextDD, "Disque Dur Interne IDE de 340 Mo");
    EXPECT_EQ(e.saisie.M_SupportsForm().TextLecteur, "Lecteur interne 3\"1/2 de 1,4 Mo");

    // Empty-reset: every record goes, and comes back with its initial values.
    ERROR_InitialiseFeuilleM(b.base, e.saisie, false, OptionsInitFeuille{true, true});
    // Empty-reset unloads every record; the accessors below then rebuild the records with their
    // initial values.
    for (FenetreM fenetre :
         {FenetreM::M_Form, FenetreM::M_ECS_Form, FenetreM::M_ImprimantesForm,
          FenetreM::M_InterneForm, FenetreM::M_LogicielForm, FenetreM::M_NoteForm,
          FenetreM::M_PeriphForm, FenetreM::M_ReseauForm, FenetreM::M_SupportsForm,
          FenetreM::M_SystemeForm, FenetreM::M_UserForm})
        EXPECT_FALSE(e.saisie.estCharge(fenetre));
    EXPECT_EQ(e.saisie.M_ECS_Form().ListeEcran.text, "14 pouces");
    EXPECT_EQ(e.saisie.M_Form().NomText, QString());
    EXPECT_EQ(e.saisie.M_SupportsForm().TextDD, "Disque Dur Interne IDE de 340Mo");

    // Before a creation, empty-reset takes nothing over either.
    e.saisie.M_Form().NomText = "saisi";
    // Before a creation too, empty-reset unloads the header and discards the typed name.
    ERROR_InitialiseFeuilleM(b.base, e.saisie, true, OptionsInitFeuille{true, true});
    EXPECT_FALSE(e.saisie.estCharge(FenetreM::M_Form));
}

TEST(InitialiseFeuille, CreationOnAnEmptyBaseKeepsTheDialogs) {
    FakeUi ui;
    BaseEnMemoire b;
    Editeur e;
    e.saisie.M_Form().NomText = "saisi";
    e.saisie.M_PeriphForm().TextScanner = "HP";
    // An empty base has no last sheet: the number is 1, the date is today, typed values stay, and
    // the storage fields are filled.
    ERROR_InitialiseFeuilleM(b.base, e.saisie, true, OptionsInitFeuille{});
    EXPECT_EQ(e.saisie.M_Form().LabelNumero, "1");
    EXPECT_EQ(e.saisie.M_Form().LabelDate, sAujourdhui());
    EXPECT_EQ(e.saisie.M_Form().NomText, "saisi");
    EXPECT_EQ(e.saisie.M_PeriphForm().TextScanner, "HP");
    EXPECT_EQ(e.saisie.M_SupportsForm().TextDD, "Disque Dur Interne IDE de 340 Mo");
}

TEST(SaisieFeuille, MouseModelChoiceDrivesTheButtons) {
    EcsForm ecs;
    ecs.ZoneBoutons = BoutonsSouris::Bouton3;
    ecs.ChoisitSouris(3); // TrackBall leaves the buttons as they are
    EXPECT_EQ(ecs.ZoneBoutons, BoutonsSouris::Bouton3);
    // No mouse disables the buttons; model 0 enables them with two buttons, and model 2 chooses
    // one.
    ecs.ChoisitSouris(EcsForm::SourisAucune);
    EXPECT_FALSE(ecs.ZoneBoutonsEnabled);
    ecs.ChoisitSouris(0);
    EXPECT_TRUE(ecs.ZoneBoutonsEnabled);
    EXPECT_EQ(ecs.ZoneBoutons, BoutonsSouris::Bouton2);
    ecs.ChoisitSouris(2);
    EXPECT_EQ(ecs.ZoneBoutons, BoutonsSouris::Bouton1);
    EXPECT_EQ(ecs.Souris, 2);
}

TEST(SaisieFeuille, TypedNumbersAndNoteLineEnds) {
    struct Cas {
        QString saisie;
        QString memoire;
        QString emplacements;
    };
    // Memory keeps up to six digits and slots two, after leading blanks and zeros are skipped:
    // 1234567 gives 123456 and 12, 016 gives 16 for both, and 0 or no digits give empty memory and
    // 0 slots.
    for (const Cas& cas :
         {Cas{"2048", "2048", "20"}, Cas{"16384", "16384", "16"}, Cas{"1234567", "123456", "12"},
          Cas{"016", "16", "16"}, Cas{"0", "", "0"}, Cas{"abc", "", "0"}, Cas{"", "", "0"},
          Cas{" 64 Mo", "64", "64"}}) {
        EXPECT_EQ(sNormaliseMemoire(cas.saisie), cas.memoire) << cas.saisie.toStdString();
        EXPECT_EQ(sNormaliseSlots(cas.saisie), cas.emplacements) << cas.saisie.toStdString();
    }
    // LF, CR and CRLF are all stored as CRLF; display turns CRLF and a lone CR back into LF.
    EXPECT_EQ(sNoteVersStockage("a\nb\r\nc\rd\n"), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(sNoteVersAffichage("a\r\nb\rc"), "a\nb\nc");
}

TEST(SaisieFeuille, ClosingTheInternalsDialogKeepsTypedValues) {
    FakeUi ui;
    Editeur e;
    InterneForm& f = e.saisie.M_InterneForm();
    // A new processor typed with changeTexte is in its list after the dialog closes; a blank BIOS
    // adds nothing, and a chipset set directly is not added.
    f.changeTexte(f.ListeCpu, "K6-2 350");
    f.changeTexte(f.ListeBios, "  ");
    f.ListeChipset.text = "VIA Apollo Pro";
    const int bios = static_cast<int>(f.ListeBios.items.size());
    // Closing writes the lists to the settings file and lowers listesModifiees.
    FermeM_InterneForm(f, e.dir.file("Zolta32.ini"));
    EXPECT_GE(f.ListeCpu.items.indexOf("K6-2 350"), 0);
    EXPECT_EQ(f.ListeCpu.text, "K6-2 350");
    EXPECT_EQ(f.ListeBios.items.size(), bios);
    EXPECT_EQ(f.ListeChipset.items.indexOf("VIA Apollo Pro"), -1);
    EXPECT_FALSE(f.listesModifiees);

    // Every later sheet offers it, the current chipset text being kept too.
    e.saisie.Decharge(FenetreM::M_InterneForm);
    InterneForm& relue = e.saisie.M_InterneForm();
    EXPECT_GE(relue.ListeCpu.items.indexOf("K6-2 350"), 0);
    EXPECT_EQ(relue.ListeCpu.text, "K6-2 350");
    EXPECT_EQ(relue.ListeChipset.text, "VIA Apollo Pro");
    EXPECT_EQ(relue.ListeChipset.items.indexOf("VIA Apollo Pro"), -1);
}

TEST(FeuilleOps, ANamedUpsOrModemTicksItsBoxAndAnErasedOneLeavesIt) {
    const struct {
        const char* texte;
        bool coche;
    } cases[] = {{"", false}, {"   ", false}, {"M", true}, {" APC Back-UPS ", true}};
    // Text with anything but blanks ticks the box and blank text leaves it off; a hand-ticked box
    // stays ticked whatever the text.
    for (const auto& c : cases) {
        PeriphForm periph;
        periph.TextOnduleur = QString::fromUtf8(c.texte);
        periph.appliqueOnduleur();
        EXPECT_EQ(periph.CheckOnduleur, c.coche) << c.texte;
        ReseauForm reseau;
        reseau.ModemText = QString::fromUtf8(c.texte);
        reseau.appliqueModem();
        EXPECT_EQ(reseau.CheckModem, c.coche) << c.texte;
        // A box ticked by hand stays ticked whatever the text.
        periph.CheckOnduleur = reseau.CheckModem = true;
        periph.appliqueOnduleur();
        reseau.appliqueModem();
        EXPECT_TRUE(periph.CheckOnduleur && reseau.CheckModem) << c.texte;
    }
}
