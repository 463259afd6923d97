// Annuler and Rétablir on the plan windows, and their zoom: every kind of edit made
// through the windows is put back exactly by Ctrl+Z and done again by Ctrl+Y; the zoom
// changes the pixels only, never the twips the plan shows and stores.

#include "planshell.h"

#include "app/planservice.h"
#include "core/messages.h"
#include "plans/planlayout.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// Makes the row of a sheet the grid's current row.
void choisitFeuille(QDialog& d, const QString& numero) {
    auto* grille = d.findChild<QTableView*>(QStringLiteral("GrilleListeFeuille"));
    const QAbstractItemModel* m = grille->model();
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->index(row, 0).data().toString() == numero)
            grille->setCurrentIndex(m->index(row, 0));
}

// A workspace saved with a linked base and the plan "Atelier": a server linked to sheet 7
// and a labelled PC.
struct Atelier : PlanShell {
    int serveur = -1;
    int poste = -1;

    Atelier() {
        nouvelleBase();
        lieBase();
        if (!nouveauPlan(QStringLiteral("Atelier")))
            return;
        serveur =
            nouvelleIcone(3, QStringLiteral("SRV"), QStringLiteral("X"), true, QPoint(1500, 1500));
        clicSurface(centreIcone(serveur));
        script = [](QDialog& d) {
            choisitFeuille(d, QStringLiteral("7"));
            d.findChild<QPushButton*>(QStringLiteral("ValiderComm"))->click();
        };
        ui.answer(IDYES);
        trigger(QStringLiteral("MenuM_LierIcone"));
        poste = nouvelleIcone(0, QStringLiteral("PC-2"), QStringLiteral("P2"), true,
                              QPoint(4500, 3000));
        script = nullptr;
        trigger(QStringLiteral("MenuBaseSauver"));
        ui.questions();
    }

    // Everything the windows show of the plan, and the unsaved-changes flag.
    QStringList vue() {
        const Plan& p = plan();
        QStringList v{plans->fenetre(0)->windowTitle(), p.sFondPlan(),
                      QString::number(surface()->image().isNull()),
                      QStringLiteral("%1x%2").arg(surface()->width()).arg(surface()->height()),
                      QStringLiteral("modifié %1").arg(app->etat().iModifie())};
        // Numbers no icon or label ever had are no part of what shows.
        for (int n = 0; n < p.nbObjetsIcone(); ++n) {
            if (!p.icone(n))
                continue;
            const QRect r = surface()->rectIcone(n);
            v << QStringLiteral("icone %1 type %2 %3,%4 %5")
                     .arg(n)
                     .arg(p.icone(n)->type)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(p.GrilleMateriel().cell(n, Plan::ColonneFeuille));
        }
        for (int n = 0; n < p.nbObjetsLabel(); ++n) {
            if (!p.label(n))
                continue;
            const QRect r = surface()->rectLabel(n);
            v << QStringLiteral("label %1 %2,%3 [%4]")
                     .arg(n)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(QString(p.label(n)->caption).replace(QLatin1Char('\n'), u'/'));
        }
        QComboBox* liste = courant()->listeM();
        for (int i = 0; i < liste->count(); ++i)
            v << liste->itemText(i);
        return v;
    }
    void modifie(const std::function<void(QDialog&)>& dialogue) {
        script = [dialogue](QDialog& d) {
            dialogue(d);
            d.findChild<QPushButton*>(QStringLiteral("Valider"))->click();
        };
        trigger(QStringLiteral("MenuM_ModifierIcone"));
        script = nullptr;
    }
    // The keys, on the plan window as a user presses them.
    void touches(Qt::Key key, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(surface(), key, m);
    }
};

struct Cas {
    const char* nom;
    const char* libelle; // what Annuler names
    std::function<void(Atelier&)> edite;
    bool base = false; // the edit also changes the kind the linked sheet records
};

const Cas kCas[] = {
    {"déplacement d'une icone", "le déplacement de l'icone",
     [](Atelier& s) {
         s.glisse(s.centreIcone(s.poste), s.centreIcone(s.poste) + QPoint(1500, 600));
     }},
    {"déplacement d'un label", "le déplacement de l'icone",
     [](Atelier& s) { s.glisse(s.dansLabel(s.poste), s.dansLabel(s.poste) + QPoint(300, 900)); }},
    {"création d'une icone", "la création de l'icone",
     [](Atelier& s) {
         s.nouvelleIcone(1, QStringLiteral("TERM"), QStringLiteral("T1"), true, QPoint(6000, 4500));
     }},
    {"suppression d'une icone", "la suppression de l'icone",
     [](Atelier& s) {
         s.clicSurface(s.centreIcone(s.poste));
         s.ui.answer(IDYES);
         s.touche(Qt::Key_Delete);
     }},
    {"suppression d'un label", "la suppression du label",
     [](Atelier& s) {
         s.clicSurface(s.dansLabel(s.poste));
         s.ui.answer(IDYES);
         s.touche(Qt::Key_Delete);
     }},
    {"changement du genre d'une icone", "la modification de l'icone",
     [](Atelier& s) {
         s.clicSurface(s.centreIcone(s.poste));
         s.modifie([](QDialog& d) {
             QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("IconeMateriel(5)")),
                               Qt::LeftButton);
         });
     }},
    {"changement du texte d'une icone", "la modification de l'icone",
     [](Atelier& s) {
         s.clicSurface(s.centreIcone(s.poste));
         s.modifie([](QDialog& d) {
             d.findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))
                 ->setText(QStringLiteral("PC-3"));
         });
     }},
    {"changement du genre d'une icone liée", "la modification de l'icone",
     [](Atelier& s) {
         s.clicSurface(s.centreIcone(s.serveur));
         s.modifie([](QDialog& d) {
             QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("IconeMateriel(6)")),
                               Qt::LeftButton);
         });
     },
     true},
    {"liaison à une feuille", "la liaison Icone/Feuille",
     [](Atelier& s) {
         s.clicSurface(s.centreIcone(s.poste));
         s.script = [](QDialog& d) {
             choisitFeuille(d, QStringLiteral("12"));
             d.findChild<QPushButton*>(QStringLiteral("ValiderComm"))->click();
         };
         s.ui.answer(IDYES);
         s.trigger(QStringLiteral("MenuM_LierIcone"));
     }},
    {"icone d'une feuille", "l'ajout de l'icone",
     [](Atelier& s) {
         s.clicSurface(QPoint(7500, 1500));
         s.script = [](QDialog& d) {
             QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("ChoixMateriel(9)")),
                               Qt::LeftButton);
             choisitFeuille(d, QStringLiteral("12"));
             d.findChild<QPushButton*>(QStringLiteral("ValiderComm"))->click();
         };
         s.trigger(QStringLiteral("MenuM_AjouterIcone"));
     }},
    {"renommage du plan", "le renommage du plan",
     [](Atelier& s) {
         s.ui.prompt(true, QStringLiteral("Atelier Nord"));
         s.trigger(QStringLiteral("MenuPlanRenomer"));
     }},
    {"image de fond", "le changement d'image de fond",
     [](Atelier& s) {
         s.ui.openFile(Donnees + QStringLiteral("/pictures/petit.bmp"));
         s.trigger(QStringLiteral("MenuPlanImage"));
     }},
};

QString legende(Atelier& s, const QString& nom) {
    return s.action(nom)->text();
}

} // namespace

class PlanEditionTest : public QObject {
    Q_OBJECT

private slots:
    void annulerEtRetablir_data();
    void annulerEtRetablir();
    void historiqueParPlanEtFermeture();
    void zoom();
    void zoomMoletteEtAjuste();
};

void PlanEditionTest::annulerEtRetablir_data() {
    QTest::addColumn<int>("cas");
    for (int i = 0; i < static_cast<int>(std::size(kCas)); ++i)
        QTest::newRow(kCas[i].nom) << i;
}

// Ctrl+Z puts back what the windows showed before the edit, Ctrl+Y what they showed after,
// back and forth; the workspace counts as saved again once its edits are undone.
void PlanEditionTest::annulerEtRetablir() {
    QFETCH(int, cas);
    const Cas& c = kCas[cas];
    Atelier s;
    QVERIFY(s.poste >= 0);
    // The workspace was made through the windows: its last edit made the PC.
    const QString annulerAvant = QStringLiteral("&Annuler la création de l'icone");
    QCOMPARE(legende(s, QStringLiteral("MenuPlanAnnuler")), annulerAvant);
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanRetablir")));
    QCOMPARE(legende(s, QStringLiteral("MenuPlanRetablir")), QStringLiteral("Ré&tablir"));
    const QStringList avant = s.vue();
    const QString typeFeuille = s.app->etat().base.grilles.Grille_M.cell(1, 10);

    c.edite(s);
    s.ui.questions();
    const QStringList apres = s.vue();
    QVERIFY(apres != avant);
    QCOMPARE(s.app->etat().iModifie(), 1);
    QVERIFY(s.enabled(QStringLiteral("MenuPlanAnnuler")));
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanRetablir")));
    QCOMPARE(legende(s, QStringLiteral("MenuPlanAnnuler")),
             QStringLiteral("&Annuler ") + QString::fromUtf8(c.libelle));

    for (int tour = 0; tour < 2; ++tour) {
        s.touches(Qt::Key_Z);
        QStringList annule = s.vue();
        if (c.base) {
            // The base's sheet was written again: the base counts as changed.
            QCOMPARE(annule.takeAt(4), QStringLiteral("modifié 1"));
            QStringList attendu = avant;
            attendu.removeAt(4);
            QCOMPARE(annule, attendu);
        } else {
            QCOMPARE(annule, avant);
        }
        QCOMPARE(legende(s, QStringLiteral("MenuPlanAnnuler")), annulerAvant);
        QCOMPARE(legende(s, QStringLiteral("MenuPlanRetablir")),
                 QStringLiteral("Ré&tablir ") + QString::fromUtf8(c.libelle));
        QCOMPARE(s.etat().iSelection(), EtatPlans::Selection::Rien);
        s.touches(Qt::Key_Y);
        QCOMPARE(s.vue(), apres);
        QVERIFY(!s.enabled(QStringLiteral("MenuPlanRetablir")));
    }
    // Ctrl+Shift+Z redoes too.
    s.touches(Qt::Key_Z);
    s.touches(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(s.vue(), apres);
    if (c.base)
        QVERIFY(s.app->etat().base.grilles.Grille_M.cell(1, 10) != typeFeuille);
    QVERIFY(s.ui.allAnswersUsed());
    QCOMPARE(s.ui.errors().size(), 0);
}

// Each plan window walks its own history; closing the workspace forgets them all.
void PlanEditionTest::historiqueParPlanEtFermeture() {
    Atelier s;
    const QStringList atelier = s.vue();
    s.glisse(s.centreIcone(s.poste), s.centreIcone(s.poste) + QPoint(900, 0));
    QVERIFY(s.nouveauPlan(QStringLiteral("Bureau")));
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanAnnuler")));
    s.nouvelleIcone(1, QStringLiteral("TERM"), QStringLiteral("T1"), true, QPoint(600, 600));
    QVERIFY(s.enabled(QStringLiteral("MenuPlanAnnuler")));
    s.touches(Qt::Key_Z);
    QCOMPARE(s.etat().plan(1)->nombreIcones(), 0);
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanAnnuler")));

    s.plans->mdiArea()->setActiveSubWindow(s.plans->fenetre(0));
    QTRY_VERIFY(s.enabled(QStringLiteral("MenuPlanAnnuler")));
    s.touches(Qt::Key_Z);
    QCOMPARE(s.vue().mid(5), atelier.mid(5));

    s.ui.answer(IDYES); // close in spite of the unsaved changes
    s.trigger(QStringLiteral("MenuBaseFermer"));
    QTRY_COMPARE(s.plans->mdiArea()->subWindowList().size(), 0);
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanAnnuler")));
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanRetablir")));
    s.ui.openFile(s.dir.file(QStringLiteral("site.zlt")));
    s.trigger(QStringLiteral("MenuBaseOuvrir"));
    QTRY_VERIFY(s.courant());
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanAnnuler")));
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanRetablir")));
    QCOMPARE(s.etat().historique(0).taille(), 0u);
    QVERIFY(s.ui.allAnswersUsed());
}

// At 50 % and 200 %, the plan's pixels scale and its twips do not: the coordinates shown
// under the mouse, a drag's new place and what is saved stay in twips.
void PlanEditionTest::zoom() {
    Atelier s;
    QVERIFY(s.enabled(QStringLiteral("MenuPlanZoomAvant")));
    const Plan& p = s.plan();
    const QPoint place(p.icone(s.poste)->left, p.icone(s.poste)->top);
    struct Etape {
        const char* commande;
        int zoom;
    };
    const Etape etapes[] = {{"MenuPlanZoomArriere", 75}, {"MenuPlanZoomArriere", 67},
                            {"MenuPlanZoomArriere", 50}, {"MenuPlanZoomReel", 100},
                            {"MenuPlanZoomAvant", 125},  {"MenuPlanZoomAvant", 150},
                            {"MenuPlanZoomAvant", 200}};
    for (const Etape& e : etapes) {
        s.trigger(QString::fromLatin1(e.commande));
        QCOMPARE(p.zoom(), e.zoom);
    }
    // The keys do the same.
    s.touches(Qt::Key_0);
    QCOMPARE(p.zoom(), 100);
    s.touches(Qt::Key_Minus);
    QCOMPARE(p.zoom(), 75);
    s.touches(Qt::Key_Plus);
    s.touches(Qt::Key_Equal);
    QCOMPARE(p.zoom(), 125);

    for (const int zoom : {50, 200}) {
        s.app->planService().setZoom(0, zoom);
        const QSize twips = p.tailleSurface();
        QCOMPARE(s.surface()->size(), QSize(qRound(twips.width() * zoom / 1500.0),
                                            qRound(twips.height() * zoom / 1500.0)));
        const QRect r = s.surface()->rectIcone(s.poste);
        QCOMPARE(r.topLeft(), place * zoom / 1500);
        QCOMPARE(r.width(), 480 * zoom / 1500);
        // The coordinates shown stay in twips.
        s.souris(QEvent::MouseMove, QPoint(3000, 1200), Qt::NoButton, Qt::NoButton);
        QCOMPARE(s.courant()->zoneCoordonnee()->text(), QStringLiteral("3000,1200 "));
        QCOMPARE(s.surface()->iconeEn(s.surface()->rectIcone(s.poste).center()), s.poste);
    }
    const QSize surface200 = s.surface()->size();
    // A drag at 200 % moves the icon by the twips the mouse went over.
    s.glisse(s.centreIcone(s.poste), s.centreIcone(s.poste) + QPoint(600, 300));
    QCOMPARE(QPoint(p.icone(s.poste)->left, p.icone(s.poste)->top), place + QPoint(600, 300));

    // The zoom is the user's, not the workspace's: the file does not hold it, the settings
    // bring it back for that plan.
    s.trigger(QStringLiteral("MenuBaseSauver"));
    QFile zlt(s.dir.file(QStringLiteral("site.zlt")));
    QVERIFY(zlt.open(QIODevice::ReadOnly));
    QVERIFY(!zlt.readAll().contains("200"));
    s.app->SauvePreferences();
    s.trigger(QStringLiteral("MenuBaseFermer"));
    QTRY_COMPARE(s.plans->mdiArea()->subWindowList().size(), 0);
    QVERIFY(!s.enabled(QStringLiteral("MenuPlanZoomAvant")));
    s.ui.openFile(s.dir.file(QStringLiteral("site.zlt")));
    s.trigger(QStringLiteral("MenuBaseOuvrir"));
    QTRY_VERIFY(s.courant());
    QCOMPARE(s.plan().zoom(), 200);
    QCOMPARE(s.surface()->size(), surface200);
    QVERIFY(s.ui.allAnswersUsed());
}

// Ctrl + wheel zooms on the point under the mouse; "Ajuster à la fenêtre" shows the
// whole plan in the window.
void PlanEditionTest::zoomMoletteEtAjuste() {
    Atelier s;
    s.plans->fenetre(0)->resize(400, 300);
    const Plan& p = s.plan();
    auto molette = [&](int pas, QPoint pixels) {
        QWheelEvent e(pixels, s.surface()->mapToGlobal(QPointF(pixels)), QPoint(), QPoint(0, pas),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(s.surface(), &e);
    };
    molette(120, QPoint(100, 100));
    QCOMPARE(p.zoom(), 125);
    molette(-120, QPoint(100, 100));
    molette(-120, QPoint(100, 100));
    QCOMPARE(p.zoom(), 75);
    // Without Ctrl, the wheel zooms nothing.
    QWheelEvent simple(QPointF(100, 100), s.surface()->mapToGlobal(QPointF(100, 100)), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(s.surface(), &simple);
    QCOMPARE(p.zoom(), 75);
    // Far into the plan, the point under the mouse stays under it as near as the scroll
    // bars' steps allow.
    for (int i = 0; i < 6; ++i)
        molette(120, QPoint(300, 200));
    QCOMPARE(p.zoom(), 400);
    QVERIFY(p.defilementH() > 0);

    s.trigger(QStringLiteral("MenuPlanZoomAjuste"));
    const QSize visible = s.courant()->tailleVisible();
    QCOMPARE(p.zoom(), iZoomAjuste(p.tailleSurface(), visible));
    QVERIFY(p.zoom() < 100);
    const PlanForm* f = s.courant();
    QVERIFY(s.surface()->width() <= f->width() - f->scrollPlanV()->width());
    QVERIFY(s.surface()->height() <= f->height() - f->scrollPlanH()->height());
    QVERIFY(s.ui.allAnswersUsed());
}

QTEST_MAIN(PlanEditionTest)
#include "planedition_test.moc"
