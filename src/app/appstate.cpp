/*
 * Connects the plans to the base so that an edit of a plan marks the workspace or the base as
 * modified.
 */
#include "app/appstate.h"

namespace zolta {

AppState::AppState() {
    plans.setBaseM(&base);
    plans.modifications.planModifie = [this] { travail.noteModification(); };
    plans.modifications.baseModifiee = [this] { base.info.iModifie = 1; };
}

void AppState::ClearModifie() {
    travail.noteEnregistre();
    base.info.iModifie = 0;
}

} // namespace zolta
