#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace zolta::test {

// The captions a window cuts: a label, box or button narrower than its text.
inline QStringList coupes(QWidget* fenetre) {
    QStringList out;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenetre) || w->objectName().isEmpty())
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const bool texte =
            (label && !label->text().isEmpty() && label->pixmap().isNull() && !label->wordWrap()) ||
            qobject_cast<QAbstractButton*>(w);
        if (!texte)
            continue;
        if (w->width() + 1 < w->sizeHint().width() ||
            w->height() + 1 < w->minimumSizeHint().height())
            out << QStringLiteral("%1 %2x%3 < %4x%5")
                       .arg(w->objectName())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(w->sizeHint().width())
                       .arg(w->minimumSizeHint().height());
    }
    for (QGroupBox* box : fenetre->findChildren<QGroupBox*>()) {
        const int titre = box->fontMetrics().horizontalAdvance(box->title()) + 16;
        if (box->isVisibleTo(fenetre) && box->width() < titre)
            out << box->objectName();
    }
    return out;
}

} // namespace zolta::test
