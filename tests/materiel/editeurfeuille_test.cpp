/*
 * Tests drive the sheet editor through its commands in the order the application uses them. A
 * command first opens the editor, either CommandeCreerFeuille for a new sheet or ChargeFeuille for
 * an existing one. Activation follows, then values are typed into the editor state, and the
 * sequence ends with Enregistrer or Annuler. Poste bundles a fake UI, a temporary directory, an
 * in-memory base, the editor state, the command code and the editor, which shares them. The tests
 * check three outcomes: a refused save leaves the base and the descriptor untouched with the
 * editor still in creation, a successful save updates the counters and hides the editor, and
 * questions are answered through the fake UI.
 */
#include "core/messages.h"
#include "core/strings.h"
#include "feuillefixture.h"
#include "materiel/colonnes.h"
#include "materiel/editeurfeuille.h"
#include "materiel/feuilleops.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace zolta;
using namespace zolta::test;

namespace {

// A linked base, the editor state and the editor, as the application holds them.
struct Poste {
    // Records the errors, informations and questions the editor shows, and answers a question with
    // the value queued by answer(); the tests queue that value before the call that asks.
    FakeUi ui;
    TempDir dir;
    BaseEnMemoire b;
    int iCommandeFeuille = 0;
    // Declared after dir, whose file names the settings file of the context, and before editeur,
    // which is built on it: members are initialised in declaration order, so reordering these
    // lines would hand the editor an unbuilt object.
    SaisieFeuilleM saisie{ContexteSaisie{dir.file("Zolta32.ini"), {}, {}}};
    // The editor works on this base, this editor state and this command code; ChargeFeuille and
    // CommandeCreerFeuille set iCommandeFeuille, as the tests read it back.
    EditeurFeuille editeur{b.base, saisie, iCommandeFeuille};
    OptionsFeuille options;

    // Gives the base a path in the temporary directory, which the immediate save writes to, and a
    // short name; clearing the short name is what makes CommandeCreerFeuille ask for a base.
    Poste() {
        b.base.info.sChemin = dir.file("PARC.mkb");
        b.base.info.sNomCourt = "PARC.MKB";
    }

    // A sheet of the base with a name, a serial number, a company code and two addresses,
    // written as the editor writes it.
    void ajouteFeuille(int numero, const QString& nom, const QString& serie, const QString& code,
                       const QString& adresse, const QString& autreAdresse = {}) {
        // A separate editor state without a settings context, so the sheet is written without
        // touching the state under test.
        SaisieFeuilleM autre;
        EnteteFeuille& h = autre.M_Form();
        h.LabelNumero = QString::number(numero);
        h.NomText = nom;
        h.NumSerieText = serie;
        h.TextReseau = adresse;
        autre.M_SystemeForm().TextNumEntreprise = code;
        autre.M_ReseauForm().TextAutreAdresse = autreAdresse;
        // Writes the table rows of the new sheet from the records of autre.
        InsereNewFeuilleM(b.base, autre);
        // The descriptor is kept here by hand, as the editor's save keeps it: adding sheets 12, 14
        // then 15 leaves a count of 3 and a highest number of 15.
        b.base.info.iNbFeuille += 1;
        b.base.info.iDernierNumero = std::max(b.base.info.iDernierNumero, numero);
    }

    // Matériel > Nouvelle > Feuille..., then the user types a name and a serial number.
    void ouvreCreation(const QString& nom) {
        // An ASSERT in a void helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(editeur.CommandeCreerFeuille(options, {}));
        editeur.Activation();
        saisie.M_Form().NomText = nom;
        // Both mandatory fields are filled, so a save can fail only on what the test itself types;
        // the serial follows the name, e.g. PC-1 gives SN-PC-1.
        saisie.M_Form().NumSerieText = "SN-" + nom;
    }
};

} // namespace

TEST(EditeurFeuille, MandatoryFieldsRefuseTheSave) {
    struct Cas {
        QString nom;
        QString serie;
        QString focus;
        QString message;
    };
    // A name of spaces only counts as missing, as does a blank serial; each message is expected
    // with a trailing blank line, and focus names the control to return to.
    for (const Cas& cas :
         {Cas{"   ", "", "NomText", "Vous devez obligatoirement saisir le nom du Matériel."},
          Cas{"PC", "  ", "NumSerieText",
              "Vous devez obligatoirement saisir le numéro de série du Matériel."}}) {
        // A new Poste per case, so the error list holds only this case's message.
        Poste p;
        ASSERT_TRUE(p.editeur.CommandeCreerFeuille(p.options, {}));
        p.saisie.M_Form().NomText = cas.nom;
        p.saisie.M_Form().NumSerieText = cas.serie;
        const ResultatEnregistrement r = p.editeur.Enregistrer(p.options);
        EXPECT_FALSE(r.enregistre);
        EXPECT_EQ(r.focus, cas.focus);
        EXPECT_EQ(p.ui.errors(), QStringList({cas.message + "\r\n\r\n"}));
        // A refused save keeps the editor open in creation, writes no sheet and does not leave the
        // UI busy.
        EXPECT_EQ(p.editeur.etat(), EtatEditeur::Creation);
        EXPECT_EQ(p.b.base.info.iNbFeuille, 0);
        EXPECT_FALSE(bExisteFeuilleM(p.b.base, 1));
        EXPECT_FALSE(p.ui.busy);
    }
}

TEST(EditeurFeuille, CreationSavesCountsAndShowsTheNextSheet) {
    Poste p;
    // With message set, a successful save reports itself through an information box.
    p.options.message = true;
    p.ouvreCreation("PC-1");
    EXPECT_EQ(p.editeur.caption(), "Création d'une Feuille Matériel micro");
    EXPECT_EQ(p.editeur.captionEnregistrer(), "Enregistrer");
    // On an empty base the first number offered is 1.
    EXPECT_EQ(p.saisie.M_Form().LabelNumero, "1");
    p.saisie.M_Form().FournisseurText = "Dupont SA";
    p.saisie.M_ECS_Form().ListeEcran.text = "21 pouces";
    ASSERT_TRUE(p.editeur.Enregistrer(p.options).enregistre);

    const InfoBaseM& info = p.b.base.info;
    EXPECT_EQ(info.iNbFeuille, 1);
    EXPECT_EQ(info.iDernierNumero, 1);
    // A save marks the base as modified and updates the count label.
    EXPECT_EQ(info.iModifie, 1);
    EXPECT_EQ(p.b.base.nbreFeuilleLabel(), "1");
    EXPECT_EQ(p.editeur.codeSortie(), CodeSortie::Cree);
    // tagEnregistrer holds the number of the sheet just saved, and the editor is hidden.
    EXPECT_EQ(p.editeur.tagEnregistrer(), "1");
    EXPECT_EQ(p.editeur.etat(), EtatEditeur::Cache);
    EXPECT_EQ(p.ui.infos(), QStringList({"Feuille M enregistrée"}));
    EXPECT_TRUE(bExisteFeuilleM(p.b.base, 1));

    // A freed lower number is not offered again: the next is the highest + 1, and the
    // last sheet's values come back, all but its supplier.
    ajouteEntete(p.b.base, 2);
    ajouteEntete(p.b.base, 4);
    ASSERT_TRUE(SupprimeFeuilleM(p.b.base, 2));
    ASSERT_TRUE(p.editeur.CommandeCreerFeuille(p.options, {}));
    p.editeur.Activation();
    const EnteteFeuille& h = p.saisie.M_Form();
    EXPECT_EQ(h.LabelNumero, "5");
    // The header of the copy is reset to today's date, no modification date and no supplier.
    EXPECT_EQ(h.LabelDate, sAujourdhui());
    EXPECT_EQ(h.LabelModif, "aucune.");
    EXPECT_EQ(h.FournisseurText, QString());
    EXPECT_TRUE(p.ui.errors().isEmpty());
}

TEST(EditeurFeuille, DefaultOptionsCarryTheSheetJustSaved) {
    Poste p;
    p.ouvreCreation("PC-1");
    p.saisie.M_Form().FournisseurText = "Dupont SA";
    p.saisie.M_ECS_Form().ListeEcran.text = "21 pouces";
    ASSERT_TRUE(p.editeur.Enregistrer(p.options).enregistre);
    // Default options take over the last sheet's values for the next creation, name and screen
    // included, supplier excluded, while the number moves on to 2.
    ASSERT_TRUE(p.editeur.CommandeCreerFeuille(p.options, {}));
    p.editeur.Activation();
    EXPECT_EQ(p.saisie.M_Form().LabelNumero, "2");
    EXPECT_EQ(p.saisie.M_Form().NomText, "PC-1");
    EXPECT_EQ(p.saisie.M_Form().FournisseurText, QString());
    EXPECT_EQ(p.saisie.M_ECS_Form().ListeEcran.text, "21 pouces");
}

TEST(EditeurFeuille, EmptyResetStartsFromTheInitialValues) {
    Poste p;
    // Both initialisation flags set: the next creation starts from the records' initial values
    // instead of the last sheet's, e.g. the screen is back to 14 pouces and the name is empty.
    p.options.init = OptionsInitFeuille{true, true};
    p.ouvreCreation("PC-1");
    p.saisie.M_ECS_Form().ListeEcran.text = "21 pouces";
    ASSERT_TRUE(p.editeur.Enregistrer(p.options).enregistre);
    EXPECT_EQ(p.editeur.codeSortie(), CodeSortie::Cree);
    ASSERT_TRUE(p.editeur.CommandeCreerFeuille(p.options, {}));
    EXPECT_EQ(p.saisie.M_Form().LabelNumero, "2");
    EXPECT_EQ(p.saisie.M_Form().LabelDate, sAujourdhui());
    EXPECT_EQ(p.saisie.M_Form().NomText, QString());
    EXPECT_EQ(p.saisie.M_Form().UCText, "PC compatible");
    EXPECT_EQ(p.saisie.M_ECS_Form().ListeEcran.text, "14 pouces");
}

TEST(EditeurFeuille, ModificationSavesTodayAndSortsTheSheets) {
    Poste p;
    p.options.message = true;
    // Inserted out of order, 3 then 1 then 2, so the save can be seen sorting Grille_M by number.
    for (int n : {3, 1, 2})
        ajouteEntete(p.b.base, n, "PC-" + QString::number(n));
    // Column 7 of sheet 1's header row holds the supplier, which activation shows in
    // FournisseurText.
    p.b.base.grilles.Grille_M.setCell(iGetLigneFeuille(p.b.base.grilles.Grille_M, 0, 1), 7,
                                      "Dupont SA");
    // Loading for modification switches the shared command code, the state and the captions.
    ASSERT_TRUE(p.editeur.ChargeFeuille(1, true));
    EXPECT_EQ(p.iCommandeFeuille, kCommandeModification);
    EXPECT_EQ(p.editeur.etat(), EtatEditeur::Modification);
    EXPECT_EQ(p.editeur.caption(), "Modification d'une Feuille Matériel");
    EXPECT_EQ(p.editeur.captionEnregistrer(), "Modifier");
    p.editeur.Activation();
    EXPECT_EQ(p.saisie.M_Form().FournisseurText, "Dupont SA");
    // Activation of a modification shows today as the modification date.
    EXPECT_EQ(p.saisie.M_Form().LabelModif, sAujourdhui());

    ASSERT_TRUE(p.editeur.Enregistrer(p.options).enregistre);
    EXPECT_EQ(p.editeur.codeSortie(), CodeSortie::Modifie);
    const GridTable& m = p.b.base.grilles.Grille_M;
    // After the save the header rows are in number order, column 2 holds today and the supplier is
    // kept; the count stays 3.
    EXPECT_EQ((QStringList{m.cell(0, 0), m.cell(1, 0), m.cell(2, 0)}),
              QStringList({"1", "2", "3"}));
    EXPECT_EQ(m.cell(0, 2), sAujourdhui());
    EXPECT_EQ(m.cell(0, 7), "Dupont SA");
    EXPECT_EQ(p.b.base.info.iNbFeuille, 3);
    EXPECT_EQ(p.ui.infos(), QStringList({"Feuille M modifiée"}));

    // A sheet that is not there leaves the editor hidden and discards its header.
    EXPECT_FALSE(p.editeur.ChargeFeuille(9, true));
    EXPECT_EQ(p.editeur.etat(), EtatEditeur::Cache);
    EXPECT_FALSE(p.saisie.estCharge(FenetreM::M_Form));
    EXPECT_EQ(p.ui.errors(),
              QStringList({"Impossible de récupérer la Feuille M n° <9> !?!\r\n\r\n"}));
}

TEST(EditeurFeuille, CancelWritesNothing) {
    Poste p;
    p.ouvreCreation("PC-1");
    // Values typed into a new sheet before it is cancelled.
    p.saisie.M_Form().DepartementText = "Compta";
    p.saisie.M_Form().UCText = "Tour";
    p.saisie.M_Form().CoutText = "1500";
    p.editeur.Annuler(p.options);
    // Cancelling sets the exit code, hides the editor and leaves the descriptor and the tables
    // untouched.
    EXPECT_EQ(p.editeur.codeSortie(), CodeSortie::Annule);
    EXPECT_EQ(p.editeur.etat(), EtatEditeur::Cache);
    EXPECT_EQ(p.b.base.info.iNbFeuille, 0);
    EXPECT_EQ(p.b.base.info.iDernierNumero, 0);
    EXPECT_EQ(p.b.base.info.iModifie, 0);
    EXPECT_FALSE(bExisteFeuilleM(p.b.base, 1));
    // After the cancel the header shows an empty number, date, name, serial and department,
    // aucune. and PC compatible, while the typed cost keeps its value.
    const EnteteFeuille& h = p.saisie.M_Form();
    EXPECT_EQ((QStringList{h.LabelNumero, h.LabelDate, h.NomText, h.NumSerieText, h.DepartementText,
                           h.LabelModif, h.UCText, h.CoutText}),
              QStringList({"", "", "", "", "", "aucune.", "PC compatible", "1500"}));
}

TEST(EditeurFeuille, ImmediateBaseSaveWritesTheFile) {
    Poste p;
    // sauve_feuille makes each save write the base file at sChemin at once.
    p.options.sauve_feuille = true;
    p.ouvreCreation("POSTE-COMPTA");
    ASSERT_TRUE(p.editeur.Enregistrer(p.options).enregistre);
    const QByteArray fichier = TempDir::read(p.b.base.info.sChemin);
    // The file content is printed when the check fails.
    EXPECT_TRUE(fichier.contains("POSTE-COMPTA")) << fichier.toStdString();
}

TEST(EditeurFeuille, CreationWithoutABaseAsksForOne) {
    {
        Poste p;
        // Without a short name the base counts as not linked: the callback passed is called once
        // to let the user link one.
        p.b.base.info.sNomCourt.clear();
        int liens = 0;
        // The callback links nothing here, so creation is refused after the information and the
        // editor stays hidden.
        EXPECT_FALSE(p.editeur.CommandeCreerFeuille(p.options, [&] { ++liens; }));
        EXPECT_EQ(liens, 1);
        EXPECT_EQ(p.ui.infos(), QStringList({"Vous devez Lier ou ouvrir une base Matériel."}));
        EXPECT_EQ(p.editeur.etat(), EtatEditeur::Cache);
        EXPECT_FALSE(p.ui.busy);
    }
    Poste p;
    p.b.base.info.sNomCourt.clear();
    // A modification command is in progress; the callback links a base, so creation goes on,
    // switches the command code to creation and offers number 1, after the information has been
    // shown.
    p.iCommandeFeuille = kCommandeModification;
    EXPECT_TRUE(
        p.editeur.CommandeCreerFeuille(p.options, [&] { p.b.base.info.sNomCourt = "NEUVE.MKB"; }));
    EXPECT_EQ(p.iCommandeFeuille, kCommandeCreation);
    EXPECT_EQ(p.editeur.etat(), EtatEditeur::Creation);
    EXPECT_EQ(p.saisie.M_Form().LabelNumero, "1");
    EXPECT_EQ(p.ui.infos(), QStringList({"Vous devez Lier ou ouvrir une base Matériel."}));
}

TEST(EditeurFeuille, CaptionsAndHelpAsData) {
    // Help texts and captions are plain data looked up by control name; a control without help
    // gives an empty string.
    EXPECT_EQ(sAideM_Form("AnnulerComm"),
              "Annule toute modification des champs de saisie et ferme la fenêtre.");
    EXPECT_EQ(sAideM_Form("UCText"), "Champ de saisie du type de l'unité central.");
    EXPECT_EQ(sAideM_Form("CoutText"), QString());
    // captionsM_Form is a sequence of (control, caption) pairs, searched here by control name.
    const auto& captions = captionsM_Form();
    const auto trouve = std::find_if(captions.begin(), captions.end(),
                                     [](const auto& c) { return c.first == "Label8"; });
    ASSERT_NE(trouve, captions.end());
    EXPECT_EQ(trouve->second, "Cout d'origine :");
}

// A line break cannot be kept by a one-line field of the base: the save is refused, naming
// the field, and the focus goes to it (in its dialog). The note and the lists keep theirs.
TEST(EditeurFeuille, ALineBreakInAOneLineFieldRefusesTheSave) {
    // colle pastes the line break, nom is the name shown in the message, section is the dialog
    // command to reopen (empty for the header) and controle is the control to focus; the index of
    // an array field is written in parentheses.
    struct Cas {
        std::function<void(SaisieFeuilleM&)> colle;
        QString nom;
        QString section;
        QString controle;
    };
    const Cas cas[] = {
        {[](SaisieFeuilleM& s) { s.M_Form().TextReseau = "10.0.0.1\n"; }, "Adresse réseau", "",
         "TextReseau"},
        {[](SaisieFeuilleM& s) { s.M_UserForm().TextBureau = "Bureau 12\nfermé le lundi"; },
         "Bureau", "User_Comm", "TextBureau"},
        {[](SaisieFeuilleM& s) { s.M_InterneForm().ListeCpu.text = "Pentium\r"; }, "Type CPU",
         "Interne_Comm", "ListeCpu"},
        {[](SaisieFeuilleM& s) { s.M_SystemeForm().MaskLaDate[3] = "\r\n"; }, "Fin de contrat",
         "Systeme_Comm", "MaskLaDate(3)"},
    };
    // Each case also carries a multi-line note and a one-entry list, so only the pasted field can
    // refuse the save; a lone CR or a CRLF refuses it as LF does.
    for (const Cas& c : cas) {
        Poste p;
        p.ouvreCreation("PC-1");
        p.saisie.M_NoteForm().TextNote = "date de la panne : 03/05/2025\nrappeler";
        p.saisie.M_LogicielForm().ListeSoft = QStringList{"Office"};
        c.colle(p.saisie);
        const ResultatEnregistrement r = p.editeur.Enregistrer(p.options);
        EXPECT_FALSE(r.enregistre) << c.nom.toStdString();
        EXPECT_EQ(r.section, c.section);
        EXPECT_EQ(r.focus, c.controle);
        EXPECT_EQ(p.ui.errors(),
                  QStringList({"Le champ « " + c.nom +
                               " » contient un retour à la ligne, que la base ne peut pas "
                               "enregistrer : retirez-le.\r\n\r\n"}));
        EXPECT_EQ(p.editeur.etat(), EtatEditeur::Creation);
        EXPECT_EQ(p.b.base.info.iNbFeuille, 0);
        EXPECT_FALSE(p.ui.busy);
    }
    // An entry of a list is one line of the file too.
    {
        Poste p;
        p.ouvreCreation("PC-1");
        // One software entry holds a line break: the save is refused with a message about the
        // list, and focus goes to it in Soft_Comm.
        p.saisie.M_LogicielForm().ListeSoft = QStringList{"Office", "Word\nFEUILLE"};
        const ResultatEnregistrement r = p.editeur.Enregistrer(p.options);
        EXPECT_FALSE(r.enregistre);
        EXPECT_EQ(r.section, "Soft_Comm");
        EXPECT_EQ(r.focus, "ListeSoft");
        EXPECT_EQ(
            p.ui.errors(),
            QStringList({"Une entrée de la liste « Logiciels » contient un retour à la "
                         "ligne, que la base ne peut pas enregistrer : modifiez-la.\r\n\r\n"}));
        EXPECT_EQ(p.b.base.info.iNbFeuille, 0);
    }
    // Without it, the multi-line note saves.
    Poste p;
    p.ouvreCreation("PC-1");
    // A note may hold line breaks, so the same note alone saves.
    p.saisie.M_NoteForm().TextNote = "date de la panne : 03/05/2025\nrappeler";
    EXPECT_TRUE(p.editeur.Enregistrer(p.options).enregistre);
}

// A date that is no date is asked about (default: back to the field); one written otherwise
// is saved as the base writes dates; an empty mask is no date.
TEST(EditeurFeuille, DatesAreCheckedBeforeTheSave) {
    const auto prepare = [](Poste& p) {
        p.ouvreCreation("PC-1");
        SystemeForm& f = p.saisie.M_SystemeForm();
        // The four masks in order are an impossible date, an empty mask, an ISO date and plain
        // text; only the first and the last are named in the question, in one message.
        f.MaskLaDate = {"31/02/2027", "__/__/____", "2024-03-20", "le 3 mars"};
    };
    const QString question =
        "La date d'achat « 31/02/2027 » n'est pas une date possible (jj/mm/aaaa attendu).\n"
        "La date de fin de contrat « le 3 mars » n'est pas une date possible (jj/mm/aaaa "
        "attendu).\nEnregistrer quand même ?";
    {
        Poste p;
        prepare(p);
        // No refuses the save and sends focus to the first bad date; the form keeps the ISO text
        // unconverted.
        p.ui.answer(IDNO);
        const ResultatEnregistrement r = p.editeur.Enregistrer(p.options);
        EXPECT_FALSE(r.enregistre);
        EXPECT_EQ(r.section, "Systeme_Comm");
        EXPECT_EQ(r.focus, "MaskLaDate(0)");
        ASSERT_EQ(p.ui.messages().size(), 1u);
        EXPECT_EQ(p.ui.messages()[0].kind, Ui::Box::QuestionNon);
        EXPECT_EQ(p.ui.messages()[0].text, question);
        EXPECT_EQ(p.b.base.info.iNbFeuille, 0);
        EXPECT_EQ(p.saisie.M_SystemeForm().MaskLaDate[2], "2024-03-20");
    }
    Poste p;
    prepare(p);
    // Yes saves: the ISO date is written as 20/03/2024, the others as typed, the empty mask
    // included.
    p.ui.answer(IDYES);
    ASSERT_TRUE(p.editeur.Enregistrer(p.options).enregistre);
    EXPECT_EQ(p.ui.questions(), QStringList{question});
    const GridTable& t = p.b.base.grilles.SYSTEME_Grille;
    const int row = iGetLigneFeuille(t, 0, 1);
    EXPECT_EQ(t.cell(row, ColSysteme::DateAchat), "31/02/2027");
    EXPECT_EQ(t.cell(row, ColSysteme::DateInstallation), "__/__/____");
    EXPECT_EQ(t.cell(row, ColSysteme::FinGarantie), "20/03/2024");
    EXPECT_EQ(t.cell(row, ColSysteme::FinContrat), "le 3 mars");
}

// A sheet that repeats another's identifiers is asked about once, naming every duplicate;
// Non goes back to the first of those fields.
TEST(EditeurFeuille, DuplicatesAreAskedAboutOnce) {
    const auto prepare = [](Poste& p) {
        // Sheets 12 and 14 share a company code that differs only by case; sheet 15 has no name
        // and no code, and its address is 10.0.0.15.
        p.ajouteFeuille(12, "PC-COMPTA-1", "SN-4411", "INV-0042", "00:1A:2B:3C:4D:5E");
        p.ajouteFeuille(14, "PC-COMPTA-2", "SN-4412", "inv-0042", "10.0.0.14");
        p.ajouteFeuille(15, "", "SN-4415", "", "10.0.0.15");
    };
    struct Cas {
        std::function<void(SaisieFeuilleM&)> tape;
        QString question; // empty: no question
        QString section;
        QString focus;
    };
    const Cas cas[] = {
        {[](SaisieFeuilleM& s) { s.M_Form().NumSerieText = "SN-4411"; },
         "Le numéro de série SN-4411 est déjà celui de la feuille n° 12 (PC-COMPTA-1). "
         "Enregistrer quand même ?",
         "", "NumSerieText"},
        {[](SaisieFeuilleM& s) {
             // Values are compared trimmed and without case, and shown trimmed; addresses match
             // across : and - separators, and the other address is checked against other sheets'
             // addresses too. One question names them all, and focus goes to the first field
             // named.
             s.M_Form().NomText = " pc-compta-2 ";
             s.M_SystemeForm().TextNumEntreprise = "Inv-0042";
             s.M_ReseauForm().TextAutreAdresse = "00-1a-2b-3c-4d-5e";
             s.M_Form().TextReseau = "10.0.0.15";
         },
         "Le nom pc-compta-2 est déjà celui de la feuille n° 14 (PC-COMPTA-2).\n"
         "Le code entreprise Inv-0042 est déjà celui des feuilles n° 12 (PC-COMPTA-1) et n° 14 "
         "(PC-COMPTA-2).\n"
         "L'adresse réseau 10.0.0.15 est déjà celle de la feuille n° 15.\n"
         "L'autre adresse réseau 00-1a-2b-3c-4d-5e est déjà celle de la feuille n° 12 "
         "(PC-COMPTA-1).\n"
         "Enregistrer quand même ?",
         "", "NomText"},
        {[](SaisieFeuilleM& s) { s.M_SystemeForm().TextNumEntreprise = "INV-0042"; },
         "Le code entreprise INV-0042 est déjà celui des feuilles n° 12 (PC-COMPTA-1) et n° 14 "
         "(PC-COMPTA-2). Enregistrer quand même ?",
         "Systeme_Comm", "TextNumEntreprise"},
        // Empty values, and values that only look alike, match nothing.
        {[](SaisieFeuilleM& s) {
             // Differs from sheet 12's address by its last character, and a blank other address is
             // no value, so neither matches.
             s.M_Form().TextReseau = "00:1A:2B:3C:4D:5F";
             s.M_ReseauForm().TextAutreAdresse = "  ";
         },
         "", "", ""},
    };
    for (const Cas& c : cas) {
        for (const int reponse : {IDNO, IDYES}) {
            Poste p;
            prepare(p);
            // The new sheet starts from sheet 15, the last one.
            p.ouvreCreation("PC-NEUF");
            // The new sheet takes over sheet 15's values, address included, so the address is
            // moved away first; otherwise every case would repeat 10.0.0.15.
            p.saisie.M_Form().TextReseau = "10.0.0.16";
            c.tape(p.saisie);
            if (!c.question.isEmpty())
                p.ui.answer(reponse);
            const ResultatEnregistrement r = p.editeur.Enregistrer(p.options);
            // The save is refused only when a question is asked and answered No; the base then
            // still has its 3 sheets, otherwise 4.
            const bool refuse = !c.question.isEmpty() && reponse == IDNO;
            EXPECT_EQ(r.enregistre, !refuse) << c.question.toStdString();
            EXPECT_EQ(p.b.base.info.iNbFeuille, refuse ? 3 : 4);
            if (c.question.isEmpty()) {
                EXPECT_TRUE(p.ui.messages().empty());
                continue;
            }
            ASSERT_EQ(p.ui.messages().size(), 1u);
            EXPECT_EQ(p.ui.messages()[0].kind, Ui::Box::QuestionNon);
            EXPECT_EQ(p.ui.messages()[0].text.toStdString(), c.question.toStdString());
            if (refuse) {
                EXPECT_EQ(r.section, c.section);
                EXPECT_EQ(r.focus, c.focus);
                EXPECT_EQ(p.editeur.etat(), EtatEditeur::Creation);
            }
        }
    }
    // A sheet modified in place is not its own duplicate.
    Poste p;
    prepare(p);
    // Sheet 15 is loaded and saved again: its values match only itself, and no question is asked.
    ASSERT_TRUE(p.editeur.ChargeFeuille(15, true));
    p.editeur.Activation();
    p.saisie.M_Form().NomText = "PC-RESERVE";
    EXPECT_TRUE(p.editeur.Enregistrer(p.options).enregistre);
    EXPECT_TRUE(p.ui.messages().empty());
}

// Annuler and Escape ask before throwing changes away: a change of the header or of any
// section counts, from the sheet as the editor opened on it; opening a section without
// typing, or typing a value back as it was, is no change.
TEST(EditeurFeuille, ChangesSinceTheOpeningAreAskedBeforeTheyAreLost) {
    // saisit types into the loaded sheet; modifiee says whether bModifiee must see a change.
    struct Cas {
        const char* quoi;
        std::function<void(SaisieFeuilleM&)> saisit;
        bool modifiee;
    };
    const Cas cas[] = {
        {"rien", [](SaisieFeuilleM&) {}, false},
        {"sections ouvertes",
         [](SaisieFeuilleM& s) {
             // Calling an accessor opens its section record without changing any value.
             s.M_InterneForm();
             s.M_SystemeForm();
             s.M_NoteForm();
         },
         false},
        {"nom retapé",
         [](SaisieFeuilleM& s) {
             // The name is typed then typed back: the comparison is with the opening values, not
             // with edits made.
             s.M_Form().NomText = "PC-COMPTA-2";
             s.M_Form().NomText = "PC-COMPTA-1";
         },
         false},
        {"nom", [](SaisieFeuilleM& s) { s.M_Form().NomText = "PC-COMPTA-2"; }, true},
        {"type d'icône", [](SaisieFeuilleM& s) { s.M_Form().ScrollListe = 3; }, true},
        {"écran", [](SaisieFeuilleM& s) { s.M_ECS_Form().ListeEcran.text = "21 pouces"; }, true},
        {"réseau", [](SaisieFeuilleM& s) { s.M_ReseauForm().CheckModem = true; }, true},
        {"interne", [](SaisieFeuilleM& s) { s.M_InterneForm().TextRAM = "64"; }, true},
        {"disques", [](SaisieFeuilleM& s) { s.M_SupportsForm().ListeDD << "SSD 512 Go"; }, true},
        {"imprimantes",
         [](SaisieFeuilleM& s) { s.M_ImprimantesForm().ListeLocale << "LaserJet accueil"; }, true},
        {"système", [](SaisieFeuilleM& s) { s.M_SystemeForm().MaskLaDate[2] = "31/12/2027"; },
         true},
        {"emplacement", [](SaisieFeuilleM& s) { s.M_UserForm().TextBureau = "Bureau 12"; }, true},
        {"boîtier", [](SaisieFeuilleM& s) { s.M_PeriphForm().SSFrame1 = Boitier::OptionMaxi; },
         true},
        {"logiciels", [](SaisieFeuilleM& s) { s.M_LogicielForm().ListeSoft << "Tableur"; }, true},
        {"note",
         [](SaisieFeuilleM& s) { s.M_NoteForm().TextNote = "date de la panne : 03/05/2025"; },
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Poste p;
        // Each case loads sheet 1 into a new Poste, so the opening values are those of that sheet.
        ajouteEntete(p.b.base, 1, "PC-COMPTA-1");
        ASSERT_TRUE(p.editeur.ChargeFeuille(1, true));
        p.editeur.Activation();
        c.saisit(p.saisie);
        EXPECT_EQ(p.editeur.bModifiee(), c.modifiee);
        // A modified sheet makes bAbandonAccepte ask, with No as the default; No keeps the
        // changes, and a second call answered Yes accepts the abandon.
        if (c.modifiee)
            p.ui.answer(IDNO);
        EXPECT_EQ(p.editeur.bAbandonAccepte(), !c.modifiee);
        if (!c.modifiee) {
            // An unmodified sheet is abandoned without any question.
            EXPECT_TRUE(p.ui.questions().isEmpty());
            continue;
        }
        ASSERT_EQ(p.ui.messages().size(), 1u);
        EXPECT_EQ(p.ui.messages().front().text, "Abandonner les modifications de la feuille ?");
        EXPECT_EQ(p.ui.messages().front().defaut, IDNO);
        p.ui.answer(IDYES);
        EXPECT_TRUE(p.editeur.bAbandonAccepte());
    }

    // A new sheet: the values it was prepared with are no change, what is typed is one.
    Poste p;
    p.ouvreCreation("PC-1");
    // ouvreCreation types a name and a serial, which count as changes against the prepared values.
    EXPECT_TRUE(p.editeur.bModifiee());
    p.editeur.Annuler(p.options);
    ASSERT_TRUE(p.editeur.CommandeCreerFeuille(p.options, {}));
    // A fresh creation, activated with nothing typed, has only its prepared values and so shows no
    // change.
    p.editeur.Activation();
    EXPECT_FALSE(p.editeur.bModifiee());
}
