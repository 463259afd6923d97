#pragma once

#include <QString>
#include <QtGlobal>

namespace zolta {

// Thrown by work that gives up at the user's request, caught where it began: not an error,
// nothing is reported.
struct TravailInterrompu {};

// How far long work has gone, told to the Ui: a window with a percentage that keeps the
// program's windows painted while the work runs and, for work that may be stopped, an
// Annuler button. The work calls avance() as often as it likes: the Ui hears of it once per
// percent, so that a loop of a million steps pays one comparison per step.
//
// Only the outermost progression of nested work is shown: an inner one reports nothing and
// is never stopped. Without a Ui of the windows (tests, command-line tools), nothing shows.
class Progression {
public:
    enum class Arret { Impossible, Possible };

    // total: the number of steps (bytes, sheets, pages); 0 or less shows no percentage.
    Progression(const QString& texte, qint64 total, Arret arret = Arret::Impossible);
    ~Progression();
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;

    // fait steps of the total are done. False once the user asked to stop (work that may
    // be stopped only): the work then gives up and puts back what it changed.
    bool avance(qint64 fait) {
        if (fait < prochain_)
            return true;
        return signale(fait);
    }
    // The same for work that gives up by exception: TravailInterrompu once stopped.
    void poursuit(qint64 fait) {
        if (!avance(fait))
            throw TravailInterrompu{};
    }
    bool arretDemande() const { return arrete_; }

    // Some long work is under way: what would start other work from the event loop (the
    // timed save, a file handed over by a second launch) waits for its end.
    static bool enCours();

private:
    bool signale(qint64 fait);

    qint64 total_;
    qint64 prochain_ = 0;
    int pourcent_ = -1;
    bool racine_ = false;
    bool arrete_ = false;
};

} // namespace zolta
