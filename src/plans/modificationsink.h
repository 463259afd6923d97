#pragma once

#include <functional>

namespace zolta {

// Where the plan code reports unsaved changes. The application wires it to the
// unsaved-changes flag (iModifie of InfoBaseM): a change of the workspace (plans,
// icons, labels, links) and a change of the hardware base (the icon kind of a sheet,
// written into Grille_M) are told apart, so that a save of the base alone can tell
// whether the workspace still has unsaved changes. Unwired, nothing is reported.
struct ModificationSink {
    std::function<void()> planModifie;
    std::function<void()> baseModifiee;

    void plan() const {
        if (planModifie)
            planModifie();
    }
    // Falls back on the workspace report when only that one is wired.
    void base() const {
        if (baseModifiee)
            baseModifiee();
        else
            plan();
    }
};

} // namespace zolta
