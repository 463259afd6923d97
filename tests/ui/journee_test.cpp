// A working day as one road through the real windows and the real Qt dialogs: repair notes
// typed as users type them, software whose name begins like a line of the base file, a
// spreadsheet imported, a duplicate warned, an Escape that asks, a plan closed by its close
// box and brought back by Plan › Annuler, Sauver, Quitter; in the afternoon a colleague holds
// the workspace and it opens read-only after one question; the next morning everything is
// back, exactly as typed.

#include "programme.h"
#include "realdialogs.h"

#include "app/champsfeuille.h"
#include "materiel/basem.h"
#include "plans/etatplans.h"
#include "ui/ports/qtui.h"
#include "ui/sheets/m_form.h"
#include "ui/sheets/sectiondialog.h"
#include "ui/shell/translation.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

const QString kNote = QString::fromUtf8("date de la panne : 03/05/2025\n"
                                        "bureau fermé le lundi, passer le mardi\n"
                                        "son grésille depuis la mise à jour\n"
                                        "FEUILLE\n"
                                        "numero 99\n"
                                        "   écran changé (garantie)");
const QString kLogiciel = QStringLiteral("notes de version 2.1");

QWidget* enfant(QWidget* parent, const char* nom) {
    return parent->findChild<QWidget*>(QString::fromLatin1(nom));
}

void clic(QWidget* parent, const char* nom) {
    auto* bouton = qobject_cast<QAbstractButton*>(enfant(parent, nom));
    QVERIFY2(bouton, nom);
    bouton->click();
}

void tape(QWidget* parent, const char* nom, const QString& texte) {
    auto* champ = qobject_cast<QLineEdit*>(enfant(parent, nom));
    QVERIFY2(champ, nom);
    champ->clear();
    QTest::keyClicks(champ, texte);
}

// The window of that name among the program's own.
QWidget* fenetre(const char* nom) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nom) && w->isVisible())
            return w;
    return nullptr;
}

// Workspace "Site.zlt" with one plan of three icons on the base "Parc.mkb" (sheets 3, 7, 12).
QByteArray espaceDuSite(const QString& base) {
    return "[Infos Plans]\r\nDataPlan=" + QFile::encodeName(base) +
           "\r\nNbPlan=1\r\n\r\n"
           "[Plan0]\r\nNomPlan=Atelier\r\nFondPlan=\r\nDiversPlan=0#@#3\r\n"
           "TaillePlan=0#@#0#@#0#@#9000#@#6000\r\nNbIconePlan=3\r\n"
           "IconePlan1=0#@#3#@#315#@#660#@#7#@#COMPTA-1|A123|NOEUD-7|PC#@#-1\r\n"
           "IconePlan2=3#@#7#@#2700#@#660#@#12#@#SRV-2|S9|NOEUD-9|PowerEdge#@#-1\r\n"
           "IconePlan3=0#@#12#@#315#@#2400#@#5#@#ACCUEIL|B77|NOEUD-2|PC#@#0\r\n";
}

struct Poste {
    Programme p;
    QtUi qtUi;
    explicit Poste(const QString& dossier) : p(dossier) {
        qtUi.setDossierDepart([this] { return p.app->sDossierDialogues(); });
        qtUi.setHelpPanel(p.main().panelAide());
        installUi(&qtUi);
    }
    ~Poste() { installUi(&p.ui); }
    AppState& etat() { return p.app->etat(); }
};

// The sheet of that name as the base holds it: its number, note and software.
struct FeuilleLue {
    int numero = -1;
    QString note;
    QStringList logiciels;
};

FeuilleLue feuille(const BaseM& base, const QString& nom) {
    LecteurFeuilles lecteur(base);
    const ChampFeuille* champNom = champParTitre(u"Nom");
    const ChampFeuille* logiciels = champParTitre(u"Logiciels");
    for (const int n : lecteur.numeros())
        if (lecteur.texte(n, *champNom) == nom)
            return {n, lecteur.note(n), lecteur.entrees(n, *logiciels)};
    return {};
}

} // namespace

class JourneeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { loadFrenchTranslation(*qApp); }
    void journee();
};

void JourneeTest::journee() {
    TempDir dir;
    const QString programme = dir.file(QStringLiteral("programme"));
    const QString parc = dir.file(QStringLiteral("parc"));
    QDir().mkpath(programme);
    QDir().mkpath(parc);
    const QString base = parc + QStringLiteral("/Parc.mkb");
    const QString espace = parc + QStringLiteral("/Site.zlt");
    const QString tableur = parc + QStringLiteral("/nouveaux postes.csv");
    QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/planui/parc.mkb"), base));
    dir.write(QStringLiteral("parc/Site.zlt"), espaceDuSite(base));
    dir.write(QStringLiteral("parc/nouveaux postes.csv"),
              QString::fromUtf8("Nom;Numéro de série;Bâtiment;Notes\r\n"
                                "PC-ATELIER-1;SN-7001;Atelier;\"date de livraison : 02/12/2026\n"
                                "FEUILLE jointe au bon\"\r\n"
                                "PC-ATELIER-2;SN-7002;Atelier;\r\n")
                  .toUtf8());

    // ---- The morning ------------------------------------------------------------------
    {
        Poste poste(programme);
        Programme& p = poste.p;
        p.demarre();
        choisitFichier(this, espace);
        p.trigger(QStringLiteral("MenuBaseOuvrir"));
        QCOMPARE(poste.etat().travail.sNomBaseZolta, espace);
        QCOMPARE(poste.etat().base.info.iNbFeuille, 3);

        // A new machine, its repair note and its software typed in their sections.
        p.trigger(QStringLiteral("MenuM_NouveauFeuille"));
        M_Form* editeur = p.feuilles().m_Form();
        QVERIFY(editeur && editeur->isVisible());
        QCOMPARE(editeur->focusWidget(), enfant(editeur, "NomText"));
        tape(editeur, "NomText", QStringLiteral("PC-ACCUEIL-2"));
        tape(editeur, "NumSerieText", QStringLiteral("SN-9001"));
        clic(editeur, "Notes_Comm");
        QWidget* notes = editeur->dialogue(QStringLiteral("Notes_Comm"));
        QVERIFY(notes->isVisible());
        qobject_cast<QPlainTextEdit*>(enfant(notes, "TextNote"))->setPlainText(kNote);
        clic(notes, "FermerComm");
        clic(editeur, "Soft_Comm");
        QWidget* logiciels = editeur->dialogue(QStringLiteral("Soft_Comm"));
        tape(logiciels, "TextSoft", kLogiciel);
        clic(logiciels, "CommAjout");
        clic(logiciels, "FermerComm");
        clic(editeur, "EnregistrerComm");
        QVERIFY(!editeur->isVisible());
        QCOMPARE(poste.etat().base.info.iNbFeuille, 4);

        // Two machines from a spreadsheet, through the preview.
        choisitFichier(this, tableur);
        p.trigger(QStringLiteral("MenuBaseImporterFeuilles"));
        QWidget* apercu = fenetre("ImportCsvForm");
        QVERIFY(apercu);
        BoiteVue importees;
        repondBoite(this, &importees, QStringLiteral("OK"));
        clic(apercu, "ImporterComm");
        QVERIFY2(importees.texte.startsWith(QString::fromUtf8("2 feuilles importées")),
                 qPrintable(importees.texte));
        QCOMPARE(poste.etat().base.info.iNbFeuille, 6);

        // One more machine with a serial number already taken: the question names the
        // other sheet; Enter keeps the editor open (Non), Escape asks before dropping it.
        const FeuilleLue accueil = feuille(poste.etat().base, QStringLiteral("PC-ACCUEIL-2"));
        p.trigger(QStringLiteral("MenuM_NouveauFeuille"));
        tape(editeur, "NomText", QStringLiteral("PC-ACCUEIL-3"));
        tape(editeur, "NumSerieText", QStringLiteral("SN-9001"));
        BoiteVue doublon;
        repondBoite(this, &doublon, QString());
        clic(editeur, "EnregistrerComm");
        QCOMPARE(doublon.texte, QString::fromUtf8("Le numéro de série SN-9001 est déjà celui de "
                                                  "la feuille n° %1 (PC-ACCUEIL-2). Enregistrer "
                                                  "quand même ?")
                                    .arg(accueil.numero));
        QCOMPARE(doublon.parDefaut, QStringLiteral("Non"));
        QVERIFY(editeur->isVisible());
        BoiteVue abandon;
        repondBoite(this, &abandon, QStringLiteral("Oui"));
        QTest::keyClick(editeur, Qt::Key_Escape);
        QCOMPARE(abandon.texte, QStringLiteral("Abandonner les modifications de la feuille ?"));
        QCOMPARE(abandon.parDefaut, QStringLiteral("Non"));
        QVERIFY(!editeur->isVisible());
        QCOMPARE(poste.etat().base.info.iNbFeuille, 6);

        // The plan's close box, answered Oui by mistake; Plan › Annuler brings it back.
        BoiteVue fermeture;
        repondBoite(this, &fermeture, QStringLiteral("Oui"));
        p.plans().fenetre(0)->close();
        QCOMPARE(fermeture.parDefaut, QStringLiteral("Non"));
        QCOMPARE(poste.etat().plans.iNbrePlan(), 0);
        p.trigger(QStringLiteral("MenuPlanAnnuler"));
        QCOMPARE(poste.etat().plans.iNbrePlan(), 1);
        QVERIFY(p.plans().fenetre(0) && p.plans().fenetre(0)->isVisible());
        QCOMPARE(p.plans().fenetre(0)->windowTitle(), QStringLiteral("Atelier"));
        QCOMPARE(p.plans().planForm(0)->plan()->nombreIcones(), 3);

        p.trigger(QStringLiteral("MenuBaseSauver"));
        QCOMPARE(poste.etat().iModifie(), 0);
        QSignalSpy fin(&p.main(), &MainForm::termine);
        p.trigger(QStringLiteral("MenuBaseQuitter"));
        QCOMPARE(fin.count(), 1);
    }
    // The note and the software went into the file behind the escape, not as keys.
    const QByteArray octets = TempDir::read(base);
    QVERIFY(octets.contains("\r\nnotes echappement_A0\r\n\xA0"
                            "date de la panne : 03/05/2025\r\n"));
    QVERIFY(octets.contains("\r\nsoft echappement_A0\r\n\xA0notes de version 2.1\r\n"));

    // ---- The afternoon: a colleague has the workspace open ----------------------------
    const QByteArray collegue = "Jean Dupont,jdupont,poste-compta,14.12.2026 14:05,;";
    dir.write(QStringLiteral("parc/.~lock.Site.zlt#"), collegue);
    dir.write(QStringLiteral("parc/.~lock.Parc.mkb#"), collegue);
    {
        Poste poste(programme);
        Programme& p = poste.p;
        BoiteVue verrou;
        repondBoite(this, &verrou, QStringLiteral("Oui"));
        p.demarre();
        QVERIFY2(verrou.texte.contains(QStringLiteral("déjà ouverte par Jean Dupont (jdupont)")),
                 qPrintable(verrou.texte));
        QVERIFY(p.main().windowTitle().endsWith(QStringLiteral(" (lecture seule)")));
        QVERIFY(!p.action(QStringLiteral("MenuBaseSauver"))->isEnabled());
        QCOMPARE(poste.etat().base.info.iNbFeuille, 6);
        QSignalSpy fin(&p.main(), &MainForm::termine);
        p.trigger(QStringLiteral("MenuBaseQuitter"));
        QCOMPARE(fin.count(), 1);
    }
    QFile::remove(parc + QStringLiteral("/.~lock.Site.zlt#"));
    QFile::remove(parc + QStringLiteral("/.~lock.Parc.mkb#"));

    // ---- The next morning: everything is back ------------------------------------------
    Poste poste(programme);
    Programme& p = poste.p;
    p.demarre();
    installUi(&p.ui);
    QCOMPARE(poste.etat().travail.sNomBaseZolta, espace);
    QVERIFY(!p.main().windowTitle().contains(QStringLiteral("lecture seule")));
    const BaseM& relue = poste.etat().base;
    QCOMPARE(relue.info.iNbFeuille, 6);
    LecteurFeuilles lecteur(relue);
    QVERIFY(!lecteur.existe(99));
    const FeuilleLue accueil = feuille(relue, QStringLiteral("PC-ACCUEIL-2"));
    QCOMPARE(accueil.note, QString(kNote).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    QCOMPARE(accueil.logiciels, QStringList{kLogiciel});
    QCOMPARE(feuille(relue, QStringLiteral("PC-ATELIER-1")).note,
             QStringLiteral("date de livraison : 02/12/2026\r\nFEUILLE jointe au bon"));
    QVERIFY(feuille(relue, QStringLiteral("PC-ATELIER-2")).numero > 0);
    // The machines of the morning's base are as they were.
    QCOMPARE(feuille(relue, QStringLiteral("COMPTA-1")).numero, 3);
    QCOMPARE(poste.etat().plans.iNbrePlan(), 1);
    QCOMPARE(p.plans().planForm(0)->plan()->nombreIcones(), 3);
    QVERIFY(p.ui.messages().empty());
}

QTEST_MAIN(JourneeTest)
#include "journee_test.moc"
