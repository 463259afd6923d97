/*
 * Keeps one plan's edits in a deque with a cursor, position_: the edits before it are done, and
 * the edits at or after it can be redone. ajoute cuts off the redo tail before appending. recule
 * and avance only move the cursor after the caller has applied an edit. Every change to the list
 * or the cursor bumps generation_.
 */
#include "plans/historiqueplan.h"

namespace zolta {

void HistoriquePlan::ajoute(EditionPlan edition) {
    // position_ never exceeds the size, because every path that sets it stays within the bounds,
    // so this range is always valid and drops every redoable edit.
    editions_.erase(editions_.begin() + static_cast<std::ptrdiff_t>(position_), editions_.end());
    editions_.push_back(std::move(edition));
    if (editions_.size() > MaxEditions)
        editions_.pop_front();
    // With 201 edits the oldest is popped, so the cursor is reset to the new size rather than
    // incremented.
    position_ = editions_.size();
    ++generation_;
}

bool HistoriquePlan::fusionneDernieres() {
    // Joins only when nothing is undone. If the joined edit comes out empty, both edits are gone.
    if (position_ != editions_.size() || editions_.size() < 2)
        return false;
    ++generation_;
    EditionPlan derniere = std::move(editions_.back());
    editions_.pop_back();
    editions_.back().prolonge(derniere);
    const bool reste = !editions_.back().vide();
    if (!reste)
        editions_.pop_back();
    position_ = editions_.size();
    return reste;
}

EditionPlan* HistoriquePlan::aAnnuler() {
    return position_ > 0 ? &editions_[position_ - 1] : nullptr;
}

EditionPlan* HistoriquePlan::aRetablir() {
    return position_ < editions_.size() ? &editions_[position_] : nullptr;
}

const EditionPlan* HistoriquePlan::aAnnuler() const {
    return position_ > 0 ? &editions_[position_ - 1] : nullptr;
}

const EditionPlan* HistoriquePlan::aRetablir() const {
    return position_ < editions_.size() ? &editions_[position_] : nullptr;
}

void HistoriquePlan::recule() {
    if (position_ > 0)
        --position_;
    ++generation_;
}

void HistoriquePlan::avance() {
    if (position_ < editions_.size())
        ++position_;
    ++generation_;
}

void HistoriquePlan::vide() {
    editions_.clear();
    position_ = 0;
    ++generation_;
}

void HistoriquePlan::oublieFeuille(int numero) {
    for (EditionPlan& edition : editions_)
        edition.oublieFeuille(numero);
}

} // namespace zolta
