#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;

namespace zolta {

class Plan;

// The font of everything the program prints and of the plans' labels: installed with the
// program on every machine (it has Arial's metrics), so that a page looks the same
// wherever it is printed.
inline const QString PolicePapier = QStringLiteral("Liberation Sans");

// The printer as a page, as every printout of the program sees it: a unit, a current
// position that text output advances, a font, an orientation, the current page number,
// text that ends its line, leaves it open or moves to the next print zone, lines and
// rectangles, new pages, and the end or the abandon of the job. A job opens with its
// first output.
//
// The text flow is the same for every device: line breaks inside a text (CR LF, LF or
// CR) start new lines, a tab moves to the next print zone, a text that reaches the right
// edge of the frame goes on at the start of the next line, and a line that would pass its
// bottom goes on at the top of a new page.
//
// Positions are taken in a frame: the printable area less the bands at its top and bottom,
// and, when a printout asks for a column of a given width, that column centred across the
// page (shrunk with everything in it on paper narrower than the column).
//
// A job's pages are kept until it ends, then sent to the device whole: each page then
// carries its band (the printout's title and object at the top, the day and "Page n / N"
// at the bottom), and only the pages of the range the user chose are sent.
class PrintTarget {
public:
    enum class Unit { Twip, Centimetre };
    enum class Orientation { Portrait, Landscape };
    // What follows a printed text: the line ends, the line stays open, or the position
    // moves to the next print zone.
    enum class End { Line, Open, NextZone };

    struct Font {
        QString name = PolicePapier;
        double size = 10;
        bool bold = false;
        bool underline = false;
    };

    // How lines and rectangles are drawn: the pen's width in centimetres, dashed or not,
    // and a rectangle's fill, a grey from 0 (black) to 1 (white), none when negative.
    struct Trait {
        double epaisseur = 0.02;
        bool pointille = false;
        double gris = -1;
    };

    // A print zone is this many average characters wide.
    static constexpr int ZoneColumns = 14;
    // The bands of a page, in centimetres.
    static constexpr double HauteurEntete = 0.9;
    static constexpr double HauteurPied = 0.8;
    static constexpr double TaillePoliceBandeau = 8;

    virtual ~PrintTarget();

    Unit unit() const { return unit_; }
    void setUnit(Unit unit) { unit_ = unit; }

    // Positions and sizes in the current unit, from the top-left corner of the frame.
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
    const Trait& trait() const { return trait_; }
    void setTrait(const Trait& trait) { trait_ = trait; }

    Orientation orientation() const { return orientation_; }
    // Takes effect at the next job.
    void setOrientation(Orientation orientation) { orientation_ = orientation; }
    // The orientation of the job being laid out (taken at its first output), otherwise the
    // one the next job will take.
    Orientation orientationTravail() const { return jobOpen_ ? orientationJob_ : orientation_; }

    // The band of the next jobs: the printout's title and its object (the base, the plan,
    // the sheet); sansBandeau() leaves the whole printable area to a printout that draws
    // its own title block.
    void setBandeau(const QString& titre, const QString& objet);
    void sansBandeau();
    // The mark a page started inside a block carries in its band, "Feuille n° 12 (suite)";
    // empty when a page starts with a block of its own.
    void setSuite(const QString& suite) { suite_ = suite; }
    // A column of that width (centimetres) centred across the page; 0: the whole width.
    void setLargeurCadre(double largeur) { largeurCadre_ = largeur; }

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
    // A region of a plan (twips of its surface) drawn into a rectangle of the page.
    void dessinePlan(const Plan& plan, const QRectF& regionTwips, double x, double y,
                     double largeur, double hauteur);
    // The picture of an icon kind in a rectangle of the page.
    void dessinePicto(int type, double x, double y, double largeur, double hauteur);
    void newPage();
    // The pages go to the printer; nothing happens when no job is open.
    void endDoc();
    // The job is abandoned: nothing of it is printed.
    void killDoc();
    // The image of a window of the program, scaled to fit the frame from its top-left corner.
    void printWindowImage(QObject* window);
    // Ends the output of a device that gathers every job in one document (a file written
    // by a batch command); nothing for a printer. Throws ZoltaError when it cannot be
    // written whole.
    virtual void finDocument();

    // The files the finished jobs wrote, in order, when the device writes files (PDF on a
    // machine without printer); empty for a printer.
    virtual QStringList writtenFiles() const;
    // What the device left out of the pages and why, in French (a plan's background picture
    // it refused to read): for a caller without windows to say; the windows say it already.
    virtual QStringList avertissements() const { return {}; }

    // Measures in the current unit, with the current font.
    double textWidth(const QString& text) const;
    double textHeight() const;
    // The frame.
    double scaleWidth() const;
    double scaleHeight() const;
    // The lines a text takes when printed from the left edge and followed by a line end.
    int lineCount(const QString& text) const;
    // A text cut so that it takes at most that width (current unit), with "…" when cut.
    QString sTexteCoupe(const QString& text, double largeur) const;
    // The width a text takes with a font, and the height of its lines, in centimetres.
    double largeurTexte(const QString& text, const Font& font) const;
    double hauteurLigne(const Font& font) const;

    // Where the frame lies on the page, in centimetres from the top-left corner of the
    // printable area, and how much a centimetre of the frame takes on paper (1 unless the
    // column is wider than the paper).
    QPointF origineCadre() const;
    double echelleCadre() const;

protected:
    // The device, in centimetres from the top-left corner of the printable area. Each of
    // these may throw ZoltaError when the printer fails. The pages of a job come between
    // beginJob and finishJob, startPage before each one but the first.
    virtual void beginJob() = 0;
    virtual void drawText(QPointF topLeft, const QString& text, const Font& font) = 0;
    virtual void drawLine(QPointF from, QPointF to, const Trait& trait) = 0;
    virtual void drawBox(const QRectF& rect, const Trait& trait) = 0;
    virtual void drawWindowImage(QObject* window, const QRectF& frame) = 0;
    virtual void drawPlan(const Plan& plan, const QRectF& regionTwips, const QRectF& cible) = 0;
    virtual void drawPicto(int type, const QRectF& cible) = 0;
    virtual void startPage() = 0;
    virtual void finishJob() = 0;
    virtual void abortJob() = 0;
    virtual double measure(const QString& text, const Font& font) const = 0;
    virtual double lineSpacing(const Font& font) const = 0;
    virtual QSizeF printableSize(Orientation orientation) const = 0;
    // Whether page n (1 for the first) of a job is to be sent: the user may have chosen a
    // range of pages.
    virtual bool pageDemandee(int /*numero*/) const { return true; }
    // The band of a page is being drawn (true) or is drawn (false): what the device is
    // told in between is no part of the printout's own layout.
    virtual void bandeau(bool /*debut*/) {}

private:
    struct Run {
        double x;
        QString text;
    };
    struct Flow {
        std::vector<std::vector<Run>> lines; // never empty
        double endX = 0;
    };
    // What a page holds, in centimetres of the printable area, until the job ends.
    struct Element {
        enum class Genre { Texte, Ligne, Boite, Fenetre, Plan, Picto };
        Genre genre = Genre::Texte;
        QPointF a;
        QPointF b;
        QString texte;
        Font font;
        Trait trait;
        QObject* fenetre = nullptr;
        const Plan* plan = nullptr;
        QRectF region;
        int type = -1;
    };
    struct Page {
        QString suite;
        std::vector<Element> elements;
    };

    double toUnit(double cm) const;
    double fromUnit(double value) const;
    double zoneWidth() const;
    double nextZone(double x) const;
    // The frame in centimetres of the frame (width, height).
    QSizeF tailleCadre() const;
    QPointF surPapier(QPointF cadre) const;
    // Lays a text out from x: its lines, each a list of pieces at their places.
    Flow layout(const QString& text, double x) const;
    void layoutSegment(Flow& flow, double& x, QString segment) const;
    void ensureJob();
    void ensurePage();
    void advanceLine();
    void resetJob();
    Element element(Element::Genre genre, QPointF a, QPointF b) const;
    void ajoute(Element element);
    void envoie();
    void envoiePage(const Page& page, int numero, int total);
    void dessineBandeau(const Page& page, int numero, int total);

    Unit unit_ = Unit::Twip;
    Orientation orientation_ = Orientation::Portrait;
    Font font_;
    Trait trait_;
    QString jobName_;
    bool avecBandeau_ = false;
    QString titreBandeau_;
    QString objetBandeau_;
    QString dateBandeau_;
    QString suite_;
    double largeurCadre_ = 0;
    double x_ = 0; // centimetres of the frame
    double y_ = 0;
    int page_ = 1;
    bool jobOpen_ = false;
    // The text flow passed the bottom: the page starts with its first output.
    bool pagePending_ = false;
    std::vector<Page> pages_;
    // The orientation of the job being laid out, fixed at its first output.
    Orientation orientationJob_ = Orientation::Portrait;
};

// "Page 2 / 5".
QString sNumeroPage(int numero, int total);

} // namespace zolta
