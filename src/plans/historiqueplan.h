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
    // A sheet that no longer exists: no edit links an icon to it again.
    void oublieFeuille(int numero);

private:
    std::deque<EditionPlan> editions_;
    std::size_t position_ = 0; // the edits before it are done, those from it undone
};

} // namespace zolta
