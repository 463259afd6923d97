/*
 * A one-line label that paints its own text, elided to its current width at the side given by
 * mode_, while text() stays whole. minimumSizeHint lets layouts shrink it to "...".
 */
#include "ui/widgets/elidedlabel.h"

#include <QPainter>

namespace zolta {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize plein = QLabel::minimumSizeHint();
    // cadre is the horizontal room taken by the frame plus both margins; the minimum width is that
    // plus the width of "...", and the height is QLabel's own.
    const int cadre = width() - contentsRect().width() + 2 * margin();
    return QSize(cadre + fontMetrics().horizontalAdvance(QStringLiteral("...")), plein.height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect zone =
        contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    painter.setPen(palette().color(QPalette::WindowText));
    // The text is elided again at each paint for the current width.
    painter.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), mode_, zone.width()));
}

} // namespace zolta
