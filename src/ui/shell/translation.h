#pragma once

class QCoreApplication;

namespace zolta {

// Qt's own texts (standard buttons, file and print dialogs) in French.
void loadFrenchTranslation(QCoreApplication& app);

} // namespace zolta
