#pragma once

#include "ui/sheets/sectiondialog.h"

#include <array>

class QLineEdit;
class QToolButton;

namespace zolta {

// "Système, Garantie": system, warranty, maintenance and insurance. The model and the
// serial number are copies of the editor's, taken at activation and handed back at close.
class M_SystemeForm : public SectionDialog {
    Q_OBJECT
public:
    M_SystemeForm(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void activation() override;
    void fermeture() override;

private:
    QLineEdit* textUC_ = nullptr;
    QLineEdit* textNumSerie_ = nullptr;
    std::array<QLineEdit*, 4> dates_{};
};

} // namespace zolta
