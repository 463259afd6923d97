#pragma once

#include "ui/sheets/sectiondialog.h"

namespace zolta {

class ListeEditee;

// "Supports magnétiques": floppy drives and hard disks, each an edited list, and the
// other backup media.
class M_SupportsForm : public SectionDialog {
    Q_OBJECT
public:
    M_SupportsForm(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void chargeAutres() override;
    void activation() override;

private:
    void rafraichitBoutons();

    ListeEditee* floppy_ = nullptr;
    ListeEditee* disques_ = nullptr;
};

} // namespace zolta
