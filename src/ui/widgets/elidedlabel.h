#pragma once

#include <QLabel>

namespace zolta {

// A one-line label that shows what fits of its text, the rest given up for "..." at the
// side it is told; its text stays whole (a test or a tooltip reads it). It may be made as
// narrow as its layout needs.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode mode_;
};

} // namespace zolta
