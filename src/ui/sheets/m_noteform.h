#pragma once

#include "ui/sheets/sectiondialog.h"

class QPlainTextEdit;

namespace zolta {

// "Mémo, Notes": the free-text note of the sheet, shown with LF line ends.
class M_NoteForm : public SectionDialog {
    Q_OBJECT
public:
    M_NoteForm(SaisieFeuilleM& saisie, QWidget* parent);

protected:
    void chargeAutres() override;
    void activation() override;

private:
    QPlainTextEdit* textNote_ = nullptr;
};

} // namespace zolta
