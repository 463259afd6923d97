// The checks of the sheet editor before a sheet is saved, through its windows: a line break
// pasted into a one-line field, a value the base reads as no value, a date that does not
// exist, a sheet that repeats another's serial number (through the real message box too).
// With ZOLTA_SCREENSHOTS set, the picture of the duplicate question is written to
// docs/screenshots.

#include "core/messages.h"
#include "materiel/colonnes.h"
#include "realdialogs.h"
#include "sheetfixture.h"
#include "ui/ports/qtui.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace zolta;
using zolta::test::erreurs;
using zolta::test::Poste;
using zolta::test::tape;
using zolta::test::whenShown;

namespace {

// The line edit of a field, or of an editable drop-down.
QLineEdit* ligneDe(QWidget* champ) {
    if (auto* combo = qobject_cast<QComboBox*>(champ))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(champ);
}

// The field that has the focus in a window, a drop-down for its line edit.
QString focusDe(QWidget* fenetre) {
    QWidget* w = fenetre->focusWidget();
    if (w && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// A new sheet whose name and serial number are typed.
void nouvelleFeuille(Poste& p, const QString& nom, const QString& serie) {
    p.sheets->CommandeCreerFeuille();
    tape(p.e<QLineEdit>(QStringLiteral("NomText")), nom);
    tape(p.e<QLineEdit>(QStringLiteral("NumSerieText")), serie);
}

} // namespace

class ControlesFeuilleTest : public QObject {
    Q_OBJECT

private slots:
    void retourLigneColleRefuse_data();
    void retourLigneColleRefuse();
    void aucuneValeurRefusee_data();
    void aucuneValeurRefusee();
    void dateImpossibleDemandee();
    void doublonParLaVraieQuestion();
};

void ControlesFeuilleTest::retourLigneColleRefuse_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("nom");
    QTest::newRow("en-tête") << ""
                             << "DepartementText"
                             << "Département";
    QTest::newRow("emplacement") << "User_Comm"
                                 << "TextBureau"
                                 << "Bureau";
    QTest::newRow("liste modifiable") << "Interne_Comm"
                                      << "ListeCpu"
                                      << "Type CPU";
}

// A text with a line break pasted into a one-line field stays in the field; Enregistrer
// refuses the sheet, names the field and gives it the focus, in its dialog.
void ControlesFeuilleTest::retourLigneColleRefuse() {
    QFETCH(QString, section);
    QFETCH(QString, controle);
    QFETCH(QString, nom);
    Poste p;
    p.lieBase();
    nouvelleFeuille(p, QStringLiteral("Poste accueil"), QStringLiteral("AC-1"));
    QWidget* fenetre = section.isEmpty() ? static_cast<QWidget*>(p.editeur()) : p.ouvre(section);
    QLineEdit* edit = ligneDe(p.dans(fenetre, controle));
    QVERIFY(edit);
    QGuiApplication::clipboard()->setText(QStringLiteral("Bureau 12\nfermé le lundi"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("Bureau 12\nfermé le lundi"));
    if (!section.isEmpty())
        p.dans<QAbstractButton>(fenetre, QStringLiteral("FermerComm"))->click();

    p.e<QAbstractButton>(QStringLiteral("EnregistrerComm"))->click();
    QCOMPARE(erreurs(p.ui),
             QStringList{QStringLiteral("Le champ « ") + nom +
                         QStringLiteral(" » contient un retour à la ligne, que la "
                                        "base ne peut pas enregistrer : retirez-le.")});
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.base().info.iNbFeuille, 0);
    QVERIFY(fenetre->isVisible());
    QCOMPARE(focusDe(fenetre), controle);

    // Once the break is gone, the sheet saves.
    tape(edit, QStringLiteral("Bureau 12, fermé le lundi"));
    if (!section.isEmpty())
        p.dans<QAbstractButton>(fenetre, QStringLiteral("FermerComm"))->click();
    p.e<QAbstractButton>(QStringLiteral("EnregistrerComm"))->click();
    QVERIFY(!p.editeur()->isVisible());
    QCOMPARE(p.base().info.iNbFeuille, 1);
}

void ControlesFeuilleTest::aucuneValeurRefusee_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("valeur");
    QTest::newRow("nom") << ""
                         << "NomText"
                         << "Nom"
                         << "-1 abc";
    QTest::newRow("étage") << "User_Comm"
                           << "TextEtage"
                           << "Etage"
                           << "-1";
    QTest::newRow("bureau") << "User_Comm"
                            << "TextBureau"
                            << "Bureau"
                            << "-1 (sous-sol)";
    QTest::newRow("liste modifiable") << "Interne_Comm"
                                      << "ListeCpu"
                                      << "Type CPU"
                                      << " -1.0";
}

// A value the base reads as no value ("-1", "-1 abc") would be saved and read back empty:
// Enregistrer refuses it, names the field and gives it the focus; written otherwise, the
// sheet saves and keeps it.
void ControlesFeuilleTest::aucuneValeurRefusee() {
    QFETCH(QString, section);
    QFETCH(QString, controle);
    QFETCH(QString, nom);
    QFETCH(QString, valeur);
    Poste p;
    p.lieBase();
    nouvelleFeuille(p, QStringLiteral("Poste accueil"), QStringLiteral("AC-1"));
    QWidget* fenetre = section.isEmpty() ? static_cast<QWidget*>(p.editeur()) : p.ouvre(section);
    QLineEdit* edit = ligneDe(p.dans(fenetre, controle));
    QVERIFY(edit);
    tape(edit, valeur);
    if (!section.isEmpty())
        p.dans<QAbstractButton>(fenetre, QStringLiteral("FermerComm"))->click();

    p.e<QAbstractButton>(QStringLiteral("EnregistrerComm"))->click();
    QCOMPARE(erreurs(p.ui),
             QStringList{QStringLiteral("Le champ « ") + nom + QStringLiteral(" » contient « ") +
                         valeur.trimmed() +
                         QStringLiteral(" » : la base lit un texte qui commence par le nombre "
                                        "-1 comme « aucune valeur » : il serait enregistré "
                                        "vide. Écrivez-le autrement (par exemple « Niveau -1 » "
                                        "ou « sous-sol »).")});
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.base().info.iNbFeuille, 0);
    QVERIFY(fenetre->isVisible());
    QCOMPARE(focusDe(fenetre), controle);

    tape(edit, QStringLiteral("Niveau ") + valeur.trimmed());
    if (!section.isEmpty())
        p.dans<QAbstractButton>(fenetre, QStringLiteral("FermerComm"))->click();
    p.e<QAbstractButton>(QStringLiteral("EnregistrerComm"))->click();
    QVERIFY(!p.editeur()->isVisible());
    QCOMPARE(p.base().info.iNbFeuille, 1);
}

// A day that does not exist is asked about before the save, Non being the default and going
// back to the date; a date typed another way is saved as the base writes dates.
void ControlesFeuilleTest::dateImpossibleDemandee() {
    Poste p;
    p.lieBase();
    nouvelleFeuille(p, QStringLiteral("Portable commercial"), QStringLiteral("PT-7"));
    SectionDialog* systeme = p.ouvre(QStringLiteral("Systeme_Comm"));
    tape(p.dans<QLineEdit>(systeme, QStringLiteral("MaskLaDate(0)")), QStringLiteral("31/02/2027"));
    tape(p.dans<QLineEdit>(systeme, QStringLiteral("MaskLaDate(2)")), QStringLiteral("2024-03-20"));
    p.dans<QAbstractButton>(systeme, QStringLiteral("FermerComm"))->click();

    p.ui.answer(IDNO);
    p.e<QAbstractButton>(QStringLiteral("EnregistrerComm"))->click();
    QCOMPARE(p.ui.questions(), QStringList{QStringLiteral(
                                   "La date d'achat « 31/02/2027 » n'est pas une date "
                                   "possible (jj/mm/aaaa attendu). Enregistrer quand même ?")});
    QCOMPARE(p.ui.messages().back().kind, Ui::Box::QuestionNon);
    QCOMPARE(p.base().info.iNbFeuille, 0);
    QVERIFY(systeme->isVisible());
    QCOMPARE(focusDe(systeme), QStringLiteral("MaskLaDate(0)"));

    tape(p.dans<QLineEdit>(systeme, QStringLiteral("MaskLaDate(0)")), QStringLiteral("28/02/2027"));
    p.dans<QAbstractButton>(systeme, QStringLiteral("FermerComm"))->click();
    p.ui.clear();
    p.e<QAbstractButton>(QStringLiteral("EnregistrerComm"))->click();
    QVERIFY(p.ui.messages().empty());
    QCOMPARE(p.base().info.iNbFeuille, 1);
    const GridTable& t = p.base().grilles.SYSTEME_Grille;
    const int row = iGetLigneFeuille(t, kColonneNumero, 1);
    QCOMPARE(t.cell(row, ColSysteme::DateAchat), QStringLiteral("28/02/2027"));
    QCOMPARE(t.cell(row, ColSysteme::FinGarantie), QStringLiteral("20/03/2024"));
}

// The next sheet of a row of identical PCs starts from the last one; its name is changed but
// not its serial number. The real question names the other sheet, answers Non by default
// (a click on Non, or Enter) and leaves the editor open on the serial number; Oui saves.
void ControlesFeuilleTest::doublonParLaVraieQuestion() {
    Poste p;
    p.lieBase();
    p.ajouteFeuille(12, QStringLiteral("PC-COMPTA-1"));
    GrilleForm& g = p.base().grilles;
    g.Grille_M.setCell(iGetLigneFeuille(g.Grille_M, kColonneNumero, 12), ColM::NumSerie,
                       QStringLiteral("SN-4411"));
    g.SYSTEME_Grille.setCell(iGetLigneFeuille(g.SYSTEME_Grille, kColonneNumero, 12),
                             ColSysteme::NumSerie, QStringLiteral("SN-4411"));
    p.sheets->CommandeCreerFeuille();
    QCOMPARE(p.e<QLineEdit>(QStringLiteral("NumSerieText"))->text(), QStringLiteral("SN-4411"));
    tape(p.e<QLineEdit>(QStringLiteral("NomText")), QStringLiteral("PC-COMPTA-2"));

    QtUi qtUi;
    installUi(&qtUi);
    QString texte;
    QString titre;
    QString defaut;
    QStringList boutons;
    // Answers the next question with a click on the button of that caption, or with Enter.
    const auto repond = [&](const QString& bouton) {
        whenShown<QMessageBox>(this, [&, bouton](QMessageBox* box) {
            texte = box->text();
            titre = box->windowTitle();
            defaut = box->defaultButton() ? box->defaultButton()->text() : QString();
            boutons.clear();
            for (QAbstractButton* b : box->buttons())
                boutons << b->text();
            if (!qEnvironmentVariableIsEmpty("ZOLTA_SCREENSHOTS") && bouton == "&Non") {
                QPixmap image = p.editeur()->grab();
                QPainter peintre(&image);
                const QPixmap question = box->grab();
                const QRect place((image.width() - question.width()) / 2,
                                  (image.height() - question.height()) / 2, question.width(),
                                  question.height());
                peintre.drawPixmap(place, question);
                peintre.setPen(Qt::darkGray);
                peintre.drawRect(place.adjusted(-1, -1, 0, 0));
                peintre.end();
                const QString dossier =
                    QDir(QStringLiteral(TEST_DATA_DIR "/../../docs/screenshots")).absolutePath();
                QDir().mkpath(dossier);
                QVERIFY(image.save(dossier + QStringLiteral("/question-doublon.png")));
            }
            if (bouton.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == bouton)
                    b->click();
        });
    };
    auto* enregistrer = p.e<QAbstractButton>(QStringLiteral("EnregistrerComm"));
    repond(QStringLiteral("&Non"));
    enregistrer->click();
    QCOMPARE(texte, QStringLiteral("Le numéro de série SN-4411 est déjà celui de la feuille n° 12 "
                                   "(PC-COMPTA-1). Enregistrer quand même ?"));
    QCOMPARE(titre, QStringLiteral("Répondez à la question"));
    QCOMPARE(boutons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
    QCOMPARE(defaut, QStringLiteral("&Non"));
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.base().info.iNbFeuille, 1);
    QCOMPARE(focusDe(p.editeur()), QStringLiteral("NumSerieText"));

    texte.clear();
    repond(QString());
    enregistrer->click();
    QVERIFY(!texte.isEmpty());
    QVERIFY(p.editeur()->isVisible());
    QCOMPARE(p.base().info.iNbFeuille, 1);

    repond(QStringLiteral("&Oui"));
    enregistrer->click();
    installUi(&p.ui);
    QVERIFY(!p.editeur()->isVisible());
    QCOMPARE(p.base().info.iNbFeuille, 2);
}

QTEST_MAIN(ControlesFeuilleTest)
#include "controlesfeuille_test.moc"
