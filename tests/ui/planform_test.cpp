/*
 * Exercises the plan windows through a PlanShell harness. Each slot builds its own shell, opens a
 * new workspace and creates plans and icons. It then drives the surface with synthetic mouse and
 * key events, menu triggers and scripted dialogs. It checks the plan model, the widgets and the
 * messages the scripted ui records. Plan positions are in twips and the surface in pixels, at 15
 * twips per pixel in every case traced here (2010,1500 twips lands at 134,100). Two slots install
 * the real QtUi to drive the genuine file dialog and message box, then reinstall the scripted ui.
 */
#include "planshell.h"
#include "realdialogs.h"

#include "core/messages.h"
#include "plans/etatplans.h"
#include "ui/plans/consultericone.h"
#include "ui/plans/plancommands.h"
#include "ui/plans/planform.h"
#include "ui/plans/plansurface.h"
#include "ui/ports/qtui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <functional>

using namespace zolta;
using namespace zolta::test;

namespace {

// Returns the caption of the label attached to an icon, or an empty string when the icon's label
// index names no label (a deleted or absent label gives a null pointer here).
QString caption(const Plan& plan, int icone) {
    const Plan::Label* l = plan.label(plan.icone(icone)->label);
    return l ? l->caption : QString();
}

// Collects the texts of a combo box in their display order, so a comparison also checks the
// sorting of ListeM.
QStringList entrees(QComboBox* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->itemText(i);
    return t;
}

// Makes the row of a sheet the grid's current row; its row number.
int choisitFeuille(QTableView* grille, const QString& numero) {
    // Matches on the text of column 0 only and stops at the first hit; returns -1 and leaves the
    // current index untouched when no row carries that number.
    const QAbstractItemModel* m = grille->model();
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->index(row, 0).data().toString() == numero) {
            grille->setCurrentIndex(m->index(row, 0));
            return row;
        }
    return -1;
}

} // namespace

// Qt Test case for the plan form; every private slot is one test, and each builds its own
// PlanShell and workspace, so no state carries from one slot to the next.
class PlanFormTest : public QObject {
    Q_OBJECT

private slots:
    void creationRenommageEtControles();
    void placementDesIcones();
    void deplacementTabulationEtListe();
    void changementDeTypeEtSuppressions();
    void liaisonAjoutEtInformations();
    void imageDeFond();
    void imageDeFondParLesVraisDialogues();
    void menusContextuelsClavierEtFermeture();
    void sauvegardeEtReouverture();
    void reouvertAvecToutesSesIcones();
    void coordonneesEntieres();
    void imagesPngEtJpeg();
    // Declared last, so QtTest runs it last even though its body comes second in the file.
    void selectionRepeintSesSeulesBordures();
};

void PlanFormTest::creationRenommageEtControles() {
    PlanShell s;
    // Every slot starts from a fresh workspace, since a plan can only be created inside one.
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Rez-de-chaussée")));
    PlanForm* f = s.courant();
    QVERIFY(f);
    QCOMPARE(s.plans->fenetre(0)->windowTitle(), QStringLiteral("Rez-de-chaussée"));
    QCOMPARE(f->surface()->objectName(), QStringLiteral("MonImage"));
    // 787 x 500 pixels is the default surface size; later checks on scroll bars and sizing rely on
    // it.
    QCOMPARE(f->surface()->size(), QSize(787, 500));
    QCOMPARE(f->findChild<QLabel*>(QStringLiteral("ZoneCoordonnee"))->text(),
             QStringLiteral("0,0"));
    QCOMPARE(f->findChild<QPushButton*>(QStringLiteral("PanelCache"))->text(), QStringLiteral("P"));
    for (const char* nom : {"ScrollPlanH", "ScrollPlanV"}) {
        auto* barre = f->findChild<QScrollBar*>(QString::fromLatin1(nom));
        QVERIFY(barre);
        // Both bars run from 0 to 10 whatever the surface size; imageDeFond checks that 10 reaches
        // the far edge.
        QCOMPARE(barre->maximum(), 10);
    }
    QVERIFY(f->findChild<QComboBox*>(QStringLiteral("ListeM")));
    QVERIFY(s.enabled(QStringLiteral("MenuM_AjouterIcone")));
    QVERIFY(s.enabled(QStringLiteral("MenuBaseSauver")));
    QVERIFY(s.enabled(QStringLiteral("MenuPlanSupprimer")));

    // A title in use is refused; a blank one creates nothing and says nothing.
    s.ui.clear();
    // The duplicate title makes nouveauPlan return false and leave exactly two infos, the refusal
    // and the stop notice, in that order.
    QVERIFY(!s.nouveauPlan(QStringLiteral("Rez-de-chaussée")));
    QCOMPARE(s.ui.infos(),
             (QStringList{QStringLiteral("Titre de plan dèjà existant, création impossible."),
                          QStringLiteral("Création de plan stoppée.")}));
    s.ui.clear();
    // A title of spaces only counts as blank: false, no message, and the subwindow count stays at
    // 1.
    QVERIFY(!s.nouveauPlan(QStringLiteral("   ")));
    QVERIFY(s.ui.infos().isEmpty());
    QCOMPARE(s.plans->mdiArea()->subWindowList().size(), 1);

    // Renaming: the caption follows; a blank answer keeps the title.
    s.ui.prompt(true, QStringLiteral("  Étage 1 "));
    s.trigger(QStringLiteral("MenuPlanRenomer"));
    QCOMPARE(s.plans->fenetre(0)->windowTitle(), QStringLiteral("Étage 1"));
    // An accepted but blank answer leaves the previous title in place rather than clearing it.
    s.ui.prompt(true, QStringLiteral("  "));
    s.trigger(QStringLiteral("MenuPlanRenomer"));
    QCOMPARE(s.plans->fenetre(0)->windowTitle(), QStringLiteral("Étage 1"));

    // The window is never smaller than 4560 x 2145 twips.
    PlanWindow* w = s.plans->fenetre(0);
    w->resize(200, 67);
    // The minimum size in pixels is the twip minimum divided by 15: 4560 / 15 = 304 and 2145 / 15
    // = 143, so a smaller request is clamped up.
    QCOMPARE(w->size(), QSize(304, 143));
    // The scroll bars are disabled only when the window is wider and higher than the
    // surface (787 x 500 pixels).
    w->resize(900, 400);
    // At 900 x 400 the window is wider but not higher than the 500-pixel surface, so both bars
    // stay enabled; they are disabled together only when both dimensions fit.
    QVERIFY(f->scrollPlanH()->isEnabled() && f->scrollPlanV()->isEnabled());
    w->resize(900, 600);
    QVERIFY(!f->scrollPlanH()->isEnabled() && !f->scrollPlanV()->isEnabled());
    // Shrunk back to the minimum before the layout checks, so the bottom bar is measured in its
    // tightest state.
    w->resize(200, 67);
    // The bottom bar: ListeM from the left, the coordinates, the bar, the button.
    QCOMPARE(f->listeM()->geometry().left(), 0);
    // The coordinates label starts exactly where ListeM ends, with no gap.
    QCOMPARE(f->zoneCoordonnee()->geometry().left(), f->listeM()->width());
    // The PanelCache button is aligned on its right edge with the vertical scroll bar.
    QCOMPARE(f->panelCache()->geometry().right(), f->scrollPlanV()->geometry().right());
}

namespace {

// The zones the surface paints, gathered from its paint events.
class ZonesPeintes : public QObject {
public:
    // Union of every region the filtered widget was asked to repaint while the filter was
    // installed.
    QRegion zones;

protected:
    // Records paint regions and then defers to the base filter, which returns false, so the
    // surface still paints normally.
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            zones += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(objet, event);
    }
};

} // namespace

// Selecting another icon repaints the borders that change, not the whole plan, and the
// picture shows the border around the new one only.
void PlanFormTest::selectionRepeintSesSeulesBordures() {
    // The two icons are far apart (100,100 and 400,300 pixels), so each one's border zone is
    // separate from the other's.
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Bureaux")));
    const int a = s.nouvelleIcone(0, QStringLiteral("POSTE-1"), QStringLiteral("A1"), true,
                                  QPoint(1500, 1500));
    const int b =
        s.nouvelleIcone(3, QStringLiteral("SRV-1"), QStringLiteral("S1"), true, QPoint(6000, 4500));
    PlanSurface* surface = s.surface();
    // What the creation left to paint is painted first.
    QVERIFY(QTest::qWaitForWindowExposed(surface->window()));
    QTest::qWait(50);
    surface->repaint();
    // Samples the pixel one column left of an icon at its vertical centre, where the selection
    // border is drawn.
    const auto bordure = [&](int icone) {
        const QRect r = surface->rectIcone(icone);
        return surface->grab().toImage().pixelColor(r.left() - 1, r.center().y());
    };
    // Runs both ways, selecting a then b, so the border moves onto each icon and off the other
    // once.
    for (const auto& [choisie, autre] : {std::pair{a, b}, std::pair{b, a}}) {
        ZonesPeintes peintes;
        surface->installEventFilter(&peintes);
        s.etat().SelectionneIcone(choisie, s.plan().icone(choisie)->type, true);
        // Delivers the queued paint events while the filter is still in place.
        QApplication::processEvents();
        surface->removeEventFilter(&peintes);
        // The borders (and what the plan window lays over the surface), not the plan.
        qint64 pixels = 0;
        // QRegion stores non-overlapping rectangles, so the sum of their areas is the repainted
        // area.
        for (const QRect& r : peintes.zones)
            pixels += static_cast<qint64>(r.width()) * r.height();
        QVERIFY(pixels > 0);
        // The repainted area must stay under a tenth of the surface (787 x 500), so a full repaint
        // fails; the message prints the pixel count.
        QVERIFY2(pixels * 10 < static_cast<qint64>(surface->width()) * surface->height(),
                 qPrintable(QString::number(pixels)));
        // After the repaint the new icon has a black border and the old one has lost it.
        QCOMPARE(bordure(choisie), QColor(Qt::black));
        QVERIFY(bordure(autre) != QColor(Qt::black));
    }
}

void PlanFormTest::placementDesIcones() {
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Bureaux")));

    // The serial number is checked first, then the name; the dialog stays open.
    s.script = [&](QDialog& d) {
        auto* valider = d.findChild<QPushButton*>(QStringLiteral("Valider"));
        QCOMPARE(valider->text(), QStringLiteral("Enregistrer"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Création d'un nouveau Matériel"));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("TextUC"))->text(),
                 QStringLiteral("PC Compatible"));
        // A serial of spaces counts as empty; the first click reports the serial before the name
        // is even looked at.
        d.findChild<QLineEdit*>(QStringLiteral("TextNumSerie"))->setText(QStringLiteral("   "));
        valider->click();
        // With a serial but still no name the second click reports the name, and the dialog stays
        // open.
        d.findChild<QLineEdit*>(QStringLiteral("TextNumSerie"))->setText(QStringLiteral("A1"));
        valider->click();
        QVERIFY(d.isVisible());
    };
    s.trigger(QStringLiteral("MenuM_NouveauIcone"));
    // Exactly the two messages, serial first then name, and no icon was created.
    QCOMPARE(s.ui.infos(), (QStringList{MsgNumSerieObligatoire, MsgNomObligatoire}));
    QCOMPARE(s.etat().iNbreIcones(), 0);

    // A click on the surface places the next icon; the one after goes to its right.
    const int a = s.nouvelleIcone(0, QStringLiteral("COMPTA-1"), QStringLiteral("A123"), true,
                                  QPoint(2010, 1500));
    // Given no point, it goes 481 twips to the right of the previous icon (2010 + 481 = 2491), the
    // same offset a label keeps from its icon in the drag test.
    const int b = s.nouvelleIcone(9, QStringLiteral("LASER"), QStringLiteral("L1"), false);
    const int c =
        s.nouvelleIcone(3, QStringLiteral("SRV-1"), QStringLiteral("S1"), true, QPoint(4500, 3000));
    // Icon indices are handed out in creation order from 0.
    QCOMPARE((QList<int>{a, b, c}), (QList<int>{0, 1, 2}));
    const Plan& p = s.plan();
    QCOMPARE(QPoint(p.icone(a)->left, p.icone(a)->top), QPoint(2010, 1500));
    QCOMPARE(QPoint(p.icone(b)->left, p.icone(b)->top), QPoint(2491, 1500));
    QCOMPARE(p.icone(c)->type, 3);
    // The default caption holds the name, the serial, a node line built from the serial and the
    // default model, one per line.
    QCOMPARE(caption(p, a), QStringLiteral("COMPTA-1\nA123\nNOEUD-A123\nPC Compatible"));
    // Object names combine a per-type prefix with the icon index in brackets.
    QCOMPARE(PlanSurface::nomObjetIcone(3, c), QStringLiteral("ImageServeur(2)"));

    // Drawn where the plan has them: the icon, and the shown label at its right.
    PlanSurface* surface = s.surface();
    // 2010 / 15 = 134 and 1500 / 15 = 100; icons are 32 x 32 pixels.
    QCOMPARE(surface->rectIcone(a), QRect(134, 100, 32, 32));
    // 150,110 lies inside 134..166 x 100..132, so hit testing finds icon a.
    QCOMPARE(surface->iconeEn(QPoint(150, 110)), a);
    // The shown label starts right at the icon's right edge, 134 + 32 = 166.
    QCOMPARE(surface->rectLabel(p.icone(a)->label).left(), 166);
    QVERIFY(surface->rectLabel(p.icone(b)->label).isEmpty()); // hidden label
    // Hit testing on the label's centre returns the label index, not the icon.
    QCOMPARE(surface->labelEn(surface->rectLabel(p.icone(c)->label).center()), p.icone(c)->label);
    const QImage image = surface->grab().toImage();
    // A non-white pixel at the icon's centre shows it was actually drawn.
    QVERIFY(image.pixelColor(surface->rectIcone(c).center()) != QColor(Qt::white));

    // Entries read "name - kind" and appear in name order.
    QCOMPARE(
        entrees(s.courant()->listeM()),
        (QStringList{QStringLiteral("COMPTA-1 - Micro-Ordinateur"),
                     QStringLiteral("LASER - Imprimante"), QStringLiteral("SRV-1 - Serveur")}));
}

void PlanFormTest::deplacementTabulationEtListe() {
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Bureaux")));
    const int a =
        s.nouvelleIcone(0, QStringLiteral("ZEBRE"), QStringLiteral("A1"), true, QPoint(1500, 1500));
    const int b =
        s.nouvelleIcone(4, QStringLiteral("ALPHA"), QStringLiteral("B1"), true, QPoint(1500, 4500));
    const int c = s.nouvelleIcone(7, QStringLiteral("MILIEU"), QStringLiteral("C1"), true,
                                  QPoint(1500, 3000));
    // Cleared so that the modification counter afterwards counts the drag alone.
    s.app->etat().ClearModifie();

    // Dragging an icon moves its label with it; the coordinates follow the pointer.
    s.glisse(QPoint(1650, 1650), QPoint(3150, 2400));
    const Plan& p = s.plan();
    QCOMPARE(QPoint(p.icone(a)->left, p.icone(a)->top), QPoint(3000, 2250));
    const Plan::Label* la = p.label(p.icone(a)->label);
    // The label keeps its offset: 3000 + 481 = 3481, on the icon's top line.
    QCOMPARE(QPoint(la->left, la->top), QPoint(3481, 2250));
    QCOMPARE(s.courant()->zoneCoordonnee()->text(), QStringLiteral("3900,2775 "));
    // 3000 / 15 = 200 and 2250 / 15 = 150 pixels.
    QCOMPARE(s.surface()->rectIcone(a).topLeft(), QPoint(200, 150));
    QCOMPARE(s.etat().iIconeChoisie(), a); // the click that ends the drag
    // A whole drag counts as a single modification.
    QCOMPARE(s.app->etat().iModifie(), 1);

    // Dragging a label drags its icon.
    const QPoint dansLabel = s.dansLabel(b);
    // Dragging from inside b's label by 600,-300 moves b from 1500,4500 to 2100,4200.
    s.glisse(dansLabel, dansLabel + QPoint(600, -300));
    QCOMPARE(QPoint(p.icone(b)->left, p.icone(b)->top), QPoint(2100, 4200));
    // After a label drag nothing stays selected.
    QCOMPARE(s.etat().iSelection(), EtatPlans::Selection::Rien);

    // A press inside an icon only takes the grab point: the next icon goes where the
    // surface was last pressed.
    s.clicSurface(QPoint(9000, 600));
    s.souris(QEvent::MouseButtonPress, s.centreIcone(c), Qt::LeftButton, Qt::LeftButton);
    s.souris(QEvent::MouseButtonRelease, s.centreIcone(c), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(s.etat().fPosX(), 9000);

    // Tab goes through the icons in table order and wraps.
    s.clicSurface(s.centreIcone(a));
    QCOMPARE(s.etat().iIconeChoisie(), a);
    s.touche(Qt::Key_Tab);
    QCOMPARE(s.etat().iIconeChoisie(), b);
    s.touche(Qt::Key_Tab);
    // Two more Tabs go b to c, then wrap from the last icon back to a.
    s.touche(Qt::Key_Tab);
    QCOMPARE(s.etat().iIconeChoisie(), a);
    // Tab is consumed by the surface and does not move focus to another widget.
    QVERIFY(s.surface()->hasFocus());

    // The list is sorted; choosing an entry selects its icon, and a selected icon
    // shows its entry.
    QComboBox* liste = s.courant()->listeM();
    // The list shows the entry of the selected icon a.
    QCOMPARE(liste->currentText(), QStringLiteral("ZEBRE - Micro-Ordinateur"));
    liste->setFocus();
    // Up from ZEBRE moves to MILIEU in the sorted list, and that selects c, whose type is 7.
    QTest::keyClick(liste, Qt::Key_Up);
    QCOMPARE(s.etat().iIconeChoisie(), c);
    QCOMPARE(s.etat().iTypeIconeChoisie(), 7);
    QVERIFY(s.plan().icone(c)->selectionne);
    QVERIFY(!s.plan().icone(a)->selectionne);
    // A selection made through the list enables the same menu items as a click does.
    QVERIFY(s.enabled(QStringLiteral("MenuM_ModifierIcone")));
}

void PlanFormTest::changementDeTypeEtSuppressions() {
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Bureaux")));
    const int a =
        s.nouvelleIcone(3, QStringLiteral("SRV-1"), QStringLiteral("S1"), true, QPoint(1500, 1500));
    const int b =
        s.nouvelleIcone(0, QStringLiteral("PC-2"), QStringLiteral("P2"), true, QPoint(1500, 4500));

    // A double click opens the dialog on the icon; another kind replaces the icon at the
    // same place with the same description.
    s.script = [&](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Modification d'un Matériel"));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))->text(),
                 QStringLiteral("SRV-1"));
        QCOMPARE(d.findChild<QScrollBar*>(QStringLiteral("ScrollListe"))->property("tag"),
                 QVariant(QStringLiteral("3")));
        QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("IconeMateriel(5)")),
                          Qt::LeftButton);
        // Clicking the kind 5 icon moves the list scroll bar to 8; the tag had held the original
        // type 3.
        QCOMPARE(d.findChild<QScrollBar*>(QStringLiteral("ScrollListe"))->value(), 8);
        d.findChild<QPushButton*>(QStringLiteral("Valider"))->click();
    };
    // A press and release, then a double click and release, as a real double click sends them.
    s.souris(QEvent::MouseButtonPress, s.centreIcone(a), Qt::LeftButton, Qt::LeftButton);
    s.souris(QEvent::MouseButtonRelease, s.centreIcone(a), Qt::LeftButton, Qt::NoButton);
    s.souris(QEvent::MouseButtonDblClick, s.centreIcone(a), Qt::LeftButton, Qt::LeftButton);
    s.souris(QEvent::MouseButtonRelease, s.centreIcone(a), Qt::LeftButton, Qt::NoButton);
    // QTRY waits for the shell's dialog count to reach 3; with the two creations above, the double
    // click opened the third.
    QTRY_COMPARE(s.dialogues, 3);
    const Plan& p = s.plan();
    // The icon is replaced, not retyped, so the new index is found by hit testing at 110,110
    // pixels, inside the old icon's 100..132 square.
    const int nouvelle = s.surface()->iconeEn(QPoint(110, 110));
    QVERIFY(nouvelle >= 0);
    QCOMPARE(p.icone(nouvelle)->type, 5);
    QCOMPARE(QPoint(p.icone(nouvelle)->left, p.icone(nouvelle)->top), QPoint(1500, 1500));
    // The description moves over unchanged; only the kind differs.
    QCOMPARE(caption(p, nouvelle), QStringLiteral("SRV-1\nS1\nNOEUD-S1\nPC Compatible"));
    QCOMPARE(entrees(s.courant()->listeM()), (QStringList{QStringLiteral("PC-2 - Micro-Ordinateur"),
                                                          QStringLiteral("SRV-1 - Calculateur")}));

    // Delete on a selected icon asks first; no keeps it, yes removes it and its label.
    s.clicSurface(s.centreIcone(b));
    // Answers are queued; the first Delete consumes IDNO and the icon still exists.
    s.ui.answer(IDNO);
    s.touche(Qt::Key_Delete);
    QCOMPARE(s.ui.questions().last(),
             QStringLiteral("Désirez-vous supprimer le Matériel <PC-2 - Micro-Ordinateur> ?"));
    QVERIFY(p.icone(b)->existe);
    // Saved before deletion, because a removed icon's label index is no longer checked through the
    // icon.
    const int labelB = p.icone(b)->label;
    s.ui.answer(IDYES);
    s.touche(Qt::Key_Delete);
    // A deleted icon keeps its slot with existe false, and both its rectangle and its label's
    // rectangle become empty.
    QVERIFY(!p.icone(b)->existe);
    QVERIFY(s.surface()->rectIcone(b).isEmpty());
    QVERIFY(s.surface()->rectLabel(labelB).isEmpty());
    QCOMPARE(s.courant()->listeM()->count(), 1);
    QCOMPARE(s.etat().iNbreIcones(), 1);

    // A label: a click selects it with its border, Delete asks and hides it only.
    const int label = p.icone(nouvelle)->label;
    // A click inside the label selects the label, not its icon.
    s.clicSurface(s.dansLabel(nouvelle));
    QCOMPARE(s.etat().iSelection(), EtatPlans::Selection::Label);
    QVERIFY(p.label(label)->selectionne);
    s.ui.answer(IDYES);
    s.touche(Qt::Key_Delete);
    QCOMPARE(s.ui.questions().last(),
             QStringLiteral("Désirez-vous supprimer le Label sélectionné ?"));
    // Deleting a label hides it and detaches it (label index -1) while the icon remains.
    QVERIFY(s.surface()->rectLabel(label).isEmpty());
    QVERIFY(p.icone(nouvelle)->existe);
    QCOMPARE(p.icone(nouvelle)->label, -1);
    // Checks that every queued answer was consumed, so no question was skipped.
    QVERIFY(s.ui.allAnswersUsed());
}

void PlanFormTest::liaisonAjoutEtInformations() {
    PlanShell s;
    s.nouvelleBase();
    // Links the workspace to a base of three sheets, which the link and add dialogs list.
    s.lieBase();
    QCOMPARE(s.app->etat().travail.iNbreFeuille, 3);
    QVERIFY(s.nouveauPlan(QStringLiteral("Bureaux")));
    const int a =
        s.nouvelleIcone(3, QStringLiteral("SRV"), QStringLiteral("X"), true, QPoint(1500, 1500));

    // Link mode: the strip shows only the icon's kind; the chosen sheet's lines become
    // the label after the question.
    s.clicSurface(s.centreIcone(a));
    s.script = [&](QDialog& d) {
        QCOMPARE(d.windowTitle(),
                 QStringLiteral("Lier/Ajouter une icone correspondant à un Matériel"));
        // In link mode only the selected icon's kind, 3, is enabled in the strip.
        QVERIFY(d.findChild<QWidget*>(QStringLiteral("ChoixMateriel(3)"))->isEnabled());
        QVERIFY(!d.findChild<QWidget*>(QStringLiteral("ChoixMateriel(0)"))->isEnabled());
        auto* grille = d.findChild<QTableView*>(QStringLiteral("GrilleListeFeuille"));
        QCOMPARE(grille->model()->rowCount(), 3);
        QCOMPARE(grille->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Numéro de série"));
        // Picking sheet 7 and validating; the queued IDYES confirms the question that follows.
        QVERIFY(choisitFeuille(grille, QStringLiteral("7")) >= 0);
        d.findChild<QPushButton*>(QStringLiteral("ValiderComm"))->click();
    };
    s.ui.answer(IDYES);
    s.trigger(QStringLiteral("MenuM_LierIcone"));
    QCOMPARE(s.ui.questions().last(),
             QStringLiteral("Confirmez-vous la modification de la liaison Icone/Feuille n° 7 ?"));
    const Plan& p = s.plan();
    // After linking, the caption is rebuilt from the sheet's lines and replaces the typed name and
    // serial.
    QCOMPARE(caption(p, a), QStringLiteral("SRV-2\nS9\nNOEUD-9\nPowerEdge"));
    // Column 10 of the material grid holds the linked sheet number.
    QCOMPARE(p.GrilleMateriel().cell(a, 10), QStringLiteral("7"));

    // Add mode: a printer icon for sheet 12, with a hidden label.
    s.clicSurface(QPoint(6000, 3000));
    s.script = [&](QDialog& d) {
        QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("ChoixMateriel(9)")),
                          Qt::LeftButton);
        auto* grille = d.findChild<QTableView*>(QStringLiteral("GrilleListeFeuille"));
        const int row = choisitFeuille(grille, QStringLiteral("12"));
        // Emitting doubleClicked on a row validates directly, with no ValiderComm click and no
        // confirmation answer.
        emit grille->doubleClicked(grille->model()->index(row, 1)); // a double click validates
    };
    s.trigger(QStringLiteral("MenuM_AjouterIcone"));
    const int ajout = s.surface()->iconeEn(QPoint(410, 210));
    QVERIFY(ajout >= 0);
    QCOMPARE(p.icone(ajout)->type, 9);
    QCOMPARE(p.GrilleMateriel().cell(ajout, 10), QStringLiteral("12"));
    // Icons added from a sheet get a hidden label.
    QVERIFY(!p.label(p.icone(ajout)->label)->visible);

    // The information window of a linked icon shows the sheet's text, at full height.
    s.clicSurface(s.centreIcone(a));
    s.trigger(QStringLiteral("MenuM_ConsulterIcone"));
    ConsulterIcone* info = s.plans->consulterIcone();
    QVERIFY(info);
    QCOMPARE(info->findChild<QLabel*>(QStringLiteral("Nom"))->text(), QStringLiteral("SRV-2"));
    QCOMPARE(info->findChild<QLabel*>(QStringLiteral("Modele"))->text(),
             QStringLiteral("PowerEdge"));
    QVERIFY(info->findChild<QWidget*>(QStringLiteral("ChoixMateriel(3)"))->isVisibleTo(info));
    QVERIFY(!info->findChild<QWidget*>(QStringLiteral("ChoixMateriel(9)"))->isVisibleTo(info));
    QCOMPARE(info->findChild<QLabel*>(QStringLiteral("LabelFeuille"))->text(),
             QStringLiteral("Les informations de la Feuille liée à l'icone n°7 : "));
    QVERIFY(info->findChild<QPlainTextEdit*>(QStringLiteral("Feuille"))
                ->toPlainText()
                .contains(QStringLiteral("SRV-2")));
    // With a sheet the information window is 290 pixels high; without one, 126 below.
    QCOMPARE(info->height(), 290);

    // Without a sheet, only the icon part shows, and no earlier value stays.
    const int seule =
        s.nouvelleIcone(1, QStringLiteral("TERM"), QStringLiteral("T1"), false, QPoint(1500, 5000));
    s.clicSurface(s.centreIcone(seule));
    s.trigger(QStringLiteral("MenuM_ConsulterIcone"));
    // The same information window is reused, so its fields must be reset, not left from SRV-2.
    QCOMPARE(s.plans->consulterIcone(), info);
    QCOMPARE(info->height(), 126);
    QVERIFY(!info->findChild<QPlainTextEdit*>(QStringLiteral("Feuille"))->isVisibleTo(info));
    // The model shows the default of the unlinked icon, not PowerEdge from before.
    QCOMPARE(info->findChild<QLabel*>(QStringLiteral("Modele"))->text(),
             QStringLiteral("PC Compatible"));

    // A linked icon opens the dialog in its sheet display.
    s.clicSurface(s.centreIcone(a));
    s.script = [&](QDialog& d) {
        // For a linked icon the name edit is hidden and labels show the sheet-derived values.
        QVERIFY(!d.findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))->isVisible());
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("LabelNom"))->text(),
                 QStringLiteral("Nom du matériel : SRV-2"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("LabelNumFeuille"))->text(),
                 QStringLiteral("Description détaillée à partir de la Feuille n° 7"));
        QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("Details"))->text(),
                 QStringLiteral(" Modifier les informations de la Feuille Matériel..."));
        d.findChild<QPushButton*>(QStringLiteral("AnnulerComm"))->click();
    };
    s.trigger(QStringLiteral("MenuM_ModifierIcone"));
    // The Cancel button closes the fifth dialog without changes.
    QCOMPARE(s.dialogues, 5);
}

void PlanFormTest::imageDeFond() {
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Etage")));
    PlanSurface* surface = s.surface();

    // A file that is not a picture changes nothing.
    const QString faux = Donnees + QStringLiteral("/pictures/pasuneimage.bmp");
    // Cleared so the check below shows that a failed load does not mark the workspace modified.
    s.app->etat().ClearModifie();
    s.ui.openFile(faux);
    s.trigger(QStringLiteral("MenuPlanImage"));
    QCOMPARE(s.ui.errors().size(), 1);
    // One error, and it names the rejected path; the plan keeps no picture path and the surface no
    // image.
    QVERIFY(s.ui.errors().first().contains(faux));
    QVERIFY(s.plan().sFondPlan().isEmpty());
    QVERIFY(surface->image().isNull());
    QCOMPARE(s.app->etat().iModifie(), 0);

    // Sizing without a picture is refused.
    s.trigger(QStringLiteral("MenuPlanFondAuto"));
    QCOMPARE(s.ui.infos().last(),
             QStringLiteral(
                 "Aucune image n'est insérer en fond sur le Plan, dimensionnement impossible."));

    // Each format is read; the surface keeps its size until sized to the picture.
    for (const char* fichier : {"petit.bmp", "petit.gif", "etage.wmf"}) {
        const QString chemin = Donnees + QStringLiteral("/pictures/") + QLatin1String(fichier);
        s.ui.openFile(chemin);
        s.trigger(QStringLiteral("MenuPlanImage"));
        QCOMPARE(s.plan().sFondPlan(), chemin);
        QVERIFY2(!surface->image().isNull(), fichier);
    }
    // A picture whose path the workspace cannot hold is read, then refused: the window
    // keeps the plan's picture.
    const QString refusee = s.dir.file(QStringLiteral("plan-łódź.bmp"));
    QVERIFY(QFile::copy(Donnees + QStringLiteral("/pictures/petit.bmp"), refusee));
    s.ui.openFile(refusee);
    s.trigger(QStringLiteral("MenuPlanImage"));
    QVERIFY(s.plan().sFondPlan().endsWith(QStringLiteral("etage.wmf")));
    QVERIFY(s.ui.infos().last().contains(QStringLiteral("« łź »")));
    // The window still shows the WMF picture (800 x 480) rather than the refused bitmap.
    QCOMPARE(surface->image().size(), QSize(800, 480));
    QCOMPARE(s.ui.dialogTitles.last(), QStringLiteral("Image de fond du Plan."));
    // The successful loads count as one modification since the counter was cleared.
    QCOMPARE(s.app->etat().iModifie(), 1);
    // Loading a picture never resizes the surface: it stays 787 x 500 while the image is 800 x
    // 480.
    QCOMPARE(surface->size(), QSize(787, 500));
    QCOMPARE(surface->image().size(), QSize(800, 480));
    QCOMPARE(surface->grab().toImage().pixelColor(400, 300), QColor(225, 235, 245));

    // The first trigger sizes the surface to the picture and checks the action; the second
    // restores the default size and unchecks it.
    s.trigger(QStringLiteral("MenuPlanFondAuto"));
    QCOMPARE(surface->size(), QSize(800, 480));
    QVERIFY(s.action(QStringLiteral("MenuPlanFondAuto"))->isChecked());
    s.trigger(QStringLiteral("MenuPlanFondAuto"));
    QCOMPARE(surface->size(), QSize(787, 500));
    QVERIFY(!s.action(QStringLiteral("MenuPlanFondAuto"))->isChecked());

    // Over the surface, InfoPlan names the picture and the panel the point.
    s.souris(QEvent::MouseMove, QPoint(1230, 450), Qt::NoButton, Qt::NoButton);
    QCOMPARE(s.form->infoPlan()->text(), QStringLiteral("etage.wmf"));
    QCOMPARE(s.courant()->zoneCoordonnee()->text(), QStringLiteral("1230,450 "));
    QCOMPARE(s.ui.helpText(), QStringLiteral("Plan actif n° 1"));

    // Scrolling moves the surface by an even step that reaches its far edge at 10.
    PlanWindow* w = s.plans->fenetre(0);
    // A 400 x 300 window is smaller than the surface, so both bars are live.
    w->resize(400, 300);
    s.courant()->scrollPlanH()->setValue(10);
    const PlanForm* f = s.courant();
    // At 10 the surface's right edge meets the left edge of the vertical bar, so the last step
    // exposes the far edge exactly.
    QCOMPARE(surface->x() + surface->width(), f->width() - f->scrollPlanV()->width());
    // The coordinates panel is emptied while scrolling.
    QVERIFY(s.courant()->zoneCoordonnee()->text().isEmpty());
    // The scroll value is stored in the plan.
    QCOMPARE(s.plan().defilementH(), 10);
}

// The same road through the program's real file dialog and message box: a picture is
// typed into the dialog and taken; a picture whose path the workspace cannot hold is
// refused in a box, and the window keeps the picture it shows.
void PlanFormTest::imageDeFondParLesVraisDialogues() {
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Etage")));
    const QString image = Donnees + QStringLiteral("/pictures/petit.gif");
    const QString refusee = s.dir.file(QStringLiteral("plan-łódź.bmp"));
    QVERIFY(QFile::copy(Donnees + QStringLiteral("/pictures/petit.bmp"), refusee));
    // Installs the program's real dialogs; the scripted s.ui stays in the shell for reinstalling
    // later.
    QtUi vraie;
    installUi(&vraie);
    QString aTaper;
    QStringList vus;
    // Polls every 50 ms for the active modal widget, acting as the user while trigger blocks in
    // the dialog's event loop.
    QTimer utilisateur;
    QObject::connect(&utilisateur, &QTimer::timeout, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        // The file dialog is filled only while aTaper holds a path; std::exchange empties it, so
        // each path is typed once even if the timer fires again first.
        if (auto* dialogue = qobject_cast<QFileDialog*>(modale); dialogue && !aTaper.isEmpty()) {
            vus << dialogue->windowTitle();
            auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nom);
            nom->setText(std::exchange(aTaper, QString()));
            QTest::keyClick(nom, Qt::Key_Return);
        } else if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            vus << boite->text();
            boite->accept();
        }
    });
    utilisateur.start(50);

    aTaper = image;
    s.trigger(QStringLiteral("MenuPlanImage"));
    QCOMPARE(s.plan().sFondPlan(), image);
    const QImage montree = s.surface()->image();
    QVERIFY(!montree.isNull());

    // The refused path shows a second file dialog and then the message box, three sightings in
    // all.
    aTaper = refusee;
    s.trigger(QStringLiteral("MenuPlanImage"));
    // Restores the scripted ui before the checks, so nothing further opens a real dialog.
    installUi(&s.ui);
    QCOMPARE(vus.size(), 3);
    QCOMPARE(vus[0], QStringLiteral("Image de fond du Plan."));
    QCOMPARE(vus[1], QStringLiteral("Image de fond du Plan."));
    // The box text names the characters that cannot be held.
    QVERIFY2(vus[2].contains(QStringLiteral("« łź »")), qPrintable(vus[2]));
    QCOMPARE(s.plan().sFondPlan(), image);
    // Both the stored path and the shown image are still those of the first picture.
    QCOMPARE(s.surface()->image(), montree);
}

void PlanFormTest::menusContextuelsClavierEtFermeture() {
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Un")));
    QVERIFY(s.nouveauPlan(QStringLiteral("Deux")));

    // The right button pops up the Matériel menu, with Shift alone the Plan menu.
    QMenu* materiel = s.form->menu(QStringLiteral("MenuMateriel"));
    QMenu* planMenu = s.form->menu(QStringLiteral("MenuPlan"));
    // A plain right press pops the Matériel menu; QTRY waits for it to show.
    s.souris(QEvent::MouseButtonPress, QPoint(3000, 3000), Qt::RightButton, Qt::RightButton);
    QTRY_VERIFY(materiel->isVisible());
    materiel->hide();
    // Shift alone gives the Plan menu.
    s.souris(QEvent::MouseButtonPress, QPoint(3000, 3000), Qt::RightButton, Qt::RightButton,
             Qt::ShiftModifier);
    QTRY_VERIFY(planMenu->isVisible());
    planMenu->hide();
    // With Ctrl added to Shift, the modifiers are no longer Shift alone and the Matériel menu
    // returns.
    s.souris(QEvent::MouseButtonPress, QPoint(3000, 3000), Qt::RightButton, Qt::RightButton,
             Qt::ShiftModifier | Qt::ControlModifier);
    QTRY_VERIFY(materiel->isVisible());
    materiel->hide();
    // The right presses also record the press position on the surface.
    QCOMPARE(s.etat().fPosX(), 3000);

    // F1 opens the help at "Plan" (not the manual's table of contents); the letter p does
    // nothing.
    QDir(s.dir.path()).mkpath(QStringLiteral("aide"));
    QFile aide(s.dir.file(QStringLiteral("aide/zolta.html")));
    QVERIFY(aide.open(QIODevice::WriteOnly));
    aide.close();
    QStringList ancres;
    // Replaces the help viewer so the requested anchor is captured instead of opening a browser;
    // returning true reports the display as done.
    s.app->setVisionneurAide([&ancres](const QString&, const QString& ancre) {
        ancres << ancre;
        return true;
    });
    // A plain letter opens no help.
    s.touche(Qt::Key_P);
    QVERIFY(ancres.isEmpty());
    s.touche(Qt::Key_F1);
    QCOMPARE(ancres, QStringList{QStringLiteral("plan")});

    // Activating another plan makes it current and clears the selection.
    const int icone = s.nouvelleIcone(2, QStringLiteral("M"), QStringLiteral("1"));
    s.clicSurface(s.centreIcone(icone));
    QCOMPARE(s.etat().iTypeIconeChoisie(), 2);
    // Activating the first plan changes the current plan id to 0 and drops the selected icon to
    // -1.
    s.plans->mdiArea()->setActiveSubWindow(s.plans->fenetre(0));
    QCOMPARE(s.etat().iIdPlan(), 0);
    QCOMPARE(s.etat().iIconeChoisie(), -1);
    QVERIFY(s.enabled(QStringLiteral("MenuPlanRenomer")));

    // The close box asks; no keeps the plan, yes deletes it.
    s.ui.answer(IDNO);
    // The close box asks, and IDNO keeps both the plan and its window.
    s.plans->fenetre(0)->close();
    QCOMPARE(s.ui.questions().last(),
             QStringLiteral("Confirmez-vous la suppression du plan : \r\nUn"));
    QCOMPARE(s.etat().iNbrePlan(), 2);
    QVERIFY(s.plans->fenetre(0));
    s.ui.answer(IDYES);
    s.plans->fenetre(0)->close();
    QCOMPARE(s.etat().iNbrePlan(), 1);
    // The window removal may be deferred, hence QTRY.
    QTRY_COMPARE(s.plans->mdiArea()->subWindowList().size(), 1);

    // Closing the workspace closes the other plan without a question.
    const int questions = s.ui.count(Ui::Box::Question);
    s.ui.answer(IDYES); // close in spite of the unsaved changes
    s.trigger(QStringLiteral("MenuBaseFermer"));
    QTRY_COMPARE(s.plans->mdiArea()->subWindowList().size(), 0);
    QCOMPARE(s.ui.count(Ui::Box::Question), questions + 1);
    QCOMPARE(s.etat().iNbrePlan(), 0);
}

void PlanFormTest::sauvegardeEtReouverture() {
    PlanShell s;
    s.nouvelleBase();
    s.lieBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Rez-de-chaussée")));
    const QString fond = Donnees + QStringLiteral("/pictures/petit.gif");
    s.ui.openFile(fond);
    s.trigger(QStringLiteral("MenuPlanImage"));
    // Positions avoid exact multiples of 15 twips in x (1515), so the reload checks integer twips,
    // not pixels.
    const int a = s.nouvelleIcone(0, QStringLiteral("COMPTA-1"), QStringLiteral("A123"), true,
                                  QPoint(1515, 1500));
    const int b =
        s.nouvelleIcone(6, QStringLiteral("MAC"), QStringLiteral("M1"), false, QPoint(4500, 3000));
    s.clicSurface(s.centreIcone(a));
    s.script = [](QDialog& d) {
        auto* grille = d.findChild<QTableView*>(QStringLiteral("GrilleListeFeuille"));
        // Links a to sheet 3; the queued IDYES confirms it.
        choisitFeuille(grille, QStringLiteral("3"));
        d.findChild<QPushButton*>(QStringLiteral("ValiderComm"))->click();
    };
    s.ui.answer(IDYES);
    s.trigger(QStringLiteral("MenuM_LierIcone"));
    // The drag moves b by 300,150, from 4500,3000 to 4800,3150.
    s.glisse(s.centreIcone(b), s.centreIcone(b) + QPoint(300, 150));
    QVERIFY(s.nouveauPlan(QStringLiteral("Étage")));
    s.nouvelleIcone(9, QStringLiteral("LASER"), QStringLiteral("L9"), true, QPoint(600, 600));

    // Saving must succeed without errors and clear the modification counter.
    s.trigger(QStringLiteral("MenuBaseSauver"));
    QVERIFY(s.ui.errors().isEmpty());
    QCOMPARE(s.app->etat().iModifie(), 0);
    s.trigger(QStringLiteral("MenuBaseFermer"));
    QTRY_COMPARE(s.plans->mdiArea()->subWindowList().size(), 0);

    // The workspace was saved as site.zlt in the shell's folder; reopening it restores both plans
    // and their windows.
    s.ui.openFile(s.dir.file(QStringLiteral("site.zlt")));
    s.trigger(QStringLiteral("MenuBaseOuvrir"));
    QCOMPARE(s.etat().iNbrePlan(), 2);
    QCOMPARE(s.plans->mdiArea()->subWindowList().size(), 2);
    PlanForm* premier = s.plans->planForm(0);
    QCOMPARE(s.plans->fenetre(0)->windowTitle(), QStringLiteral("Rez-de-chaussée"));
    const Plan& p = *premier->plan();
    QCOMPARE(p.sFondPlan(), fond);
    QVERIFY(!premier->surface()->image().isNull());
    QCOMPARE(entrees(premier->listeM()), (QStringList{QStringLiteral("COMPTA-1 - Micro-Ordinateur"),
                                                      QStringLiteral("MAC - Apple")}));
    QCOMPARE(QPoint(p.icone(0)->left, p.icone(0)->top), QPoint(1515, 1500));
    QCOMPARE(QPoint(p.icone(1)->left, p.icone(1)->top), QPoint(4800, 3150));
    QCOMPARE(p.GrilleMateriel().cell(0, 10), QStringLiteral("3"));
    // The reloaded caption comes from the linked sheet, not from the typed values.
    QCOMPARE(caption(p, 0), QStringLiteral("COMPTA-1\nA123\nNOEUD-7\nPC Compatible"));
    QVERIFY(p.label(p.icone(0)->label)->visible);
    // The hidden label of b stays hidden after reload, and a visible label gets a non-empty
    // rectangle.
    QVERIFY(!p.label(p.icone(1)->label)->visible);
    QVERIFY(!premier->surface()->rectLabel(p.icone(0)->label).isEmpty());
    QCOMPARE(s.plans->planForm(1)->listeM()->itemText(0), QStringLiteral("LASER - Imprimante"));
}

// A plan sized on its picture, with icons placed beyond the default surface and beyond the
// picture, comes back sized with every icon on its surface: the scroll bars reach them.
void PlanFormTest::reouvertAvecToutesSesIcones() {
    PlanShell s;
    // The form is enlarged so the reopened windows have room for the sizing checks.
    s.form->resize(1000, 760);
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Hall")));
    QVERIFY(s.nouveauPlan(QStringLiteral("Sans image")));
    // A site picture of 16500 x 10500 twips: a hall and its rooms.
    QImage image(1100, 700, QImage::Format_RGB32);
    image.fill(QColor(225, 235, 245));
    {
        QPainter peintre(&image);
        peintre.setPen(QPen(QColor(90, 110, 140), 4));
        peintre.drawRect(10, 10, 1080, 680);
        for (int x : {300, 600, 850})
            peintre.drawLine(x, 10, x, 260);
        peintre.drawLine(10, 260, 1090, 260);
        peintre.drawLine(550, 450, 1090, 450);
        peintre.drawLine(550, 450, 550, 690);
    }
    const QString fond = s.dir.file(QStringLiteral("hall.png"));
    QVERIFY(image.save(fond));
    // The picture goes on the first plan; the second, "Sans image", keeps the default surface.
    s.plans->mdiArea()->setActiveSubWindow(s.plans->fenetre(0));
    s.ui.openFile(fond);
    s.trigger(QStringLiteral("MenuPlanImage"));
    s.trigger(QStringLiteral("MenuPlanFondAuto"));
    QVERIFY(s.action(QStringLiteral("MenuPlanFondAuto"))->isChecked());
    // 600,600 is inside everything; 15000,9600 (1000,640 pixels) is inside the picture but past
    // the default surface; 17500 (1166 pixels) is past the picture's 1100-pixel width.
    const QPoint places[] = {{600, 600}, {15000, 9600}, {17500, 3000}};
    for (const QPoint& place : places)
        QVERIFY(s.nouvelleIcone(0, QStringLiteral("PC-%1").arg(place.x()), QStringLiteral("S"),
                                true, place) >= 0);
    s.plans->mdiArea()->setActiveSubWindow(s.plans->fenetre(1));
    // At 14000,8000 twips (933,533 pixels) this icon is past the default 787 x 500 surface.
    QVERIFY(s.nouvelleIcone(9, QStringLiteral("LASER"), QStringLiteral("L"), false,
                            QPoint(14000, 8000)) >= 0);
    s.trigger(QStringLiteral("MenuBaseSauver"));
    s.trigger(QStringLiteral("MenuBaseFermer"));
    QTRY_COMPARE(s.plans->mdiArea()->subWindowList().size(), 0);

    s.ui.openFile(s.dir.file(QStringLiteral("site.zlt")));
    s.trigger(QStringLiteral("MenuBaseOuvrir"));
    QCOMPARE(s.etat().iNbrePlan(), 2);
    // Visits the unsized plan first, then the sized one; FondAuto must be checked only for the
    // plan that was sized.
    for (int slot : {1, 0}) {
        s.plans->mdiArea()->setActiveSubWindow(s.plans->fenetre(slot));
        PlanForm* f = s.plans->planForm(slot);
        auto* surface = f->findChild<PlanSurface*>(QStringLiteral("MonImage"));
        const Plan& p = *f->plan();
        QCOMPARE(s.action(QStringLiteral("MenuPlanFondAuto"))->isChecked(), slot == 0);
        for (int n = 0; n < p.nbObjetsIcone(); ++n) {
            const QRect icone = surface->rectIcone(n);
            QVERIFY(!icone.isEmpty());
            // Every icon, and every visible label, lies wholly inside its surface after reload, so
            // the surface grew to hold them.
            QVERIFY2(surface->rect().contains(icone), qPrintable(QString::number(n)));
            if (const int label = p.icone(n)->label; p.label(label) && p.label(label)->visible)
                QVERIFY(surface->rect().contains(surface->rectLabel(label)));
        }
        QVERIFY(f->findChild<QScrollBar*>(QStringLiteral("ScrollPlanH"))->isEnabled());
    }
    PlanForm* hall = s.plans->planForm(0);
    auto* surface = hall->findChild<PlanSurface*>(QStringLiteral("MonImage"));
    // The sized surface is wider than the picture because of the icon at 17500, while its height
    // matches the picture.
    QVERIFY2(surface->width() > image.width(), "the icon beyond the picture");
    QCOMPARE(surface->height(), image.height());
    // Scrolled to the far end, the far icons and their labels are in view.
    s.plans->fenetre(0)->resize(640, 420);
    // (within the third of a pixel that the bars' thickness in twips rounds away)
    const QRect vue =
        QRect(QPoint(0, 0), hall->scrollPlanV()->geometry().bottomLeft()).adjusted(0, 0, 1, 1);
    const Plan& p = *hall->plan();
    // The icon at 15000,9600 needs the vertical bar at its end (10); the one at 17500,3000 is near
    // the top (0); both need the horizontal bar at 10.
    for (const auto& [n, verticale] : {std::pair{1, 10}, std::pair{2, 0}}) {
        hall->scrollPlanH()->setValue(10);
        hall->scrollPlanV()->setValue(verticale);
        QVERIFY(vue.contains(surface->rectIcone(n).translated(surface->pos())));
        QVERIFY(vue.contains(surface->rectLabel(p.icone(n)->label).translated(surface->pos())));
    }

    // Optional: only when ZOLTA_SCREENSHOTS is set, a capture of the whole sized plan is saved
    // into the docs folder.
    if (qEnvironmentVariableIsSet("ZOLTA_SCREENSHOTS")) {
        const QString dossier =
            QDir(Donnees + QStringLiteral("/../../docs/screenshots")).absolutePath();
        s.plans->fenetre(0)->resize(surface->width() + 40, surface->height() + 70);
        hall->scrollPlanH()->setValue(0);
        hall->scrollPlanV()->setValue(0);
        QVERIFY(s.plans->fenetre(0)->grab().save(dossier +
                                                 QStringLiteral("/plan-rouvert-dimensionne.png")));
    }
}

// The coordinates panel shows the farthest point of a large plan whole.
void PlanFormTest::coordonneesEntieres() {
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Grand")));
    QVERIFY(s.nouvelleIcone(0, QStringLiteral("LOIN"), QStringLiteral("S"), false,
                            QPoint(13200, 9000)) >= 0);
    // A move to 13185,465 twips on a plan enlarged by the far icon at 13200,9000.
    s.souris(QEvent::MouseMove, QPoint(13185, 465), Qt::NoButton, Qt::NoButton);
    QLabel* zone = s.courant()->findChild<QLabel*>(QStringLiteral("ZoneCoordonnee"));
    QCOMPARE(zone->text(), QStringLiteral("13185,465 "));
    // The text for the surface's full size in twips is the widest the panel must show.
    const QString plusLong =
        AfficheCoordonnees(s.plan().tailleSurface().width(), s.plan().tailleSurface().height());
    // That longest text fits in the label's content width, so no digits are cut off.
    QVERIFY(zone->fontMetrics().horizontalAdvance(plusLong) <= zone->contentsRect().width());
    // The panel ends before the horizontal bar starts.
    QVERIFY(zone->geometry().right() < s.courant()->scrollPlanH()->geometry().left());
}

// The picture dialog, the real one, opens in the workspace's folder and also offers PNG
// and JPEG pictures, which the plan takes.
void PlanFormTest::imagesPngEtJpeg() {
    PlanShell s;
    s.nouvelleBase();
    QVERIFY(s.nouveauPlan(QStringLiteral("Photos")));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString png = s.dir.file(QStringLiteral("vue.png"));
    const QString jpeg = s.dir.file(QStringLiteral("vue.jpg"));
    QVERIFY(image.save(png) && image.save(jpeg));

    QtUi qtUi;
    // The real dialog asks this callback for its starting folder, which is the workspace's dialog
    // folder.
    qtUi.setDossierDepart([&s] { return s.app->sDossierDialogues(); });
    installUi(&qtUi);
    QString dossier;
    QStringList filtres;
    // Runs when the real file dialog shows: records its folder and filters, then types the PNG
    // path and accepts.
    whenShown<QFileDialog>(this, [&](QFileDialog* d) {
        dossier = d->directory().absolutePath();
        filtres = d->nameFilters();
        nameEdit(d)->setText(png);
        QTest::keyClick(nameEdit(d), Qt::Key_Return);
    });
    s.trigger(QStringLiteral("MenuPlanImage"));
    // Restores the scripted ui, so the JPEG load below goes through s.ui.openFile.
    installUi(&s.ui);
    QCOMPARE(dossier, QFileInfo(s.dir.file(QStringLiteral("site.zlt"))).absolutePath());
    QVERIFY(filtres.contains(QStringLiteral("Image PNG (*.png *.PNG)")));
    QVERIFY(filtres.contains(QStringLiteral("Image JPEG (*.jpg *.JPG *.jpeg *.JPEG)")));
    // Bitmap stays the first, default filter; PNG and JPEG are added with both letter cases.
    QCOMPARE(filtres.first(), QStringLiteral("Windows Bitmap (*.bmp *.BMP)"));
    QCOMPARE(s.plan().sFondPlan(), png);
    // The picture's size in twips is its pixel size times 15: 4500 x 3000.
    QCOMPARE(s.courant()->tailleImage(), QSize(300 * 15, 200 * 15));

    s.ui.openFile(jpeg);
    s.trigger(QStringLiteral("MenuPlanImage"));
    QCOMPARE(s.plan().sFondPlan(), jpeg);
    QCOMPARE(s.courant()->tailleImage(), QSize(300 * 15, 200 * 15));
    QVERIFY(s.ui.errors().isEmpty());
}

// Builds the QApplication and runs the slots in declaration order; the moc include below is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(PlanFormTest)
#include "planform_test.moc"
