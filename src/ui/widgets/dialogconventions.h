#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace zolta {

// The habits shared by every window of the program: moving the mouse over a button
// (or another control asked for) gives it the focus, and the help text of the control
// under the mouse goes to the window's help line. A help line hidden by the user's
// preference is still written, so it is current when shown again.
class WindowConventions : public QObject {
    Q_OBJECT
public:
    // Every button already inside the window takes the focus on hover; build the
    // controls first, then install.
    WindowConventions(QWidget* window, QLabel* helpLine);

    // The text shown while the mouse is over the control; an empty text empties the
    // line (the window's background and its pages).
    void setHelp(QWidget* control, const QString& text);
    // A help text written through a function instead of a line of this window (the
    // main window's panel goes through AfficheAide).
    void setHelpWriter(std::function<void(const QString&)> writer);
    void focusOnHover(QWidget* control);

    void showHelp(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLabel> helpLine_;
    std::function<void(const QString&)> writer_;
    QHash<QObject*, QString> helps_;
};

// Enter presses the push or tool button that has the keyboard, as Space does, in every
// window of the program: its buttons never act on Enter pressed elsewhere, so that Enter in
// a field does not save or close by surprise, but a button reached with Tab acts on Enter
// too. Installed on the application for the lifetime of its parent.
class EnterPressesButton : public QObject {
public:
    explicit EnterPressesButton(QObject* parent);
    ~EnterPressesButton() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A dialog as the program shows them: fixed size in twips, fixed border, no title-bar
// buttons but the caption, centred on the screen each time it is shown. A dialog taller
// or wider than the screen's free area is fitted into it when shown: its controls scroll,
// and the row of buttons at its foot (Fermer, Valider...) stays in view below them.
void makeFixedDialog(QWidget* dialog, int widthTwips, int heightTwips);
// That fitting, for a dialog whose layout is a column; true when the dialog now scrolls.
bool fitDialogToScreen(QWidget* dialog);

} // namespace zolta
