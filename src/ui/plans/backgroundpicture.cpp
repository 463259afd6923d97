#include "ui/plans/backgroundpicture.h"

#include "core/files.h"
#include "core/messages.h"
#include "ui/widgets/twips.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QtEndian>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zolta {

namespace {

// What Qt may allocate for one decoded picture, in Mio: the largest picture allowed,
// 4 bytes a pixel, and a margin.
constexpr int LimiteAllocationMio = int(kPixelsMaxImage * 4 / (1024 * 1024)) + 8;
// The formats Qt decodes for a background picture; other plugins (icons, SVG) stay out.
const QByteArrayList FormatsQt = {"bmp", "gif", "png", "jpeg"};
// The hidden option by which the program draws a metafile for its parent.
constexpr char OptionDessinMetafichier[] = "--zolta-dessine-wmf";
// How long a child may take to draw one metafile (its processor time, and the time it
// takes on a loaded machine), and how much memory it may use.
constexpr int DelaiDessinMs = 60'000;
constexpr rlim_t TempsCalculMaxS = 20;
constexpr rlim_t MemoireMaxOctets = rlim_t(2) << 30;

QString tropDePixels(qint64 largeur, qint64 hauteur) {
    return QStringLiteral("est trop grande (%1 × %2 pixels, au plus %3 millions de pixels)")
        .arg(largeur)
        .arg(hauteur)
        .arg(kPixelsMaxImage / 1'000'000);
}

bool depasse(qint64 largeur, qint64 hauteur) {
    return largeur > kPixelsMaxImage || hauteur > kPixelsMaxImage ||
           largeur * hauteur > kPixelsMaxImage;
}

const QString Illisible = QStringLiteral(
    "n'est pas une image lisible (BMP, GIF, PNG, JPEG ou WMF) ou elle est endommagée");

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

namespace {

// The library sizes its record buffer from the header's largest record, before it reads
// one: a header that claims a record longer than the file would have it allocate gigabytes.
bool entetePlausible(const QByteArray& metafichier) {
    const auto* octets = reinterpret_cast<const uchar*>(metafichier.constData());
    const qsizetype debut =
        metafichier.size() >= 4 && qFromLittleEndian<quint32>(octets) == 0x9AC6CDD7u ? 22 : 0;
    if (metafichier.size() < debut + 18)
        return false;
    const quint16 entete = qFromLittleEndian<quint16>(octets + debut + 2);
    const quint32 plusGrand = qFromLittleEndian<quint32>(octets + debut + 12);
    return entete == 9 && plusGrand >= 3 && plusGrand <= (metafichier.size() - debut) / 2;
}

} // namespace

QByteArray dessineMetafichier(const QByteArray& metafichier, QString* refus) {
    const auto echec = [refus](const QString& pourquoi) {
        if (refus)
            *refus = pourquoi;
        return QByteArray();
    };
    if (!entetePlausible(metafichier))
        return echec(Illisible);
    ApiWmf wmf;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_gd_function;
    options.fontdirs = const_cast<char**>(RepertoiresPolices);
    options.font.ps = PolicesPostScript;
    const unsigned long drapeaux = WMF_OPT_FUNCTION | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP |
                                   WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&wmf.api, drapeaux, &options) != wmf_E_None)
        return echec(Illisible);
    // The library reads the buffer without changing it.
    QByteArray copie = metafichier;
    if (wmf_mem_open(wmf.api, reinterpret_cast<unsigned char*>(copie.data()),
                     static_cast<long>(copie.size())) != wmf_E_None)
        return echec(Illisible);
    wmfD_Rect cadre;
    if (wmf_scan(wmf.api, 0, &cadre) != wmf_E_None)
        return echec(Illisible);
    unsigned int largeur = 0;
    unsigned int hauteur = 0;
    if (wmf_display_size(wmf.api, &largeur, &hauteur, 96, 96) != wmf_E_None || largeur == 0 ||
        hauteur == 0)
        return echec(Illisible);
    // Refused from its frame, before the device allocates a pixel.
    if (depasse(largeur, hauteur))
        return echec(tropDePixels(largeur, hauteur));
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
        return echec(Illisible);
    // The device writes its picture when the library closes.
    wmf_api_destroy(wmf.api);
    wmf.api = nullptr;
    if (png.isEmpty())
        return echec(Illisible);
    return png;
}

QByteArray dessineMetafichierSepare(const QByteArray& metafichier, QString* refus) {
    const auto echec = [refus](const QString& pourquoi) {
        if (refus)
            *refus = pourquoi;
        return QByteArray();
    };
    // The program itself, whoever runs it (the program, its tests, a batch command).
    const QString programme =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zolta"));
    QProcess dessin;
    dessin.setProgram(programme);
    dessin.setArguments({QString::fromLatin1(OptionDessinMetafichier)});
    dessin.start(QIODevice::ReadWrite);
    if (!dessin.waitForStarted(DelaiDessinMs))
        return echec(QStringLiteral("n'a pas pu être dessinée : le programme <") + programme +
                     QStringLiteral("> ne peut pas être lancé"));
    dessin.write(metafichier);
    dessin.closeWriteChannel();
    if (!dessin.waitForFinished(DelaiDessinMs)) {
        dessin.kill();
        dessin.waitForFinished();
        return echec(QStringLiteral("demande trop de temps à dessiner (plus de %1 secondes)")
                         .arg(DelaiDessinMs / 1000));
    }
    if (dessin.exitStatus() != QProcess::NormalExit)
        return echec(
            QStringLiteral("n'a pas pu être dessinée : le métafichier est sans doute endommagé"));
    if (dessin.exitCode() != 0) {
        const QString dit = QString::fromUtf8(dessin.readAllStandardError()).trimmed();
        return echec(dit.isEmpty() || dit.size() > 300 ? Illisible : dit);
    }
    return dessin.readAllStandardOutput();
}

namespace {

bool ecritTout(int fd, const QByteArray& octets) {
    qsizetype ecrit = 0;
    while (ecrit < octets.size()) {
        const ssize_t n =
            ::write(fd, octets.constData() + ecrit, static_cast<size_t>(octets.size() - ecrit));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ecrit += n;
    }
    return true;
}

// The sanitizers reserve far more address space than they use.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LimiteMemoire = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool LimiteMemoire = false;
#else
constexpr bool LimiteMemoire = true;
#endif
#else
constexpr bool LimiteMemoire = true;
#endif

} // namespace

std::optional<int> traiteDessinMetafichier(int argc, char* argv[]) {
    if (argc != 2 || std::strcmp(argv[1], OptionDessinMetafichier) != 0)
        return std::nullopt;
    // A metafile that makes the library loop or swell ends here, not in the parent.
    const rlimit temps{TempsCalculMaxS, TempsCalculMaxS + 1};
    ::setrlimit(RLIMIT_CPU, &temps);
    if (LimiteMemoire) {
        const rlimit memoire{MemoireMaxOctets, MemoireMaxOctets};
        ::setrlimit(RLIMIT_AS, &memoire);
    }
    QByteArray metafichier;
    char bloc[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return 1;
        if (n == 0)
            break;
        metafichier.append(bloc, n);
        if (metafichier.size() > kTailleMaxImage)
            return 1;
    }
    QString refus;
    const QByteArray png = dessineMetafichier(metafichier, &refus);
    if (png.isEmpty()) {
        ecritTout(STDERR_FILENO, refus.toUtf8());
        return 1;
    }
    return ecritTout(STDOUT_FILENO, png) ? 0 : 1;
}

namespace {

// A picture Qt decodes, among the formats allowed: refused from its header when too large,
// and within Qt's allocation limit in any case.
QImage decodeQt(const QByteArray& contenu, const QByteArrayList& formats, QString* refus) {
    QBuffer tampon;
    tampon.setData(contenu);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    lecteur.setAllocationLimit(LimiteAllocationMio);
    if (!formats.contains(lecteur.format())) {
        *refus = Illisible;
        return {};
    }
    if (const QSize taille = lecteur.size();
        taille.isValid() && depasse(taille.width(), taille.height())) {
        *refus = tropDePixels(taille.width(), taille.height());
        return {};
    }
    QImage image = lecteur.read();
    if (image.isNull()) {
        *refus = Illisible;
        return {};
    }
    if (depasse(image.width(), image.height())) {
        *refus = tropDePixels(image.width(), image.height());
        return {};
    }
    return image;
}

} // namespace

ImageFond decodeImageFond(const QByteArray& contenu, const QString& chemin,
                          const DessinMetafichier& dessin) {
    ImageFond fond;
    QString refus;
    try {
        if (estMetafichier(contenu)) {
            const QByteArray png =
                entetePlausible(contenu) ? dessin(contenu, &refus) : QByteArray();
            if (!png.isEmpty())
                fond.image = decodeQt(png, {"png"}, &refus);
        } else {
            fond.image = decodeQt(contenu, FormatsQt, &refus);
        }
    } catch (const std::bad_alloc&) {
        fond.image = QImage();
        refus = QStringLiteral("est trop grande pour la mémoire disponible");
    }
    if (fond.valide()) {
        fond.tailleTwips =
            QSize(fond.image.width() * kTwipsPerPixel, fond.image.height() * kTwipsPerPixel);
        return fond;
    }
    if (refus.isEmpty())
        refus = Illisible;
    fond.refus = QStringLiteral("L'image <") + chemin + QStringLiteral("> ") + refus +
                 QStringLiteral(" : elle n'est pas affichée.");
    return fond;
}

ImageFond ChargeImageFond(const QString& chemin, const DessinMetafichier& dessin) {
    QFile fichier;
    RefusLecture refus = RefusLecture::Aucun;
    if (!ouvreFichierOrdinaire(fichier, chemin, kTailleMaxImage, &refus)) {
        ImageFond fond;
        if (refus != RefusLecture::Absent)
            fond.refus = sTexteRefusLecture(refus, chemin, kTailleMaxImage);
        return fond;
    }
    QByteArray contenu;
    try {
        contenu = fichier.read(kTailleMaxImage + 1);
    } catch (const std::bad_alloc&) {
        ImageFond fond;
        fond.refus = sMemoireInsuffisante(chemin);
        return fond;
    }
    // The file may have grown since it was opened.
    if (fichier.error() != QFileDevice::NoError || contenu.size() > kTailleMaxImage) {
        ImageFond fond;
        fond.refus = sTexteRefusLecture(contenu.size() > kTailleMaxImage ? RefusLecture::TropGros
                                                                         : RefusLecture::Illisible,
                                        chemin, kTailleMaxImage);
        return fond;
    }
    return decodeImageFond(contenu, chemin, dessin);
}

} // namespace zolta
