#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace zolta {

// A plan's background picture read from a Windows bitmap, a GIF or a Windows metafile.
// The format is told by the file's first bytes, not by its extension.
struct ImageFond {
    QImage image;      // null when the file is not a readable picture
    QSize tailleTwips; // the size the picture takes on a plan (15 twips a pixel)

    bool valide() const { return !image.isNull(); }
};

ImageFond ChargeImageFond(const QString& chemin);

// A Windows metafile drawn at 96 dots per inch; a null image when it cannot be read.
QImage imageDepuisMetafichier(const QByteArray& contenu);
bool estMetafichier(const QByteArray& debut);

} // namespace zolta
