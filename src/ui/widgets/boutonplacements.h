#pragma once

#include "plans/placements.h"

#include <QPushButton>
#include <vector>

namespace zolta {

// "Placé sur : Rez-de-chaussée (COMPTA-1)": where a sheet stands on the plans. A click goes
// to the icon; when the sheet has several, a menu lists them. Disabled, reading "Placé
// sur aucun plan", when the sheet is on none.
class BoutonPlacements : public QPushButton {
    Q_OBJECT
public:
    explicit BoutonPlacements(QWidget* parent);

    void setPlacements(std::vector<PlacementIcone> placements);
    const std::vector<PlacementIcone>& placements() const { return placements_; }

signals:
    void choisi(int slot, int icone);

private:
    void clique();

    std::vector<PlacementIcone> placements_;
};

} // namespace zolta
