#pragma once

#include "plans/editionplan.h"

#include <cstddef>
#include <deque>

namespace zolta {

// The edits of one plan that Annuler and Rétablir walk through, the last one first. The
// oldest go beyond MaxEditions, so that a day of work keeps a bounded memory.
class HistoriquePlan {
public:
    static constexpr std::size_t MaxEditions = 200;

    // A new edit: the edits that could be redone go.
    void ajoute(EditionPlan edition);
    // The edit Annuler would put back, or Rétablir would do again; null when none.
    EditionPlan* aAnnuler();
    EditionPlan* aRetablir();
    const EditionPlan* aAnnuler() const;
    const EditionPlan* aRetablir() const;
    // After the edit was put back, or done again.
    void recule();
    void avance();
    void vide();
    std::size_t taille() const { return editions_.size(); }
    // The last two edits, both done, become one (EditionPlan::prolonge): the presses of
    // one run of the arrow keys. An edit that comes back to where it began goes: false
    // then, and when there were not two edits to join.
    bool fusionneDernieres();
    // Changes at every edit added, undone, done again or joined: an edit recorded at one
    // generation is still the last one done while the generation stays.
    std::size_t generation() const { return generation_; }
    // A sheet that no longer exists: no edit links an icon to it again.
    void oublieFeuille(int numero);

private:
    std::deque<EditionPlan> editions_;
    std::size_t position_ = 0; // the edits before it are done, those from it undone
    std::size_t generation_ = 0;
};

} // namespace zolta
