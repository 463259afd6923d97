// Work is not thrown away by one key: the sheet editor asks before dropping what was typed,
// a plan closed by its close box comes back with Plan › Annuler, and a sheet made from the
// new-icon dialog is not left on no plan without a word.

#include "parcscripte.h"
#include "realdialogs.h"
#include "sheetfixture.h"
#include "ui/plans/materielform.h"
#include "ui/ports/qtui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::Poste;
using Parc = zolta::test::ParcScripte;
using zolta::test::BoiteVue;
using zolta::test::repondBoite;
using zolta::test::tape;
using zolta::test::TempDir;
using zolta::test::whenShown;

namespace {

const QString kAbandon = QStringLiteral("Abandonner les modifications de la feuille ?");

} // namespace

class AbandonsTest : public QObject {
    Q_OBJECT

private slots:
    void editeurDemandeAvantDAbandonner();
    void editeurDansLaVraieBoite();
    void planFermeRevientParAnnuler();
    void fermeturePlanDansLaVraieBoite();
    void feuilleDeLaNouvelleIconeNonPlacee();
};

// Escape or Annuler with nothing changed closes at once; after typing, in the header or
// in a section, the editor asks first, Non by default, and Non keeps everything typed.
void AbandonsTest::editeurDemandeAvantDAbandonner() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(12, QStringLiteral("PC-COMPTA-1"));

    p.sheets->CommandeCreerFeuille();
    QVERIFY(p.editeur()->isVisible());
    QTest::keyClick(p.editeur(), Qt::Key_Escape);
    QVERIFY(!p.editeur()->isVisible());
    QVERIFY(p.ui.questions().isEmpty());

    p.sheets->CommandeCreerFeuille();
    tape(p.e<QLineEdit>(QStringLiteral("NomText")), QStringLiteral("PC-ACCUEIL-2"));
    p.ui.answer(IDNO);
    QTest::keyClick(p.editeur(), Qt::Key_Escape);
    QCOMPARE(p.ui.questions(), QStringList{kAbandon});
    QCOMPARE(p.ui.messages().back().defaut, IDNO);
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.e<QLineEdit>(QStringLiteral("NomText"))->text(), QStringLiteral("PC-ACCUEIL-2"));
    p.ui.answer(IDYES);
    p.e<QAbstractButton>(QStringLiteral("AnnulerComm"))->click();
    QVERIFY(!p.editeur()->isVisible());
    QCOMPARE(p.base().info.iNbFeuille, 1);

    // A note typed in Mémo, Notes is a change too; the window's close box asks as well.
    p.sheets->CommandeCreerFeuille();
    SectionDialog* notes = p.ouvre(QStringLiteral("Notes_Comm"));
    p.dans<QPlainTextEdit>(notes, QStringLiteral("TextNote"))
        ->setPlainText(QStringLiteral("bureau fermé le lundi, passer le mardi"));
    p.dans<QAbstractButton>(notes, QStringLiteral("FermerComm"))->click();
    p.ui.answer(IDYES);
    p.editeur()->close();
    QCOMPARE(p.ui.questions().size(), 3);
    QVERIFY(!p.editeur()->isVisible());

    // A sheet opened for modification, a section looked at, then left: no question.
    QVERIFY(p.sheets->ChargeFeuilleM(12, true));
    p.ouvre(QStringLiteral("Systeme_Comm"))->close();
    QTest::keyClick(p.editeur(), Qt::Key_Escape);
    QVERIFY(!p.editeur()->isVisible());
    QCOMPARE(p.ui.questions().size(), 3);
}

// The same question in the real box: Non is its default button, and Non keeps the sheet.
void AbandonsTest::editeurDansLaVraieBoite() {
    Poste p;
    p.lieBase();
    QtUi qtUi;
    installUi(&qtUi);
    p.sheets->CommandeCreerFeuille();
    tape(p.e<QLineEdit>(QStringLiteral("NomText")), QStringLiteral("Imprimante étage"));
    BoiteVue vue;
    repondBoite(this, &vue, QStringLiteral("Non"));
    QTest::keyClick(p.editeur(), Qt::Key_Escape);
    QCOMPARE(vue.texte, kAbandon);
    QCOMPARE(vue.parDefaut, QStringLiteral("Non"));
    QVERIFY(p.editeur()->isVisible());

    repondBoite(this, &vue, QStringLiteral("Oui"));
    p.e<QAbstractButton>(QStringLiteral("AnnulerComm"))->click();
    QVERIFY(!p.editeur()->isVisible());
    installUi(&p.ui);
}

// The close box deletes the plan after the question; Plan › Annuler right after brings it
// back in its window with its icons, labels, links, picture and place.
void AbandonsTest::planFermeRevientParAnnuler() {
    Parc p;
    const QString image = p.dir.file(QStringLiteral("etage.png"));
    QImage dessin(400, 300, QImage::Format_RGB32);
    dessin.fill(QColor(230, 236, 240));
    QVERIFY(dessin.save(image));
    p.nouveauPlan(QStringLiteral("Étage"));
    p.ui.openFile(image);
    p.trigger(QStringLiteral("MenuPlanImage"));
    // Two icons: one whose sheet the Details make, one plain.
    const int numero = p.icone(3, {QStringLiteral("SRV-FICHIERS"), QStringLiteral("S-88")},
                               QPoint(600, 600), true);
    QVERIFY(p.icone(9, {QStringLiteral("IMP-ACCUEIL"), QStringLiteral("I-2")}, QPoint(600, 2100)) >=
            0);
    PlanWindow* fenetre = p.plans().fenetre(1);
    QVERIFY(fenetre);
    fenetre->setGeometry(40, 30, 520, 380);
    const Plan* etage = p.etat().plan(1);
    QCOMPARE(etage->nombreIcones(), 2);
    const Plan::Icone serveur = *etage->icone(numero);
    const Plan::Label label = *etage->label(serveur.label);
    const QRect place = etage->placement();
    QCOMPARE(etage->GrilleMateriel().cell(numero, Plan::ColonneFeuille), QStringLiteral("1"));

    p.ui.answer(IDYES);
    fenetre->close();
    QCOMPARE(p.ui.questions().last(),
             QStringLiteral("Confirmez-vous la suppression du plan : \r\nÉtage"));
    QCOMPARE(p.ui.messages().back().defaut, IDNO);
    QTRY_COMPARE(p.plans().mdiArea()->subWindowList().size(), 1);
    QCOMPARE(p.etat().iNbrePlan(), 1);
    QVERIFY(p.action(QStringLiteral("MenuPlanAnnuler"))->isEnabled());
    QCOMPARE(p.action(QStringLiteral("MenuPlanAnnuler"))->text(),
             QStringLiteral("&Annuler la suppression du plan « Étage »"));

    p.trigger(QStringLiteral("MenuPlanAnnuler"));
    QTRY_COMPARE(p.plans().mdiArea()->subWindowList().size(), 2);
    PlanWindow* revenue = p.plans().fenetre(1);
    QVERIFY(revenue && revenue->isVisible());
    QCOMPARE(p.plans().mdiArea()->activeSubWindow(), revenue);
    QCOMPARE(revenue->windowTitle(), QStringLiteral("Étage"));
    const Plan* plan = revenue->form()->plan();
    QCOMPARE(plan->nombreIcones(), 2);
    QVERIFY(*plan->icone(numero) == serveur);
    QVERIFY(*plan->label(serveur.label) == label);
    QCOMPARE(plan->GrilleMateriel().cell(numero, Plan::ColonneFeuille), QStringLiteral("1"));
    QCOMPARE(plan->sFondPlan(), image);
    QCOMPARE(revenue->form()->surface()->image().size(), dessin.size());
    QCOMPARE(plan->placement(), place);
    QCOMPARE(revenue->form()->listeM()->count(), 2);
    QCOMPARE(p.etat().iNbreIcones(), 2);
    // Its history came back with it.
    QCOMPARE(p.action(QStringLiteral("MenuPlanAnnuler"))->text(),
             QStringLiteral("&Annuler la création de l'icone"));
}

// The close question in the real box: Non is its default button, and Non keeps the plan.
void AbandonsTest::fermeturePlanDansLaVraieBoite() {
    Parc p;
    QtUi qtUi;
    installUi(&qtUi);
    BoiteVue vue;
    repondBoite(this, &vue, QStringLiteral("Non"));
    p.plans().fenetre(0)->close();
    QCOMPARE(vue.texte,
             QStringLiteral("Confirmez-vous la suppression du plan : \r\nRez-de-chaussée"));
    QCOMPARE(vue.parDefaut, QStringLiteral("Non"));
    QCOMPARE(p.etat().iNbrePlan(), 1);
    QVERIFY(p.plans().fenetre(0)->isVisible());
    installUi(&p.ui);
}

// A sheet made by the new-icon dialog's Details: Escape or the close box ask whether to
// place its icon, leave the sheet unplaced, or go back to the dialog.
void AbandonsTest::feuilleDeLaNouvelleIconeNonPlacee() {
    const QString question =
        QStringLiteral("La Feuille Matériel n° %1 est enregistrée, mais son icône n'est pas "
                       "encore placée sur le plan « Rez-de-chaussée ».\n\nOui : placer son "
                       "icône sur le plan.\nNon : laisser la feuille sans icône.\nAnnuler : "
                       "revenir à la saisie du matériel.");
    Parc p;
    bool resteOuvert = false;
    const auto ferme = [&p, &resteOuvert](const QString& nom, bool parLaCase) {
        p.script = [&p, &resteOuvert, nom, parLaCase](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))->setText(nom);
            d.findChild<QLineEdit*>(QStringLiteral("TextNumSerie"))
                ->setText(QStringLiteral("SN-") + nom);
            d.findChild<QPushButton*>(QStringLiteral("Details"))->click();
            p.feuilles()
                .m_Form()
                ->findChild<QPushButton*>(QStringLiteral("EnregistrerComm"))
                ->click();
            QVERIFY(d.findChild<QWidget*>(QStringLiteral("AnnulerComm"))->isHidden());
            if (parLaCase)
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            resteOuvert = d.isVisible();
        };
        p.trigger(QStringLiteral("MenuM_NouveauIcone"));
        p.script = nullptr;
    };

    // Annuler: back to the dialog, nothing placed yet.
    p.ui.answer(IDCANCEL);
    ferme(QStringLiteral("PC-ACCUEIL"), false);
    QCOMPARE(p.ui.questions().last(), question.arg(1));
    QVERIFY(resteOuvert);
    QCOMPARE(p.etat().iNbreIcones(), 0);

    // Oui: the icon is placed, linked to its sheet.
    p.ui.answer(IDYES);
    ferme(QStringLiteral("PC-COMPTA"), true);
    QVERIFY(!resteOuvert);
    QCOMPARE(p.etat().iNbreIcones(), 1);
    const Plan* plan = p.etat().plan(0);
    QCOMPARE(plan->GrilleMateriel().cell(0, Plan::ColonneFeuille), QStringLiteral("2"));
    QCOMPARE(plan->nomMateriel(0), QStringLiteral("PC-COMPTA"));

    // Non: the sheet stays in the base on no plan, as the user chose.
    p.ui.answer(IDNO);
    ferme(QStringLiteral("PC-STOCK"), false);
    QVERIFY(!resteOuvert);
    QCOMPARE(p.etat().iNbreIcones(), 1);
    QCOMPARE(p.app->etat().base.info.iNbFeuille, 3);

    // Nothing made by Details: Escape closes without a question.
    const int questions = p.ui.count(Ui::Box::Question);
    p.script = [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); };
    p.trigger(QStringLiteral("MenuM_NouveauIcone"));
    p.script = nullptr;
    QCOMPARE(p.ui.count(Ui::Box::Question), questions);
}

QTEST_MAIN(AbandonsTest)
#include "abandons_test.moc"
