/*
 * Drives the sheet service of a started program through its list, deletion, printing,
 * modification, consultation, creation and details-dialog paths, against a scripted interface
 * whose recorded messages the tests read and whose queued answers stand for the user's replies.
 * The fixture starts the program, links a new base in the test folder, and writes sheets straight
 * into the tables as the editor's save does, keeping the base's count and highest number in step
 * before refreshing the information window. A list is opened with CommandeListeFeuilles before
 * ValideListe and FinListe are called, and the checks read the shared state fields holding the
 * current command and the chosen sheet. One test checks the grid's sorting on a bare table, with
 * no program started.
 */
#include "app/sheetservice.h"

#include "appfixture.h"
#include "core/strings.h"
#include "materiel/colonnes.h"
#include "materiel/feuilleops.h"
#include "materiel/textefeuille.h"
#include "plans/etatplans.h"

#include <stdexcept>

using namespace zolta;
using namespace zolta::test;

namespace {

// A started program with a base linked in memory, holding the sheets a test adds.
class SheetServiceTest : public AppFixture {
protected:
    // The interface record is cleared after the start, so each test sees only the messages its own
    // steps produce.
    void SetUp() override {
        AppFixture::SetUp();
        demarre();
        ui.clear();
    }

    SheetService& service() { return app->sheetService(); }
    BaseM& base() { return etat().base; }

    // Records the path as the workspace's base name and creates a new base there, inside the test
    // folder.
    void lieBase() {
        const QString path = dir.file("parc.mkb");
        etat().travail.sNomBaseM = path;
        app->NouvelleBaseM(path);
    }

    // A sheet written into the tables as the editor's save writes it.
    void ajouteFeuille(int numero, const QString& nom, const QString& reseau = QString()) {
        // The input is built from the settings file alone, so every header field not set below
        // keeps its default; the unit column of the grid test reads that default.
        SaisieFeuilleM saisie(ContexteSaisie{ini(), {}, {}});
        EnteteFeuille& h = saisie.M_Form();
        h.LabelNumero = QString::number(numero);
        h.LabelDate = "02/03/1999";
        h.NomText = nom;
        h.NumSerieText = "SN-" + QString::number(numero);
        h.TextReseau = reseau;
        // The base's count and highest number are kept in step here, as the editor's save would;
        // std::max keeps the highest, so adding sheets 1, 2 and 3 leaves 3, and a later sheet 1
        // would still leave 3.
        InsereNewFeuilleM(base(), saisie);
        base().info.iNbFeuille += 1;
        base().info.iDernierNumero = std::max(base().info.iDernierNumero, numero);
        app->RafraichitInfoBase();
    }

    // An icon on the current plan, linked to a sheet.
    int icone(int feuille) {
        DescriptionMateriel d;
        d.sNomMateriel = "Poste";
        d.iNumFeuille = feuille;
        return etat().plans.CreateImage(d, 0, false);
    }
    // Reads an icon's sheet column as text; an icon whose sheet was deleted reads "0", as the
    // deletion test expects.
    QString feuilleDe(int slot, int icone) const {
        return app->etat().plans.plan(slot)->GrilleMateriel().cell(icone, Plan::ColonneFeuille);
    }
};

} // namespace

// Every mode refuses on an empty base, leaves the command at -1 and gives a single information
// message; only Consulter's message adds the word micro.
TEST_F(SheetServiceTest, AnEmptyBaseOpensNoListAndSaysSoInTheModesWords) {
    const struct {
        ModeListe mode;
        const char* info;
    } cases[] = {
        {ModeListe::Modifier, "Il n'y a aucune Feuille dans la Base Matériel en cours."},
        {ModeListe::Supprimer, "Il n'y a aucune Feuille dans la Base Matériel en cours."},
        {ModeListe::Imprimer, "Il n'y a aucune Feuille dans la Base Matériel en cours."},
        {ModeListe::Consulter, "Il n'y a aucune Feuille dans la Base Matériel micro en cours."},
    };
    lieBase();
    for (const auto& c : cases) {
        // Cleared on each round so the single-message check sees only the current mode's message.
        ui.clear();
        EXPECT_FALSE(service().CommandeListeFeuilles(c.mode));
        EXPECT_EQ(ui.infos(), QStringList{QString::fromUtf8(c.info)});
        EXPECT_EQ(etat().iCommandeFeuille, -1);
    }
}

// Each mode has its own button text and window title, and with one sheet present the list opens,
// records the mode as the current command, and starts with no sheet chosen.
TEST_F(SheetServiceTest, ListModesAndTheirTexts) {
    const struct {
        ModeListe mode;
        const char* valider;
        const char* titre;
    } cases[] = {
        {ModeListe::Modifier, "Modifier", "Modifier une feuille de type M micro"},
        {ModeListe::Supprimer, "Supprimer", "Supprimer une Feuille de type M micro"},
        {ModeListe::Imprimer, "Imprimer", "Imprimer une Feuille de type M micro"},
        {ModeListe::Consulter, "Consulter", "Consulter une feuille de type M micro"},
    };
    lieBase();
    ajouteFeuille(1, "Poste 1");
    for (const auto& c : cases) {
        EXPECT_EQ(textesModeListe(c.mode).valider, QString::fromUtf8(c.valider));
        EXPECT_EQ(textesModeListe(c.mode).titre, QString::fromUtf8(c.titre));
        EXPECT_TRUE(service().CommandeListeFeuilles(c.mode));
        // The current command holds the mode as its integer value.
        EXPECT_EQ(etat().iCommandeFeuille, static_cast<int>(c.mode));
        EXPECT_EQ(etat().iDomaine, 2);
        EXPECT_EQ(etat().iFeuilleChoisie, kAucuneFeuilleChoisie);
    }
}

// The grid shows every sheet of Grille_M in table order, free rows skipped, a cell that
// holds no value shown empty.
TEST_F(SheetServiceTest, SheetGridRowsAndCells) {
    // Sheet 2 is deleted after all three are added, so its row becomes a free row that
    // lignesListeFeuilles has to leave out.
    lieBase();
    ajouteFeuille(1, "Poste 1");
    ajouteFeuille(2, "Poste 2", "10.0.0.2");
    ajouteFeuille(3, "Poste 3");
    ASSERT_TRUE(SupprimeFeuilleM(base(), 2));
    GridTable& m = base().grilles.Grille_M;
    // Indexes into Grille_M of the rows to show, in table order.
    const std::vector<int> lignes = lignesListeFeuilles(m);
    ASSERT_EQ(lignes.size(), 2u);
    QStringList vues;
    for (const int row : lignes) {
        QStringList cellules;
        // Each column the list defines is read through sCelluleListe, which gives the text the
        // grid shows for that cell.
        for (int col = 0; col < static_cast<int>(colonnesListeFeuilles().size()); ++col)
            cellules << sCelluleListe(m, row, col);
        vues << cellules.join('|');
    }
    // Sheets 1 and 3 were given no location and no network address, so their last two cells are
    // empty; the unit column shows the editor's default, because ajouteFeuille never sets it.
    EXPECT_EQ(vues,
              QStringList({"1|Poste 1|SN-1|PC compatible||", "3|Poste 3|SN-3|PC compatible||"}));
    QStringList titres;
    for (const ColonneGrille& c : colonnesListeFeuilles())
        titres << c.titre;
    // The six titles in display order; index 5 is the network column that the sort test uses.
    EXPECT_EQ(titres, QStringList({"n°", "Nom", "Numéro de série", "Unité Centrale", "Emplacement",
                                   "Réseau"}));
}

// Sorting the grid by a column: numbers as numbers, texts in French order with their
// digits as numbers, an empty cell (or one reading -1) first upwards, equal cells (here
// "été" and "Été") in table order both ways, free rows never shown.
TEST(SheetListSort, ColumnsSortAsTheirValues) {
    // A bare table with ColM's column count, so no program is needed; only the number, name and
    // address columns are filled.
    GridTable m(ColM::NbColonnes);
    const struct {
        const char* numero;
        const char* nom;
        const char* reseau;
    } feuilles[] = {{"10", "été", "10.0.0.10"}, {"9", "Zèbre", "10.0.0.9"},  {"100", "ecran", ""},
                    {"2", "Été", "10.0.0.2"},   {"-1", "libre", "10.0.0.1"}, {"1", "Etage", "-1"}};
    // The row numbered -1 is missing from every expected order, so that row is a free row; the
    // address "-1" on sheet 1 sorts as an empty cell instead.
    m.setRowCount(static_cast<int>(std::size(feuilles)));
    for (int row = 0; row < m.rows(); ++row) {
        const auto& f = feuilles[row];
        m.setCell(row, ColM::Numero, QString::fromUtf8(f.numero));
        m.setCell(row, ColM::Nom, QString::fromUtf8(f.nom));
        m.setCell(row, ColM::Adresse, QString::fromUtf8(f.reseau));
    }
    // ordreSelonRangs returns positions in this vector, not table rows, so each position is mapped
    // back through lignes before its cell is read.
    const std::vector<int> lignes = lignesListeFeuilles(m);
    const struct {
        int colonne;
        bool descendant;
        QStringList numeros;
    } cases[] = {
        {0, false, {"1", "2", "9", "10", "100"}}, {0, true, {"100", "10", "9", "2", "1"}},
        {1, false, {"100", "1", "10", "2", "9"}}, {1, true, {"9", "10", "2", "1", "100"}},
        {5, false, {"100", "1", "2", "9", "10"}}, {5, true, {"10", "9", "2", "100", "1"}},
    };
    for (const auto& c : cases) {
        // rangsColonneListe ranks the cell of each shown row; ordreSelonRangs turns those ranks
        // into a display order, reversed for descending, with tied ranks left in table order.
        const std::vector<int> ordre =
            ordreSelonRangs(rangsColonneListe(m, lignes, c.colonne), c.descendant);
        QStringList numeros;
        for (const int i : ordre)
            numeros << m.cell(lignes[static_cast<size_t>(i)], ColM::Numero);
        EXPECT_EQ(numeros, c.numeros) << c.colonne << " " << c.descendant;
    }
}

// Deleting a sheet asks, then unlinks it from every icon of every plan: its number may be
// given to the next sheet.
TEST_F(SheetServiceTest, DeletionAsksThenUnlinksEveryIcon) {
    // SetUp runs again at the top of each case, so the second case does not start from the first
    // case's deleted sheet.
    const struct {
        const char* name;
        int answer;
        bool deleted;
    } cases[] = {{"yes deletes", IDYES, true}, {"no keeps", IDNO, false}};
    for (const auto& c : cases) {
        SetUp();
        lieBase();
        ajouteFeuille(1, "Poste 1");
        ajouteFeuille(2, "Poste 2");
        ASSERT_TRUE(etat().plans.bNouveauPlan("Rez-de-chaussée"));
        // Sheet 2 is linked from one icon on each plan and sheet 1 from one icon on the first
        // plan, so the checks cover every plan and show that other sheets' links are left alone.
        const int a = icone(2);
        const int b = icone(1);
        ASSERT_TRUE(etat().plans.bNouveauPlan("Étage"));
        const int e = icone(2);
        ASSERT_TRUE(service().CommandeListeFeuilles(ModeListe::Supprimer));

        // The queued answer goes to the confirmation question that ValideListe asks.
        ui.answer(c.answer);
        // Both answers close the list.
        EXPECT_EQ(service().ValideListe(ModeListe::Supprimer, 2), SuiteListe::Ferme) << c.name;
        EXPECT_EQ(ui.questions(),
                  QStringList{"Confirmez-vous la suppression de la Feuille n° <2> ?"})
            << c.name;
        EXPECT_EQ(bExisteFeuilleM(base(), 2), !c.deleted) << c.name;
        // When the sheet is deleted, both icons of sheet 2 read "0"; when it is kept, they still
        // read "2".
        EXPECT_EQ(feuilleDe(0, a), c.deleted ? "0" : "2") << c.name;
        EXPECT_EQ(feuilleDe(1, e), c.deleted ? "0" : "2") << c.name;
        EXPECT_EQ(feuilleDe(0, b), "1") << c.name;
        EXPECT_EQ(base().info.iNbFeuille, c.deleted ? 1 : 2) << c.name;
        EXPECT_EQ(base().nbreFeuilleLabel(), c.deleted ? "1" : "2") << c.name;
        // After validation the command is back to creation whatever the answer, and FinListe then
        // returns no chosen sheet.
        EXPECT_EQ(etat().iCommandeFeuille, kCommandeCreation) << c.name;
        EXPECT_EQ(service().FinListe(ModeListe::Supprimer), std::nullopt) << c.name;
        // Once the list is finished, the workspace's sheet count agrees with the base's.
        EXPECT_EQ(etat().travail.iNbreFeuille, c.deleted ? 1 : 2) << c.name;
    }
}

// An unknown number is refused with one error naming it, and the count stays at 1.
TEST_F(SheetServiceTest, DeletingAnUnknownSheetIsReported) {
    lieBase();
    ajouteFeuille(1, "Poste 1");
    EXPECT_FALSE(service().SupprimeFeuille(7));
    EXPECT_EQ(ui.errors(),
              QStringList{"Feuille M n° <7> inconnue. Suppression impossible\r\n\r\n"});
    EXPECT_EQ(base().info.iNbFeuille, 1);
}

// Printing from the list: the list stays for another sheet unless the printout failed.
TEST_F(SheetServiceTest, PrintingKeepsTheListUnlessItFailed) {
    lieBase();
    ajouteFeuille(1, "Poste 1");
    QList<int> imprimees;
    bool succes = true;
    // The printer is replaced by a lambda that records every number, returns succes, and throws
    // for sheet 9, so the three outcomes are tested in turn.
    service().imprimeFeuille = [&](int numero) {
        imprimees << numero;
        if (numero == 9)
            throw std::runtime_error("imprimante");
        return succes;
    };
    ASSERT_TRUE(service().CommandeListeFeuilles(ModeListe::Imprimer));
    // A sheet printed: the list stays open for another one.
    EXPECT_EQ(service().ValideListe(ModeListe::Imprimer, 1), SuiteListe::Reste);
    succes = false;
    // A false return closes the list and shows no error, since the only error recorded below comes
    // from the exception.
    EXPECT_EQ(service().ValideListe(ModeListe::Imprimer, 1), SuiteListe::Ferme);
    // The exception is caught, its message is appended to the error box, and the list stays open,
    // unlike after a false return.
    EXPECT_EQ(service().ValideListe(ModeListe::Imprimer, 9), SuiteListe::Reste);
    // The printer is called on each validation, sheet 9 included, though only sheet 1 was added.
    EXPECT_EQ(imprimees, (QList<int>{1, 1, 9}));
    EXPECT_EQ(ui.errors(),
              QStringList{"Erreur lors du traitement de la sélection. : 13\r\n\r\nimprimante"});
}

// In Modifier mode, validation loads the sheet into the shared input, sets the editor's state and
// caption to modification, and hands control to the editor.
TEST_F(SheetServiceTest, ModificationLoadsTheChosenSheetIntoTheEditor) {
    lieBase();
    ajouteFeuille(1, "Poste 1");
    ajouteFeuille(2, "Poste 2");
    ASSERT_TRUE(service().CommandeListeFeuilles(ModeListe::Modifier));
    EXPECT_EQ(service().ValideListe(ModeListe::Modifier, 2), SuiteListe::Editeur);
    EXPECT_EQ(service().saisie().M_Form().NomText, "Poste 2");
    EXPECT_EQ(service().editeur().etat(), EtatEditeur::Modification);
    EXPECT_EQ(service().editeur().caption(), kCaptionModification);

    // A sheet deleted meanwhile: reported, and the list closes.
    EXPECT_EQ(service().ValideListe(ModeListe::Modifier, 5), SuiteListe::Ferme);
    EXPECT_EQ(ui.errors(), QStringList{"Impossible de récupérer la Feuille M n° <5> !?!\r\n\r\n"});
}

// Consultation: the choice is kept until the list closes; closing without a choice
// consults nothing.
TEST_F(SheetServiceTest, ConsultationOfTheChosenSheet) {
    // The name is stored with spaces around it, so the expected name below shows that
    // ConsulteFeuilleM trims it.
    lieBase();
    ajouteFeuille(1, "Poste 1");
    ajouteFeuille(2, "  Station graphique ", "10.1.1.2");
    ASSERT_TRUE(service().CommandeListeFeuilles(ModeListe::Consulter));
    // Consulter closes the list at once but keeps the choice; FinListe returns it and sets the
    // command back to creation.
    EXPECT_EQ(service().ValideListe(ModeListe::Consulter, 2), SuiteListe::Ferme);
    EXPECT_EQ(etat().iFeuilleChoisie, 2);
    EXPECT_EQ(etat().iCommandeFeuille, 1);
    EXPECT_EQ(service().FinListe(ModeListe::Consulter), 2);
    EXPECT_EQ(etat().iCommandeFeuille, kCommandeCreation);

    // The two texts are the same ones sGetTexteFeuilleM builds for texts 1 and 2, and the first
    // one carries the network address.
    const std::optional<ConsultationFeuille> c = service().ConsulteFeuilleM(2, true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->nom, "Station graphique");
    EXPECT_EQ(c->texte1, sGetTexteFeuilleM(base(), 2, 1));
    EXPECT_EQ(c->texte2, sGetTexteFeuilleM(base(), 2, 2));
    EXPECT_TRUE(c->texte1.contains("10.1.1.2"));

    ASSERT_TRUE(service().CommandeListeFeuilles(ModeListe::Consulter));
    // Cancelling leaves no choice, so FinListe returns nothing.
    service().AnnuleListe();
    EXPECT_EQ(service().FinListe(ModeListe::Consulter), std::nullopt);

    // An unknown number gives no consultation and one error naming it.
    EXPECT_FALSE(service().ConsulteFeuilleM(9, true));
    EXPECT_EQ(ui.errors(), QStringList{"La feuille n° <9> de type M est introuvable\r\n\r\n"});
}

TEST_F(SheetServiceTest, CreatingASheetWithoutABaseSendsTheUserToLinkOne) {
    // The link dialog answers with an empty path, standing for a cancelled dialog.
    ui.openFile("");
    // With no base linked, creating a sheet tells the user to link one and then opens the link
    // dialog.
    EXPECT_FALSE(service().CommandeCreerFeuille());
    EXPECT_EQ(ui.infos(), QStringList{"Vous devez Lier ou ouvrir une base Matériel."});
    EXPECT_EQ(ui.dialogTitles, QStringList{"Lier ou Créer une Base Matériel micro."});

    lieBase();
    ui.clear();
    // With an empty base linked, the editor opens in creation state on number 1, the highest
    // number plus one.
    ASSERT_TRUE(service().CommandeCreerFeuille());
    EXPECT_EQ(service().editeur().etat(), EtatEditeur::Creation);
    EXPECT_EQ(service().saisie().M_Form().LabelNumero, "1");
}

// The Details button of the new-hardware dialog: the editor takes the dialog's texts,
// CheckInit is suspended while it runs, and a saved sheet comes back into the dialog.
TEST_F(SheetServiceTest, DetailsCreatesASheetFromTheDialog) {
    // SetUp runs again for each case, so the sheet saved in the first case does not change the
    // number the second case expects.
    const struct {
        const char* name;
        bool enregistre;
    } cases[] = {{"saved", true}, {"cancelled", false}};
    for (const auto& c : cases) {
        SetUp();
        lieBase();
        ajouteFeuille(1, "Poste 1");
        // Set beforehand so that its suspension while the editor runs, and its return afterwards,
        // can both be seen.
        etat().prefs.init_feuille = true;
        SaisieMateriel materiel = SaisieMateriel::nouveau(true);
        materiel.description.sNomMateriel = "Poste-DIR";
        materiel.description.sNumSerie = "SN-DIR";
        materiel.description.sUC = "Tour";
        materiel.description.sReseau = "10.0.0.9";
        // Chooses icon kind 4 in the dialog's strip; the editor's kind list has to open on the
        // same index.
        ChoisitTypeIcone(materiel.bande, 4);

        ASSERT_TRUE(service().OuvreDetails(materiel)) << c.name;
        EXPECT_FALSE(service().options().init.init_feuille) << c.name;
        const EnteteFeuille& h = service().saisie().M_Form();
        EXPECT_EQ(h.NomText, "Poste-DIR") << c.name;
        EXPECT_EQ(h.UCText, "Tour") << c.name;
        EXPECT_EQ(h.TextReseau, "10.0.0.9") << c.name;
        EXPECT_EQ(h.ScrollListe, 4) << c.name;
        // One sheet already exists, so the new sheet gets number 2.
        EXPECT_EQ(h.LabelNumero, "2") << c.name;
        if (c.enregistre)
            EXPECT_TRUE(service().Enregistrer().enregistre) << c.name;
        else
            service().Annuler();

        // FinDetails reports whether a sheet was saved; a saved sheet becomes the dialog's linked
        // sheet with a visible label, and a cancelled editor leaves the dialog at sheet 0 with the
        // label hidden.
        EXPECT_EQ(service().FinDetails(materiel), c.enregistre) << c.name;
        EXPECT_TRUE(service().options().init.init_feuille) << c.name;
        EXPECT_EQ(materiel.description.iNumFeuille, c.enregistre ? 2 : 0) << c.name;
        EXPECT_EQ(materiel.labelNumFeuilleVisible, c.enregistre) << c.name;
        if (c.enregistre) {
            EXPECT_EQ(materiel.LabelNumFeuille, "Description détaillée à partir de la Feuille n° 2")
                << c.name;
            EXPECT_EQ(materiel.texteDetails, " Modifier les informations de la Feuille Matériel...")
                << c.name;
            EXPECT_TRUE(bExisteFeuilleM(base(), 2)) << c.name;
        }
        EXPECT_TRUE(ui.errors().isEmpty()) << c.name;
    }
}

// After a modification the dialog takes the kind chosen in the editor.
TEST_F(SheetServiceTest, DetailsModifiesTheLinkedSheet) {
    // A dialog already linked to sheet 1 opens the editor in modification on that sheet, and on
    // save the editor's kind and name go back into the dialog.
    lieBase();
    ajouteFeuille(1, "Poste 1");
    SaisieMateriel materiel = SaisieMateriel::modification(true);
    materiel.description.iNumFeuille = 1;
    ChoisitTypeIcone(materiel.bande, 2);
    ASSERT_TRUE(service().OuvreDetails(materiel));
    EXPECT_EQ(etat().iCommandeFeuille, kCommandeModification);
    EXPECT_EQ(service().saisie().M_Form().ScrollListe, 2);
    service().saisie().M_Form().ScrollListe = 6;
    service().saisie().M_Form().NomText = "Poste 1 bis";
    ASSERT_TRUE(service().Enregistrer().enregistre);
    EXPECT_TRUE(service().FinDetails(materiel));
    // The strip's tag takes the kind index chosen in the editor, 6 here.
    EXPECT_EQ(materiel.bande.tag, 6);
    EXPECT_EQ(materiel.description.sNomMateriel, "Poste 1 bis");
    EXPECT_EQ(materiel.description.iNumFeuille, 1);

    // A sheet gone since: reported, the editor stays closed and CheckInit comes back.
    materiel.description.iNumFeuille = 8;
    EXPECT_FALSE(service().OuvreDetails(materiel));
    EXPECT_EQ(ui.errors(), QStringList{"Impossible de récupérer la Feuille M n° <8> !?!\r\n\r\n"});
}
