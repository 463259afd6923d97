#include "ui/plans/backgroundpicture.h"

#include "ui/widgets/twips.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cstring>

namespace zolta {

namespace {

// Larger pictures are refused rather than risk exhausting memory on a corrupt size.
constexpr qint64 TailleFichierMax = 64 * 1024 * 1024;
constexpr unsigned int CoteMetafichierMax = 12000;

// Collects the PNG the metafile device writes.
int recoitPng(void* context, char* octets, int longueur) {
    static_cast<QByteArray*>(context)->append(octets, longueur);
    return longueur;
}

// The library draws text with the PostScript base fonts; DejaVu stands in for them,
// which needs no Type 1 font package on the machine.
const char* const RepertoiresPolices[] = {"/usr/share/fonts/truetype/dejavu",
                                          "/usr/share/fonts/dejavu", nullptr};

// clang-format off
wmfMapping PolicesPostScript[] = {
    {const_cast<char*>("Times-Roman"), const_cast<char*>("DejaVuSerif.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Times-Italic"), const_cast<char*>("DejaVuSerif-Italic.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Times-Bold"), const_cast<char*>("DejaVuSerif-Bold.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Times-BoldItalic"), const_cast<char*>("DejaVuSerif-BoldItalic.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Helvetica"), const_cast<char*>("DejaVuSans.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Helvetica-Oblique"), const_cast<char*>("DejaVuSans-Oblique.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Helvetica-Bold"), const_cast<char*>("DejaVuSans-Bold.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Helvetica-BoldOblique"), const_cast<char*>("DejaVuSans-BoldOblique.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Courier"), const_cast<char*>("DejaVuSansMono.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Courier-Oblique"), const_cast<char*>("DejaVuSansMono-Oblique.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Courier-Bold"), const_cast<char*>("DejaVuSansMono-Bold.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Courier-BoldOblique"), const_cast<char*>("DejaVuSansMono-BoldOblique.ttf"), FT_ENCODING_UNICODE},
    {const_cast<char*>("Symbol"), const_cast<char*>("DejaVuSans.ttf"), FT_ENCODING_UNICODE},
    {nullptr, nullptr, FT_ENCODING_NONE},
};
// clang-format on

struct ApiWmf {
    wmfAPI* api = nullptr;
    ~ApiWmf() {
        if (api)
            wmf_api_destroy(api);
    }
};

} // namespace

bool estMetafichier(const QByteArray& debut) {
    if (debut.size() < 18)
        return false;
    const auto* octets = reinterpret_cast<const uchar*>(debut.constData());
    // A placeable metafile starts with its key; a plain one with its header (type 1 or
    // 2, header of 9 words, version 0x0100 or 0x0300).
    if (qFromLittleEndian<quint32>(octets) == 0x9AC6CDD7u)
        return true;
    const quint16 type = qFromLittleEndian<quint16>(octets);
    const quint16 entete = qFromLittleEndian<quint16>(octets + 2);
    const quint16 version = qFromLittleEndian<quint16>(octets + 4);
    return (type == 1 || type == 2) && entete == 9 && (version == 0x0100 || version == 0x0300);
}

QImage imageDepuisMetafichier(const QByteArray& contenu) {
    ApiWmf wmf;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_gd_function;
    options.fontdirs = const_cast<char**>(RepertoiresPolices);
    options.font.ps = PolicesPostScript;
    const unsigned long drapeaux = WMF_OPT_FUNCTION | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP |
                                   WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&wmf.api, drapeaux, &options) != wmf_E_None)
        return {};
    // The library reads the buffer without changing it.
    QByteArray copie = contenu;
    if (wmf_mem_open(wmf.api, reinterpret_cast<unsigned char*>(copie.data()), copie.size()) !=
        wmf_E_None)
        return {};
    wmfD_Rect cadre;
    if (wmf_scan(wmf.api, 0, &cadre) != wmf_E_None)
        return {};
    unsigned int largeur = 0;
    unsigned int hauteur = 0;
    if (wmf_display_size(wmf.api, &largeur, &hauteur, 96, 96) != wmf_E_None || largeur == 0 ||
        hauteur == 0 || largeur > CoteMetafichierMax || hauteur > CoteMetafichierMax)
        return {};
    QByteArray png;
    wmf_gd_t* gd = WMF_GD_GetData(wmf.api);
    gd->type = wmf_gd_png;
    gd->bbox = cadre;
    gd->width = largeur;
    gd->height = hauteur;
    gd->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    gd->sink.context = &png;
    gd->sink.function = recoitPng;
    if (wmf_play(wmf.api, 0, &cadre) != wmf_E_None)
        return {};
    // The device writes its picture when the library closes.
    wmf_api_destroy(wmf.api);
    wmf.api = nullptr;
    return QImage::fromData(png, "PNG");
}

ImageFond ChargeImageFond(const QString& chemin) {
    ImageFond fond;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > TailleFichierMax)
        return fond;
    const QByteArray contenu = fichier.readAll();
    if (estMetafichier(contenu)) {
        fond.image = imageDepuisMetafichier(contenu);
    } else {
        QBuffer tampon;
        tampon.setData(contenu);
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon);
        fond.image = lecteur.read();
    }
    if (fond.valide())
        fond.tailleTwips =
            QSize(pixelsToTwips(fond.image.width()), pixelsToTwips(fond.image.height()));
    return fond;
}

} // namespace zolta
