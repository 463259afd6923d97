// The loading of a plan's background picture on any bytes, as a file planted in a shared
// folder may hold them: bitmaps, GIF, PNG and JPEG through Qt's readers, metafiles through
// libwmf, drawn here in the process (the program draws them in a child of its own). A
// picture is shown within the pixel limit, or refused with a reason; never a crash, a
// leak or an allocation past the limits.
#include "fuzzsupport.h"
#include "ui/plans/backgroundpicture.h"
#include "ui/widgets/twips.h"

#include <QGuiApplication>

using namespace zolta;

namespace {

// Qt's image plugins (GIF, JPEG) are found by the application object.
void demarreQt() {
    static int argc = 1;
    static char nom[] = "zolta_image_fuzz";
    static char* argv[] = {nom, nullptr};
    static const bool pret = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
        return true;
    }();
    (void)pret;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    demarreQt();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString chemin = QStringLiteral("/plans/fond.bmp");
    const ImageFond fond = decodeImageFond(bytes, chemin, dessineMetafichier);
    if (fond.valide()) {
        const qint64 pixels = qint64(fond.image.width()) * fond.image.height();
        if (pixels > kPixelsMaxImage)
            fuzz::fail("une image au-delà de la limite de pixels", bytes, QByteArray());
        if (fond.tailleTwips != fond.image.size() * kTwipsPerPixel || !fond.refus.isEmpty())
            fuzz::fail("une image montrée sans sa taille ou avec un refus", bytes,
                       fond.refus.toUtf8());
    } else if (!fond.refus.startsWith(QStringLiteral("L'image <") + chemin + u'>')) {
        fuzz::fail("une image refusée sans sa raison", bytes, fond.refus.toUtf8());
    }
    return 0;
}
