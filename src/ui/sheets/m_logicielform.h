#pragma once

#include "ui/sheets/sectiondialog.h"

class QComboBox;
class QLineEdit;

namespace zolta {

class ListeEditee;

// "Les Logiciels": the software installed, an edited list; Enter in the field adds its
// text. The list of known applications would come from an application directory, which
// this system does not have.
class M_LogicielForm : public SectionDialog {
    Q_OBJECT
public:
    M_LogicielForm(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void chargeAutres() override;
    void activation() override;

private:
    ListeEditee* logiciels_ = nullptr;
    QComboBox* listeAppli_ = nullptr;
    QPushButton* consulterAppli_ = nullptr;
    QLineEdit* textSoft_ = nullptr;
};

} // namespace zolta
