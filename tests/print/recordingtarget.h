#pragma once

#include "core/zoltaerror.h"
#include "print/printtarget.h"
#include "support/printto.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <vector>

namespace zolta::test {

// A printer that records what the printouts place on paper. Its metrics are simple: a
// character is 0.02 cm wide per point of font size, a line 0.04 cm high per point, and
// the printable area is 19 x 27.7 cm (A4 with 1 cm margins), so that a layout can be
// worked out by hand.
//
// Texts and lines are recorded at their place in the frame of the printout (x and y, as
// the layout gave them) and on the printable area (rect, to check that everything lies on
// the paper). What each page's band holds is recorded apart, in bandeaux.
class RecordingTarget : public PrintTarget {
public:
    struct Texte {
        int job;
        int page; // the device's page: 1 for the first page the job sent
        double x;
        double y;
        QString text;
        bool bold;
        bool underline;
        double size;
        QRectF rect;
    };
    struct Trait {
        int job;
        int page;
        bool box;
        QPointF from;
        QPointF to;
        QRectF rect;
        PrintTarget::Trait style;
    };
    struct Dessin {
        int job;
        int page;
        int type; // the kind of a picto, -1 for a plan
        QRectF region;
        QRectF rect;
    };
    struct Job {
        QString name;
        int pages = 1;
        bool finished = false;
        bool aborted = false;
    };

    std::vector<Texte> textes;
    std::vector<Trait> traits;
    std::vector<Texte> bandeaux;
    std::vector<Trait> traitsBandeau; // the rules of the bands
    std::vector<Dessin> dessins;
    std::vector<Job> jobs;
    QStringList images;   // objectName of each window printed
    QStringList fichiers; // what the target reports as written, as a PDF printer would

    QStringList writtenFiles() const override { return fichiers; }

    // Failures on demand: the drawing of a text containing failOn, the start of a job.
    QString failOn;
    bool failBegin = false;
    bool failEnd = false;
    // The pages the user asked for; 0: no limit.
    int premierePage = 0;
    int dernierePage = 0;

    static constexpr double Largeur = 19.0;
    static constexpr double Hauteur = 27.7;

    int finishedJobs() const {
        return static_cast<int>(
            std::count_if(jobs.begin(), jobs.end(), [](const Job& j) { return j.finished; }));
    }

    QStringList jobNames() const {
        QStringList names;
        for (const Job& j : jobs)
            names << j.name;
        return names;
    }

    // The lines of one page of a job (0-based job), top to bottom: the pieces of a line
    // joined in their order across the page, a tab standing for a gap between them, and
    // an empty text for each empty line between two printed ones.
    QStringList lignes(int job, int page = 1) const { return lignesDe(textes, job, page); }

    // Every line of a job, page after page.
    QStringList toutesLignes(int job) const {
        QStringList out;
        for (int page = 1; page <= jobs.at(static_cast<std::size_t>(job)).pages; ++page)
            out << lignes(job, page);
        return out;
    }

    // The texts of a page's band, top to bottom and left to right.
    QStringList bandeau(int job, int page) const {
        QStringList out;
        for (const Texte& t : bandeaux)
            if (t.job == job && t.page == page)
                out << t.text;
        return out;
    }

    const Texte* trouve(const QString& text) const {
        for (const Texte& t : textes) {
            if (t.text == text)
                return &t;
        }
        return nullptr;
    }

    // What lies outside the printable area, one line each; empty when everything is on it.
    QStringList horsPapier() const {
        QStringList out;
        const auto verifie = [&](int job, const QRectF& r, const QString& quoi) {
            const bool paysage = orientations_.at(static_cast<std::size_t>(job));
            const QRectF papier =
                QRectF(QPointF(0, 0), paysage ? QSizeF(Hauteur, Largeur) : QSizeF(Largeur, Hauteur))
                    .adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
            // QRectF::contains refuses a rule: it is a rectangle without width or height.
            if (r.left() < papier.left() || r.right() > papier.right() || r.top() < papier.top() ||
                r.bottom() > papier.bottom())
                out << quoi + QStringLiteral(" (%1, %2, %3, %4)")
                                  .arg(r.left())
                                  .arg(r.top())
                                  .arg(r.right())
                                  .arg(r.bottom());
        };
        for (const Texte& t : textes)
            verifie(t.job, t.rect, t.text);
        for (const Texte& t : bandeaux)
            verifie(t.job, t.rect, t.text);
        for (const Trait& t : traits)
            verifie(t.job, t.rect, QStringLiteral("trait"));
        for (const Trait& t : traitsBandeau)
            verifie(t.job, t.rect, QStringLiteral("trait du bandeau"));
        for (const Dessin& d : dessins)
            verifie(d.job, d.rect, QStringLiteral("dessin"));
        return out;
    }

protected:
    void beginJob() override {
        if (failBegin)
            throw ZoltaError(482, QStringLiteral("Imprimante hors ligne"));
        jobs.push_back({jobName(), 1, false, false});
        orientations_.push_back(orientationTravail() == Orientation::Landscape);
    }
    void drawText(QPointF topLeft, const QString& text, const Font& font) override {
        if (!failOn.isEmpty() && text.contains(failOn))
            throw ZoltaError(482, QStringLiteral("Plus de papier"));
        const QPointF cadre = dansCadre(topLeft);
        const Texte t{current(),
                      jobs.back().pages,
                      cadre.x(),
                      cadre.y(),
                      text,
                      font.bold,
                      font.underline,
                      font.size,
                      QRectF(topLeft, QSizeF(measure(text, font), lineSpacing(font)))};
        (dansBandeau_ ? bandeaux : textes).push_back(t);
    }
    void drawLine(QPointF from, QPointF to, const PrintTarget::Trait& style) override {
        (dansBandeau_ ? traitsBandeau : traits)
            .push_back({current(), jobs.back().pages, false, dansCadre(from), dansCadre(to),
                        QRectF(from, to).normalized(), style});
    }
    void drawBox(const QRectF& rect, const PrintTarget::Trait& style) override {
        traits.push_back({current(), jobs.back().pages, true, dansCadre(rect.topLeft()),
                          dansCadre(rect.bottomRight()), rect, style});
    }
    void drawWindowImage(QObject* window, const QRectF&) override {
        images << (window ? window->objectName() : QString());
    }
    void drawPlan(const Plan&, const QRectF& region, const QRectF& cible) override {
        dessins.push_back({current(), jobs.back().pages, -1, region, cible});
    }
    void drawPicto(int type, const QRectF& cible) override {
        dessins.push_back({current(), jobs.back().pages, type, QRectF(), cible});
    }
    void startPage() override { ++jobs.back().pages; }
    void finishJob() override {
        if (failEnd)
            throw ZoltaError(482, QStringLiteral("Travail refusé"));
        jobs.back().finished = true;
    }
    void abortJob() override { jobs.back().aborted = true; }
    double measure(const QString& text, const Font& font) const override {
        return text.size() * font.size * 0.02;
    }
    double lineSpacing(const Font& font) const override { return font.size * 0.04; }
    QSizeF printableSize(Orientation orientation) const override {
        return orientation == Orientation::Portrait ? QSizeF(Largeur, Hauteur)
                                                    : QSizeF(Hauteur, Largeur);
    }
    bool pageDemandee(int numero) const override {
        return numero >= premierePage && (dernierePage == 0 || numero <= dernierePage);
    }
    void bandeau(bool debut) override { dansBandeau_ = debut; }

private:
    int current() const { return static_cast<int>(jobs.size()) - 1; }

    QPointF dansCadre(QPointF papier) const { return (papier - origineCadre()) / echelleCadre(); }

    static QStringList lignesDe(const std::vector<Texte>& source, int job, int page) {
        std::map<long long, std::vector<const Texte*>> parLigne;
        for (const Texte& t : source) {
            if (t.job == job && t.page == page)
                parLigne[std::llround(t.y * 1000)].push_back(&t);
        }
        QStringList out;
        double yPrecedent = -1;
        double pas = 0;
        for (auto& [cle, pieces] : parLigne) {
            const double y = cle / 1000.0;
            if (yPrecedent >= 0) {
                for (long long k = std::llround((y - yPrecedent) / pas) - 1; k > 0; --k)
                    out << QString();
            }
            yPrecedent = y;
            pas = pieces.front()->size * 0.04;
            std::sort(pieces.begin(), pieces.end(),
                      [](const Texte* a, const Texte* b) { return a->x < b->x; });
            QString ligne;
            double fin = -1;
            for (const Texte* t : pieces) {
                if (fin >= 0 && t->x > fin + 1e-6)
                    ligne += QLatin1Char('\t');
                ligne += t->text;
                fin = t->x + t->text.size() * t->size * 0.02;
            }
            out << ligne;
        }
        return out;
    }

    bool dansBandeau_ = false;
    std::vector<bool> orientations_; // landscape, per job
};

} // namespace zolta::test
