#pragma once

#include "print/printtarget.h"

class QObject;

namespace zolta {

class EtatPlans;
class MoteurImpression;

// The information block of the chosen icon of the current plan on the current job, in
// centimetres: a rule, its kind and its sheet, then the four lines of its label, each
// after its caption. False after a reported failure.
bool ImprimeInfosIcone(const EtatPlans& plans, MoteurImpression& moteur);

// Matériel > Imprimer > Icone...: the block of the icon chosen in the current plan's
// list, one job per copy; with `message`, a notice at the end.
void CommandeImprimerIcone(EtatPlans& plans, PrintTarget& imprimante, bool message);

// Plan > Imprimer...: the page header, the plan's title, icon count and picture, then the
// block of every icon in the list's order, one job per copy. The entry chosen before is
// chosen again afterwards.
void CommandeImprimerPlan(EtatPlans& plans, PrintTarget& imprimante, bool message);

// The corner button of a plan window: the image of that window (`fenetre`, the window
// the Qt printer knows how to draw) on one page, one job per copy, nothing selected.
void ImprimeCopiePlan(EtatPlans& plans, int slot, QObject* fenetre, PrintTarget& imprimante);

} // namespace zolta
