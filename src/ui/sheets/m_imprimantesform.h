#pragma once

#include "ui/sheets/sectiondialog.h"

class QLineEdit;

namespace zolta {

class ListeEditee;

// "Les imprimantes": the local and the remote printers, two edited lists; Enter in a
// field adds its text.
class M_ImprimantesForm : public SectionDialog {
    Q_OBJECT
public:
    M_ImprimantesForm(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void chargeAutres() override;
    void activation() override;

private:
    ListeEditee* locales_ = nullptr;
    ListeEditee* distantes_ = nullptr;
    QLineEdit* textLocale_ = nullptr;
};

} // namespace zolta
