#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zolta {

class EtatPlans;

// The icons that stand for a sheet on the plans, and the lines of an icon's label.

// The name of each line of an icon's label, as the icon information window calls it.
QString sNomLigneLabel(int ligne);
constexpr int NbLignesLabel = 4;

// One icon of a plan, with what the lists that show it need.
struct PlacementIcone {
    int slot = -1;   // the plan
    int icone = -1;  // the icon's number on the plan
    int type = -1;   // its kind
    int feuille = 0; // the sheet it is linked to, 0 when none
    QString titrePlan;
    QString caption; // its label's caption, empty without label
    bool aLabel = false;
    int left = 0;
    int top = 0;
    bool labelVisible = false;

    // The first line of the label, or the kind's name when the icon has no label.
    QString nom() const;
    // The four lines of the label (empty ones when it has none).
    QStringList lignes() const;
};

// Every icon of every plan, plan by plan in slot order, then by icon number.
std::vector<PlacementIcone> iconesDesPlans(const EtatPlans& plans);
// The icons linked to that sheet, in the same order.
std::vector<PlacementIcone> placementsFeuille(const EtatPlans& plans, int numero);

// "Placé sur : Rez-de-chaussée (COMPTA-1)", the places joined by ", "; "Placé sur aucun
// plan" when there is none.
QString sTextePlacements(const std::vector<PlacementIcone>& placements);
// One place: "Rez-de-chaussée (COMPTA-1)".
QString sTextePlacement(const PlacementIcone& placement);

} // namespace zolta
