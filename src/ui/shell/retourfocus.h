#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <vector>

class QMainWindow;
class QMdiArea;
class QWidget;

namespace zolta {

// Gives the keyboard back once a modal window has closed: to the widget that had it
// before the window opened, else to the active plan, else to the main window, whose
// window is made active again. Without a window manager nothing else would, and the main
// window's shortcuts (Ctrl+P, Alt+M, Ctrl+Q...) would stay dead until the next click.
class RetourFocus : public QObject {
public:
    RetourFocus(QMainWindow* principale, QMdiArea* plans);
    ~RetourFocus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ouverture {
        QPointer<QWidget> modale;
        QPointer<QWidget> focus;
    };
    void ouverte(QWidget* modale);
    void fermee(QWidget* modale);
    void rend(const QPointer<QWidget>& focus);
    void confirme();
    QWidget* cible(QWidget* focus) const;

    // A window that comes back later than this was not brought back by us.
    static constexpr qint64 kDelaiActivation = 1000;

    QPointer<QMainWindow> principale_;
    QPointer<QMdiArea> plans_;
    std::vector<Ouverture> ouvertes_;
    QPointer<QWidget> enAttente_;
    QElapsedTimer depuisDemande_;
};

} // namespace zolta
