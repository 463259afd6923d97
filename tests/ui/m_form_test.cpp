/*
 * Drives the sheet editor end to end: creation from the menu or the fixture, the section dialogs
 * it opens, the checks made on save, cancelling, the help panel, and the Details path from the
 * new-hardware dialog. Most tests use the Poste fixture to type into named widgets with tape and
 * choisit and to open section dialogs with ouvre. They then read results from the base's grids,
 * the preferences and the application state. One test goes through the real menu items with the
 * Shell fixture. Answers and file names are queued on the fake UI before the step that asks for
 * them.
 */
#include "app/planservice.h"
#include "core/encoding.h"
#include "core/messages.h"
#include "materiel/basereader.h"
#include "plans/saisiemateriel.h"
#include "sheetfixture.h"
#include "shell.h"
#include "ui/plans/materielform.h"
#include "ui/widgets/bandeiconeswidget.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace zolta;
using zolta::test::choisit;
using zolta::test::FakeUi;
using zolta::test::Poste;
using zolta::test::tape;
using zolta::test::TempDir;

// Each private slot is one test, and a slot ending in _data supplies its rows.
class M_FormTest : public QObject {
    Q_OBJECT

private slots:
    void newSheetFromMenuToDisk();
    void mainWindowMenuItems();
    void saveRefusedWithFocus_data();
    void saveRefusedWithFocus();
    void nextCreation_data();
    void nextCreation();
    void cancelWritesNothing();
    void headerCopiesOfTheDialogs();
    void helpPanelAndHover();
    void detailsCreatesTheSheetOfTheHardware();
    void detailsModifiesTheSheetAndItsKind();
    void detailsButtonOfTheNewHardwareDialog();
};

// Matériel > Nouvelle > Feuille... on a workspace without base, several dialogs filled,
// Enregistrer, then Base > Sauver: the file holds what was typed.
void M_FormTest::newSheetFromMenuToDisk() {
    Poste p;
    const QString zlt = p.dir.file("parc.zlt");
    const QString mkb = p.dir.file("parc.mkb");
    // The save location is queued first because NouvelleBaseZolta asks for it.
    p.ui.saveFile(zlt);
    p.app->NouvelleBaseZolta();
    p.ui.openFile(mkb).answer(IDYES); // a new base, created after the question
    // With no base linked, the command first informs the user, then uses the queued file and yes
    // answer to create one, and only then opens the editor.
    p.sheets->CommandeCreerFeuille();
    QCOMPARE(p.ui.infos(), QStringList{"Vous devez Lier ou ouvrir une base Matériel."});
    M_Form* form = p.editeur();
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QString("Création d'une Feuille Matériel micro"));
    QCOMPARE(p.e<QPushButton>("EnregistrerComm")->text(), QString("Enregistrer"));
    // The first sheet of a new base gets number 1, today's creation date and no modification yet.
    QCOMPARE(p.e<QLabel>("LabelNumero")->text(), QString("1"));
    QCOMPARE(p.e<QLabel>("LabelDate")->text(), sAujourdhui());
    QCOMPARE(p.e<QLabel>("LabelModif")->text(), QString("aucune."));
    QCOMPARE(p.e<QLineEdit>("UCText")->text(), QString("PC compatible"));

    tape(p.e<QLineEdit>("NomText"), "PC Accueil");
    tape(p.e<QLineEdit>("NumSerieText"), "FR-4411");
    tape(p.e<QLineEdit>("DepartementText"), "Comptabilité");
    tape(p.e<QLineEdit>("CoutText"), "8500");
    tape(p.e<QLineEdit>("FournisseurText"), "Bureautique Services");
    // Clicking icon 3 sets the tag on ScrollListe to 3. The read-back later finds that same value
    // in column 10 of the sheet's row.
    QTest::mouseClick(p.e("ChoixMateriel(3)"), Qt::LeftButton);
    QCOMPARE(p.e("ScrollListe")->property("tag").toString(), QString("3"));

    SectionDialog* systeme = p.ouvre("Systeme_Comm");
    QVERIFY(systeme->isVisible());
    // The system dialog starts from a copy of the editor's header, so it already shows the serial
    // number typed in the editor.
    QCOMPARE(p.dans<QLineEdit>(systeme, "TextNumSerie")->text(), QString("FR-4411"));
    tape(p.dans<QComboBox>(systeme, "ListeOS"), "Windows 98");
    choisit(p.dans<QComboBox>(systeme, "ListeEtatMicro"), "En réparation");
    // LaDateOS(0) fills its date field with today's date.
    p.dans<QAbstractButton>(systeme, "LaDateOS(0)")->click();
    QCOMPARE(p.dans<QLineEdit>(systeme, "MaskLaDate(0)")->text(), sAujourdhui());
    p.dans<QRadioButton>(systeme, "OptionLocation")->click();
    p.dans<QAbstractButton>(systeme, "FermerComm")->click();
    QVERIFY(!systeme->isVisible());

    SectionDialog* reseau = p.ouvre("Reseau_Comm");
    QCOMPARE(p.dans<QLineEdit>(reseau, "TextNom")->text(), QString("PC Accueil"));
    tape(p.dans<QLineEdit>(reseau, "TextAdresse"), "10.0.0.12");
    tape(p.dans<QLineEdit>(reseau, "ModemText"), "US Robotics 56k");
    // Typing a modem name ticks CheckModem without a separate click.
    QVERIFY(p.dans<QCheckBox>(reseau, "CheckModem")->isChecked());
    p.dans<QAbstractButton>(reseau, "FermerComm")->click();
    // When the network dialog closes, its address is copied back into the editor's TextReseau
    // field.
    QCOMPARE(p.e<QLineEdit>("TextReseau")->text(), QString("10.0.0.12"));

    SectionDialog* interne = p.ouvre("Interne_Comm");
    tape(p.dans<QLineEdit>(interne, "TextRAM"), "64");
    tape(p.dans<QComboBox>(interne, "ListeCpu"), "K6-2 350");
    // BusInterne(3) sets the fourth flag, so the read-back expects the nine-character flag string
    // 000100000.
    p.dans<QCheckBox>(interne, "BusInterne(3)")->click();
    p.dans<QAbstractButton>(interne, "FermerComm")->click();

    SectionDialog* logiciels = p.ouvre("Soft_Comm");
    auto* soft = p.dans<QLineEdit>(logiciels, "TextSoft");
    tape(soft, "Office 97");
    // Return adds the typed entry to the software list, so two entries are expected after two
    // Return presses.
    QTest::keyClick(soft, Qt::Key_Return);
    tape(soft, "Antivirus");
    QTest::keyClick(soft, Qt::Key_Return);
    QCOMPARE(p.dans<QListWidget>(logiciels, "ListeSoft")->count(), 2);
    p.dans<QAbstractButton>(logiciels, "FermerComm")->click();

    SectionDialog* notes = p.ouvre("Notes_Comm");
    auto* note = p.dans<QPlainTextEdit>(notes, "TextNote");
    // The note widget is focused first so the inserted text and the Escape key reach the notes
    // dialog as typed input.
    note->setFocus();
    note->insertPlainText("Ecran changé\nen mars");
    QTest::keyClick(notes, Qt::Key_Escape);
    QVERIFY(!notes->isVisible());

    p.e<QAbstractButton>("EnregistrerComm")->click();
    QVERIFY(!form->isVisible());
    QCOMPARE(p.sheets->editeur().codeSortie(), CodeSortie::Cree);
    QCOMPARE(p.base().info.iNbFeuille, 1);
    // The creation marks the workspace as modified before anything is saved.
    QCOMPARE(p.app->etat().iModifie(), 1);
    QVERIFY(p.ui.errors().isEmpty());

    QVERIFY(p.app->SauveTout());
    QFile file(mkb);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is read as Windows-1252, so accented values such as Comptabilité only match after
    // decoding. The literals are UTF-8 in the source, hence fromUtf8.
    const QString texte = decodeWindows1252(file.readAll());
    for (const char* valeur :
         {"PC Accueil", "FR-4411", "Comptabilité", "8500", "Bureautique Services", "Windows 98",
          "10.0.0.12", "US Robotics 56k", "K6-2 350", "Office 97", "Antivirus", "Ecran changé"})
        QVERIFY2(texte.contains(QString::fromUtf8(valeur)), valeur);

    // Read back, every section is where it was typed.
    FakeUi lecture;
    TextStore textes;
    // A separate BaseM, with its own text store, loads the file, so the checks see what was
    // written to disk and not the data still held in memory.
    BaseM relue(textes);
    QVERIFY(ChargeBaseM(relue, mkb));
    const GrilleForm& g = relue.grilles;
    const int row = iGetLigneFeuille(g.Grille_M, 0, 1);
    QVERIFY(row >= 0);
    QCOMPARE(g.Grille_M.cell(row, 3), QString("PC Accueil"));
    QCOMPARE(g.Grille_M.cell(row, 10), QString("3"));
    const int sys = iGetLigneFeuille(g.SYSTEME_Grille, 0, 1);
    QCOMPARE(g.SYSTEME_Grille.cell(sys, 2), QString("Windows 98"));
    QCOMPARE(g.SYSTEME_Grille.cell(sys, 4), QString("2"));
    QCOMPARE(g.SYSTEME_Grille.cell(sys, 7), sAujourdhui());
    QCOMPARE(g.SYSTEME_Grille.cell(sys, 14), QString("2"));
    const int net = iGetLigneFeuille(g.RESEAU_Grille, 0, 1);
    QCOMPARE(g.RESEAU_Grille.cell(net, 7), QString("-1"));
    const int in = iGetLigneFeuille(g.INTERNE_Grille, 0, 1);
    QCOMPARE(g.INTERNE_Grille.cell(in, 5), QString("64"));
    QCOMPARE(g.INTERNE_Grille.cell(in, 7), QString("000100000"));

    // The processor typed is kept for every later sheet.
    QVERIFY(TempDir::read(p.ini()).contains("K6-2 350"));
}

// The five sheet items of the main window's Matériel menu run the sheet commands, and the
// menus follow the sheet count once the editor has closed.
void M_FormTest::mainWindowMenuItems() {
    zolta::test::Shell shell;
    shell.show();
    // The sheet commands are built on the shell's application and main form, and installe connects
    // them to its menu items.
    SheetCommands sheets(*shell.app, shell.form.get());
    sheets.installe(*shell.form);
    shell.ui.saveFile(shell.dir.file("site.zlt"));
    shell.trigger("MenuBaseNouvelle");
    // With an empty base, only the new-sheet item is enabled.
    QVERIFY(shell.enabled("MenuM_NouveauFeuille"));
    QVERIFY(!shell.enabled("MenuM_ConsulterFeuille"));
    // The base file and the yes answer are queued because the new-sheet command must link a base
    // first.
    shell.ui.openFile(shell.dir.file("site.mkb")).answer(IDYES);
    shell.trigger("MenuM_NouveauFeuille");
    M_Form* form = sheets.m_Form();
    QVERIFY(form->isVisible());
    QCOMPARE(shell.ui.infos(), QStringList{"Vous devez Lier ou ouvrir une base Matériel."});
    QCOMPARE(form->parentWidget(), shell.form.get());
    tape(form->findChild<QLineEdit*>("NomText"), "Poste standard");
    tape(form->findChild<QLineEdit*>("NumSerieText"), "ST-1");
    form->findChild<QAbstractButton*>("EnregistrerComm")->click();
    QVERIFY(!form->isVisible());
    // Once one sheet exists, all four list commands become enabled.
    for (const char* item : {"MenuM_ModifierFeuille", "MenuM_ImprimerFeuille",
                             "MenuM_SupprimerFeuille", "MenuM_ConsulterFeuille"})
        QVERIFY2(shell.enabled(item), item);
    // The link item is disabled while a base is linked.
    QVERIFY(!shell.enabled("MenuBaseLierM"));
    QVERIFY(!shell.ui.busy);

    const struct {
        const char* item;
        const char* valider;
    } items[] = {{"MenuM_ModifierFeuille", "Modifier"},
                 {"MenuM_ImprimerFeuille", "Imprimer"},
                 {"MenuM_SupprimerFeuille", "Supprimer"},
                 {"MenuM_ConsulterFeuille", "Consulter"}};
    for (const auto& [item, valider] : items) {
        shell.trigger(item);
        ListeFeuilleForm* liste = sheets.listeFeuilles();
        QVERIFY2(liste && liste->isVisible(), item);
        QCOMPARE(liste->validerComm()->text(), QString(valider));
        liste->annulerComm()->click();
        // Fermer only schedules the list's deletion, so posted deletions are flushed before
        // checking that it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sheets.listeFeuilles());
    }

    QVERIFY(shell.enabled("MenuBaseSauver"));
    shell.trigger("MenuBaseSauver");
    // Saving from the menu writes the typed name to the base file.
    QVERIFY(
        decodeWindows1252(TempDir::read(shell.dir.file("site.mkb"))).contains("Poste standard"));
}

void M_FormTest::saveRefusedWithFocus_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A name made only of spaces is refused, so the check trims the value before testing it.
    QTest::newRow("blank name") << "   "
                                << ""
                                << "Vous devez obligatoirement saisir le nom du Matériel."
                                << "NomText";
    QTest::newRow("no serial number")
        << "Poste 12"
        << " "
        << "Vous devez obligatoirement saisir le numéro de série du Matériel."
        << "NumSerieText";
}

void M_FormTest::saveRefusedWithFocus() {
    QFETCH(QString, nom);
    QFETCH(QString, serie);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    tape(p.e<QLineEdit>("NomText"), nom);
    tape(p.e<QLineEdit>("NumSerieText"), serie);
    // Focus is moved to another field first, so the move back to the faulty field can be observed.
    p.e<QLineEdit>("CoutText")->setFocus();
    p.e<QAbstractButton>("EnregistrerComm")->click();
    QCOMPARE(zolta::test::erreurs(p.ui), QStringList{message});
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.editeur()->focusWidget()->objectName(), focus);
    // A refused save leaves the editor open and the sheet count at 0.
    QCOMPARE(p.base().info.iNbFeuille, 0);
}

// After a save, the next creation starts from the sheet just saved (without its supplier)
// or, with the empty-reset option, from the initial values.
void M_FormTest::nextCreation_data() {
    QTest::addColumn<bool>("videSaisie");
    QTest::newRow("last sheet") << false;
    QTest::newRow("empty reset") << true;
}

void M_FormTest::nextCreation() {
    QFETCH(bool, videSaisie);
    Poste p;
    p.lieBase();
    // init_feuille turns on carrying values over to the next sheet, and init_val chooses between
    // the last sheet's values and the initial ones.
    p.prefs().init_feuille = true;
    p.prefs().init_val = videSaisie;
    p.sheets->CommandeCreerFeuille();
    tape(p.e<QLineEdit>("NomText"), "Serveur de fichiers");
    tape(p.e<QLineEdit>("NumSerieText"), "SRV-1");
    tape(p.e<QLineEdit>("UCText"), "Tour bi-processeur");
    tape(p.e<QLineEdit>("FournisseurText"), "Grossiste");
    SectionDialog* ecs = p.ouvre("ECS_Comm");
    p.dans<QRadioButton>(ecs, "OptionQwerty")->click();
    p.dans<QAbstractButton>(ecs, "FermerComm")->click();
    p.e<QAbstractButton>("EnregistrerComm")->click();
    QCOMPARE(p.base().info.iDernierNumero, 1);

    p.sheets->CommandeCreerFeuille();
    QVERIFY(p.editeur()->isVisible());
    // The next creation gets number 2 and today's date, and its supplier is always cleared.
    QCOMPARE(p.e<QLabel>("LabelNumero")->text(), QString("2"));
    QCOMPARE(p.e<QLabel>("LabelDate")->text(), sAujourdhui());
    QCOMPARE(p.e<QLabel>("LabelModif")->text(), QString("aucune."));
    QCOMPARE(p.e<QLineEdit>("FournisseurText")->text(), QString());
    QCOMPARE(p.e<QLineEdit>("NomText")->text(),
             videSaisie ? QString() : QString("Serveur de fichiers"));
    QCOMPARE(p.e<QLineEdit>("UCText")->text(),
             videSaisie ? QString("PC compatible") : QString("Tour bi-processeur"));
    ecs = p.ouvre("ECS_Comm");
    // The keyboard option carries over only without the reset. The screen size was never changed,
    // so it is the same in both rows.
    QCOMPARE(p.dans<QRadioButton>(ecs, "OptionQwerty")->isChecked(), !videSaisie);
    QCOMPARE(p.dans<QComboBox>(ecs, "ListeEcran")->currentText(), QString("14 pouces"));
}

void M_FormTest::cancelWritesNothing() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    tape(p.e<QLineEdit>("NomText"), "Portable");
    tape(p.e<QLineEdit>("NumSerieText"), "PT-9");
    p.ui.answer(IDYES);
    // Escape asks whether to abandon, and the queued yes closes the editor without saving.
    QTest::keyClick(p.editeur(), Qt::Key_Escape);
    QCOMPARE(p.ui.questions(), QStringList{"Abandonner les modifications de la feuille ?"});
    QVERIFY(!p.editeur()->isVisible());
    QCOMPARE(p.sheets->editeur().codeSortie(), CodeSortie::Annule);
    QCOMPARE(p.base().info.iNbFeuille, 0);
    // The cancelled sheet does not use up its number, so the next creation shows 1 again with an
    // empty name.
    QCOMPARE(p.base().info.iDernierNumero, 0);
    QCOMPARE(iNbFeuilleBase(p.base().grilles.Grille_M), 0);
    p.sheets->CommandeCreerFeuille();
    QCOMPARE(p.e<QLabel>("LabelNumero")->text(), QString("1"));
    QCOMPARE(p.e<QLineEdit>("NomText")->text(), QString());
}

// The system, network and users dialogs work on copies of the header, handed back when
// they close (Fermer or Escape).
void M_FormTest::headerCopiesOfTheDialogs() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    tape(p.e<QLineEdit>("NumSerieText"), "A-1");
    tape(p.e<QLineEdit>("DepartementText"), "Accueil");
    tape(p.e<QLineEdit>("NomText"), "Poste");

    SectionDialog* systeme = p.ouvre("Systeme_Comm");
    // The system dialog opens with focus on its unit field.
    QCOMPARE(systeme->focusWidget()->objectName(), QString("TextUC"));
    tape(p.dans<QLineEdit>(systeme, "TextNumSerie"), "B-2");
    tape(p.dans<QLineEdit>(systeme, "TextUC"), "Mini tour");
    QTest::keyClick(systeme, Qt::Key_Escape);
    QVERIFY(!systeme->isVisible());
    QCOMPARE(p.e<QLineEdit>("NumSerieText")->text(), QString("B-2"));
    QCOMPARE(p.e<QLineEdit>("UCText")->text(), QString("Mini tour"));

    SectionDialog* users = p.ouvre("User_Comm");
    auto* departement = p.dans<QLineEdit>(users, "TextDepartement");
    QCOMPARE(departement->text(), QString("Accueil"));
    // In creation mode, both user lists of the users dialog are disabled.
    QVERIFY(!p.dans<QComboBox>(users, "ListeUtilisateur(0)")->isEnabled());
    QVERIFY(!p.dans<QComboBox>(users, "ListeUtilisateur(1)")->isEnabled());
    tape(departement, "Direction");
    p.dans<QAbstractButton>(users, "FermerComm")->click();
    QCOMPARE(p.e<QLineEdit>("DepartementText")->text(), QString("Direction"));

    SectionDialog* reseau = p.ouvre("Reseau_Comm");
    tape(p.dans<QLineEdit>(reseau, "TextNom"), "Poste-DIR");
    p.dans<QAbstractButton>(reseau, "FermerComm")->click();
    QCOMPARE(p.e<QLineEdit>("NomText")->text(), QString("Poste-DIR"));
    // The copy is also handed back to the editor's data in saisie(), not only to the visible
    // field.
    QCOMPARE(p.sheets->saisie().M_Form().NomText, QString("Poste-DIR"));
}

void M_FormTest::helpPanelAndHover() {
    Poste p;
    p.lieBase();
    p.prefs().affiche_aide = true;
    p.sheets->CommandeCreerFeuille();
    auto* panel = p.e<QLabel>("PanelAide");
    QVERIFY(panel->isVisible());
    // survole hovers the pointer over a widget, and the panel shows that widget's help text.
    zolta::test::survole(p.e("NomText"));
    QCOMPARE(panel->text(), QString("Champ de saisie du nom ou de la désignation du Matériel."));
    auto* interne = p.e<QAbstractButton>("Interne_Comm");
    zolta::test::survole(interne);
    QCOMPARE(panel->text(), QString("Bouton d'affichage de la fenêtre de description : "
                                    "caractéristiques internes."));
    // Hovering a button also gives it focus.
    QCOMPARE(p.editeur()->focusWidget(), interne);
    zolta::test::survole(p.editeur());
    // Hovering the editor's background clears the panel.
    QCOMPARE(panel->text(), QString());
    p.e<QAbstractButton>("AnnulerComm")->click();

    p.prefs().affiche_aide = false;
    p.sheets->CommandeCreerFeuille();
    // The same panel pointer is still valid after the editor reopens, which shows the editor is
    // reused between commands; with help off, the panel stays hidden.
    QVERIFY(!panel->isVisible());
}

// Details of the new-hardware dialog on hardware without a sheet: the editor opens on a
// new sheet with the dialog's values; after the save the dialog names that sheet.
void M_FormTest::detailsCreatesTheSheetOfTheHardware() {
    Poste p;
    p.lieBase();
    // Sheet 6 already exists, so the new sheet gets number 7.
    p.ajouteFeuille(6, "Ancien poste");
    p.prefs().init_feuille = true;
    p.prefs().init_val = true;
    SaisieMateriel materiel = SaisieMateriel::nouveau(true);
    materiel.description.sNomMateriel = "Imprimante accueil";
    materiel.description.sNumSerie = "HP-77";
    materiel.description.sUC = "LaserJet 4";
    materiel.description.sReseau = "10.0.0.40";
    // ChoisitType(9) gives the editor tag 9, which the save stores in column 10 of the new sheet's
    // row.
    materiel.ChoisitType(9);
    int appels = 0;
    bool enregistre = false;
    p.sheets->DetailsMateriel(materiel, [&](bool ok) {
        ++appels;
        enregistre = ok;
    });
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.editeur()->windowTitle(), QString("Création d'une Feuille Matériel micro"));
    QCOMPARE(p.e<QLineEdit>("NomText")->text(), QString("Imprimante accueil"));
    QCOMPARE(p.e<QLineEdit>("NumSerieText")->text(), QString("HP-77"));
    QCOMPARE(p.e<QLineEdit>("UCText")->text(), QString("LaserJet 4"));
    QCOMPARE(p.e<QLineEdit>("TextReseau")->text(), QString("10.0.0.40"));
    QCOMPARE(p.e("ScrollListe")->property("tag").toString(), QString("9"));
    QCOMPARE(p.e<QLabel>("LabelNumero")->text(), QString("7"));
    // The callback waits until the editor closes and is not called when it opens.
    QCOMPARE(appels, 0);

    p.e<QAbstractButton>("EnregistrerComm")->click();
    QCOMPARE(appels, 1);
    QVERIFY(enregistre);
    // After the save, the hardware entry names sheet 7, shows its label and offers the modify text
    // on its Details button.
    QCOMPARE(materiel.LabelNumFeuille,
             QString("Description détaillée à partir de la Feuille n° 7"));
    QCOMPARE(materiel.description.iNumFeuille, 7);
    QVERIFY(materiel.labelNumFeuilleVisible);
    QCOMPARE(materiel.texteDetails,
             QString(" Modifier les informations de la Feuille Matériel..."));
    QCOMPARE(p.base().grilles.Grille_M.cell(iGetLigneFeuille(p.base().grilles.Grille_M, 0, 7), 10),
             QString("9"));
    // CheckInit as it was, and the options work again once the command is over.
    QVERIFY(p.prefs().init_feuille);
    QVERIFY(p.sheets->options().init.init_feuille);

    // Cancelled: the dialog keeps its state.
    SaisieMateriel autre = SaisieMateriel::nouveau(true);
    autre.description.sNomMateriel = "Scanner";
    appels = 0;
    p.sheets->DetailsMateriel(autre, [&](bool ok) {
        ++appels;
        enregistre = ok;
    });
    p.e<QAbstractButton>("AnnulerComm")->click();
    // Cancelling also calls the callback once, with false, and leaves the entry, its label and the
    // sheet count untouched.
    QCOMPARE(appels, 1);
    QVERIFY(!enregistre);
    QCOMPARE(autre.description.iNumFeuille, 0);
    QVERIFY(!autre.labelNumFeuilleVisible);
    QCOMPARE(p.base().info.iNbFeuille, 2);
}

void M_FormTest::detailsModifiesTheSheetAndItsKind() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(4, "Station CAO");
    // A modification entry that names sheet 4 opens that sheet in modification mode, with its
    // current type shown as tag 4.
    SaisieMateriel materiel = SaisieMateriel::modification(true);
    materiel.description.iNumFeuille = 4;
    materiel.ChoisitType(4);
    bool enregistre = false;
    p.sheets->DetailsMateriel(materiel, [&](bool ok) { enregistre = ok; });
    QCOMPARE(p.editeur()->windowTitle(), QString("Modification d'une Feuille Matériel"));
    QCOMPARE(p.e<QPushButton>("EnregistrerComm")->text(), QString("Modifier"));
    QCOMPARE(p.e("ScrollListe")->property("tag").toString(), QString("4"));
    tape(p.e<QLineEdit>("NomText"), "Station CAO 2");
    // Clicking another icon changes the type, and the save hands tag 6 and the new name back to
    // the entry.
    QTest::mouseClick(p.e("IconeMateriel(6)"), Qt::LeftButton);
    p.e<QAbstractButton>("EnregistrerComm")->click();
    QVERIFY(enregistre);
    QCOMPARE(materiel.bande.tag, 6);
    QCOMPARE(materiel.description.sNomMateriel, QString("Station CAO 2"));
    QVERIFY(!materiel.textesVisibles);
    QCOMPARE(materiel.LabelNumFeuille,
             QString("Description détaillée à partir de la Feuille n° 4"));
    QCOMPARE(p.app->etat().iCommandeFeuille, 2);
}

// The Details button of the dialog itself: what was typed goes to the editor, and once
// the sheet is saved the dialog names it and no longer offers Annuler.
void M_FormTest::detailsButtonOfTheNewHardwareDialog() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(1, "Poste 1");
    SaisieMateriel saisie = SaisieMateriel::nouveau(true);
    MaterielForm dialogue(saisie, p.app->planService());
    // setDetails makes the dialog's Details button pass the dialog itself to DetailsMateriel.
    dialogue.setDetails([&p](MaterielForm& f) { p.sheets->DetailsMateriel(f); });
    dialogue.show();
    tape(dialogue.findChild<QLineEdit*>("TextNomMateriel"), "Traceur A0");
    tape(dialogue.findChild<QLineEdit*>("TextNumSerie"), "DJ-650C");
    dialogue.findChild<QAbstractButton*>("Details")->click();
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.e<QLineEdit>("NomText")->text(), QString("Traceur A0"));
    QCOMPARE(p.e<QLineEdit>("NumSerieText")->text(), QString("DJ-650C"));
    // After the save, the dialog hides Annuler and names sheet 2, since sheet 1 already existed.
    p.e<QAbstractButton>("EnregistrerComm")->click();
    QVERIFY(dialogue.findChild<QWidget*>("AnnulerComm")->isHidden());
    auto* label = dialogue.findChild<QLabel*>("LabelNumFeuille");
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QString("Description détaillée à partir de la Feuille n° 2"));
    QCOMPARE(dialogue.findChild<QAbstractButton*>("Details")->text(),
             QString(" Modifier les informations de la Feuille Matériel..."));
}

QTEST_MAIN(M_FormTest)
#include "m_form_test.moc"
