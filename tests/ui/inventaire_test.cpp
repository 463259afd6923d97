// The inventory windows through the program's real windows: the search, the check's report, the
// import preview, the exports, and the jumps between sheets and icons. Pictures for the
// manual are written to docs/screenshots when ZOLTA_SCREENSHOTS is set.

#include "programme.h"
#include "realdialogs.h"
#include "support/grandebase.h"

#include "app/inventaireservice.h"
#include "core/gridtable.h"
#include "core/messages.h"
#include "materiel/colonnes.h"
#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "ui/inventory/importcsvform.h"
#include "ui/inventory/inventorycommands.h"
#include "ui/inventory/rechercheform.h"
#include "ui/inventory/verificationform.h"
#include "ui/plans/consultericone.h"
#include "ui/plans/plancommands.h"
#include "ui/plans/planform.h"
#include "ui/ports/qtui.h"
#include "ui/sheets/m_consulterform.h"
#include "ui/sheets/m_form.h"
#include "ui/sheets/sectiondialog.h"
#include "ui/sheets/sheetcommands.h"
#include "ui/widgets/boutonplacements.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// Root of the test data, fixed at build time by TEST_DATA_DIR; ouvreParc copies the base fixture
// from it, and enregistre finds docs/screenshots two levels above it.
const QString Donnees = QStringLiteral(TEST_DATA_DIR);

// The program's windows as the program plugs them (main window, plan, sheet, print and
// inventory commands), with a workspace whose base holds sheets 3 (COMPTA-1), 7 (SRV-2) and
// 12 (ACCUEIL), and a plan "Rez-de-chaussée" with an icon for sheet 3, one for sheet 7 and
// one for a sheet 99 that does not exist.
struct Parc {
    // Members start in declaration order, so dir must come first: programme is built on its path,
    // and the references and pointers below all reach into programme.
    TempDir dir;
    Programme programme{dir.path()};
    // The scripted UI: tests queue answers (saveFile, openFile, prompt, answer) before they
    // trigger an action, and read back the questions and infos it recorded.
    FakeUi& ui = programme.ui;
    Application* app = programme.app.get();
    MainForm* form = &programme.main();
    PlanCommands& plans = programme.plans();
    InventoryCommands& inventaire = programme.fenetres->inventaire();
    // Icon ids in creation order: [0] for sheet 3, [1] for sheet 7, [2] for the missing sheet 99.
    // Tests index this vector, so the order in ouvreParc must not change.
    std::vector<int> icones;

    // The program starts with no base open; every test that needs sheets or a plan must call
    // ouvreParc.
    Parc() {
        form->resize(1000, 720);
        programme.demarre();
    }

    QAction* action(const QString& name) const { return programme.action(name); }
    void trigger(const QString& name) const { programme.trigger(name); }
    // A missing action reads as disabled instead of crashing, so menus() can check names it may
    // not find.
    bool enabled(const QString& name) const {
        QAction* a = action(name);
        return a && a->isEnabled();
    }

    // texte: the base file's text in place of the three sheets.
    void ouvreParc(const QByteArray& texte = {}) {
        // The file name is queued before MenuBaseNouvelle so that the new workspace's save dialog
        // is answered with site.zlt.
        ui.saveFile(dir.file(QStringLiteral("site.zlt")));
        trigger(QStringLiteral("MenuBaseNouvelle"));
        const QString base = dir.file(QStringLiteral("parc.mkb"));
        // With no text, the standard three-sheet fixture is copied; otherwise the given text
        // becomes the base (a large generated base or a hand-written one).
        if (texte.isEmpty())
            QFile::copy(Donnees + QStringLiteral("/planui/parc.mkb"), base);
        else
            dir.write(QStringLiteral("parc.mkb"), texte);
        // Gives the owner read and write on the base, whatever the source file's permissions were,
        // so the program can save it.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        ui.openFile(base);
        trigger(QStringLiteral("MenuBaseLierM"));
        // The name of the plan that MenuPlanNouveau will ask for.
        ui.prompt(true, QStringLiteral("Rez-de-chaussée"));
        trigger(QStringLiteral("MenuPlanNouveau"));
        EtatPlans& etat = app->etat().plans;
        // Each icon goes at (x, 900), with x equal to 600, 3000 or 5400. Sheets 3 and 7 get no
        // name here. Sheet 99 exists in no base, so it carries its own name, FANTÔME.
        for (const auto& [numero, x] :
             {std::pair{3, 600}, std::pair{7, 3000}, std::pair{99, 5400}}) {
            DescriptionMateriel d;
            d.sNomMateriel = numero == 99 ? QStringLiteral("FANTÔME") : QString();
            d.iNumFeuille = numero;
            d.bInfos = true;
            // Sets the point where the next CreateImage places its icon.
            etat.PressionSurface(x, 900);
            icones.push_back(etat.CreateImage(d, 0, true));
            // Fills the new icon's label on plan 0, for example with COMPTA-1 for sheet 3, which
            // is what the check and the search later compare against.
            etat.RafraichitLabel(0, icones.back());
        }
        // Drops the questions and infos recorded during setup, so each test counts only its own.
        ui.clear();
        QCoreApplication::processEvents();
    }

    // Returns the first visible top-level window of type T, or nullptr. Hidden windows are
    // skipped, so a closed window reads as gone in QTRY_VERIFY(!fenetre<...>()).
    template <typename T> T* fenetre() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }
    int iconeChoisie() const { return app->etat().plans.iIconeChoisie(); }
    // Does nothing unless ZOLTA_SCREENSHOTS is set. The QVERIFY inside it returns only from this
    // helper, not from the test.
    void enregistre(QWidget* w, const QString& nom) {
        if (qEnvironmentVariableIsEmpty("ZOLTA_SCREENSHOTS"))
            return;
        const QString dossier =
            QDir(Donnees + QStringLiteral("/../../docs/screenshots")).absolutePath();
        QDir().mkpath(dossier);
        // Lets pending paints run before the widget is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(dossier + QLatin1Char('/') + nom));
    }
};

// Returns the first row whose column 0 starts with lieu and whose column 1 contains champ, or -1
// when none does. For example, lieu "Feuille n° 3" with champ "Nom" picks the sheet-name hit.
int ligneDe(const QAbstractItemModel* m, const QString& lieu, const QString& champ) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString().startsWith(lieu) &&
            m->index(r, 1).data().toString().contains(champ))
            return r;
    return -1;
}

// Walks every item, children included. A prefix is enough, so tests can leave out the rest of a
// line, such as a count.
QTreeWidgetItem* itemDe(QTreeWidget* liste, const QString& debut) {
    for (QTreeWidgetItemIterator it(liste); *it; ++it)
        if ((*it)->text(0).startsWith(debut))
            return *it;
    return nullptr;
}

} // namespace

// QtTest runs the private slots below in declaration order. Each builds its own Parc in a new
// temporary directory, so no state carries over from one test to the next.
class InventaireTest : public QObject {
    Q_OBJECT

private slots:
    void menus();
    void rechercheEtSauts();
    void verification();
    void verificationArretee();
    void importAvecApercu();
    void importLectureSeuleCodagesEtValeursVides();
    void exportParLeVraiDialogue();
    void ficheDepuisIcone();
    void importSansCasesInventees();
    void verificationCodesAdressesDates();
};

// The new items: their names, captions, shortcut, and when they can be used.
void InventaireTest::menus() {
    // The table pairs each action's object name with its exact caption, & mnemonics included.
    Parc p;
    const struct {
        const char* nom;
        const char* texte;
    } items[] = {
        {"MenuM_Rechercher", "&Rechercher..."},
        {"MenuBaseVerifier", "&Vérifier l'inventaire..."},
        {"MenuBaseExporter", "&Exporter"},
        {"MenuBaseExporterFeuilles", "&Feuilles (CSV)..."},
        {"MenuBaseExporterIcones", "&Icônes des plans (CSV)..."},
        {"MenuBaseExporterServeur", "Export pour &serveur d'inventaire..."},
        {"MenuBaseImporter", "I&mporter"},
        {"MenuBaseImporterFeuilles", "&Feuilles (CSV)..."},
    };
    for (const auto& i : items) {
        QAction* a = p.action(QString::fromLatin1(i.nom));
        QVERIFY2(a, i.nom);
        QCOMPARE(a->text(), QString::fromUtf8(i.texte));
        // Before a base is open, every inventory item must be disabled.
        QVERIFY2(!a->isEnabled(), i.nom);
    }
    QCOMPARE(p.action(QStringLiteral("MenuM_Rechercher"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    // Opening the workspace must enable all of them.
    p.ouvreParc();
    for (const auto& i : items)
        QVERIFY2(p.enabled(QString::fromLatin1(i.nom)), i.nom);
}

// Typing finds sheets and labels; a result opens its sheet or shows its icon; the
// consultation window's "Placé sur" goes to the plan.
void InventaireTest::rechercheEtSauts() {
    Parc p;
    p.ouvreParc();
    p.trigger(QStringLiteral("MenuM_Rechercher"));
    auto* r = p.fenetre<RechercheForm>();
    QVERIFY(r);
    auto* champ = r->findChild<QLineEdit*>(QStringLiteral("RechercheText"));
    auto* liste = r->findChild<QTreeView*>(QStringLiteral("ListeResultats"));
    QVERIFY(champ && liste);
    // Results follow the typing, so the model is read straight after the keys, with no explicit
    // search step.
    QTest::keyClicks(champ, QStringLiteral("COMPTA"));
    const QAbstractItemModel* m = liste->model();
    // The sheet's name, its department ("Comptabilité", accents ignored) and the label.
    const int nom = ligneDe(m, QStringLiteral("Feuille n° 3"), QStringLiteral("Nom"));
    const int departement =
        ligneDe(m, QStringLiteral("Feuille n° 3"), QStringLiteral("Département"));
    const int label = ligneDe(m, QStringLiteral("Plan « Rez-de-chaussée »"), QStringLiteral("Nom"));
    QVERIFY(nom >= 0 && departement >= 0 && label >= 0);
    // The count label must agree with the model's row count, whatever that count is.
    QCOMPARE(r->findChild<QLabel*>(QStringLiteral("NbResultatsLabel"))->text(),
             QStringLiteral("%1 résultats.").arg(m->rowCount()));
    // Column 2 holds the matched value as stored, accents kept, even though the match ignored
    // them.
    QCOMPARE(m->index(departement, 2).data().toString(), QStringLiteral("Comptabilité"));
    p.enregistre(r, QStringLiteral("recherche.png"));

    // The label's result: the plan comes forward with the icon selected.
    QVERIFY(QTest::qWaitForWindowExposed(r));
    // Icon 2 is selected first, so that the jump to icon 0 is an observable change.
    p.app->etat().plans.SelectionneIcone(p.icones[2], 0, true);
    liste->scrollTo(m->index(label, 0));
    const QPoint centre = liste->visualRect(m->index(label, 0)).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
    // The selection may land after queued events, hence the retrying compare.
    QTRY_COMPARE(p.iconeChoisie(), p.icones[0]);
    QCOMPARE(p.form->mdiArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(p.plans.fenetre(0)));

    // The sheet's result: its consultation window, which tells where the sheet stands.
    liste->setCurrentIndex(m->index(nom, 0));
    QTest::keyClick(liste, Qt::Key_Return);
    // QPointer, because "Placé sur" may delete the consultation window; the later check accepts
    // either a deleted or a hidden window.
    QPointer<M_ConsulterForm> consultation = p.fenetre<M_ConsulterForm>();
    QVERIFY(consultation);
    auto* placeSur = consultation->findChild<BoutonPlacements*>(QStringLiteral("PlaceSurComm"));
    QVERIFY(placeSur && placeSur->isEnabled());
    QCOMPARE(placeSur->text(), QStringLiteral("Placé sur : Rez-de-chaussée (COMPTA-1)"));
    // Icon 2 is selected again for the same reason as before: the button must move the selection
    // to icon 0.
    p.app->etat().plans.SelectionneIcone(p.icones[2], 0, true);
    placeSur->click();
    QCoreApplication::processEvents();
    QVERIFY(!consultation || !consultation->isVisible());
    QCOMPARE(p.iconeChoisie(), p.icones[0]);

    // A sheet saved while the window is open: the list follows.
    p.ui.clear();
    // Appended to "COMPTA", the field now reads "COMPTA-1".
    QTest::keyClicks(champ, QStringLiteral("-1"));
    QVERIFY(m->rowCount() >= 2);
    BaseM& base = p.app->etat().base;
    GridTable& reseau = base.grilles.RESEAU_Grille;
    // Sheet 3 is renamed straight in the grid, without any window, so only annonceFeuille can tell
    // the open search about it.
    reseau.setCell(iGetLigneFeuille(reseau, ColReseau::Numero, 3), ColReseau::Nom,
                   QStringLiteral("GESTION-1"));
    base.annonceFeuille(3);
    // Retries until the sheet-3 name hit disappears, since "GESTION-1" no longer matches
    // "COMPTA-1".
    QTRY_COMPARE(ligneDe(m, QStringLiteral("Feuille n° 3"), QStringLiteral("Nom")), -1);
}

// The report on a park with inconsistencies: each line goes to its place, labels read
// their sheets again.
void InventaireTest::verification() {
    Parc p;
    p.ouvreParc();
    // Sheet 7 gets a new model after its icon's label was set.
    const Plan& plan = *p.app->etat().plans.plan(0);
    GridTable& m = p.app->etat().base.grilles.Grille_M;
    // Changing sheet 7's model after its label was filled makes exactly one label differ from its
    // sheet.
    m.setCell(iGetLigneFeuille(m, ColM::Numero, 7), ColM::UniteCentrale,
              QStringLiteral("Tour Modèle X"));
    p.trigger(QStringLiteral("MenuBaseVerifier"));
    auto* v = p.fenetre<VerificationForm>();
    QVERIFY(v);
    auto* liste = v->findChild<QTreeWidget*>(QStringLiteral("ListeAnomalies"));
    // Each group holds one entry: the icon for sheet 99, sheet 12 (the only one without an icon),
    // and sheet 7's label.
    QVERIFY(itemDe(liste, QStringLiteral("Icônes liées à une feuille qui n'existe pas (1)")));
    QVERIFY(itemDe(liste, QStringLiteral("Feuilles placées sur aucun plan (1)")));
    QVERIFY(itemDe(liste, QStringLiteral("Étiquettes qui diffèrent de leur feuille (1)")));
    p.enregistre(v, QStringLiteral("verification.png"));

    QTreeWidgetItem* fantome = itemDe(liste, QStringLiteral("L'icône « FANTÔME »"));
    QVERIFY(fantome);
    liste->setCurrentItem(fantome);
    // Icon 0 is selected first, so that Aller's move to icon 2 shows.
    p.app->etat().plans.SelectionneIcone(p.icones[0], 0, true);
    v->findChild<QPushButton*>(QStringLiteral("AllerComm"))->click();
    QCOMPARE(p.iconeChoisie(), p.icones[2]);

    auto* refresh = v->findChild<QPushButton*>(QStringLiteral("ActualiserLabelComm"));
    // The refresh button stays off until an individual label line is selected.
    QVERIFY(!refresh->isEnabled());
    liste->setCurrentItem(itemDe(liste, QStringLiteral("L'icône « SRV-2 »")));
    QVERIFY(refresh->isEnabled());
    refresh->click();
    QVERIFY(!itemDe(liste, QStringLiteral("Étiquettes qui diffèrent")));
    QCOMPARE(sLignesLabel(plan.label(plan.icone(p.icones[1])->label)->caption).value(3),
             QStringLiteral("Tour Modèle X"));

    // The report as a table.
    const QString csv = p.dir.file(QStringLiteral("verification.csv"));
    // The export's save dialog is answered with this path; clear then drops what the export
    // recorded.
    p.ui.saveFile(csv);
    v->findChild<QPushButton*>(QStringLiteral("ExporterComm"))->click();
    p.ui.clear();
    const QByteArray octets = TempDir::read(csv);
    // The export must begin with those three bytes and a semicolon-separated header ending in
    // CRLF.
    QVERIFY(octets.startsWith("\xEF\xBB\xBF"
                              "Anomalie;Description;Feuilles;Icônes\r\n"));
    QVERIFY(octets.contains("Feuilles placées sur aucun plan"));
}

// Annuler in the real progress window of the check over a large base: no report opens.
void InventaireTest::verificationArretee() {
    Parc p;
    // 20000 sheets make the check last long enough for its progress window to show and be
    // cancelled.
    p.ouvreParc(texteGrandeBase(20000));
    QCOMPARE(p.app->etat().base.info.iNbFeuille, 20000);
    QtUi qtUi;
    // No delay, so the progress window appears as soon as the check starts.
    qtUi.setProgressDelay(0);
    // The real Qt UI replaces the scripted one, so the real QProgressDialog is used; the scripted
    // UI is put back after the check.
    installUi(&qtUi);
    QString texte;
    int pourcent = -1;
    QTimer utilisateur;
    // Polls on every event-loop turn. The first time it runs it keeps the label text. It waits
    // until progress reaches 5, clicks Annuler once, and then does nothing more because pourcent
    // is set.
    QObject::connect(&utilisateur, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!d || pourcent >= 0)
            return;
        texte = d->findChild<QLabel*>()->text();
        if (d->value() < 5)
            return;
        pourcent = d->value();
        if (auto* annuler = d->findChild<QPushButton*>(QStringLiteral("AnnulerComm")))
            annuler->click();
    });
    utilisateur.start(0);
    p.trigger(QStringLiteral("MenuBaseVerifier"));
    utilisateur.stop();
    installUi(&p.ui);
    QCOMPARE(texte, QStringLiteral("Vérification de l'inventaire..."));
    // The check stopped part-way, at or after 5 and before 100.
    QVERIFY2(pourcent >= 5 && pourcent < 100, qPrintable(QString::number(pourcent)));
    QVERIFY(!qtUi.progressDialog());
    QVERIFY(!p.fenetre<VerificationForm>());
}

// The preview shows the rows and their problems; Importer asks before skipping the
// rejected rows, then adds the others with new numbers.
void InventaireTest::importAvecApercu() {
    Parc p;
    p.ouvreParc();
    // Four rows: the first is valid, the second repeats serial A123, the third has month 13, and
    // the fourth quotes a department containing ";" that must stay one field.
    const QString csv =
        p.dir.write(QStringLiteral("achats.csv"),
                    QStringLiteral("Nom;Numéro de série;Département;Date d'achat;Remarque\r\n"
                                   "PC-ACHAT-1;N-1;Achats;02/05/1999;livré\r\n"
                                   "PC-ACHAT-2;A123;Achats;;doublon de COMPTA-1\r\n"
                                   "PC-ACHAT-3;N-3;Achats;31/13/1999;\r\n"
                                   "PC-ACHAT-4;N-4;\"Achats; stock\";;\r\n")
                        .toUtf8());
    p.ui.openFile(csv);
    p.trigger(QStringLiteral("MenuBaseImporterFeuilles"));
    auto* f = p.fenetre<ImportCsvForm>();
    QVERIFY(f);
    auto* table = f->findChild<QTableWidget*>(QStringLiteral("ApercuTable"));
    QCOMPARE(table->rowCount(), 4);
    // Table columns sit one to the right of the CSV's: the fifth CSV column is column 5, and
    // Département (the third) is column 3.
    QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("Remarque (ignorée)"));
    QCOMPARE(table->item(3, 3)->text(), QStringLiteral("Achats; stock"));
    auto* problemes = f->findChild<QListWidget*>(QStringLiteral("ProblemesListe"));
    // Three problems, and the second and third name the duplicate serial and the bad date. The
    // first is not checked here.
    QCOMPARE(problemes->count(), 3);
    QVERIFY(problemes->item(1)->text().contains(QStringLiteral("feuille n° 3 de la base")));
    QVERIFY(problemes->item(2)->text().contains(QStringLiteral("date incorrecte")));
    p.enregistre(f, QStringLiteral("import-apercu.png"));

    // Refused first: nothing is added.
    const int avant = p.app->etat().base.info.iNbFeuille;
    // Refused first: the form must stay open and the sheet count must not change.
    p.ui.answer(IDNO);
    f->findChild<QPushButton*>(QStringLiteral("ImporterComm"))->click();
    QCOMPARE(p.ui.questions().value(0),
             QStringLiteral("2 lignes comportent des erreurs et ne seront pas importées.\n"
                            "Importer les autres feuilles (2) ?"));
    QVERIFY(f->isVisible());
    QCOMPARE(p.app->etat().base.info.iNbFeuille, avant);

    p.ui.clear();
    p.ui.answer(IDYES);
    f->findChild<QPushButton*>(QStringLiteral("ImporterComm"))->click();
    // The new sheets are numbered after the fixture's highest number, 12.
    QCOMPARE(p.ui.infos().value(0), QStringLiteral("2 feuilles importées, numéros 13 à 14."));
    QTRY_VERIFY(!p.fenetre<ImportCsvForm>());
    QCOMPARE(p.app->etat().base.info.iNbFeuille, avant + 2);
    // The base is now modified, so it can be saved.
    QVERIFY(p.enabled(QStringLiteral("MenuBaseSauver")));
}

// A read-only spreadsheet chosen in the real open dialog is read (nothing is written to it);
// its lines mix UTF-8 and Windows-1252, and three of its values would read as no value: the
// preview names the encoding, warns of the mixture, names each such cell and rejects its
// row, and Importer adds the other rows with every accent right.
void InventaireTest::importLectureSeuleCodagesEtValeursVides() {
    Parc p;
    p.ouvreParc();
    const QString csv = p.dir.write(QStringLiteral("inventaire-atelier.csv"),
                                    QByteArray("Nom;Numéro de série;Étage;Bureau\r\n"
                                               "PC-ACCUEIL-3;AC-3;-1;Bureau 4\r\n"
                                               "-1 abc;AC-4;2;Bureau 5\r\n"
                                               "PC-SOUS-SOL;AC-5;Niveau -1;-1 (sous-sol)\r\n"
                                               "PC-ATELIER;AC-6;R\xE9serve;Atelier \xE9t\xE9\r\n"
                                               "PC-HALL;AC-7;Rez-de-chaussée;Hall\r\n"));
    // Leaves only read permission, so any write to it during the import would fail.
    QVERIFY(QFile::setPermissions(csv, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The real Qt UI, so that the real open dialog is shown.
    QtUi qtUi;
    installUi(&qtUi);
    QString refus;
    {
        // A refusal would show a box and keep the dialog: both are closed, the box's text
        // kept.
        QObject garde;
        whenShown<QFileDialog>(&garde, [&](QFileDialog* dialog) {
            QLineEdit* nom = nameEdit(dialog);
            nom->setText(csv);
            // Registered before Return is pressed, so a refusal box raised by that key is caught.
            // The dialog's reject is queued for after the box closes.
            whenShown<QMessageBox>(&garde, [&refus, dialog](QMessageBox* box) {
                refus = box->text();
                box->accept();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            });
            QTest::keyClick(nom, Qt::Key_Return);
        });
        p.trigger(QStringLiteral("MenuBaseImporterFeuilles"));
    }
    installUi(&p.ui);
    // An empty text means the open dialog accepted the read-only file.
    QVERIFY2(refus.isEmpty(), qPrintable(refus));
    auto* f = p.fenetre<ImportCsvForm>();
    QVERIFY(f);
    QCOMPARE(f->findChild<QLabel*>(QStringLiteral("CodageLabel"))->text(),
             QStringLiteral("Codage des caractères : UTF-8 et Windows-1252 (selon les lignes)"));
    auto* table = f->findChild<QTableWidget*>(QStringLiteral("ApercuTable"));
    // Five data rows; the header is not counted.
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Numéro de série"));
    QCOMPARE(table->item(3, 4)->text(), QStringLiteral("Atelier été"));
    QCOMPARE(table->item(0, 0)->background().color(), QColor(255, 228, 225));
    QCOMPARE(table->item(3, 0)->background().style(), Qt::NoBrush);
    auto* liste = f->findChild<QListWidget*>(QStringLiteral("ProblemesListe"));
    QStringList problemes;
    for (int i = 0; i < liste->count(); ++i)
        problemes << liste->item(i)->text();
    const QString raison = QStringLiteral(" : la base lit un texte qui commence par le nombre -1 "
                                          "comme « aucune valeur » : il serait enregistré vide. "
                                          "Écrivez-le autrement (par exemple « Niveau -1 » ou "
                                          "« sous-sol »).");
    QCOMPARE(problemes,
             (QStringList{QStringLiteral("Le fichier mêle deux codages de caractères : UTF-8 "
                                         "(lignes 1, 6) et Windows-1252 (ligne 5). Chaque ligne "
                                         "est lue dans le sien : vérifiez les accents de ces "
                                         "lignes."),
                          QStringLiteral("Ligne 2, « Étage » : « -1 »") + raison,
                          QStringLiteral("Ligne 3, « Nom » : « -1 abc »") + raison,
                          QStringLiteral("Ligne 4, « Bureau » : « -1 (sous-sol) »") + raison}));
    // 5 lines read: 3 rejected for -1, leaving 2 to import.
    QCOMPARE(f->findChild<QLabel*>(QStringLiteral("ResumeLabel"))->text(),
             QStringLiteral("5 lignes lues : 2 feuilles à importer, 3 lignes rejetées (sur fond "
                            "rouge). Les feuilles reçoivent des numéros à la suite de ceux de la "
                            "base."));
    // An optional picture of the preview, written to the path that variable gives.
    if (!qEnvironmentVariableIsEmpty("ZOLTA_APERCU_PNG"))
        f->grab().save(qEnvironmentVariable("ZOLTA_APERCU_PNG"));

    // Yes is queued before the click, for the question about the rejected rows.
    p.ui.answer(IDYES);
    f->findChild<QPushButton*>(QStringLiteral("ImporterComm"))->click();
    QCOMPARE(p.ui.questions().value(0),
             QStringLiteral("3 lignes comportent des erreurs et ne seront pas importées.\n"
                            "Importer les autres feuilles (2) ?"));
    QCOMPARE(p.ui.infos().value(0), QStringLiteral("2 feuilles importées, numéros 13 à 14."));
    QTRY_VERIFY(!p.fenetre<ImportCsvForm>());
    const GridTable& user = p.app->etat().base.grilles.USER_Grille;
    QCOMPARE(user.cell(iGetLigneFeuille(user, ColUser::Numero, 13), ColUser::Bureau),
             QStringLiteral("Atelier été"));
    QCOMPARE(user.cell(iGetLigneFeuille(user, ColUser::Numero, 14), ColUser::Etage),
             QStringLiteral("Rez-de-chaussée"));
    // Read back after the import, as a check that the read-only file was left as written.
    QCOMPARE(TempDir::read(csv).size(), 207);
}

// The export through the real save dialog, with "," chosen as the file type.
void InventaireTest::exportParLeVraiDialogue() {
    Parc p;
    p.ouvreParc();
    p.app->etat().prefs.message = false;
    const QString chemin = p.dir.file(QStringLiteral("parc-virgules.csv"));
    QString titre;
    QString filtre;
    QString question;
    QtUi qtUi;
    installUi(&qtUi);
    whenShown<QFileDialog>(this, [&](QFileDialog* dialog) {
        titre = dialog->windowTitle();
        // The filter preselected before any change; it is checked later to be the semicolon one.
        filtre = dialog->selectedNameFilter();
        // The comma filter is picked by its caption's prefix.
        for (const QString& f : dialog->nameFilters())
            if (f.startsWith(QStringLiteral("Fichiers CSV séparés par des virgules")))
                dialog->selectNameFilter(f);
        QLineEdit* edit = nameEdit(dialog);
        QVERIFY(edit);
        edit->setText(chemin);
        // The save dialog asks before creating a file, as every save of the program does.
        whenShown<QMessageBox>(this, [&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(edit, Qt::Key_Return);
    });
    p.trigger(QStringLiteral("MenuBaseExporterFeuilles"));
    installUi(&p.ui);
    QCOMPARE(titre, QStringLiteral("Exporter les feuilles (CSV)"));
    QCOMPARE(question, QStringLiteral("Le fichier <") + chemin +
                           QStringLiteral("> n'existe pas.\nVoulez-vous le créer ?"));
    // ";" is offered first.
    QVERIFY2(filtre.startsWith(QStringLiteral("Fichiers CSV séparés par des points-virgules")),
             qPrintable(filtre));
    const QByteArray octets = TempDir::read(chemin);
    QVERIFY(octets.startsWith("\xEF\xBB\xBF"
                              "N°,Date de création,"));
    // At least the header and one line for each of the three sheets.
    QVERIFY(octets.count("\r\n") >= 4);
    // The chosen separator stays in the service, which is why the icons export below uses commas.
    QCOMPARE(p.inventaire.service().separateur(), QChar(u','));

    // The icons' table and the server's, through the scripted dialog.
    const QString icones = p.dir.file(QStringLiteral("icones.csv"));
    p.ui.saveFile(icones);
    p.trigger(QStringLiteral("MenuBaseExporterIcones"));
    QVERIFY(TempDir::read(icones).contains("Rez-de-chaussée,Micro PC,COMPTA-1,A123"));
    const QString serveur = p.dir.file(QStringLiteral("serveur.csv"));
    // A path queued for the scripted save dialog, before the server export.
    p.ui.saveFile(serveur, 0);
    p.trigger(QStringLiteral("MenuBaseExporterServeur"));
    const QByteArray s = TempDir::read(serveur);
    // The server export uses semicolons even though the service now holds a comma.
    QVERIFY(s.startsWith("\xEF\xBB\xBF"
                         "name;serial;asset_tag;manufacturer;model;role;"));
    QVERIFY(s.contains("COMPTA-1;A123;"));
    QVERIFY(s.contains(";Rez-de-chaussée;"));
}

// The icon information window opens the icon's sheet.
void InventaireTest::ficheDepuisIcone() {
    Parc p;
    p.ouvreParc();
    EtatPlans& etat = p.app->etat().plans;
    // Icon 1 is sheet 7, so the opened sheet must be SRV-2.
    etat.SelectionneIcone(p.icones[1], 0, true);
    p.trigger(QStringLiteral("MenuM_ConsulterIcone"));
    // The icon information window is a child of the main window, not a top-level one.
    auto* infos = p.form->findChild<ConsulterIcone*>();
    QVERIFY(infos);
    auto* ouvrir = infos->findChild<QPushButton*>(QStringLiteral("OuvrirFeuilleComm"));
    QVERIFY(ouvrir && ouvrir->isVisible());
    ouvrir->click();
    auto* consultation = p.fenetre<M_ConsulterForm>();
    QVERIFY(consultation);
    QVERIFY2(consultation->nom().contains(QStringLiteral("SRV-2")),
             qPrintable(consultation->nom()));
    consultation->reject();
}

// A spreadsheet of seven columns through Base > Importer > Feuilles (CSV): the boxes it
// does not give stay unticked in the editor, opened by the consultation's Modifier.
void InventaireTest::importSansCasesInventees() {
    Parc p;
    p.ouvreParc();
    // One record. Its quoted Notes field holds a line break, so it spans two physical lines.
    const QString csv = p.dir.write(
        QStringLiteral("inventaire.csv"),
        QStringLiteral("Nom;Numéro de série;Adresse réseau;Date d'achat;État;Bâtiment;Notes\r\n"
                       "PC-ACCUEIL-2;AC-2;10.0.0.21;02/05/2024;En service;Bâtiment A;"
                       "\"date de la panne : 03/05/2025\nécran changé\"\r\n")
            .toUtf8());
    p.ui.openFile(csv);
    p.trigger(QStringLiteral("MenuBaseImporterFeuilles"));
    auto* f = p.fenetre<ImportCsvForm>();
    QVERIFY(f);
    // No row is rejected, so no question comes before the import.
    f->findChild<QPushButton*>(QStringLiteral("ImporterComm"))->click();
    QCOMPARE(p.ui.infos().value(0), QStringLiteral("1 feuille importée, numéro 13."));
    QTRY_VERIFY(!p.fenetre<ImportCsvForm>());

    // Opens sheet 13's consultation window directly.
    M_ConsulterForm* consultation = p.programme.feuilles().ConsulteFeuilleM(13, true, true);
    QVERIFY(consultation);
    // Modifier closes the consultation window and opens the editor, hence the wait for the
    // consultation window to go.
    consultation->findChild<QPushButton*>(QStringLiteral("ModifierComm"))->click();
    QTRY_VERIFY(!p.fenetre<M_ConsulterForm>());
    M_Form* editeur = p.fenetre<M_Form>();
    QVERIFY(editeur);
    QCOMPARE(editeur->windowTitle(), QStringLiteral("Modification d'une Feuille Matériel"));
    QCOMPARE(editeur->findChild<QLabel*>(QStringLiteral("LabelNumero"))->text(),
             QStringLiteral("13"));
    const struct {
        const char* section;
        const char* coche;
    } cases[] = {{"Interne_Comm", "CheckZif"},
                 {"Interne_Comm", "CheckCopro"},
                 {"Interne_Comm", "CheckPNP"},
                 {"Perifs_Comm", "CheckOnduleur"}};
    // For each section, the dialog is fetched before its button is clicked. The box must be
    // unticked, and Fermer closes the dialog before the next section.
    for (const auto& c : cases) {
        SectionDialog* d = editeur->dialogue(QString::fromLatin1(c.section));
        editeur->findChild<QAbstractButton*>(QString::fromLatin1(c.section))->click();
        QVERIFY(d->isVisible());
        QVERIFY2(!d->findChild<QCheckBox*>(QString::fromLatin1(c.coche))->isChecked(), c.coche);
        d->findChild<QPushButton*>(QStringLiteral("FermerComm"))->click();
    }
    // Cancelled, so the sheet is left unsaved.
    editeur->findChild<QPushButton*>(QStringLiteral("AnnulerComm"))->click();
}

// The check reports two sheets sharing a company code, a MAC address found again as
// another sheet's other address, and a purchase date that does not exist; the date's line
// opens the sheet, whose Modifier leads to the editor where it is put right.
void InventaireTest::verificationCodesAdressesDates() {
    Parc p;
    // Three sheets. Sheets 3 and 12 share a company code that differs only in case. Sheet 3's
    // first address reappears as sheet 7's second address, written with dashes and in lower case.
    // Sheet 12's purchase date is 31 February.
    p.ouvreParc(QByteArray("BASE_M\r\nnb_feuille 3\r\nfichier_plan \r\n"
                           "FEUILLE\r\nnumero 3\r\ndate 02/03/2020\r\nnom COMPTA-1\r\n"
                           "adr_1 00:1A:2B:3C:4D:5E\r\nnserie A123\r\n"
                           "cd_entreprise INV-0042\r\n"
                           "FEUILLE\r\nnumero 7\r\ndate 02/03/2020\r\nnom SRV-2\r\n"
                           "adr_1 10.0.0.7\r\nadr_2 00-1a-2b-3c-4d-5e\r\nnserie S9\r\n"
                           "FEUILLE\r\nnumero 12\r\ndate 02/03/2020\r\nnom ACCUEIL\r\n"
                           "adr_1 10.0.0.12\r\nnserie B77\r\ncd_entreprise inv-0042\r\n"
                           "achat 31/02/2027\r\n"));
    QCOMPARE(p.app->etat().base.info.iNbFeuille, 3);
    p.trigger(QStringLiteral("MenuBaseVerifier"));
    auto* v = p.fenetre<VerificationForm>();
    QVERIFY(v);
    auto* liste = v->findChild<QTreeWidget*>(QStringLiteral("ListeAnomalies"));
    QVERIFY(itemDe(liste, QStringLiteral("Codes entreprise en double (1)")));
    // Sheets 3 and 12 are grouped together, so codes are compared regardless of case.
    QVERIFY(itemDe(liste, QStringLiteral("Code entreprise « INV-0042 » sur 2 feuilles : n° 3, "
                                         "12")));
    QVERIFY(itemDe(liste, QStringLiteral("Adresses réseau en double (1)")));
    // "00:1A:…" and "00-1a-…" count as one address, so case and separators are ignored; "(autre
    // adresse)" marks sheet 7's second address.
    QVERIFY(itemDe(liste, QStringLiteral("Adresse réseau « 00:1A:2B:3C:4D:5E » sur 2 feuilles : "
                                         "n° 3, 7 (autre adresse)")));
    QVERIFY(itemDe(liste, QStringLiteral("Dates incorrectes (1)")));
    QTreeWidgetItem* date = itemDe(liste, QStringLiteral("La date d'achat « 31/02/2027 » de la "
                                                         "feuille n° 12 (ACCUEIL) n'est pas une "
                                                         "date possible (jj/mm/aaaa attendu)."));
    QVERIFY(date);
    p.enregistre(v, QStringLiteral("verification-doublons-dates.png"));

    liste->setCurrentItem(date);
    // Aller on the date's line opens sheet 12's consultation window, not a plan.
    v->findChild<QPushButton*>(QStringLiteral("AllerComm"))->click();
    auto* consultation = p.fenetre<M_ConsulterForm>();
    QVERIFY(consultation);
    QCOMPARE(consultation->nom(), QStringLiteral("ACCUEIL"));
    consultation->findChild<QPushButton*>(QStringLiteral("ModifierComm"))->click();
    QTRY_VERIFY(!p.fenetre<M_ConsulterForm>());
    M_Form* editeur = p.fenetre<M_Form>();
    QVERIFY(editeur);
    QCOMPARE(editeur->windowTitle(), QStringLiteral("Modification d'une Feuille Matériel"));
    // In edit mode, the save button reads Modifier.
    QCOMPARE(editeur->findChild<QPushButton*>(QStringLiteral("EnregistrerComm"))->text(),
             QStringLiteral("Modifier"));
    SectionDialog* systeme = editeur->dialogue(QStringLiteral("Systeme_Comm"));
    editeur->findChild<QAbstractButton*>(QStringLiteral("Systeme_Comm"))->click();
    // The purchase date's field, holding the impossible date as stored.
    auto* achat = systeme->findChild<QLineEdit*>(QStringLiteral("MaskLaDate(0)"));
    QCOMPARE(achat->text(), QStringLiteral("31/02/2027"));
    achat->setText(QStringLiteral("28/02/2027"));
    systeme->findChild<QPushButton*>(QStringLiteral("FermerComm"))->click();
    // The shared code is kept, once asked.
    p.ui.answer(IDYES);
    editeur->findChild<QPushButton*>(QStringLiteral("EnregistrerComm"))->click();
    // Exactly one question: the corrected date raises none.
    QCOMPARE(p.ui.questions(),
             QStringList{QStringLiteral("Le code entreprise inv-0042 est déjà celui de la feuille "
                                        "n° 3 (COMPTA-1). Enregistrer quand même ?")});
    QVERIFY(!editeur->isVisible());

    // After refreshing, the date entry is gone but the kept shared code is still reported.
    v->findChild<QPushButton*>(QStringLiteral("ActualiserComm"))->click();
    QVERIFY(!itemDe(liste, QStringLiteral("Dates incorrectes")));
    QVERIFY(itemDe(liste, QStringLiteral("Codes entreprise en double (1)")));
}

// QTEST_MAIN builds the QApplication that the real windows and dialogs need, then runs the slots.
QTEST_MAIN(InventaireTest)
#include "inventaire_test.moc"
