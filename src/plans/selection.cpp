/*
 * Keeps the plan window's selection in EtatPlans. Either an icon, held as iTypeIconeChoisie_ and
 * iIconeChoisie_, or a label, held as the plan's curLabelImage, is marked, and iSelection_ tells
 * which. Selecting clears the previous marks through DeselectionneTout, and the plan's and the
 * state's selectionChangee signals are emitted. Dragging runs press, move, release: PressionIcone
 * or PressionLabel store the grab point, DeplaceIcone moves the icon by the pointer's offset from
 * it, and FinDeplacement records the change and resizes the surface once. Keyboard moves clamp the
 * icon to the surface and record each step at once.
 */
#include "core/files.h"
#include "core/messages.h"
#include "core/strings.h"
#include "plans/etatplans.h"
#include "plans/planlayout.h"

#include <algorithm>

namespace zolta {

// Everything is cleared before the icon is checked, so a number with no live icon leaves nothing
// selected. The icon's entry in the list is made current too, and activeMenusIcone(-1) is emitted
// only when rafraichit is set.
void EtatPlans::SelectionneIcone(int numero, int type, bool rafraichit) {
    Plan* p = planCourant();
    if (!p)
        return;
    DeselectionneTout();
    if (const Plan::Icone* i = p->icone(numero); !i || !i->existe)
        return;
    p->objetIcone(numero).selectionne = true;
    emit p->selectionChangee();
    iTypeIconeChoisie_ = type;
    iIconeChoisie_ = numero;
    if (const int index = p->indexEntreeIcone(numero); index >= 0)
        p->setIndexListeM(index);
    iSelection_ = Selection::Icone;
    emit selectionChangee();
    if (rafraichit)
        emit activeMenusIcone(-1);
}

void EtatPlans::DeselectionneTout() {
    DeselectionneIcone();
    DeselectionneLabel();
    setSelection(Selection::Rien);
}

// iTypeIconeChoisie_ below zero is the no-icon state, so a second call does nothing and emits
// nothing. The type is reset even when the plan or the icon is gone.
void EtatPlans::DeselectionneIcone() {
    if (iTypeIconeChoisie_ < 0)
        return;
    iTypeIconeChoisie_ = -1;
    Plan* p = planCourant();
    if (p && p->icone(iIconeChoisie_)) {
        p->objetIcone(iIconeChoisie_).selectionne = false;
        emit p->selectionChangee();
    }
    emit selectionChangee();
}

// Works from the plan's curLabelImage. The mark is cleared only if that label still exists, but
// the current index goes to -1 either way.
void EtatPlans::DeselectionneLabel() {
    Plan* p = planCourant();
    if (!p || p->curLabelImage() < 0)
        return;
    if (p->label(p->curLabelImage()))
        p->objetLabel(p->curLabelImage()).selectionne = false;
    p->setCurLabelImage(-1);
    emit p->selectionChangee();
    emit selectionChangee();
}

// True only for an icon that exists on that plan with that exact kind. A stale number, a wrong
// slot or a changed kind each fail.
bool EtatPlans::bTrouveIcone(int type, int slot, int numero) const {
    if (numero < 0 || !bTypeIconeValide(type))
        return false;
    const Plan* p = plan(slot);
    const Plan::Icone* i = p ? p->icone(numero) : nullptr;
    return i && i->existe && i->type == type;
}

// The label is checked before the selection is cleared, so an unknown number keeps the present
// selection.
void EtatPlans::SelectionneLabel(int numero) {
    Plan* p = planCourant();
    if (!p || !p->label(numero))
        return;
    DeselectionneTout();
    p->setCurLabelImage(numero);
    p->objetLabel(numero).selectionne = true;
    emit p->selectionChangee();
    setSelection(Selection::Label);
}

void EtatPlans::ChoisitEntreeListeM(int index) {
    const Plan* p = planCourant();
    if (!p || index < 0 || index >= static_cast<int>(p->ListeM().size()))
        return;
    // The entry keeps its icon's number beside its text, so that a name holding ":" or
    // "." still leads to its own icon.
    const Plan::Icone* i = p->icone(p->ListeM()[static_cast<std::size_t>(index)].icone);
    // Checking against the plan in iIdPlan_ skips an entry whose icon has gone or changed kind
    // since the list was built.
    if (i && bTrouveIcone(i->type, iIdPlan_, i->numero))
        SelectionneIcone(i->numero, i->type, true);
}

// Walks the grid rows in a circle, starting just after the selected icon's row, and selects the
// first row whose typeLigne is a kind. With 5 rows and the selection on row 3, rows 4, 0, 1, 2, 3
// are tried in turn. With no selection, or no row found for it, the walk starts at 0. An empty
// grid skips the loop, so there is no modulo by zero.
void EtatPlans::SelectionneIconeSuivante() {
    const Plan* p = planCourant();
    if (!p)
        return;
    MsgAttente();
    const GridTable& table = p->GrilleMateriel();
    int depart = 0;
    if (iTypeIconeChoisie_ >= 0) {
        const int row = iGetLigneFeuille(table, iTypeIconeChoisie_, iIconeChoisie_);
        depart = row >= 0 ? row + 1 : 0;
    }
    const int rows = table.rows();
    for (int k = 0; k < rows; ++k) {
        const int row = (depart + k) % rows;
        const int type = p->typeLigne(row);
        if (type >= 0) {
            SelectionneIcone(row, type, true);
            break;
        }
    }
    FinAttente();
}

// Returns false silently for a label without an icon. It shows a message when the linked icon
// cannot be found. FinAttente closes the wait on both paths.
bool EtatPlans::bSelectionneIconeDuLabel(int label) {
    const Plan* p = planCourant();
    const Plan::Label* l = p ? p->label(label) : nullptr;
    if (!l || l->icone < 0)
        return false;
    MsgAttente();
    if (!bTrouveIcone(l->type, iIdPlan_, l->icone)) {
        MsgInfo(QStringLiteral("Impossible récupérer le Matériel associé au texte."));
        FinAttente();
        return false;
    }
    SelectionneIcone(l->icone, l->type, true);
    FinAttente();
    return true;
}

// Hands the point to setPositionSuivante and flags that the surface was pressed.
void EtatPlans::PressionSurface(int x, int y) {
    setPositionSuivante(x, y);
    positionPressee_ = true;
}

// Unlike PressionLabel, nothing is selected here; the number is not used.
void EtatPlans::PressionIcone(int /*numero*/, int x, int y) {
    grabX_ = x;
    grabY_ = y;
    deplacementFait_ = false;
}

void EtatPlans::PressionLabel(int numero, int x, int y) {
    SelectionneLabel(numero);
    grabX_ = x;
    grabY_ = y;
    deplacementFait_ = false;
}

// Moves by the pointer's offset from the grab point. An icon at 100,50 grabbed at 10,10 with the
// pointer now at 25,4 goes to 115,44. deplacementFait_ is set only when the position really
// changes.
std::optional<QString> EtatPlans::DeplaceIcone(int numero, int x, int y) {
    Plan* p = planCourant();
    const Plan::Icone* i = p ? p->icone(numero) : nullptr;
    if (!i || !i->existe)
        return std::nullopt;
    // An icon dragged past the surface's top or left edge stops there: beyond it, no
    // scrolling could bring it back into view.
    const int left = std::max(0, i->left + x - grabX_);
    const int top = std::max(0, i->top + y - grabY_);
    if (left != i->left || top != i->top) {
        p->deplaceIcone(numero, left, top);
        deplacementFait_ = true;
    }
    return AfficheCoordonnees(left + x, top + y);
}

// Dragging a label moves its icon, using the grab point from PressionLabel. The selection is
// dropped first, and a label with no icon, or a stale one, does not move.
std::optional<QString> EtatPlans::DeplaceLabel(int label, int x, int y) {
    const Plan* p = planCourant();
    if (!p || !p->label(label))
        return std::nullopt;
    DeselectionneTout();
    const Plan::Label* l = p->label(label);
    if (l->icone < 0 || !bTrouveIcone(l->type, iIdPlan_, l->icone))
        return std::nullopt;
    return DeplaceIcone(l->icone, x, y);
}

// Nothing moved means nothing to record or resize.
void EtatPlans::FinDeplacement() {
    if (!deplacementFait_)
        return;
    deplacementFait_ = false;
    modifications.plan();
    // Only once the drag is over: a surface growing under the pointer would scroll away.
    if (Plan* p = planCourant())
        p->majSurface();
}

// The icon the arrow keys act on: the selected icon, or the icon of the selected label. Returns -1
// when neither leads to an existing icon.
int EtatPlans::iIconeClavier() const {
    const Plan* p = planCourant();
    if (!p)
        return -1;
    int numero = -1;
    if (iSelection_ == Selection::Icone && iTypeIconeChoisie_ >= 0)
        numero = iIconeChoisie_;
    else if (const Plan::Label* l = p->label(p->curLabelImage());
             iSelection_ == Selection::Label && l)
        numero = l->icone;
    const Plan::Icone* i = p->icone(numero);
    return i && i->existe ? numero : -1;
}

// Unlike a drag, each key step is recorded and resizes the surface at once. The clamp keeps the
// whole icon inside the CoteSurfaceMax square, and the shown coordinates are the icon's own, not a
// pointer's.
std::optional<QString> EtatPlans::DeplaceIconeClavier(int dx, int dy, int pas) {
    Plan* p = planCourant();
    const int numero = iIconeClavier();
    if (numero < 0)
        return std::nullopt;
    const Plan::Icone* i = p->icone(numero);
    const int left = std::clamp(iPositionClavier(i->left, dx, pas), 0,
                                Plan::CoteSurfaceMax - Plan::LargeurIcone);
    const int top =
        std::clamp(iPositionClavier(i->top, dy, pas), 0, Plan::CoteSurfaceMax - Plan::HauteurIcone);
    if (left != i->left || top != i->top) {
        p->deplaceIcone(numero, left, top);
        modifications.plan();
        p->majSurface();
    }
    return AfficheCoordonnees(left, top);
}

// Negative coordinates give an empty text. Otherwise the text has a trailing space: 115,44 gives
// "115,44 ".
QString AfficheCoordonnees(int x, int y) {
    if (x < 0 || y < 0)
        return QString();
    return QString::number(x) + "," + QString::number(y) + " ";
}

// Only the background picture's file name, or empty when the plan has none.
QString sInfoPlanSurface(const Plan& plan) {
    return plan.sFondPlan().isEmpty() ? QString() : sNomFichierDe(plan.sFondPlan());
}

// Three outcomes: an empty text when the icon or its label is missing, nullopt when the caption
// has no line break, and otherwise the part before sLF.
std::optional<QString> sInfoPlanIcone(const Plan& plan, int icone) {
    const Plan::Icone* i = plan.icone(icone);
    const Plan::Label* l = i ? plan.label(i->label) : nullptr;
    if (!l)
        return QString();
    if (!l->caption.contains(sLF))
        return std::nullopt;
    return sAvantSeparateur(l->caption, sLF);
}

} // namespace zolta
