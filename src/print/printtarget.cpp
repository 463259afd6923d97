#include "print/printtarget.h"

#include "core/files.h"
#include "core/zoltaerror.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sys/statvfs.h>

namespace zolta {

namespace {

constexpr double kTwipsPerCm = 1440.0 / 2.54;
// Tolerance of the comparisons of positions, in centimetres.
constexpr double kEpsilon = 1e-9;

// The paragraphs of a text: CR LF, LF and CR each end one.
QStringList paragraphs(const QString& text) {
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

QStringList PrintTarget::writtenFiles() const {
    return {};
}

double PrintTarget::toUnit(double cm) const {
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
    if (size > 0)
        font_.size = size;
}

double PrintTarget::textWidth(const QString& text) const {
    return toUnit(measure(text, font_));
}

double PrintTarget::textHeight() const {
    return toUnit(lineSpacing(font_));
}

double PrintTarget::scaleWidth() const {
    return toUnit(printableSize(orientation_).width());
}

double PrintTarget::scaleHeight() const {
    return toUnit(printableSize(orientation_).height());
}

int PrintTarget::lineCount(const QString& text) const {
    return static_cast<int>(layout(text, 0).lines.size());
}

double PrintTarget::zoneWidth() const {
    return std::max(ZoneColumns * measure(QStringLiteral("0"), font_), kEpsilon * 1000);
}

double PrintTarget::nextZone(double x) const {
    const double zone = zoneWidth();
    return (std::floor(x / zone + kEpsilon) + 1) * zone;
}

PrintTarget::Flow PrintTarget::layout(const QString& text, double x) const {
    Flow flow;
    flow.lines.emplace_back();
    const double width = printableSize(orientation_).width();
    const QStringList paras = paragraphs(text);
    for (qsizetype p = 0; p < paras.size(); ++p) {
        if (p > 0) {
            flow.lines.emplace_back();
            x = 0;
        }
        const QStringList pieces = paras.at(p).split(u'\t');
        for (qsizetype t = 0; t < pieces.size(); ++t) {
            if (t > 0) {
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
    const double width = printableSize(orientation_).width();
    while (!segment.isEmpty()) {
        const double room = width - x;
        const double w = measure(segment, font_);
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
    if (jobOpen_)
        return;
    beginJob();
    jobOpen_ = true;
    pagePending_ = false;
}

void PrintTarget::ensurePage() {
    ensureJob();
    if (!pagePending_)
        return;
    startPage();
    pagePending_ = false;
}

void PrintTarget::advanceLine() {
    const double step = lineSpacing(font_);
    x_ = 0;
    y_ += step;
    if (y_ + step <= printableSize(orientation_).height() + kEpsilon)
        return;
    // The next line would pass the bottom edge: it goes on at the top of a new page.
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
            if (run.text.isEmpty())
                continue;
            ensurePage();
            drawText(QPointF(run.x, y_), run.text, font_);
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
        if (next >= printableSize(orientation_).width() - kEpsilon)
            advanceLine();
        else
            x_ = next;
        break;
    }
    }
}

void PrintTarget::line(double x1, double y1, double x2, double y2, bool relative) {
    ensurePage();
    const QPointF from(fromUnit(x1), fromUnit(y1));
    const QPointF to =
        relative ? from + QPointF(fromUnit(x2), fromUnit(y2)) : QPointF(fromUnit(x2), fromUnit(y2));
    drawLine(from, to);
    x_ = to.x();
    y_ = to.y();
}

void PrintTarget::box(double x1, double y1, double x2, double y2, bool relative) {
    ensurePage();
    const QPointF from(fromUnit(x1), fromUnit(y1));
    const QPointF to =
        relative ? from + QPointF(fromUnit(x2), fromUnit(y2)) : QPointF(fromUnit(x2), fromUnit(y2));
    drawBox(QRectF(from, to).normalized());
    x_ = to.x();
    y_ = to.y();
}

void PrintTarget::newPage() {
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
    ensurePage();
    drawWindowImage(window, printableSize(orientation_));
}

void PrintTarget::resetJob() {
    jobOpen_ = false;
    pagePending_ = false;
    page_ = 1;
    x_ = 0;
    y_ = 0;
}

void PrintTarget::endDoc() {
    if (!jobOpen_) {
        resetJob();
        return;
    }
    try {
        finishJob();
    } catch (...) {
        resetJob();
        throw;
    }
    resetJob();
}

void PrintTarget::killDoc() {
    if (jobOpen_) {
        // An abandon is itself the answer to a failure: a second failure changes nothing.
        try {
            abortJob();
        } catch (...) {
        }
    }
    resetJob();
}

namespace {

// Whether the file system of a file has (almost) no room left.
bool disquePlein(const QString& file) {
    struct statvfs vfs {};
    if (statvfs(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &vfs) != 0)
        return false;
    constexpr unsigned long long kPresqueRien = 1 << 20;
    return static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < kPresqueRien;
}

} // namespace

void VerifieFichierPdf(const QString& path) {
    if (bPdfComplet(path))
        return;
    const int cause = disquePlein(path) ? ENOSPC : EIO;
    QFile::remove(path);
    const ZoltaError why = erreurFichier(cause);
    throw ZoltaError(why.code(),
                     QStringLiteral("Le fichier <") + path +
                         QStringLiteral("> n'a pas pu être écrit en entier : ") + why.description(),
                     0, cause);
}

bool bPdfComplet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The trailer ends with "%%EOF", possibly followed by a line end.
    constexpr qint64 kTail = 64;
    if (!file.seek(std::max<qint64>(0, file.size() - kTail)))
        return false;
    return file.read(kTail).trimmed().endsWith("%%EOF");
}

} // namespace zolta
