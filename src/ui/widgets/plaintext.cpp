/*
 * Keeps texts from files, users or the system from being read as HTML by Qt. Labels get the plain
 * format and no links, tooltips get escaped when Qt would take them for rich text, and ampersands
 * get doubled for buttons and menus. PlainMessageBoxes applies plainMessageBox to each QMessageBox
 * through an application-wide event filter on Polish.
 */
#include "ui/widgets/plaintext.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace zolta {

QLabel* plainLabel(QLabel* label) {
    label->setTextFormat(Qt::PlainText);
    label->setOpenExternalLinks(false);
    // Only the link flags are cleared; other interaction, such as selecting text, is kept.
    label->setTextInteractionFlags(label->textInteractionFlags() &
                                   ~(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
    return label;
}

QString plainToolTip(const QString& text) {
    // Qt decides from the text alone (Qt::mightBeRichText) how a tooltip is shown.
    if (!Qt::mightBeRichText(text))
        return text;
    // The paragraph makes Qt show the tooltip as HTML, in which the escaped text reads as the
    // original characters; pre-wrap keeps its blanks and line ends.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString plainMnemonic(QString text) {
    // For example, "R&D" becomes "R&&D", which Qt shows as R&D with no shortcut.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void plainMessageBox(QMessageBox* box) {
    box->setTextFormat(Qt::PlainText);
    // The informative text has a label of its own.
    for (QLabel* label : box->findChildren<QLabel*>())
        plainLabel(label);
}

PlainMessageBoxes::PlainMessageBoxes(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

PlainMessageBoxes::~PlainMessageBoxes() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool PlainMessageBoxes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish)
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            plainMessageBox(box);
    // The base result is returned, so the box still gets its Polish.
    return QObject::eventFilter(watched, event);
}

} // namespace zolta
