#pragma once

#include "ui/sheets/sectiondialog.h"

namespace zolta {

// "Particularités interne du Matériel": the internal components. The memory and slot
// fields keep only the number typed; closing the dialog adds a new processor, frequency
// or BIOS to its list and saves the lists when they changed.
class M_InterneForm : public SectionDialog {
    Q_OBJECT
public:
    M_InterneForm(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void activation() override;
    void fermeture() override;

private:
    QLineEdit* textRAM_ = nullptr;
};

} // namespace zolta
