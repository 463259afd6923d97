#pragma once

#include "ui/sheets/sectiondialog.h"

class QLineEdit;

namespace zolta {

// "Autres périphériques et autres informations": peripherals, power and case. Naming a
// personal UPS ticks the UPS box.
class M_PeriphForm : public SectionDialog {
    Q_OBJECT
public:
    M_PeriphForm(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void activation() override;

private:
    QLineEdit* textOnduleur_ = nullptr;
};

} // namespace zolta
