#pragma once

#include "ui/sheets/sectiondialog.h"

class QCheckBox;
class QLineEdit;

namespace zolta {

// "Réseau": the network. Name and address are copies of the editor's, taken at
// activation and handed back at close; describing a modem ticks "Accès Modem".
class M_ReseauForm : public SectionDialog {
    Q_OBJECT
public:
    M_ReseauForm(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void activation() override;
    void fermeture() override;

private:
    QLineEdit* textNom_ = nullptr;
    QLineEdit* textAdresse_ = nullptr;
    QCheckBox* checkModem_ = nullptr;
};

} // namespace zolta
