#include "ui/widgets/twips.h"

#include "core/messages.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zolta {

int twipsToPixels(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}

int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

QSize twipsToPixels(int widthTwips, int heightTwips) {
    return {twipsToPixels(widthTwips), twipsToPixels(heightTwips)};
}

namespace {

QRect screenArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void moveTo(QWidget* window, const QRect& area, const TwipsPoint& place) {
    window->move(area.left() + twipsToPixels(place.left), area.top() + twipsToPixels(place.top));
}

} // namespace

void centreWindow(QWidget* window) {
    const QRect area = screenArea(window);
    const QSize frame = window->frameGeometry().size();
    moveTo(window, area,
           CentreFenetre(pixelsToTwips(area.width()), pixelsToTwips(area.height()),
                         pixelsToTwips(frame.width()), pixelsToTwips(frame.height())));
}

void placeWindowBottomRight(QWidget* window) {
    const QRect area = screenArea(window);
    const QSize frame = window->frameGeometry().size();
    moveTo(window, area,
           PlaceFenetreBasDroite(pixelsToTwips(area.width()), pixelsToTwips(area.height()),
                                 pixelsToTwips(frame.width()), pixelsToTwips(frame.height())));
}

} // namespace zolta
