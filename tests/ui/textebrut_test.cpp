// Names, labels, plan titles, CSV cells and file names that look like HTML, through the
// program's real windows and its real message boxes: each shows exactly what it holds, as
// plain text (or escaped, in a tooltip that takes rich text), and at once. Read as markup,
// they would show bold or a link that opens any file, load any local picture, read a device
// or a pipe for ever, or take the layout of thousands of nested tables down.
//
// ZOLTA_CAPTURES names a folder to keep pictures of the consultation window and of the
// plan deletion box in.

#include "programme.h"
#include "realdialogs.h"

#include "app/echangecsv.h"
#include "core/messages.h"
#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "ui/inventory/importcsvform.h"
#include "ui/inventory/rechercheform.h"
#include "ui/inventory/verificationform.h"
#include "ui/ports/qtui.h"
#include "ui/sheets/listefeuilleform.h"
#include "ui/sheets/m_consulterform.h"
#include "ui/sheets/sheetcommands.h"
#include "ui/shell/infosform.h"
#include "ui/widgets/boutonplacements.h"

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QToolTip>
#include <QtTest>

#include <sys/stat.h>

using namespace zolta;
using namespace zolta::test;

namespace {

// Each case with its windows (a 45,000-character name laid out plainly in each takes a second or
// two on a loaded machine), far under what a stuck layout or a read that never ends takes:
// nested tables laid out as HTML double their time with each level, 17 levels take 17 s.
constexpr qint64 kDelaiMs = 8000;

// What a tooltip shows, laid out as Qt lays it out when the mouse rests on the control.
void montreInfobulle(QWidget* w, const QString& infobulle) {
    QToolTip::showText(w->mapToGlobal(QPoint(2, 2)), infobulle, w);
    QToolTip::hideText();
}

// The faults of a tooltip: Qt takes it for rich text, and then it may show nothing but text
// (no picture, link, table or bold), the text it holds.
QStringList fautesInfobulle(const QString& ou, const QString& infobulle) {
    if (!Qt::mightBeRichText(infobulle))
        return {};
    QTextDocument vu;
    vu.setHtml(infobulle);
    QStringList fautes;
    if (!vu.rootFrame()->childFrames().isEmpty())
        fautes << ou + QStringLiteral(" : tableau dans l'infobulle");
    for (QTextBlock b = vu.begin(); b != vu.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat() || f.isAnchor() || f.fontWeight() > QFont::Normal)
                fautes << ou + QStringLiteral(" : image, lien ou gras dans l'infobulle « ") +
                              infobulle.left(60) + QStringLiteral(" »");
        }
    return fautes;
}

// Every index of a model, children included.
void parcourt(const QAbstractItemModel* m, const QModelIndex& parent,
              const std::function<void(const QModelIndex&)>& f) {
    for (int r = 0; r < m->rowCount(parent); ++r)
        for (int c = 0; c < m->columnCount(parent); ++c) {
            const QModelIndex i = m->index(r, c, parent);
            f(i);
            if (c == 0)
                parcourt(m, i, f);
        }
}

// The faults of a window: a label that Qt would lay out as rich text or that opens links, a
// control's or an item's tooltip as above. Each tooltip is also shown for real.
QStringList fautesFenetre(QWidget* fenetre) {
    QStringList fautes;
    QList<QWidget*> widgets = fenetre->findChildren<QWidget*>();
    widgets << fenetre;
    for (QWidget* w : std::as_const(widgets)) {
        const QString nom = fenetre->objectName() + QLatin1Char('/') + w->objectName();
        // Qt's tooltip, laid out from a tooltip checked below.
        auto* l = qobject_cast<QLabel*>(w);
        if (l && l->objectName() != QLatin1String("qtooltip_label")) {
            const bool riche = l->textFormat() == Qt::RichText ||
                               (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            if (riche || l->openExternalLinks())
                fautes << nom + QStringLiteral(" : texte riche « ") + l->text().left(60) +
                              QStringLiteral(" »");
        }
        const QStringList f = fautesInfobulle(nom, w->toolTip());
        fautes << f;
        if (f.isEmpty() && !w->toolTip().isEmpty())
            montreInfobulle(w, w->toolTip());
        if (auto* vue = qobject_cast<QAbstractItemView*>(w); vue && vue->model())
            parcourt(vue->model(), QModelIndex(), [&](const QModelIndex& i) {
                const QString infobulle = i.data(Qt::ToolTipRole).toString();
                const QStringList fi =
                    fautesInfobulle(nom + QStringLiteral(" (élément)"), infobulle);
                fautes << fi;
                if (fi.isEmpty() && !infobulle.isEmpty())
                    montreInfobulle(vue->viewport(), infobulle);
            });
    }
    return fautes;
}

// The text a tooltip shows.
QString texteVu(const QString& infobulle) {
    if (!Qt::mightBeRichText(infobulle))
        return infobulle;
    QTextDocument vu;
    vu.setHtml(infobulle);
    return vu.toPlainText();
}

void capture(QWidget* w, const QString& nom) {
    const QString dossier = qEnvironmentVariable("ZOLTA_CAPTURES");
    if (!dossier.isEmpty())
        w->grab().save(QDir(dossier).filePath(nom));
    else
        w->grab(); // laid out and painted all the same
}

template <typename T> T* fenetre() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

} // namespace

class TexteBrutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fenetresDuParc_data() { tableHostile(); }
    void fenetresDuParc();
    void suppressionDuPlan_data() { tableHostile(); }
    void suppressionDuPlan();
    void importCsv_data() { tableHostile(); }
    void importCsv();
    void boitesDesDialoguesDeQt_data() { tableHostile(); }
    void boitesDesDialoguesDeQt();

private:
    void tableHostile();

    // The pictures, the device and the pipe the strings name; the working folder while the
    // tests run, for the names that are relative.
    TempDir pieges_;
    QString dossierInitial_;
};

void TexteBrutTest::initTestCase() {
    QVERIFY(::mkfifo(QFile::encodeName(pieges_.file(QStringLiteral("fifo"))).constData(), 0600) ==
            0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pieges_.file(QStringLiteral("zero"))));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(pieges_.file(QStringLiteral("x.png"))));
    pieges_.write(QStringLiteral("passwd"), "root:x:0:0\n");
    dossierInitial_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(pieges_.path()));
}

void TexteBrutTest::cleanupTestCase() {
    QDir::setCurrent(dossierInitial_);
}

// texte: as a name, a label or a cell holds it; court: the same trap as a file name and a plan
// title hold it (no "/", at most 255 characters, no quotes that the file dialog would take
// for a list of names), its pictures named from the working folder.
void TexteBrutTest::tableHostile() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("court");
    const QString dossier = pieges_.path();
    QTest::newRow("balises") << QStringLiteral("<b>gras</b> et <i>italique</i>")
                             << QStringLiteral("<b>gras");
    QTest::newRow("lien") << QStringLiteral("<a href=\"file:///etc/passwd\">x</a>")
                          << QStringLiteral("<a href=passwd>x");
    QTest::newRow("image de /dev/zero")
        << QStringLiteral("<img src=\"/dev/zero\">") << QStringLiteral("<img src=zero>");
    QTest::newRow("image d'un tube")
        << QStringLiteral("<img src=\"%1/fifo\">").arg(dossier) << QStringLiteral("<img src=fifo>");
    QTest::newRow("image locale") << QStringLiteral("<img src=\"%1/x.png\">").arg(dossier)
                                  << QStringLiteral("<img src=x.png>");
    QTest::newRow("3000 tableaux imbriqués") << QStringLiteral("<table><tr><td>").repeated(3000)
                                             << QStringLiteral("<table>").repeated(30);
}

// A base whose sheets 3 and 5 are named texte (5 on no plan, and the same name twice: the
// check reports both), a plan titled court whose icon shows sheet 3, the workspace named
// after court. The list of sheets, the consultation window and where the sheet stands, the
// search, the check, the main window and the information window.
void TexteBrutTest::fenetresDuParc() {
    QFETCH(QString, texte);
    QFETCH(QString, court);
    QElapsedTimer chrono;
    chrono.start();
    TempDir dir;
    Programme p(dir.path());
    p.main().resize(1000, 700);
    p.demarre();
    p.nouvelleBase(dir.file(court + QStringLiteral(".zlt")));
    QByteArray base = "BASE_M\r\nnb_feuille 2\r\nfichier_plan \r\n";
    for (const char* numero : {"3", "5"})
        base += QByteArray("FEUILLE\r\nnumero ") + numero +
                "\r\ndate 02/03/2020\r\nicone_m 0\r\nnom " + texte.toLatin1() + "\r\nadr_1 NOEUD-" +
                numero + "\r\nuc PC\r\nnserie S" + numero + "\r\ndepartement " + texte.toLatin1() +
                "\r\n";
    p.ui.openFile(dir.write(QStringLiteral("parc.mkb"), base));
    p.trigger(QStringLiteral("MenuBaseLierM"));
    p.nouveauPlan(court);
    EtatPlans& etat = p.app->etat().plans;
    QCOMPARE(etat.iNbrePlan(), 1);
    DescriptionMateriel d;
    d.iNumFeuille = 3;
    d.bInfos = true;
    etat.PressionSurface(600, 900);
    const int icone = etat.CreateImage(d, 0, true);
    etat.RafraichitLabel(0, icone);
    p.ui.clear();
    QCoreApplication::processEvents();
    QStringList fautes = fautesFenetre(&p.main());

    p.trigger(QStringLiteral("MenuM_ConsulterFeuille"));
    ListeFeuilleForm* liste = p.feuilles().listeFeuilles();
    QVERIFY(liste);
    capture(liste, QStringLiteral("liste.png"));
    fautes << fautesFenetre(liste);
    QTableView* grille = liste->grille();
    int ligne = 0;
    while (ligne < grille->model()->rowCount() &&
           grille->model()->index(ligne, 0).data().toString() != QStringLiteral("3"))
        ++ligne;
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                      grille->visualRect(grille->model()->index(ligne, 1)).center());
    liste->findChild<QPushButton*>(QStringLiteral("ValiderComm"))->click();
    M_ConsulterForm* consultation = fenetre<M_ConsulterForm>();
    QVERIFY(consultation);
    auto* nom = consultation->findChild<QLabel*>(QStringLiteral("ZoneAffichage"));
    QCOMPARE(nom->text(), texte);
    QCOMPARE(nom->textFormat(), Qt::PlainText);
    auto* placeSur = consultation->findChild<BoutonPlacements*>(QStringLiteral("PlaceSurComm"));
    QVERIFY(placeSur->isEnabled());
    // The plan's title, then the icon's label: the sheet's name as far as a label holds it.
    const QString place = texteVu(placeSur->toolTip());
    const QString debut = QStringLiteral("Placé sur : ") + court + QStringLiteral(" (");
    QVERIFY2(place.startsWith(debut) && place.endsWith(QLatin1Char(')')) &&
                 texte.startsWith(place.mid(debut.size()).chopped(1)),
             qPrintable(place.left(200)));
    capture(consultation, QStringLiteral("consultation.png"));
    fautes << fautesFenetre(consultation);
    consultation->findChild<QPushButton*>(QStringLiteral("FermerComm"))->click();

    p.trigger(QStringLiteral("MenuM_Rechercher"));
    auto* recherche = fenetre<RechercheForm>();
    QVERIFY(recherche);
    QTest::keyClicks(recherche->findChild<QLineEdit*>(QStringLiteral("RechercheText")),
                     QStringLiteral("NOEUD-3"));
    auto* resultats = recherche->findChild<QAbstractItemView*>(QStringLiteral("ListeResultats"));
    QVERIFY(resultats->model()->rowCount() > 0);
    QVERIFY(
        texteVu(resultats->model()->index(0, 0).data(Qt::ToolTipRole).toString()).contains(texte));
    capture(recherche, QStringLiteral("recherche.png"));
    fautes << fautesFenetre(recherche);
    recherche->close();

    p.trigger(QStringLiteral("MenuBaseVerifier"));
    auto* verification = fenetre<VerificationForm>();
    QVERIFY(verification);
    bool nommee = false;
    parcourt(verification->findChild<QAbstractItemView*>(QStringLiteral("ListeAnomalies"))->model(),
             QModelIndex(), [&](const QModelIndex& i) {
                 nommee = nommee || texteVu(i.data(Qt::ToolTipRole).toString()).contains(texte);
             });
    QVERIFY(nommee);
    capture(verification, QStringLiteral("verification.png"));
    fautes << fautesFenetre(verification);
    verification->close();

    p.trigger(QStringLiteral("MenuFenetreInfos"));
    InfosForm* infos = p.main().infosForm();
    auto* nomZolta = infos->findChild<QLabel*>(QStringLiteral("NomZolta"));
    QVERIFY(nomZolta);
    QVERIFY(texteVu(nomZolta->toolTip()).endsWith(court + QStringLiteral(".zlt")));
    fautes << fautesFenetre(infos);
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    QVERIFY2(chrono.elapsed() < kDelaiMs, qPrintable(QString::number(chrono.elapsed())));
}

// Plan › Supprimer in the real box: the plan's title as it is, the box plain text, no link.
void TexteBrutTest::suppressionDuPlan() {
    QFETCH(QString, court);
    QElapsedTimer chrono;
    chrono.start();
    TempDir dir;
    Programme p(dir.path());
    p.demarre();
    p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
    p.nouveauPlan(court);
    QCOMPARE(p.app->etat().plans.iNbrePlan(), 1);
    QtUi qtUi;
    installUi(&qtUi);
    QString texte;
    QStringList fautes;
    qint64 montree = -1;
    whenShown<QMessageBox>(this, [&](QMessageBox* box) {
        montree = chrono.elapsed();
        texte = box->text();
        if (box->textFormat() != Qt::PlainText)
            fautes << QStringLiteral("la boîte n'est pas en texte brut");
        capture(box, QStringLiteral("suppression.png"));
        fautes << fautesFenetre(box);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::NoRole)
                b->click();
    });
    p.trigger(QStringLiteral("MenuPlanSupprimer"));
    installUi(&p.ui);
    QCOMPARE(texte, QStringLiteral("Confirmez-vous la suppression du Plan : ") + court +
                        QStringLiteral(" ?"));
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    QCOMPARE(p.app->etat().plans.iNbrePlan(), 1);
    QVERIFY2(montree >= 0 && montree < kDelaiMs, qPrintable(QString::number(montree)));
}

// A CSV file named court whose cells hold texte, one of them a date that is not one: the
// preview shows the cells, the file's name and each problem's tooltip as they are.
void TexteBrutTest::importCsv() {
    QFETCH(QString, texte);
    QFETCH(QString, court);
    QElapsedTimer chrono;
    chrono.start();
    TempDir dir;
    Programme p(dir.path());
    p.demarre();
    p.nouvelleBase(dir.file(QStringLiteral("site.zlt")));
    p.lieNouvelleBase(dir.file(QStringLiteral("parc.mkb")));
    QString cellule = texte;
    cellule = QLatin1Char('"') + cellule.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
              QLatin1Char('"');
    const QString csv =
        dir.write(court + QStringLiteral(".csv"),
                  (QStringLiteral("Nom;Numéro de série;Date d'achat\r\n") + cellule +
                   QStringLiteral(";N-1;") + cellule + QStringLiteral("\r\n"))
                      .toUtf8());
    p.ui.openFile(csv);
    p.trigger(QStringLiteral("MenuBaseImporterFeuilles"));
    auto* apercu = fenetre<ImportCsvForm>();
    QVERIFY(apercu);
    auto* table = apercu->findChild<QAbstractItemView*>(QStringLiteral("ApercuTable"));
    const QAbstractItemModel* m = table->model();
    // The preview keeps the beginning of a long value.
    const QString vu = texte.size() <= kLongueurApercuCsv
                           ? texte
                           : texte.left(kLongueurApercuCsv) + QStringLiteral("…");
    QCOMPARE(m->index(0, 1).data().toString(), vu);
    QVERIFY(texteVu(m->index(0, 3).data(Qt::ToolTipRole).toString()).contains(vu));
    QCOMPARE(texteVu(apercu->findChild<QLabel*>(QStringLiteral("FichierLabel"))->toolTip()), csv);
    const QStringList fautes = fautesFenetre(apercu);
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    apercu->close();
    QVERIFY2(chrono.elapsed() < kDelaiMs, qPrintable(QString::number(chrono.elapsed())));
}

// Qt's own file dialog names the file in a box of its own ("… existe déjà. Voulez-vous le
// remplacer ?"): plain text too while the program's Ui is installed.
void TexteBrutTest::boitesDesDialoguesDeQt() {
    QFETCH(QString, court);
    TempDir dir;
    const QString fichier = dir.write(court, "rien");
    QtUi qtUi;
    QElapsedTimer chrono;
    chrono.start();
    QString texte;
    QStringList fautes;
    whenShown<QFileDialog>(this, [&](QFileDialog* dialog) {
        whenShown<QMessageBox>(this, [&](QMessageBox* box) {
            texte = box->text();
            if (box->textFormat() != Qt::PlainText)
                fautes << QStringLiteral("la boîte n'est pas en texte brut");
            fautes << fautesFenetre(box);
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::YesRole)
                    b->click();
        });
        QLineEdit* nom = nameEdit(dialog);
        nom->setText(fichier);
        QTest::keyClick(nom, Qt::Key_Return);
    });
    QCOMPARE(qtUi.saveFileDialog(fichier, QStringLiteral("Enregistrer"),
                                 QStringLiteral("Tous (*.*)|*.*"), QString()),
             fichier);
    QVERIFY2(texte.startsWith(court), qPrintable(texte));
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    QVERIFY2(chrono.elapsed() < kDelaiMs, qPrintable(QString::number(chrono.elapsed())));
}

QTEST_MAIN(TexteBrutTest)
#include "textebrut_test.moc"
