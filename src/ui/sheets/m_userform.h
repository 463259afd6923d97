#pragma once

#include "ui/sheets/sectiondialog.h"

class QComboBox;
class QLineEdit;

namespace zolta {

// "Emplacement, Utilisateurs": where the machine stands and who uses it. The department
// is a copy of the editor's, handed back at close. The lists of known users would come
// from a user directory, which this system does not have: they stay empty and disabled.
class M_UserForm : public SectionDialog {
    Q_OBJECT
public:
    M_UserForm(SaisieFeuilleM& saisie, QWidget* parent);

    // What the editor's button does before each opening (bChargement set meanwhile).
    void prepare(bool& bChargement);

protected:
    void activation() override;
    void fermeture() override;

private:
    QLineEdit* textDepartement_ = nullptr;
    QComboBox* utilisateurs_[2] = {nullptr, nullptr};
};

} // namespace zolta
