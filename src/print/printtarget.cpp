/*
 * Implements the device-independent half of PrintTarget. Text is laid out in centimetres of a
 * frame: wrapped at blanks, moved by tabs to print zones and broken into pages. Every output
 * becomes an Element stored on the current page, already mapped to paper coordinates. Nothing
 * reaches the device until endDoc, where envoie keeps the requested pages and calls beginJob,
 * startPage and finishJob around the drawing of each page and its band, or abortJob on failure.
 * The position, page number, pending-page flag and page list are the job state that resetJob
 * restores after every end or abandon.
 */
#include "print/printtarget.h"

#include "core/strings.h"
#include "core/zoltaerror.h"

#include <algorithm>
#include <cmath>

namespace zolta {

namespace {

// 1440 twips per inch over 2.54 cm per inch, about 566.9 twips per centimetre.
constexpr double kTwipsPerCm = 1440.0 / 2.54;
// Tolerance of the comparisons of positions, in centimetres.
constexpr double kEpsilon = 1e-9;

// The paragraphs of a text: CR LF, LF and CR each end one.
QStringList paragraphs(const QString& text) {
    // An empty text gives one empty paragraph, and "a\r\nb\n" gives "a", "b" and a final empty
    // one, so a trailing break still starts a new line.
    QStringList out;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            out << current;
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

} // namespace

PrintTarget::~PrintTarget() = default;

QString sNumeroPage(int numero, int total) {
    return QStringLiteral("Page ") + QString::number(numero) + QStringLiteral(" / ") +
           QString::number(total);
}

QStringList PrintTarget::writtenFiles() const {
    return {};
}

void PrintTarget::finDocument() {}

double PrintTarget::toUnit(double cm) const {
    // Only Twip converts; Centimetre values pass through unchanged.
    return unit_ == Unit::Twip ? cm * kTwipsPerCm : cm;
}

double PrintTarget::fromUnit(double value) const {
    return unit_ == Unit::Twip ? value / kTwipsPerCm : value;
}

void PrintTarget::setPosition(double x, double y) {
    setCurrentX(x);
    setCurrentY(y);
}

void PrintTarget::setFontSize(double size) {
    // Zero or negative sizes are ignored and the previous size stays.
    if (size > 0)
        font_.size = size;
}

void PrintTarget::setBandeau(const QString& titre, const QString& objet) {
    avecBandeau_ = true;
    titreBandeau_ = titre;
    objetBandeau_ = objet;
}

void PrintTarget::sansBandeau() {
    avecBandeau_ = false;
    titreBandeau_.clear();
    objetBandeau_.clear();
}

double PrintTarget::echelleCadre() const {
    const double papier = printableSize(orientationTravail()).width();
    // A 19 cm column on 18 cm of printable width gives a scale of 18/19, about 0.947; a column
    // that fits, or no column (width 0), gives 1.
    return largeurCadre_ > papier ? papier / largeurCadre_ : 1;
}

QSizeF PrintTarget::tailleCadre() const {
    const QSizeF papier = printableSize(orientationTravail());
    // With the band on, 1.7 cm of bands come off the height; the result is divided by the scale so
    // that after shrinking it still fills the paper. Example: 27.7 cm printable at scale 1 gives a
    // frame 26 cm high.
    const double bandes = avecBandeau_ ? HauteurEntete + HauteurPied : 0;
    const double largeur = largeurCadre_ > 0 ? largeurCadre_ : papier.width();
    return QSizeF(largeur, std::max(0.0, papier.height() - bandes) / echelleCadre());
}

QPointF PrintTarget::origineCadre() const {
    const QSizeF papier = printableSize(orientationTravail());
    const double largeur = tailleCadre().width() * echelleCadre();
    // The column is centred: a 19 cm column on 21 cm of width starts 1 cm in, and a shrunk column
    // starts at 0. Vertically the frame starts below the header band.
    return QPointF(std::max(0.0, (papier.width() - largeur) / 2), avecBandeau_ ? HauteurEntete : 0);
}

QPointF PrintTarget::surPapier(QPointF cadre) const {
    return origineCadre() + cadre * echelleCadre();
}

double PrintTarget::largeurTexte(const QString& text, const Font& font) const {
    return measure(text, font);
}

double PrintTarget::hauteurLigne(const Font& font) const {
    return lineSpacing(font);
}

double PrintTarget::textWidth(const QString& text) const {
    return toUnit(measure(text, font_));
}

double PrintTarget::textHeight() const {
    return toUnit(lineSpacing(font_));
}

double PrintTarget::scaleWidth() const {
    return toUnit(tailleCadre().width());
}

double PrintTarget::scaleHeight() const {
    return toUnit(tailleCadre().height());
}

int PrintTarget::lineCount(const QString& text) const {
    return static_cast<int>(layout(text, 0).lines.size());
}

namespace {

// The longest start of a text that `fits` accepts, followed by "…" when it was cut.
template <typename Fits> QString coupe(const QString& text, Fits fits) {
    // A text that fits is returned unchanged, without an ellipsis.
    if (fits(text))
        return text;
    const QString points = QStringLiteral("…");
    qsizetype lo = 0;
    qsizetype hi = text.size();
    while (lo < hi) {
        // Binary search over prefix lengths; mid rounds up, so setting lo = mid always makes
        // progress. If no prefix plus the ellipsis fits, the result is empty.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(text.left(mid).trimmed() + points))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo == 0 ? QString() : text.left(lo).trimmed() + points;
}

} // namespace

QString PrintTarget::sTexteCoupe(const QString& text, double largeur) const {
    const double cm = fromUnit(largeur);
    // The width is converted to centimetres, the unit measure answers in.
    return coupe(text, [&](const QString& t) { return measure(t, font_) <= cm + kEpsilon; });
}

double PrintTarget::zoneWidth() const {
    // 14 widths of "0"; the lower bound of 1e-6 cm keeps nextZone from dividing by zero when a
    // font measures 0.
    return std::max(ZoneColumns * measure(QStringLiteral("0"), font_), kEpsilon * 1000);
}

double PrintTarget::nextZone(double x) const {
    const double zone = zoneWidth();
    // Returns the first boundary strictly after x. With 2 cm zones, x = 3 gives 4, and x = 4 gives
    // 6, since the epsilon counts an exact boundary as already reached.
    return (std::floor(x / zone + kEpsilon) + 1) * zone;
}

PrintTarget::Flow PrintTarget::layout(const QString& text, double x) const {
    Flow flow;
    flow.lines.emplace_back();
    const double width = tailleCadre().width();
    const QStringList paras = paragraphs(text);
    for (qsizetype p = 0; p < paras.size(); ++p) {
        // Every paragraph after the first starts a new line at the left edge; only the first one
        // continues from the given x.
        if (p > 0) {
            flow.lines.emplace_back();
            x = 0;
        }
        const QStringList pieces = paras.at(p).split(u'\t');
        for (qsizetype t = 0; t < pieces.size(); ++t) {
            if (t > 0) {
                // When a tab's next zone reaches the right edge, the text goes on at the start of
                // a new line instead.
                x = nextZone(x);
                if (x >= width - kEpsilon) {
                    flow.lines.emplace_back();
                    x = 0;
                }
            }
            layoutSegment(flow, x, pieces.at(t));
        }
    }
    flow.endX = x;
    return flow;
}

void PrintTarget::layoutSegment(Flow& flow, double& x, QString segment) const {
    const double width = tailleCadre().width();
    while (!segment.isEmpty()) {
        const double room = width - x;
        const double w = measure(segment, font_);
        // A segment that fits becomes one run, and x moves past its width.
        if (w <= room + kEpsilon) {
            flow.lines.back().push_back({x, segment});
            x += w;
            return;
        }
        // The longest start of the text that fits in the room left.
        qsizetype lo = 0;
        qsizetype hi = segment.size();
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (measure(segment.left(mid), font_) <= room + kEpsilon)
                lo = mid;
            else
                hi = mid - 1;
        }
        // Lines are broken between words when a blank allows it.
        qsizetype cut = segment.left(lo + 1).lastIndexOf(u' ');
        // With no usable blank, a line that already holds text is closed so the word starts a
        // fresh line. On an empty line the word is cut at the fitting length, at least one
        // character, so the loop always advances.
        if (cut <= 0) {
            if (x > kEpsilon) {
                flow.lines.emplace_back();
                x = 0;
                continue;
            }
            cut = std::max<qsizetype>(lo, 1);
        }
        const QString piece = segment.left(cut);
        flow.lines.back().push_back({x, piece});
        QString rest = segment.mid(cut);
        if (rest.startsWith(u' ')) {
            qsizetype blanks = 0;
            while (blanks < rest.size() && rest.at(blanks) == u' ')
                ++blanks;
            rest = rest.mid(blanks);
        }
        if (rest.isEmpty()) {
            // Only blanks passed the edge: they start no line of their own.
            x += measure(piece, font_);
            return;
        }
        flow.lines.emplace_back();
        x = 0;
        segment = rest;
    }
}

void PrintTarget::ensureJob() {
    // The first output fixes the orientation and the band's date for the whole job.
    if (jobOpen_)
        return;
    jobOpen_ = true;
    orientationJob_ = orientation_;
    dateBandeau_ = sAujourdhui();
    pages_.clear();
    // The first page starts with the job's first output, so that a break before anything
    // was printed leaves no blank sheet.
    pagePending_ = true;
}

void PrintTarget::ensurePage() {
    ensureJob();
    if (!pagePending_)
        return;
    // A page takes the suite mark that is current at its first output, not the one current at the
    // break.
    pages_.push_back({suite_, {}});
    pagePending_ = false;
}

PrintTarget::Element PrintTarget::element(Element::Genre genre, QPointF a, QPointF b) const {
    Element e;
    e.genre = genre;
    e.a = a;
    e.b = b;
    e.font = font_;
    e.trait = trait_;
    return e;
}

void PrintTarget::ajoute(Element element) {
    ensurePage();
    // Points and font size are stored already scaled to paper, so the device draws them exactly as
    // stored.
    const double echelle = echelleCadre();
    element.a = surPapier(element.a);
    element.b = surPapier(element.b);
    element.font.size *= echelle;
    pages_.back().elements.push_back(std::move(element));
}

void PrintTarget::advanceLine() {
    const double step = lineSpacing(font_);
    x_ = 0;
    y_ += step;
    // The line just reached is kept if it still fits below the frame's bottom. With a 26 cm frame
    // and 0.5 cm steps, y = 25.5 fits (26 ≤ 26), but y = 25.6 starts a new page.
    if (y_ + step <= tailleCadre().height() + kEpsilon)
        return;
    // The next line would pass the bottom of the frame: it goes on at the top of a new page.
    if (!pagePending_)
        ++page_;
    pagePending_ = true;
    y_ = 0;
}

void PrintTarget::print(const QString& text, End end) {
    ensureJob();
    const Flow flow = layout(text, x_);
    for (std::size_t i = 0; i < flow.lines.size(); ++i) {
        if (i > 0)
            advanceLine();
        for (const Run& run : flow.lines[i]) {
            // Empty runs add nothing, so blank lines never open a page.
            if (run.text.isEmpty())
                continue;
            Element e = element(Element::Genre::Texte, QPointF(run.x, y_), QPointF(run.x, y_));
            e.texte = run.text;
            ajoute(std::move(e));
        }
    }
    x_ = flow.endX;
    switch (end) {
    case End::Line:
        advanceLine();
        break;
    case End::Open:
        break;
    case End::NextZone: {
        const double next = nextZone(x_);
        // A zone at or past the right edge turns into a line end.
        if (next >= tailleCadre().width() - kEpsilon)
            advanceLine();
        else
            x_ = next;
        break;
    }
    }
}

void PrintTarget::line(double x1, double y1, double x2, double y2, bool relative) {
    const QPointF from(fromUnit(x1), fromUnit(y1));
    // Coordinates are converted from the current unit; the end point becomes the current position,
    // in frame centimetres.
    const QPointF to =
        relative ? from + QPointF(fromUnit(x2), fromUnit(y2)) : QPointF(fromUnit(x2), fromUnit(y2));
    ajoute(element(Element::Genre::Ligne, from, to));
    x_ = to.x();
    y_ = to.y();
}

void PrintTarget::box(double x1, double y1, double x2, double y2, bool relative) {
    const QPointF from(fromUnit(x1), fromUnit(y1));
    const QPointF to =
        relative ? from + QPointF(fromUnit(x2), fromUnit(y2)) : QPointF(fromUnit(x2), fromUnit(y2));
    // Normalised, so a box given from bottom-right to top-left is still stored as top-left and
    // bottom-right.
    const QRectF rect = QRectF(from, to).normalized();
    ajoute(element(Element::Genre::Boite, rect.topLeft(), rect.bottomRight()));
    x_ = to.x();
    y_ = to.y();
}

void PrintTarget::dessinePlan(const Plan& plan, const QRectF& regionTwips, double x, double y,
                              double largeur, double hauteur) {
    const QPointF a(fromUnit(x), fromUnit(y));
    Element e = element(Element::Genre::Plan, a, a + QPointF(fromUnit(largeur), fromUnit(hauteur)));
    e.plan = &plan;
    e.region = regionTwips;
    ajoute(std::move(e));
}

void PrintTarget::dessinePicto(int type, double x, double y, double largeur, double hauteur) {
    const QPointF a(fromUnit(x), fromUnit(y));
    Element e =
        element(Element::Genre::Picto, a, a + QPointF(fromUnit(largeur), fromUnit(hauteur)));
    e.type = type;
    ajoute(std::move(e));
}

void PrintTarget::newPage() {
    // A newPage before any output opens the job but adds no page, because the page stays pending.
    ensureJob();
    // The page starts with its first output, so that a break at the end of a printout
    // leaves no blank sheet.
    if (!pagePending_)
        ++page_;
    pagePending_ = true;
    x_ = 0;
    y_ = 0;
}

void PrintTarget::printWindowImage(QObject* window) {
    const QSizeF cadre = tailleCadre();
    Element e =
        element(Element::Genre::Fenetre, QPointF(0, 0), QPointF(cadre.width(), cadre.height()));
    e.fenetre = window;
    ajoute(std::move(e));
}

void PrintTarget::resetJob() {
    jobOpen_ = false;
    pagePending_ = false;
    pages_.clear();
    suite_.clear();
    // Only job state is reset: the band title, font, unit, orientation, frame width and job name
    // carry over to the next job.
    page_ = 1;
    x_ = 0;
    y_ = 0;
}

void PrintTarget::envoiePage(const Page& page, int numero, int total) {
    for (const Element& e : page.elements) {
        switch (e.genre) {
        case Element::Genre::Texte:
            drawText(e.a, e.texte, e.font);
            break;
        case Element::Genre::Ligne:
            drawLine(e.a, e.b, e.trait);
            break;
        case Element::Genre::Boite:
            drawBox(QRectF(e.a, e.b), e.trait);
            break;
        case Element::Genre::Fenetre:
            drawWindowImage(e.fenetre, QRectF(e.a, e.b));
            break;
        case Element::Genre::Plan:
            drawPlan(*e.plan, e.region, QRectF(e.a, e.b));
            break;
        case Element::Genre::Picto:
            drawPicto(e.type, QRectF(e.a, e.b));
            break;
        }
    }
    // The band is drawn after the page's content, and only if it is on when the pages are sent.
    if (avecBandeau_)
        dessineBandeau(page, numero, total);
}

void PrintTarget::dessineBandeau(const Page& page, int numero, int total) {
    // The device is told the band starts; the band uses the current font name at size 8 in bold.
    bandeau(true);
    const QSizeF papier = printableSize(orientationJob_);
    Font f{font_.name, TaillePoliceBandeau, true, false};
    const Trait fin{0.01, false, -1};
    const auto droite = [&](double y, const QString& texte) {
        drawText(QPointF(papier.width() - measure(texte, f), y), texte, f);
        return measure(texte, f);
    };
    const auto gauche = [&](double y, const QString& texte, double place) {
        const QString tenu =
            coupe(texte, [&](const QString& t) { return measure(t, f) <= place + kEpsilon; });
        if (!tenu.isEmpty())
            drawText(QPointF(0, y), tenu, f);
    };

    const double haut = 0.05;
    // The suite mark is right-aligned at the top, and the title gets the rest less a 0.5 cm gap:
    // on 19 cm with a 4 cm mark, 14.5 cm, cut with an ellipsis if longer.
    const double pris = page.suite.isEmpty() ? 0 : droite(haut, page.suite) + 0.5;
    gauche(haut,
           objetBandeau_.isEmpty() ? titreBandeau_
                                   : titreBandeau_ + QStringLiteral(" : ") + objetBandeau_,
           papier.width() - pris);
    drawLine(QPointF(0, HauteurEntete - 0.3), QPointF(papier.width(), HauteurEntete - 0.3), fin);

    f.bold = false;
    // The footer text sits one line above the bottom of the paper, less 0.05 cm; its rule lies
    // 0.25 cm below the top of the footer band.
    const double bas = papier.height() - lineSpacing(f) - 0.05;
    drawLine(QPointF(0, papier.height() - HauteurPied + 0.25),
             QPointF(papier.width(), papier.height() - HauteurPied + 0.25), fin);
    const double numeroPris = droite(bas, sNumeroPage(numero, total)) + 0.5;
    gauche(bas, QStringLiteral("Imprimé le ") + dateBandeau_, papier.width() - numeroPris);
    bandeau(false);
}

void PrintTarget::envoie() {
    if (pages_.empty())
        pages_.emplace_back();
    const int total = static_cast<int>(pages_.size());
    std::vector<int> envoyees;
    // Numbers count every laid-out page, so a lone page 3 still reads "Page 3 / 5".
    for (int numero = 1; numero <= total; ++numero) {
        if (pageDemandee(numero))
            envoyees.push_back(numero);
    }
    // A range past the last page leaves nothing of this job to send.
    if (envoyees.empty())
        return;
    beginJob();
    bool fini = false;
    try {
        for (const int numero : envoyees) {
            if (numero != envoyees.front())
                startPage();
            envoiePage(pages_[static_cast<std::size_t>(numero - 1)], numero, total);
        }
        // fini is set before finishJob, so a failing finishJob is not followed by abortJob; the
        // exception still reaches the caller.
        fini = true;
        finishJob();
    } catch (...) {
        // An abandon is itself the answer to a failure: a second failure changes nothing.
        if (!fini) {
            try {
                abortJob();
            } catch (...) {
            }
        }
        throw;
    }
}

void PrintTarget::endDoc() {
    // With no job open, the state is still reset, clearing any position or suite mark left from
    // layout calls.
    if (!jobOpen_) {
        resetJob();
        return;
    }
    try {
        envoie();
    } catch (...) {
        // resetJob runs on both paths, so a failed send never leaves pages behind to be sent again
        // by the next endDoc.
        resetJob();
        throw;
    }
    resetJob();
}

void PrintTarget::killDoc() {
    // Nothing of the job has reached the device yet: its pages are dropped.
    resetJob();
}

} // namespace zolta
