#pragma once

#include <QFileDialog>
#include <QLineEdit>

namespace zolta::test {

// The line edit where the real (non-native) file dialog takes a typed name: the one of its
// line edits that is shown.
inline QLineEdit* nameEdit(QFileDialog* dialog) {
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

} // namespace zolta::test
