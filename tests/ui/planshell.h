/*
 * Shared fixture for the plan widget tests. PlanShell builds on Shell, takes the form's
 * PlanCommands or creates its own, and swaps in a dialog launcher that counts each dialog and runs
 * `script` on it, so a command sent with `trigger` finishes before the call returns. The helpers
 * prepare a workspace, a linked base, plans and filled-in icons. The mouse helpers turn twip
 * positions into surface pixels at the current zoom and send the events straight to the surface.
 * The accessors and position helpers all go through the current plan window, so a plan must exist
 * before they are used.
 */
#pragma once

// The main window with a workspace of plans for widget tests of the plan windows.

#include "shell.h"

#include "plans/etatplans.h"
#include "ui/plans/plancommands.h"
#include "ui/plans/planform.h"
#include "ui/plans/plansurface.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

namespace zolta::test {

// Declared inline so that every test file that includes this header shares one definition of the
// data folder.
inline const QString Donnees = QStringLiteral(TEST_DATA_DIR);

// The main window with its plan windows; the dialogs are run by a script instead of
// waiting for a user.
struct PlanShell : Shell {
    PlanCommands* plans = nullptr;
    std::unique_ptr<PlanCommands> propres;
    std::function<void(QDialog&)> script;
    // Incremented for every dialog the commands launch, even when no script is set.
    int dialogues = 0;

    PlanShell() {
        plans = form->findChild<PlanCommands*>();
        if (!plans) {
            propres = std::make_unique<PlanCommands>(form->mdiArea(), *app);
            propres->installe(*form);
            plans = propres.get();
        }
        // Unlike the screenshot fixture, this launcher does not process events before running the
        // script, so the dialog may not be laid out yet while the script runs.
        plans->setLanceDialogue([this](QDialog& d) {
            ++dialogues;
            d.show();
            if (script)
                script(d);
            const int r = d.result();
            d.hide();
            return r;
        });
        show();
    }

    // Each accessor goes through planCourant(). `plan()` dereferences the result without checking
    // it, so it needs an open plan window.
    EtatPlans& etat() { return app->etat().plans; }
    PlanForm* courant() { return plans->planCourant(); }
    PlanSurface* surface() { return courant()->surface(); }
    const Plan& plan() { return *courant()->plan(); }

    void nouvelleBase() {
        ui.saveFile(dir.file(QStringLiteral("site.zlt")));
        trigger(QStringLiteral("MenuBaseNouvelle"));
    }
    // Returns true only when the number of plans rose by exactly one. The prompt answer is queued
    // before the command that asks for it.
    bool nouveauPlan(const QString& titre) {
        const int avant = etat().iNbrePlan();
        ui.prompt(true, titre);
        trigger(QStringLiteral("MenuPlanNouveau"));
        return etat().iNbrePlan() == avant + 1;
    }
    // The fixture base is copied into the temporary folder so the command works on a copy and the
    // shared file stays unchanged.
    void lieBase() {
        const QString base = dir.file(QStringLiteral("parc.mkb"));
        QFile::copy(Donnees + QStringLiteral("/planui/parc.mkb"), base);
        ui.openFile(base);
        trigger(QStringLiteral("MenuBaseLierM"));
    }

    // The new-hardware dialog filled and validated: the icon's number.
    int nouvelleIcone(int type, const QString& nom, const QString& serie, bool infos = true,
                      QPoint place = QPoint(-1, -1)) {
        // The default (-1, -1) means no click, so the icon goes wherever the surface's current
        // position already is.
        if (place.x() >= 0)
            clicSurface(place);
        // The lambda captures by value, so it stays valid after this helper returns. The network
        // field is built from the serial, for example "A17" gives "NOEUD-A17".
        script = [=](QDialog& d) {
            QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("ChoixMateriel(%1)").arg(type)),
                              Qt::LeftButton);
            d.findChild<QLineEdit*>(QStringLiteral("TextNomMateriel"))->setText(nom);
            d.findChild<QLineEdit*>(QStringLiteral("TextNumSerie"))->setText(serie);
            d.findChild<QLineEdit*>(QStringLiteral("TextReseau"))
                ->setText(QStringLiteral("NOEUD-") + serie);
            d.findChild<QCheckBox*>(QStringLiteral("CheckInfos"))->setChecked(infos);
            d.findChild<QPushButton*>(QStringLiteral("Valider"))->click();
        };
        const int avant = etat().iNbreIcones();
        trigger(QStringLiteral("MenuM_NouveauIcone"));
        script = nullptr;
        // Returns the selected icon's number when exactly one icon was added, and -1 otherwise,
        // for example when the dialog was not validated.
        return etat().iNbreIcones() == avant + 1 ? etat().iIconeChoisie() : -1;
    }

    // Mouse events on the surface, at points in twips.
    void souris(QEvent::Type type, QPoint twips, Qt::MouseButton bouton, Qt::MouseButtons tenus,
                Qt::KeyboardModifiers touches = Qt::NoModifier) {
        // 15 twips a pixel at 100 %, at the window's zoom.
        const qreal echelle = surface()->zoom() / 1500.0;
        // For example, at a zoom of 200 the scale is 0.1333, so 1500 twips become 200 pixels; at
        // 100 they become 100 pixels.
        const QPointF p(twips.x() * echelle, twips.y() * echelle);
        QMouseEvent e(type, p, surface()->mapToGlobal(p), bouton, tenus, touches);
        QCoreApplication::sendEvent(surface(), &e);
    }
    void clicSurface(QPoint twips, Qt::MouseButton bouton = Qt::LeftButton,
                     Qt::KeyboardModifiers touches = Qt::NoModifier) {
        // The press reports the button as held and the release reports no button held, which
        // matches what a real click sends.
        souris(QEvent::MouseButtonPress, twips, bouton, bouton, touches);
        souris(QEvent::MouseButtonRelease, twips, bouton, Qt::NoButton, touches);
    }
    void glisse(QPoint de, QPoint a) {
        souris(QEvent::MouseButtonPress, de, Qt::LeftButton, Qt::LeftButton);
        // A move to the midpoint comes before the move to the end, so the surface sees a drag in
        // progress and not a single jump.
        souris(QEvent::MouseMove, (de + a) / 2, Qt::NoButton, Qt::LeftButton);
        souris(QEvent::MouseMove, a, Qt::NoButton, Qt::LeftButton);
        souris(QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
    }
    QPoint centreIcone(int numero) {
        const Plan::Icone* i = plan().icone(numero);
        // Adds 240 twips to the top-left corner, which is 16 pixels at 100 %, the same offset the
        // screenshot test uses to select an icon.
        return QPoint(i->left + 240, i->top + 240);
    }
    QPoint dansLabel(int icone) {
        const Plan::Label* l = plan().label(plan().icone(icone)->label);
        // Points 30 twips inside the label's top-left corner, so a click there lands on the label
        // and not on its edge.
        return QPoint(l->left + 30, l->top + 30);
    }
    // The key goes directly to the surface widget, so focus does not need to be on it.
    void touche(Qt::Key key) { QTest::keyClick(surface(), key); }
};

} // namespace zolta::test
