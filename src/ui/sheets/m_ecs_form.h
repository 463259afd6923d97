#pragma once

#include "ui/sheets/sectiondialog.h"

#include <array>

class QGroupBox;
class QRadioButton;

namespace zolta {

// "Ecran, Clavier, et Souris": screen, keyboard and mouse. Choosing the mouse model
// decides whether the number of buttons can be chosen, and for two models which one.
class M_ECS_Form : public SectionDialog {
    Q_OBJECT
public:
    M_ECS_Form(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void chargeAutres() override;

private:
    void afficheBoutons();

    QGroupBox* zoneBoutons_ = nullptr;
    std::array<QRadioButton*, 3> boutons_{};
};

} // namespace zolta
