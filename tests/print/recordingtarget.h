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
class RecordingTarget final : public PrintTarget {
public:
    struct Texte {
        int job;
        int page; // the device's page: 1 for the first page the job started
        double x;
        double y;
        QString text;
        bool bold;
        bool underline;
        double size;
    };
    struct Trait {
        int job;
        int page;
        bool box;
        QPointF from;
        QPointF to;
    };
    struct Job {
        QString name;
        int pages = 1;
        bool finished = false;
        bool aborted = false;
    };

    std::vector<Texte> textes;
    std::vector<Trait> traits;
    std::vector<Job> jobs;
    QStringList images;   // objectName of each window printed
    QStringList fichiers; // what the target reports as written, as a PDF printer would

    QStringList writtenFiles() const override { return fichiers; }

    // Failures on demand: the drawing of a text containing failOn, the start of a job.
    QString failOn;
    bool failBegin = false;
    bool failEnd = false;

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
    QStringList lignes(int job, int page = 1) const {
        std::map<long long, std::vector<const Texte*>> parLigne;
        for (const Texte& t : textes) {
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

    // Every line of a job, page after page.
    QStringList toutesLignes(int job) const {
        QStringList out;
        for (int page = 1; page <= jobs.at(static_cast<std::size_t>(job)).pages; ++page)
            out << lignes(job, page);
        return out;
    }

    const Texte* trouve(const QString& text) const {
        for (const Texte& t : textes) {
            if (t.text == text)
                return &t;
        }
        return nullptr;
    }

protected:
    void beginJob() override {
        if (failBegin)
            throw ZoltaError(482, QStringLiteral("Imprimante hors ligne"));
        jobs.push_back({jobName(), 1, false, false});
    }
    void drawText(QPointF topLeft, const QString& text, const Font& font) override {
        if (!failOn.isEmpty() && text.contains(failOn))
            throw ZoltaError(482, QStringLiteral("Plus de papier"));
        textes.push_back({current(), jobs.back().pages, topLeft.x(), topLeft.y(), text, font.bold,
                          font.underline, font.size});
    }
    void drawLine(QPointF from, QPointF to) override {
        traits.push_back({current(), jobs.back().pages, false, from, to});
    }
    void drawBox(const QRectF& rect) override {
        traits.push_back({current(), jobs.back().pages, true, rect.topLeft(), rect.bottomRight()});
    }
    void drawWindowImage(QObject* window, const QSizeF&) override {
        images << (window ? window->objectName() : QString());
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

private:
    int current() const { return static_cast<int>(jobs.size()) - 1; }
};

} // namespace zolta::test
