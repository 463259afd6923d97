/*
 * Checks the sheet section dialogs through the Poste fixture. Each test links a base, creates or
 * loads a sheet and opens a section dialog by name. It then drives that dialog's widgets and
 * checks both what they show and what reaches the sheet's stored forms, read through saisie(). The
 * list-editing pattern is first checked alone, without any window, against a FakeUi that records
 * questions and gives scripted answers.
 */
#include "core/inifile.h"
#include "core/messages.h"
#include "sheetfixture.h"
#include "ui/sheets/listeditpattern.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace zolta;
using zolta::test::choisit;
using zolta::test::FakeUi;
using zolta::test::Poste;
using zolta::test::tape;
using zolta::test::TempDir;

namespace {

// The item texts in display order.
QStringList entrees(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// One character per named button, in the order given: '1' if enabled, '0' if not; "100" means only
// the first is enabled.
QString etatBoutons(QWidget* d, const QStringList& names) {
    QString out;
    for (const QString& n : names)
        out += d->findChild<QPushButton*>(n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

class SheetDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void editedListRules();
    void editedListButtons_data();
    void editedListButtons();
    void editedListKeys();
    void softwareAndPrinterFields();
    void mouseModelDecidesTheButtons();
    void memoryAndSlotFields_data();
    void memoryAndSlotFields();
    void loadedMemoryShownAsStored();
    void internalListsGrowAndAreSaved();
    void upsAndModemBoxes();
    void dateButtonsAndEscape();
};

// The pattern shared by the five lists, without its window: sorted without regard to
// case, repeated entries kept, confirmation asked before removing.
void SheetDialogsTest::editedListRules() {
    FakeUi ui;
    QStringList liste;
    QString champ;
    // EditionListe works on the list and field through these accessors, so its rules can be
    // checked without widgets.
    EditionListe e({[&]() -> QStringList& { return liste; }, [&]() -> QString& { return champ; }},
                   "Confirmez vous la suppression du disque", ApresEdition::Rafraichit);
    // The duplicate is kept, and sorting ignores case: both "disque IDE" entries come before
    // "Disque SCSI", and "Écran" comes last. The field is emptied after each addition.
    for (const char* disque :
         {"Disque SCSI 2 Go", "disque IDE 1,2 Go", "Écran", "disque IDE 1,2 Go"}) {
        e.ChangeTexte(QString::fromUtf8(disque));
        e.Ajouter();
    }
    QCOMPARE(liste,
             (QStringList{"disque IDE 1,2 Go", "disque IDE 1,2 Go", "Disque SCSI 2 Go", "Écran"}));
    QCOMPARE(champ, QString());
    e.Ajouter(); // empty field: nothing added
    QCOMPARE(liste.size(), 4);
    e.ChangeTexte("Zip 100");
    e.Modifier(); // nothing selected: nothing changed
    QCOMPARE(liste.size(), 4);
    // Clic copies the entry into the field. Modifier replaces that entry and drops the selection;
    // "Disque SCSI 4 Go" still sorts at index 2.
    e.Clic(2);
    QCOMPARE(champ, QString("Disque SCSI 2 Go"));
    e.ChangeTexte("Disque SCSI 4 Go");
    e.Modifier();
    QCOMPARE(liste.at(2), QString("Disque SCSI 4 Go"));
    QCOMPARE(e.selection(), -1);

    e.Clic(3);
    // Two answers are queued: the first question gets No and removes nothing, the second gets Yes.
    // The question is the prompt, " : \n", then the selected entry, here "Écran" at index 3.
    ui.answer(IDNO).answer(IDYES);
    QVERIFY(!e.Supprimer());
    QCOMPARE(liste.size(), 4);
    QCOMPARE(ui.questions().last(), QString("Confirmez vous la suppression du disque : \nÉcran"));
    QVERIFY(e.Supprimer());
    QCOMPARE(liste.size(), 3);
    QVERIFY(!liste.contains("Écran"));
    // The removal dropped the selection, so no third question is asked.
    QVERIFY(!e.Supprimer()); // nothing selected: no question
    QCOMPARE(ui.questions().size(), 2);
}

// The buttons after each step, for the storage dialog (refreshed from the selection and
// the field) and for the software dialog (disabled after an edition).
void SheetDialogsTest::editedListButtons_data() {
    // Same step format as etatBoutons. The storage dialog opens with only Ajouter enabled although
    // its field is pre-filled, while the software dialog opens with all three enabled.
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<QStringList>("attendus");
    // activation, after typing, after Ajouter, after a click, after emptying the field
    QTest::newRow("storage disks")
        << "Support_Comm" << QStringList{"CommAjout", "CommModif", "CommSupprimer"}
        << QStringList{"100", "100", "000", "111", "011"};
    QTest::newRow("software") << "Soft_Comm"
                              << QStringList{"CommAjout", "CommModif", "CommSupprimer"}
                              << QStringList{"111", "111", "000", "111", "011"};
}

void SheetDialogsTest::editedListButtons() {
    QFETCH(QString, dialogue);
    QFETCH(QStringList, boutons);
    QFETCH(QStringList, attendus);
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* d = p.ouvre(dialogue);
    const bool stockage = dialogue == "Support_Comm";
    auto* champ = p.dans<QLineEdit>(d, stockage ? "TextDD" : "TextSoft");
    auto* liste = p.dans<QListWidget>(d, stockage ? "ListeDD" : "ListeSoft");
    QCOMPARE(champ->text(), stockage ? QString("Disque Dur Interne IDE de 340 Mo") : QString());
    QCOMPARE(etatBoutons(d, boutons), attendus[0]);
    tape(champ, "Disque SCSI 2 Go");
    QCOMPARE(etatBoutons(d, boutons), attendus[1]);
    p.dans<QPushButton>(d, boutons[0])->click();
    QCOMPARE(etatBoutons(d, boutons), attendus[2]);
    QCOMPARE(champ->text(), QString());
    // Clicks the centre of the first row so the list selects it through the mouse, as a user
    // would.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(0)).center());
    QCOMPARE(champ->text(), QString("Disque SCSI 2 Go"));
    QCOMPARE(etatBoutons(d, boutons), attendus[3]);
    tape(champ, "");
    QCOMPARE(etatBoutons(d, boutons), attendus[4]);
}

// Up and Down move the selection (a beep at either end); typed letters pick nothing.
void SheetDialogsTest::editedListKeys() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* d = p.ouvre("Imprimante_Comm");
    auto* champ = p.dans<QLineEdit>(d, "TextLocale");
    // Enter in the field adds its text, and the list shows the entries sorted.
    for (const char* imprimante : {"LaserJet 4", "Epson LQ", "Canon BJ"}) {
        tape(champ, imprimante);
        QTest::keyClick(champ, Qt::Key_Enter);
    }
    auto* liste = p.dans<QListWidget>(d, "ListeLocale");
    QCOMPARE(entrees(liste), (QStringList{"Canon BJ", "Epson LQ", "LaserJet 4"}));
    liste->setFocus();
    // A typed letter selects nothing and leaves the field empty.
    QTest::keyClick(liste, Qt::Key_L);
    QVERIFY(liste->selectedItems().isEmpty());
    QCOMPARE(champ->text(), QString());
    // Down from no selection goes to row 0 and copies it into the field. Up from row 0 and Down
    // past row 2 each beep once instead of moving.
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(liste->currentRow(), 0);
    QCOMPARE(champ->text(), QString("Canon BJ"));
    QTest::keyClick(liste, Qt::Key_Up);
    QCOMPARE(p.ui.beeps, 1);
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(liste->currentRow(), 2);
    QCOMPARE(p.ui.beeps, 2);
    QCOMPARE(champ->text(), QString("LaserJet 4"));
    // One Yes is queued; the question quotes the selected printer.
    p.ui.answer(IDYES);
    p.dans<QPushButton>(d, "LocalSupprimer")->click();
    QCOMPARE(p.ui.questions(),
             QStringList{"Confirmez vous la suppression de la ligne : \nLaserJet 4"});
    QCOMPARE(entrees(liste), (QStringList{"Canon BJ", "Epson LQ"}));
    // The stored form's list follows the widget after the removal.
    QCOMPARE(p.sheets->saisie().M_ImprimantesForm().ListeLocale, entrees(liste));
}

// The software field always opens empty; Enter adds what is typed, the same line twice if
// asked; the hover gives the remote printer's field the focus.
void SheetDialogsTest::softwareAndPrinterFields() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* d = p.ouvre("Soft_Comm");
    auto* champ = p.dans<QLineEdit>(d, "TextSoft");
    QVERIFY(!p.dans<QComboBox>(d, "ListeAppli")->isEnabled());
    QVERIFY(p.dans<QPushButton>(d, "ConsulterAppli")->isHidden());
    // Return in the field adds even an identical line, and the dialog stays open.
    for (int i = 0; i < 2; ++i) {
        tape(champ, "Traitement de texte");
        QTest::keyClick(champ, Qt::Key_Return);
    }
    QVERIFY(d->isVisible());
    QCOMPARE(p.sheets->saisie().M_LogicielForm().ListeSoft,
             (QStringList{"Traitement de texte", "Traitement de texte"}));
    // Half-typed text is dropped when the dialog is closed. The same field object comes back
    // empty, with the focus, on reopening.
    tape(champ, "à moitié tapé");
    p.dans<QAbstractButton>(d, "FermerComm")->click();
    d = p.ouvre("Soft_Comm");
    QCOMPARE(champ->text(), QString());
    QCOMPARE(d->focusWidget(), champ);
    p.dans<QAbstractButton>(d, "FermerComm")->click();

    SectionDialog* imprimantes = p.ouvre("Imprimante_Comm");
    QCOMPARE(imprimantes->focusWidget()->objectName(), QString("TextLocale"));
    // Hovering the remote printer's field moves the focus to it.
    zolta::test::survole(p.dans(imprimantes, "TextRemote"));
    QCOMPARE(imprimantes->focusWidget()->objectName(), QString("TextRemote"));
}

void SheetDialogsTest::mouseModelDecidesTheButtons() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* d = p.ouvre("ECS_Comm");
    auto* zone = p.dans<QGroupBox>(d, "ZoneBoutons");
    const auto souris = [&](int i) {
        p.dans<QRadioButton>(d, QString("Souris(%1)").arg(i))->click();
    };
    const auto bouton = [&](int i) {
        return p.dans<QRadioButton>(d, QString("Bouton%1").arg(i))->isChecked();
    };
    // Model 5 disables the button group. Model 0 enables it with Bouton2 checked, and model 2
    // switches to Bouton1. After Bouton3 is clicked and model 3 chosen, Bouton3 is checked, and
    // both values reach the stored form.
    souris(5);
    QVERIFY(!zone->isEnabled());
    souris(0);
    QVERIFY(zone->isEnabled());
    QVERIFY(bouton(2));
    souris(2);
    QVERIFY(bouton(1));
    p.dans<QRadioButton>(d, "Bouton3")->click();
    souris(3);
    QVERIFY(bouton(3));
    QCOMPARE(p.sheets->saisie().M_ECS_Form().Souris, 3);
    QCOMPARE(p.sheets->saisie().M_ECS_Form().ZoneBoutons, BoutonsSouris::Bouton3);
}

// What is left in the field after typing, and also stored. RAM keeps at most six digits, drops
// leading zeros, and is emptied by "0" or letters. The cache drops the letter from "256k". A slot
// field keeps two digits, and a non-digit in the occupied-slot field leaves "0" rather than empty.
void SheetDialogsTest::memoryAndSlotFields_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<QString>("reste");
    QTest::newRow("ram 2048") << "TextRAM"
                              << "2048"
                              << "2048";
    QTest::newRow("ram six digits") << "TextRAM"
                                    << "1234567"
                                    << "123456";
    QTest::newRow("ram 016") << "TextRAM"
                             << "016"
                             << "16";
    QTest::newRow("ram zero") << "TextRAM"
                              << "0"
                              << "";
    QTest::newRow("ram letters") << "TextRAM"
                                 << "abc"
                                 << "";
    QTest::newRow("cache") << "TextCache"
                           << "256k"
                           << "256";
    QTest::newRow("slots") << "TextSlotLibre"
                           << "123"
                           << "12";
    QTest::newRow("slots zero") << "TextSlotOccupe"
                                << "x"
                                << "0";
}

void SheetDialogsTest::memoryAndSlotFields() {
    QFETCH(QString, champ);
    QFETCH(QString, saisi);
    QFETCH(QString, reste);
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* d = p.ouvre("Interne_Comm");
    auto* edit = p.dans<QLineEdit>(d, champ);
    tape(edit, saisi);
    QCOMPARE(edit->text(), reste);
    const InterneForm& f = p.sheets->saisie().M_InterneForm();
    // Picks the stored field that matches the control edited in this row.
    const QString stocke = champ == "TextRAM"         ? f.TextRAM
                           : champ == "TextCache"     ? f.TextCache
                           : champ == "TextSlotLibre" ? f.TextSlotLibre
                                                      : f.TextSlotOccupe;
    QCOMPARE(stocke, reste);
}

// A memory size loaded from the base is shown whole, and saving the sheet keeps it.
void SheetDialogsTest::loadedMemoryShownAsStored() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(1, "Serveur");
    GridTable& t = p.base().grilles.INTERNE_Grille;
    // Column 5 of sheet 1's row in the INTERNE grid is set directly, then the sheet is loaded from
    // the base.
    t.setCell(iGetLigneFeuille(t, 0, 1), 5, "16384");
    QVERIFY(p.sheets->ChargeFeuilleM(1, true));
    SectionDialog* d = p.ouvre("Interne_Comm");
    QCOMPARE(p.dans<QLineEdit>(d, "TextRAM")->text(), QString("16384"));
    p.dans<QAbstractButton>(d, "FermerComm")->click();
    // Closing the dialog and validating the sheet writes the field back into the grid unchanged.
    p.e<QAbstractButton>("EnregistrerComm")->click();
    QCOMPARE(t.cell(iGetLigneFeuille(t, 0, 1), 5), QString("16384"));
}

// A processor typed joins the list and the settings file; a chipset typed never joins the
// list, though the current chipset is saved; picking an entry does not mark the lists.
void SheetDialogsTest::internalListsGrowAndAreSaved() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* d = p.ouvre("Interne_Comm");
    // The settings file exists as soon as the dialog opens.
    QVERIFY(QFile::exists(p.ini()));
    auto* cpu = p.dans<QComboBox>(d, "ListeCpu");
    QCOMPARE(cpu->currentText(), QString("486 DX4"));
    QCOMPARE(p.dans<QComboBox>(d, "ListeChipset")->currentText(), QString("ALI Alladdin IV+"));
    p.dans<QAbstractButton>(d, "FermerComm")->click();
    // Closing without a change leaves the lists unmarked, and picking an existing processor does
    // not mark them either.
    QVERIFY(!p.sheets->saisie().M_InterneForm().listesModifiees);

    d = p.ouvre("Interne_Comm");
    choisit(cpu, "Pentium II");
    QVERIFY(!p.sheets->saisie().M_InterneForm().listesModifiees);
    // Typing a new processor and a new chipset marks the lists.
    tape(cpu, "K6-2 350");
    tape(p.dans<QComboBox>(d, "ListeChipset"), "VIA KT133");
    QVERIFY(p.sheets->saisie().M_InterneForm().listesModifiees);
    const int avant = cpu->count();
    // Escape closes the dialog and clears the mark.
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!p.sheets->saisie().M_InterneForm().listesModifiees);
    d = p.ouvre("Interne_Comm");
    // After reopening, the processor list has exactly one more entry, while the chipset list still
    // lacks "VIA KT133".
    QCOMPARE(cpu->count(), avant + 1);
    QVERIFY(cpu->findText("K6-2 350") >= 0);
    QCOMPARE(p.dans<QComboBox>(d, "ListeChipset")->findText("VIA KT133"), -1);
    IniDocument ini;
    QVERIFY(ini.load(p.ini()));
    // The settings file stores the last processor and the last chipset typed, both under their own
    // keys.
    QCOMPARE(GetIniString(ini, "liste_cpu", "der_cpu", ""), QString("K6-2 350"));
    QCOMPARE(GetIniString(ini, "liste_chipset", "der_chipset", ""), QString("VIA KT133"));
    QVERIFY(TempDir::read(p.ini()).contains("=K6-2 350"));
}

// Describing a modem or a personal UPS ticks its box; erasing the text leaves it ticked.
void SheetDialogsTest::upsAndModemBoxes() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* periph = p.ouvre("Perifs_Comm");
    // The UPS field gets the focus on opening.
    QCOMPARE(periph->focusWidget()->objectName(), QString("TextOnduleur"));
    auto* ups = p.dans<QCheckBox>(periph, "CheckOnduleur");
    QVERIFY(!ups->isChecked());
    // A single typed letter ticks the UPS box, and emptying the field leaves it ticked, in the
    // widget and in the stored form.
    tape(p.dans<QLineEdit>(periph, "TextOnduleur"), "M");
    QVERIFY(ups->isChecked());
    tape(p.dans<QLineEdit>(periph, "TextOnduleur"), "");
    QVERIFY(ups->isChecked());
    QVERIFY(p.sheets->saisie().M_PeriphForm().CheckOnduleur);
    p.dans<QAbstractButton>(periph, "FermerComm")->click();

    SectionDialog* reseau = p.ouvre("Reseau_Comm");
    auto* modem = p.dans<QCheckBox>(reseau, "CheckModem");
    // Spaces alone do not tick the modem box; real text does, and erasing it leaves the box
    // ticked.
    tape(p.dans<QLineEdit>(reseau, "ModemText"), "   ");
    QVERIFY(!modem->isChecked());
    tape(p.dans<QLineEdit>(reseau, "ModemText"), "Olitec");
    QVERIFY(modem->isChecked());
    tape(p.dans<QLineEdit>(reseau, "ModemText"), "");
    QVERIFY(modem->isChecked());
}

void SheetDialogsTest::dateButtonsAndEscape() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    SectionDialog* d = p.ouvre("Systeme_Comm");
    // Defaults of a new sheet: operating system and state pre-chosen, maker left empty.
    QCOMPARE(p.dans<QComboBox>(d, "ListeOS")->currentText(), QString("MS-DOS 7.0 et Windows 95"));
    QCOMPARE(p.dans<QComboBox>(d, "ListeEtatMicro")->currentText(), QString("En service"));
    QCOMPARE(p.dans<QComboBox>(d, "ListeConstructeur")->currentText(), QString());
    // For each of the four date fields, the button replaces whatever was typed with sAujourdhui(),
    // both in the field and in MaskLaDate[i].
    for (int i = 0; i < 4; ++i) {
        tape(p.dans<QLineEdit>(d, QString("MaskLaDate(%1)").arg(i)), "n'importe");
        p.dans<QAbstractButton>(d, QString("LaDateOS(%1)").arg(i))->click();
        QCOMPARE(p.dans<QLineEdit>(d, QString("MaskLaDate(%1)").arg(i))->text(), sAujourdhui());
        QCOMPARE(p.sheets->saisie().M_SystemeForm().MaskLaDate[i], sAujourdhui());
    }
    QVERIFY(!p.ui.busy);
    // Escape hides only the section dialog; the sheet editor stays visible.
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QVERIFY(p.editeur()->isVisible());
}

QTEST_MAIN(SheetDialogsTest)
#include "sheetdialogs_test.moc"
