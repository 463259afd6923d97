/*
 * Drives the sheet list window through the Poste fixture with clicks, double clicks and keys, and
 * checks each of its four modes: modify, print, delete and consult. Each test links a base, adds
 * sheets, opens the list with CommandeListeFeuilles, and then reads back the grid model, the
 * selection, the messages and questions the fixture recorded, and the base's counters. Answers to
 * questions are queued on p.ui before the click that asks them. Printing goes through callbacks
 * set on service() before the list opens. The list is destroyed by deferred deletion, so tests
 * process events before checking that listeFeuilles() is null.
 */
#include "core/messages.h"
#include "materiel/textefeuille.h"
#include "plans/descriptionmateriel.h"
#include "plans/plan.h"
#include "sheetfixture.h"
#include "ui/widgets/twips.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace zolta;
using zolta::test::Poste;
using zolta::test::tape;

namespace {

// Reads column 0 of every row from the grid's own model, so after a sort the result follows what
// the user sees. headingsSortTheList relies on this to check each sort order.
QStringList numeros(const ListeFeuilleForm* liste) {
    QStringList out;
    const QAbstractItemModel* m = liste->grille()->model();
    for (int row = 0; row < m->rowCount(); ++row)
        out << m->index(row, 0).data().toString();
    return out;
}

// Picks a row of the grid as a click does.
void choisitLigne(ListeFeuilleForm* liste, int row) {
    // The click lands at the centre of the column-1 cell inside the viewport, so the view's own
    // mouse handling picks and selects the row.
    QTableView* grille = liste->grille();
    const QRect rect = grille->visualRect(grille->model()->index(row, 1));
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks a column heading as the user does.
void clicTitre(ListeFeuilleForm* liste, int col) {
    QHeaderView* titres = liste->grille()->horizontalHeader();
    // sectionViewportPosition gives the section's left edge in viewport coordinates, and half its
    // width is added to reach its centre. For example, a section starting at 40 with a width of
    // 100 is clicked at x = 90.
    const QPoint centre(titres->sectionViewportPosition(col) + titres->sectionSize(col) / 2,
                        titres->height() / 2);
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, centre);
}

// A single click comes first so the row is already chosen, as the first press of a real double
// click would choose it. The double click then acts on that row.
void doubleClicLigne(ListeFeuilleForm* liste, int row) {
    QTableView* grille = liste->grille();
    const QRect rect = grille->visualRect(grille->model()->index(row, 1));
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows that QtTest runs the
// slot of the same name with.
class ListeFeuilleFormTest : public QObject {
    Q_OBJECT

private slots:
    void emptyBaseMessages_data();
    void emptyBaseMessages();
    void gridColumnsAndModes_data();
    void gridColumnsAndModes();
    void modifyThenListInOrder();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteUnlinksTheIcons();
    void consultShowsBothTexts();
    void consultClosedWithoutChoice();
    void consultMissingSheet();
    void printModeKeepsTheListOpen();
    void keyboardInEveryMode_data();
    void keyboardInEveryMode();
    void largeNumbersShowWhole();
    void headingsSortTheList();
    void hundredThousandSheets();
};

// Modes are stored as ints because QTest data columns need a registered type; the tests cast them
// back with ModeListe(mode).
void ListeFeuilleFormTest::emptyBaseMessages_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");
    const QString autres = "Il n'y a aucune Feuille dans la Base Matériel en cours.";
    QTest::newRow("modify") << int(ModeListe::Modifier) << autres;
    QTest::newRow("print") << int(ModeListe::Imprimer) << autres;
    QTest::newRow("delete") << int(ModeListe::Supprimer) << autres;
    // Consult is the only mode whose message names the micro base; the other three share one text.
    QTest::newRow("consult") << int(ModeListe::Consulter)
                             << "Il n'y a aucune Feuille dans la Base Matériel micro en cours.";
}

// With an empty base the command only reports an info message and never creates the list window,
// so listeFeuilles() stays null.
void ListeFeuilleFormTest::emptyBaseMessages() {
    QFETCH(int, mode);
    QFETCH(QString, message);
    Poste p;
    p.lieBase();
    p.sheets->CommandeListeFeuilles(ModeListe(mode));
    QCOMPARE(p.ui.infos(), QStringList{message});
    QVERIFY(!p.sheets->listeFeuilles());
}

void ListeFeuilleFormTest::gridColumnsAndModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("valider");
    QTest::addColumn<QString>("titre");
    // The expected titles keep each mode's own capitalisation, so the comparison is exact and a
    // change of case in any one mode fails.
    QTest::newRow("modify") << int(ModeListe::Modifier) << "Modifier"
                            << "Modifier une feuille de type M micro";
    QTest::newRow("print") << int(ModeListe::Imprimer) << "Imprimer"
                           << "Imprimer une Feuille de type M micro";
    QTest::newRow("delete") << int(ModeListe::Supprimer) << "Supprimer"
                            << "Supprimer une Feuille de type M micro";
    QTest::newRow("consult") << int(ModeListe::Consulter) << "Consulter"
                             << "Consulter une feuille de type M micro";
}

// The six columns in their widths, the sheets in table order, a cell without value
// shown empty, and the first row selected whole.
void ListeFeuilleFormTest::gridColumnsAndModes() {
    QFETCH(int, mode);
    QFETCH(QString, valider);
    QFETCH(QString, titre);
    Poste p;
    p.lieBase();
    // Sheets are added as 3, 1, 2 to show that the grid keeps table order rather than number
    // order. Sheet 1 gets no network value, so its cell in the Réseau column must show empty.
    p.ajouteFeuille(3, "Poste accueil", "10.0.0.3");
    p.ajouteFeuille(1, "Serveur");
    p.ajouteFeuille(2, "Portable", "10.0.0.2");
    p.sheets->CommandeListeFeuilles(ModeListe(mode));
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    QVERIFY(liste && liste->isVisible());
    QCOMPARE(liste->windowTitle(), QString("Liste des feuilles"));
    QCOMPARE(p.dans<QPushButton>(liste, "ValiderComm")->text(), valider);
    QCOMPARE(p.dans<QLabel>(liste, "ZoneTitre")->text(), titre);
    QCOMPARE(p.dans<QPushButton>(liste, "AnnulerComm")->text(), QString("Fermer"));
    // The command leaves its mode in the application state, compared here as an int against the
    // data column.
    QCOMPARE(p.app->etat().iCommandeFeuille, mode);
    QCOMPARE(p.app->etat().iDomaine, 2);

    QTableView* grille = p.dans<QTableView>(liste, "GrilleListeFeuille");
    const QStringList titres{"n°",          "Nom",   "Numéro de série", "Unité Centrale",
                             "Emplacement", "Réseau"};
    // Widths are given in twips and converted by twipsToPixels. The check allows a column to be
    // wider than its minimum but never narrower.
    const int largeurs[] = {400, 2000, 2400, 2000, 2500, 2000};
    for (int col = 0; col < 6; ++col) {
        QCOMPARE(grille->model()->headerData(col, Qt::Horizontal).toString(), titres[col]);
        QVERIFY(grille->columnWidth(col) >= twipsToPixels(largeurs[col]));
    }
    QCOMPARE(grille->verticalHeader()->defaultSectionSize(), 20);
    QCOMPARE(numeros(liste), (QStringList{"3", "1", "2"}));
    const QAbstractItemModel* m = grille->model();
    QCOMPARE(m->index(0, 1).data().toString(), QString("Poste accueil"));
    // The serial number, unit and location are not passed to ajouteFeuille; the expected values
    // come from what the fixture fills in for sheet 3.
    QCOMPARE(m->index(0, 2).data().toString(), QString("SN-3"));
    QCOMPARE(m->index(0, 3).data().toString(), QString("PC compatible"));
    QCOMPARE(m->index(0, 4).data().toString(), QString("Service 3"));
    QCOMPARE(m->index(1, 5).data().toString(), QString());
    QCOMPARE(grille->selectionModel()->selectedRows().size(), 1);
    // One selected row holding six selected indexes shows that the whole row is selected, not a
    // single cell.
    QCOMPARE(grille->selectionModel()->selectedIndexes().size(), 6);
    // The first row is chosen when the list opens, so numeroChoisi returns its sheet number, 3,
    // not the row index 0.
    QCOMPARE(liste->numeroChoisi(), 3);
    // Typed characters never move the selection; the arrows do.
    QTest::keyClicks(grille, "2");
    QCOMPARE(liste->numeroChoisi(), 3);
    QTest::keyClick(grille, Qt::Key_Down);
    // Down moves to row 1, which holds sheet 1 in the table order 3, 1, 2.
    QCOMPARE(liste->numeroChoisi(), 1);
    QCOMPARE(grille->selectionModel()->selectedIndexes().size(), 6);
    QVERIFY(p.dans<QPushButton>(liste, "ValiderComm")->isEnabled());
    QTest::keyClick(grille, Qt::Key_Escape);
    // Escape closes the list, and processing events lets the deferred deletion run so
    // listeFeuilles() becomes null.
    p.processEvents();
    QVERIFY(!p.sheets->listeFeuilles());
}

// Double-clicking a sheet opens it in the editor, in modification mode; once saved, the
// table is in number order and the next list shows it so.
void ListeFeuilleFormTest::modifyThenListInOrder() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(3, "Poste accueil");
    p.ajouteFeuille(1, "Serveur");
    p.ajouteFeuille(2, "Portable");
    GridTable& g = p.base().grilles.Grille_M;
    // Column 7 of sheet 1's row is written straight into the table. The editor must then show it
    // in FournisseurText, which shows that it loads the whole row and not only what ajouteFeuille
    // set.
    g.setCell(iGetLigneFeuille(g, 0, 1), 7, "Fournisseur A");
    p.sheets->CommandeListeFeuilles(ModeListe::Modifier);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    // Row 1 is sheet 1, because the table still holds 3, 1, 2.
    doubleClicLigne(liste, 1);
    // While the editor is open the list is only hidden; it is destroyed once the save completes.
    QVERIFY(liste->isHidden());
    M_Form* form = p.editeur();
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QString("Modification d'une Feuille Matériel"));
    QCOMPARE(p.e<QPushButton>("EnregistrerComm")->text(), QString("Modifier"));
    QCOMPARE(p.e<QLabel>("LabelNumero")->text(), QString("1"));
    QCOMPARE(p.e<QLabel>("LabelDate")->text(), QString("02/03/1999"));
    QCOMPARE(p.e<QLabel>("LabelModif")->text(), sAujourdhui());
    QCOMPARE(p.e<QLineEdit>("NomText")->text(), QString("Serveur"));
    QCOMPARE(p.e<QLineEdit>("FournisseurText")->text(), QString("Fournisseur A"));
    tape(p.e<QLineEdit>("DepartementText"), "Informatique");
    p.e<QAbstractButton>("EnregistrerComm")->click();
    p.processEvents();
    QVERIFY(!form->isVisible());
    QVERIFY(!p.sheets->listeFeuilles());
    QCOMPARE(p.sheets->editeur().codeSortie(), CodeSortie::Modifie);
    const int row = iGetLigneFeuille(g, 0, 1);
    // Saving a modification writes today's date into column 2 and the typed department into column
    // 6 of the same sheet's row.
    QCOMPARE(g.cell(row, 2), sAujourdhui());
    QCOMPARE(g.cell(row, 6), QString("Informatique"));
    // A modification leaves the sheet count unchanged at 3.
    QCOMPARE(p.base().info.iNbFeuille, 3);

    p.sheets->CommandeListeFeuilles(ModeListe::Modifier);
    // After the save, the list opened again reads 1, 2, 3 instead of the 3, 1, 2 the sheets were
    // added in.
    QCOMPARE(numeros(p.sheets->listeFeuilles()), (QStringList{"1", "2", "3"}));
}

void ListeFeuilleFormTest::deleteAsksFirst_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("yes") << IDYES;
    QTest::newRow("no") << IDNO;
}

void ListeFeuilleFormTest::deleteAsksFirst() {
    QFETCH(int, reponse);
    Poste p;
    p.lieBase();
    for (int n = 1; n <= 5; ++n)
        p.ajouteFeuille(n, QString("Poste %1").arg(n));
    p.sheets->CommandeListeFeuilles(ModeListe::Supprimer);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    // Sheets 1 to 5 were added in order, so row 4 holds sheet 5.
    choisitLigne(liste, 4);
    // The answer is queued before the click because the question is asked synchronously inside the
    // click.
    p.ui.answer(reponse);
    p.dans<QPushButton>(liste, "ValiderComm")->click();
    p.processEvents();
    QCOMPARE(p.ui.questions(), QStringList{"Confirmez-vous la suppression de la Feuille n° <5> ?"});
    QVERIFY(!p.sheets->listeFeuilles());
    const bool supprimee = reponse == IDYES;
    // With yes, the base, its label and the working counter all drop from 5 to 4. With no, all
    // three stay at 5. In both cases the list closes and iCommandeFeuille goes back to -1.
    QCOMPARE(bExisteFeuilleM(p.base(), 5), !supprimee);
    QCOMPARE(p.base().info.iNbFeuille, supprimee ? 4 : 5);
    QCOMPARE(p.base().nbreFeuilleLabel(), supprimee ? QString("4") : QString("5"));
    QCOMPARE(p.app->etat().travail.iNbreFeuille, supprimee ? 4 : 5);
    QCOMPARE(p.app->etat().iCommandeFeuille, -1);
    QVERIFY(p.ui.errors().isEmpty());
}

// An icon that stood for the deleted sheet no longer names it.
void ListeFeuilleFormTest::deleteUnlinksTheIcons() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(1, "Poste 1");
    p.ajouteFeuille(2, "Poste 2");
    EtatPlans& plans = p.app->etat().plans;
    // A plan must exist before CreateImage can place an icon on it.
    QVERIFY(plans.bNouveauPlan("Rez-de-chaussée"));
    DescriptionMateriel d;
    d.iNumFeuille = 2;
    d.sNomMateriel = "Poste 2";
    // CreateImage returns the icon's row in the current plan's material grid, or a negative value
    // on failure.
    const int icone = plans.CreateImage(d, 0, false);
    QVERIFY(icone >= 0);
    p.sheets->CommandeListeFeuilles(ModeListe::Supprimer);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    // Row 1 is sheet 2, the sheet the icon names.
    choisitLigne(liste, 1);
    p.ui.answer(IDYES);
    p.dans<QPushButton>(liste, "ValiderComm")->click();
    // The icon's row stays in the plan's grid, but its sheet column is expected to read "0" once
    // the sheet is gone.
    QCOMPARE(plans.planCourant()->GrilleMateriel().cell(icone, Plan::ColonneFeuille), QString("0"));
}

void ListeFeuilleFormTest::consultShowsBothTexts() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(1, "Poste 1");
    // The name is padded with spaces to check that the display and the print callback both receive
    // it trimmed.
    p.ajouteFeuille(2, "  Station graphique ", "10.1.1.2");
    QString imprime1, imprime2, imprimeNom;
    // Replacing imprimeConsultation captures the two texts and the name instead of printing them.
    p.sheets->service().imprimeConsultation = [&](const QString& t1, const QString& t2,
                                                  const QString& nom) {
        imprime1 = t1;
        imprime2 = t2;
        imprimeNom = nom;
    };
    p.sheets->CommandeListeFeuilles(ModeListe::Consulter);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    choisitLigne(liste, 1);
    p.dans<QPushButton>(liste, "ValiderComm")->click();
    p.processEvents();
    QVERIFY(!p.sheets->listeFeuilles());
    // The consulted sheet's number stays in the application state after the list closes, while the
    // command slot is reset to -1.
    QCOMPARE(p.app->etat().iFeuilleChoisie, 2);
    QCOMPARE(p.app->etat().iCommandeFeuille, -1);
    M_ConsulterForm* c = p.sheets->consultation();
    QVERIFY(c && c->isVisible());
    QVERIFY(c->isModal());
    QCOMPARE(c->windowTitle(), QString("Fenêtre de consultation d'une Feuille M"));
    QCOMPARE(p.dans<QLabel>(c, "ZoneAffichage")->text(), QString("Station graphique"));
    const QString texte1 = sGetTexteFeuilleM(p.base(), 2, 1);
    const QString texte2 = sGetTexteFeuilleM(p.base(), 2, 2);
    QVERIFY(texte1.contains("10.1.1.2"));
    // The texts are taken from the base and passed through sNoteVersAffichage before display, so
    // the test applies the same conversion to build the expected values.
    QCOMPARE(p.dans<QPlainTextEdit>(c, "Consultation")->toPlainText(), sNoteVersAffichage(texte1));
    QCOMPARE(p.dans<QPlainTextEdit>(c, "Consultation2")->toPlainText(), sNoteVersAffichage(texte2));
    // In this use of the consultation window, the label, the NB_I widget and the Consulter button
    // are hidden.
    QVERIFY(p.dans(c, "LabelLibelle")->isHidden());
    QVERIFY(p.dans(c, "NB_I")->isHidden());
    QVERIFY(p.dans(c, "Consulter")->isHidden());
    QCOMPARE(c->focusWidget()->objectName(), QString("FermerComm"));
    p.dans<QPushButton>(c, "ImprimerComm")->click();
    QCOMPARE(imprime1, texte1);
    QCOMPARE(imprime2, texte2);
    QCOMPARE(imprimeNom, QString("Station graphique"));
    // Escape closes the consultation, and processing events lets its deletion complete, so
    // consultation() returns null.
    QTest::keyClick(c, Qt::Key_Escape);
    p.processEvents();
    QVERIFY(!p.sheets->consultation());
}

void ListeFeuilleFormTest::consultClosedWithoutChoice() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(1, "Poste 1");
    p.sheets->CommandeListeFeuilles(ModeListe::Consulter);
    p.dans<QPushButton>(p.sheets->listeFeuilles(), "AnnulerComm")->click();
    p.processEvents();
    QVERIFY(!p.sheets->listeFeuilles());
    // Fermer without a choice leaves iFeuilleChoisie at kAucuneFeuilleChoisie, opens no
    // consultation and clears the busy flag.
    QCOMPARE(p.app->etat().iFeuilleChoisie, kAucuneFeuilleChoisie);
    QVERIFY(!p.sheets->consultation());
    QVERIFY(!p.ui.busy);
}

void ListeFeuilleFormTest::consultMissingSheet() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(1, "Poste 1");
    // For a number not in the base, ConsulteFeuilleM returns null after reporting an error that
    // names the number.
    QVERIFY(!p.sheets->ConsulteFeuilleM(9, true, true));
    QCOMPARE(zolta::test::erreurs(p.ui),
             QStringList{"La feuille n° <9> de type M est introuvable"});
    // For the texts only: created, hidden.
    M_ConsulterForm* c = p.sheets->ConsulteFeuilleM(1, true, false);
    // With the third argument false, the window is built but never shown, and only its texts are
    // read.
    QVERIFY(c && !c->isVisible());
    QCOMPARE(c->texte1(), sGetTexteFeuilleM(p.base(), 1, 1));
}

void ListeFeuilleFormTest::printModeKeepsTheListOpen() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(1, "Poste 1");
    p.ajouteFeuille(2, "Poste 2");
    QList<int> imprimees;
    bool succes = true;
    // The callback records each printed number and returns succes, so the test can switch from
    // success to failure.
    p.sheets->service().imprimeFeuille = [&](int n) {
        imprimees << n;
        return succes;
    };
    p.sheets->CommandeListeFeuilles(ModeListe::Imprimer);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    auto* valider = p.dans<QPushButton>(liste, "ValiderComm");
    // The first click, with no row picked, prints sheet 1 because the first row is chosen when the
    // list opens.
    valider->click();
    choisitLigne(liste, 1);
    valider->click();
    p.processEvents();
    QCOMPARE(imprimees, (QList<int>{1, 2}));
    // After a successful print the list stays open for another sheet and moves focus to the Fermer
    // button.
    QVERIFY(p.sheets->listeFeuilles() && liste->isVisible());
    QCOMPARE(liste->focusWidget()->objectName(), QString("AnnulerComm"));
    succes = false;
    // When the print callback returns false, the list closes instead of staying open.
    valider->click();
    p.processEvents();
    QVERIFY(!p.sheets->listeFeuilles());
}

void ListeFeuilleFormTest::keyboardInEveryMode_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("modify") << int(ModeListe::Modifier);
    QTest::newRow("print") << int(ModeListe::Imprimer);
    QTest::newRow("delete") << int(ModeListe::Supprimer);
    QTest::newRow("consult") << int(ModeListe::Consulter);
}

// Enter acts as a double click on the chosen row; Tab leaves the grid for the buttons.
void ListeFeuilleFormTest::keyboardInEveryMode() {
    QFETCH(int, mode);
    Poste p;
    p.lieBase();
    for (int n = 1; n <= 3; ++n)
        p.ajouteFeuille(n, QString("Poste %1").arg(n));
    int imprimee = 0;
    p.sheets->service().imprimeFeuille = [&imprimee](int numero) {
        imprimee = numero;
        return true;
    };
    p.sheets->CommandeListeFeuilles(ModeListe(mode));
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    // The window must be exposed before keyboard focus can reach the grid.
    QVERIFY(QTest::qWaitForWindowExposed(liste));
    QTableView* grille = p.dans<QTableView>(liste, "GrilleListeFeuille");
    // QTRY waits, because focus arrives through events after the window is shown.
    QTRY_VERIFY(grille->hasFocus());

    QTest::keyClick(grille, Qt::Key_Tab);
    QVERIFY(!grille->hasFocus());
    // Tab moves focus to a button that is a direct child of the list, and Backtab brings it back
    // to the grid.
    QCOMPARE(QApplication::focusWidget()->parent(), liste);
    QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(grille->hasFocus());

    // Down chooses row 1, which is sheet 2.
    QTest::keyClick(grille, Qt::Key_Down);
    if (ModeListe(mode) == ModeListe::Supprimer)
        p.ui.answer(IDNO);
    // Return acts like a double click on the chosen row in every mode.
    QTest::keyClick(grille, Qt::Key_Return);
    p.processEvents();
    switch (ModeListe(mode)) {
    case ModeListe::Modifier:
        QVERIFY(p.editeur() && p.editeur()->isVisible());
        QCOMPARE(p.e<QLineEdit>("NomText")->text(), QString("Poste 2"));
        // Each case closes whatever the Return key opened, so the final check finds no list in any
        // mode.
        p.e<QAbstractButton>("AnnulerComm")->click();
        break;
    case ModeListe::Imprimer:
        QCOMPARE(imprimee, 2);
        QVERIFY2(p.sheets->listeFeuilles(), "kept open for another sheet");
        QTest::keyClick(grille, Qt::Key_Escape);
        break;
    case ModeListe::Supprimer:
        QCOMPARE(p.ui.questions(),
                 QStringList{"Confirmez-vous la suppression de la Feuille n° <2> ?"});
        break;
    case ModeListe::Consulter: {
        M_ConsulterForm* consultation = p.sheets->consultation();
        QVERIFY(consultation && consultation->isVisible());
        QCOMPARE(p.dans<QLabel>(consultation, "ZoneAffichage")->text(), QString("Poste 2"));
        consultation->close();
        break;
    }
    }
    p.processEvents();
    QVERIFY(!p.sheets->listeFeuilles());
}

// Sheet numbers of four and five figures show whole, in the grid and in the question.
void ListeFeuilleFormTest::largeNumbersShowWhole() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(7, "Poste 7");
    p.ajouteFeuille(4821, "Poste 4821");
    // The long name and address test whether columns widen to fit long content, not only large
    // numbers.
    p.ajouteFeuille(65432, "Un poste de la salle des machines au nom vraiment très long",
                    "192.168.100.254");
    p.sheets->CommandeListeFeuilles(ModeListe::Supprimer);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    QVERIFY(QTest::qWaitForWindowExposed(liste));
    QTableView* grille = p.dans<QTableView>(liste, "GrilleListeFeuille");
    const QAbstractItemModel* m = grille->model();
    for (int row = 0; row < m->rowCount(); ++row)
        for (int col = 0; col < m->columnCount(); ++col) {
            const QModelIndex index = m->index(row, col);
            const QRect cellule = grille->visualRect(index);
            // What the cell draws: its text, not the text cut short with "…".
            const QString texte = index.data().toString();
            // This repeats the view's own elision. The cell width is reduced by the style's
            // focus-frame margin plus one pixel on each side. For example, a 100 px cell with a
            // margin of 2 leaves 100 − 2 × (2 + 1) = 94 px. If the text does not fit that width,
            // it comes back cut with an ellipsis and the check fails.
            const QString dessine = grille->fontMetrics().elidedText(
                texte, Qt::ElideRight,
                cellule.width() - 2 * (grille->style()->pixelMetric(QStyle::PM_FocusFrameHMargin,
                                                                    nullptr, grille) +
                                       1));
            QVERIFY2(dessine == texte, qPrintable(texte + " shown as " + dessine));
        }
    // The number column must grow past its 400-twip minimum to fit five figures.
    QVERIFY(grille->columnWidth(0) > twipsToPixels(400));
    // Row 2 is sheet 65432, so the question must show all five figures.
    choisitLigne(liste, 2);
    p.ui.answer(IDNO);
    p.dans<QPushButton>(liste, "ValiderComm")->click();
    QCOMPARE(p.ui.questions(),
             QStringList{"Confirmez-vous la suppression de la Feuille n° <65432> ?"});
}

// A click on a heading sorts by its column (numbers as numbers, names in French order),
// a second click the other way; the chosen sheet stays chosen, and a double click opens
// the sheet of the row clicked, wherever the sort put it.
void ListeFeuilleFormTest::headingsSortTheList() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(3, "Poste 3");
    p.ajouteFeuille(10, "Poste 10");
    p.ajouteFeuille(1, "Serveur");
    p.ajouteFeuille(2, "Écran partagé");
    p.sheets->CommandeListeFeuilles(ModeListe::Modifier);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    QTableView* grille = p.dans<QTableView>(liste, "GrilleListeFeuille");
    QHeaderView* titres = grille->horizontalHeader();
    // At first the grid keeps table order and shows no sort indicator, which is section -1.
    QCOMPARE(numeros(liste), (QStringList{"3", "10", "1", "2"}));
    QCOMPARE(titres->sortIndicatorSection(), -1);
    choisitLigne(liste, 1);
    // Row 1 is sheet 10; the loop checks that this choice follows the row wherever each sort moves
    // it.
    QCOMPARE(liste->numeroChoisi(), 10);

    const struct {
        int colonne;
        Qt::SortOrder ordre;
        QStringList numeros;
    } clics[] = {
        {0, Qt::AscendingOrder, {"1", "2", "3", "10"}},
        {0, Qt::DescendingOrder, {"10", "3", "2", "1"}},
        {1, Qt::AscendingOrder, {"2", "3", "10", "1"}},
        {1, Qt::DescendingOrder, {"1", "10", "3", "2"}},
        {1, Qt::AscendingOrder, {"2", "3", "10", "1"}},
    };
    for (const auto& clic : clics) {
        clicTitre(liste, clic.colonne);
        QCOMPARE(numeros(liste), clic.numeros);
        QCOMPARE(titres->sortIndicatorSection(), clic.colonne);
        QCOMPARE(titres->sortIndicatorOrder(), clic.ordre);
        QCOMPARE(liste->numeroChoisi(), 10);
        QCOMPARE(grille->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grille->selectionModel()->selectedRows().front().row(),
                 static_cast<int>(clic.numeros.indexOf("10")));
    }
    // After the last ascending sort by name, row 0 is sheet 2, so the editor must open sheet 2
    // rather than the sheet first added.
    doubleClicLigne(liste, 0);
    QVERIFY(liste->isHidden());
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.e<QLabel>("LabelNumero")->text(), QString("2"));
    QCOMPARE(p.e<QLineEdit>("NomText")->text(), QString("Écran partagé"));
}

// The list of a large base fills in linear time: the grid keeps row indices only.
void ListeFeuilleFormTest::hundredThousandSheets() {
    // A positive ZOLTA_BENCH_SHEETS value overrides the default count of 100000.
    const int nb = qEnvironmentVariableIntValue("ZOLTA_BENCH_SHEETS") > 0
                       ? qEnvironmentVariableIntValue("ZOLTA_BENCH_SHEETS")
                       : 100000;
    Poste p;
    p.lieBase();
    GridTable& g = p.base().grilles.Grille_M;
    g.setRowCount(nb);
    for (int i = 0; i < nb; ++i)
        g.setRow(i,
                 {QString::number(i + 1), "01/02/1999", "aucune.", QString("Poste %1").arg(i + 1),
                  QString("SN%1").arg(i + 1), "PC compatible", "Service informatique", "",
                  QString("10.0.%1.%2").arg(i / 250).arg(i % 250), "", "0"});
    // The counters are set by hand to match the rows, because writing the table directly does not
    // update them.
    p.base().info.iNbFeuille = nb;
    p.base().info.iDernierNumero = nb;
    QElapsedTimer chrono;
    chrono.start();
    p.sheets->CommandeListeFeuilles(ModeListe::Consulter);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    QVERIFY(QTest::qWaitForWindowExposed(liste));
    // grab forces a full paint, so the first time measured covers the path from the command to a
    // painted window.
    liste->grab();
    const qint64 ouverture = chrono.elapsed();
    chrono.restart();
    // Refilling is timed on its own, apart from opening and painting. The times are only logged,
    // never asserted.
    liste->RemplitListeFeuilles();
    const qint64 remplissage = chrono.elapsed();
    QTableView* grille = liste->grille();
    QCOMPARE(grille->model()->rowCount(), nb);
    grille->scrollToBottom();
    // The last row is reachable after scrolling and holds the last sheet's name, so no rows were
    // lost.
    QCOMPARE(grille->model()->index(nb - 1, 1).data().toString(), QString("Poste %1").arg(nb));
    qInfo("%d sheets: command to painted list %lld ms, filling alone %lld ms", nb, ouverture,
          remplissage);
    p.dans<QPushButton>(liste, "AnnulerComm")->click();
    p.processEvents();
}

QTEST_MAIN(ListeFeuilleFormTest)
#include "listefeuilleform_test.moc"
