#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;

namespace zolta {

// The printer as a page, as every printout of the program sees it: a unit, a current
// position that text output advances, a font, an orientation, the current page number,
// text that ends its line, leaves it open or moves to the next print zone, lines and
// rectangles, new pages, and the end or the abandon of the job. A job opens with its
// first output.
//
// The text flow is the same for every device: line breaks inside a text (CR LF, LF or
// CR) start new lines, a tab moves to the next print zone, a text that reaches the right
// edge goes on at the start of the next line, and a line that would pass the bottom edge
// goes on at the top of a new page. A device only draws and measures, in centimetres from
// the top-left corner of its printable area.
// Whether the PDF file at path was written to its end. Qt's PDF writer says nothing when
// the disk fills up under it: the file is then cut before its trailer.
bool bPdfComplet(const QString& path);
// Checks a PDF file once its job has ended: a file cut short is removed (it is of no use
// to anyone) and ZoltaError says so, naming the file and the likely cause.
void VerifieFichierPdf(const QString& path);

class PrintTarget {
public:
    enum class Unit { Twip, Centimetre };
    enum class Orientation { Portrait, Landscape };
    // What follows a printed text: the line ends, the line stays open, or the position
    // moves to the next print zone.
    enum class End { Line, Open, NextZone };

    struct Font {
        QString name = QStringLiteral("Arial");
        double size = 10;
        bool bold = false;
        bool underline = false;
    };

    // A print zone is this many average characters wide.
    static constexpr int ZoneColumns = 14;

    virtual ~PrintTarget();

    Unit unit() const { return unit_; }
    void setUnit(Unit unit) { unit_ = unit; }

    // Positions and sizes in the current unit.
    double currentX() const { return toUnit(x_); }
    double currentY() const { return toUnit(y_); }
    void setCurrentX(double x) { x_ = fromUnit(x); }
    void setCurrentY(double y) { y_ = fromUnit(y); }
    void setPosition(double x, double y);

    const Font& font() const { return font_; }
    void setFontName(const QString& name) { font_.name = name; }
    void setFontSize(double size);
    void setFontBold(bool bold) { font_.bold = bold; }
    void setFontUnderline(bool underline) { font_.underline = underline; }

    Orientation orientation() const { return orientation_; }
    // Takes effect at the next job.
    void setOrientation(Orientation orientation) { orientation_ = orientation; }

    // The number of the current page of the job, 1 on its first page.
    int page() const { return page_; }
    bool jobOpen() const { return jobOpen_; }
    // The name the next job is known by (the printer's queue, the PDF file).
    void setJobName(const QString& name) { jobName_ = name; }
    const QString& jobName() const { return jobName_; }

    void print(const QString& text, End end = End::Line);
    // From (x1, y1) to (x2, y2), or to (x1 + x2, y1 + y2) when relative. The current
    // position becomes the end point.
    void line(double x1, double y1, double x2, double y2, bool relative = false);
    void box(double x1, double y1, double x2, double y2, bool relative = false);
    void newPage();
    // The pages go to the printer; nothing happens when no job is open.
    void endDoc();
    // The job is abandoned: nothing of it is printed.
    void killDoc();
    // The image of a window of the program, scaled to fit the page from its top-left corner.
    void printWindowImage(QObject* window);

    // The files the finished jobs wrote, in order, when the device writes files (PDF on a
    // machine without printer); empty for a printer.
    virtual QStringList writtenFiles() const;

    // Measures in the current unit, with the current font.
    double textWidth(const QString& text) const;
    double textHeight() const;
    double scaleWidth() const;
    double scaleHeight() const;
    // The lines a text takes when printed from the left edge and followed by a line end.
    int lineCount(const QString& text) const;

protected:
    // The device, in centimetres from the top-left corner of the printable area. Each of
    // these may throw ZoltaError when the printer fails.
    virtual void beginJob() = 0;
    virtual void drawText(QPointF topLeft, const QString& text, const Font& font) = 0;
    virtual void drawLine(QPointF from, QPointF to) = 0;
    virtual void drawBox(const QRectF& rect) = 0;
    virtual void drawWindowImage(QObject* window, const QSizeF& page) = 0;
    virtual void startPage() = 0;
    virtual void finishJob() = 0;
    virtual void abortJob() = 0;
    virtual double measure(const QString& text, const Font& font) const = 0;
    virtual double lineSpacing(const Font& font) const = 0;
    virtual QSizeF printableSize(Orientation orientation) const = 0;

private:
    struct Run {
        double x;
        QString text;
    };
    struct Flow {
        std::vector<std::vector<Run>> lines; // never empty
        double endX = 0;
    };

    double toUnit(double cm) const;
    double fromUnit(double value) const;
    double zoneWidth() const;
    double nextZone(double x) const;
    // Lays a text out from x: its lines, each a list of pieces at their places.
    Flow layout(const QString& text, double x) const;
    void layoutSegment(Flow& flow, double& x, QString segment) const;
    void ensureJob();
    void ensurePage();
    void advanceLine();
    void resetJob();

    Unit unit_ = Unit::Twip;
    Orientation orientation_ = Orientation::Portrait;
    Font font_;
    QString jobName_;
    double x_ = 0; // centimetres
    double y_ = 0;
    int page_ = 1;
    bool jobOpen_ = false;
    // The text flow passed the bottom: the page starts with its first output.
    bool pagePending_ = false;
};

} // namespace zolta
