/*
 * Supplies the default Ui that refuses everything, and the process-wide pointer that currentUi
 * reads, falling back to that default until installUi sets one.
 */
#include "core/uiport.h"

#include <cstdio>

namespace zolta {

RefusingUi::RefusingUi(bool sayBoxes) : sayBoxes_(sayBoxes) {}

int RefusingUi::showBox(Box, const QString& title, const QString& text) {
    if (sayBoxes_)
        std::fprintf(stderr, "%s\n%s\n", qPrintable(title), qPrintable(text));
    return 2;
}

bool RefusingUi::printDialog(const QString&, int& copies) {
    copies = 0;
    return false;
}

namespace {

// Used before the windows exist and by command-line tools.
RefusingUi quietUi;
// installUi(nullptr) brings the default back.
Ui* installed = nullptr;

} // namespace

void installUi(Ui* ui) {
    installed = ui;
}

Ui& currentUi() {
    return installed ? *installed : quietUi;
}

} // namespace zolta
