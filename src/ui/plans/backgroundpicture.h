#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace zolta {

// A plan's background picture read from a Windows bitmap, a GIF, a PNG, a JPEG or a
// Windows metafile. The format is told by the file's first bytes, not by its extension.
struct ImageFond {
    QImage image;      // null when the file is not shown
    QSize tailleTwips; // the size the picture takes on a plan (15 twips a pixel)
    // Why the picture is not shown, in French, naming the file; empty when it is shown and
    // when the file is simply missing (a plan then opens without it and without a word).
    QString refus;

    bool valide() const { return !image.isNull(); }
};

// The most pixels a background picture may have: a bigger one is refused from its header,
// before anything is decoded (4 bytes a pixel once decoded: 200 Mo).
inline constexpr qint64 kPixelsMaxImage = 50'000'000;

// Draws a Windows metafile (its bytes) into a PNG; an empty result, with the reason in
// `refus`, when it cannot.
using DessinMetafichier = std::function<QByteArray(const QByteArray& metafichier, QString* refus)>;

// The metafile drawn by libwmf in a child process of this same program (the zolta beside
// the running program), within a time limit, so that a metafile that crashes or loops the
// library costs only that picture.
QByteArray dessineMetafichierSepare(const QByteArray& metafichier, QString* refus);
// The metafile drawn by libwmf in this process (the child's work, and the fuzzing's).
QByteArray dessineMetafichier(const QByteArray& metafichier, QString* refus);

// Reads a background picture: only a regular file (no pipe, no device), at most
// kTailleMaxImage bytes, at most kPixelsMaxImage pixels. Never throws.
ImageFond ChargeImageFond(const QString& chemin,
                          const DessinMetafichier& dessin = dessineMetafichierSepare);
// The same from the file's bytes; chemin names the file in the refusal.
ImageFond decodeImageFond(const QByteArray& contenu, const QString& chemin,
                          const DessinMetafichier& dessin = dessineMetafichierSepare);

bool estMetafichier(const QByteArray& debut);

// The child's side of dessineMetafichierSepare: when the arguments ask for it, reads a
// metafile on standard input and writes its PNG on standard output (or the reason on
// standard error) and returns the exit code; nothing otherwise.
std::optional<int> traiteDessinMetafichier(int argc, char* argv[]);

} // namespace zolta
