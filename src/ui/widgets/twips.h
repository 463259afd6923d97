#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace zolta {

// Sizes and positions are twips everywhere outside the windows; a pixel is 15 twips
// (96 dots per inch).
constexpr int kTwipsPerPixel = 15;

int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
QSize twipsToPixels(int widthTwips, int heightTwips);

// The window's placement rules, applied on the screen the window is on.
void centreWindow(QWidget* window);
void placeWindowBottomRight(QWidget* window);

} // namespace zolta
