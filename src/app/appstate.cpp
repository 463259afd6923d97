#include "app/appstate.h"

namespace zolta {

AppState::AppState() {
    plans.setBaseM(&base);
    plans.modifications.planModifie = [this] { travail.bModifie = true; };
    plans.modifications.baseModifiee = [this] { base.info.iModifie = 1; };
}

void AppState::ClearModifie() {
    travail.bModifie = false;
    base.info.iModifie = 0;
}

} // namespace zolta
