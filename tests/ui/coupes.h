#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

namespace zolta::test {

// The captions a window cuts: a label, box or button narrower than its text. A label whose
// tooltip holds its whole text elides it by design; a push button is measured by its text
// (its size hint holds the style's least width, which a small button need not have); a
// tool button showing only its picture has no caption.
inline QStringList coupes(QWidget* fenetre) {
    QStringList out;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenetre) || w->objectName().isEmpty())
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* bouton = qobject_cast<QAbstractButton*>(w);
        const bool texte = (label && !label->text().isEmpty() && label->pixmap().isNull() &&
                            !label->wordWrap() && label->toolTip() != label->text()) ||
                           bouton;
        if (!texte)
            continue;
        if (const auto* outil = qobject_cast<const QToolButton*>(w);
            outil && outil->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        int largeur = w->sizeHint().width();
        int hauteur = w->minimumSizeHint().height();
        if (qobject_cast<const QPushButton*>(w)) {
            hauteur = w->fontMetrics().height();
            if (bouton->text().isEmpty())
                continue;
            largeur = w->fontMetrics().horizontalAdvance(QString(bouton->text()).remove(u'&')) +
                      (bouton->icon().isNull() ? 0 : bouton->iconSize().width() + 4) + 6;
        }
        if (w->width() + 1 < largeur || w->height() + 1 < hauteur)
            out << QStringLiteral("%1 %2x%3 < %4x%5")
                       .arg(w->objectName())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(largeur)
                       .arg(hauteur);
    }
    for (QGroupBox* box : fenetre->findChildren<QGroupBox*>()) {
        const int titre = box->fontMetrics().horizontalAdvance(box->title()) + 16;
        if (box->isVisibleTo(fenetre) && box->width() < titre)
            out << box->objectName();
    }
    return out;
}

} // namespace zolta::test
