#pragma once

#include <QWidget>

class QLabel;

namespace zolta {

// The start-up window: the product picture, the title, the version and the current
// start-up step, shown until the main window's first activation.
class ChargementForm : public QWidget {
    Q_OBJECT
public:
    explicit ChargementForm(QWidget* parent = nullptr);

    // AfficheChargement: the step, repainted at once.
    void afficheChargement(const QString& text);

private:
    QLabel* labelMsg_;
};

} // namespace zolta
