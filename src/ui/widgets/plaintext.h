#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QMessageBox;

namespace zolta {

// Text that comes from a file, a user or the system is shown as it is. Qt takes a string
// that looks like HTML for rich text in labels, message boxes and tooltips: a sheet name
// would then show bold, a link that opens any file, any local picture, or stall the
// layout for good (a device or a pipe as a picture, thousands of nested tables).

// The label shows its text as plain text and opens no link; given back for chaining.
QLabel* plainLabel(QLabel* label);

// The tooltip that shows text as it is: the text itself when Qt shows it as plain text,
// else the text escaped in a paragraph that keeps its blanks and line ends.
QString plainToolTip(const QString& text);

// "&" shown as itself on a button or a menu item, not as the mark of a shortcut key.
QString plainMnemonic(QString text);

// The box and every label in it show their texts as plain text and open no link.
void plainMessageBox(QMessageBox* box);

// Every message box of the application as it is polished, before its texts are laid out:
// Qt's own file and print dialogs name the files in boxes of their own. Installed on the
// application while it lives.
class PlainMessageBoxes : public QObject {
public:
    explicit PlainMessageBoxes(QObject* parent = nullptr);
    ~PlainMessageBoxes() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zolta
