/*
 * Shows where a sheet is placed on a push button and lets the user go to one of those placements.
 * setPlacements derives the text, tooltip and enabled state from the list. A click emits choisi at
 * once for a single placement, or opens a menu whose actions each emit choisi for their own slot
 * and icon.
 */
#include "ui/widgets/boutonplacements.h"

#include "ui/widgets/plaintext.h"

#include <QFontMetrics>
#include <QMenu>

namespace zolta {

namespace {

// The button never grows wider than this; the whole text stays in its tooltip.
constexpr int kLargeurMax = 420;

} // namespace

BoutonPlacements::BoutonPlacements(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("PlaceSurComm"));
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, &BoutonPlacements::clique);
    // It starts with no placement, so the button is disabled and shows the text sTextePlacements
    // gives for an empty list.
    setPlacements({});
}

void BoutonPlacements::setPlacements(std::vector<PlacementIcone> placements) {
    placements_ = std::move(placements);
    const QString texte = sTextePlacements(placements_);
    // The text is elided to kLargeurMax pixels before the ampersands are doubled, so the width
    // measured is that of the text shown.
    setText(plainMnemonic(fontMetrics().elidedText(texte, Qt::ElideRight, kLargeurMax)));
    setToolTip(placements_.empty() ? QString() : plainToolTip(texte));
    setEnabled(!placements_.empty());
}

void BoutonPlacements::clique() {
    // A single placement needs no menu.
    if (placements_.size() == 1) {
        emit choisi(placements_.front().slot, placements_.front().icone);
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MenuPlaceSur"));
    for (const PlacementIcone& p : placements_) {
        QAction* action = menu.addAction(plainMnemonic(sTextePlacement(p)));
        // slot and icone are copied into the lambda, since placements_ may be replaced while the
        // menu is open.
        const int slot = p.slot;
        const int icone = p.icone;
        connect(action, &QAction::triggered, this,
                [this, slot, icone] { emit choisi(slot, icone); });
    }
    // The menu opens just below the button; exec blocks until an action fires, emitting choisi, or
    // the menu is dismissed.
    menu.exec(mapToGlobal(QPoint(0, height())));
}

} // namespace zolta
