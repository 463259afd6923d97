#include "core/progression.h"

#include "core/uiport.h"

#include <algorithm>
#include <limits>

namespace zolta {

namespace {

// The progression the Ui shows.
Progression* racineActive = nullptr;

constexpr qint64 kJamais = std::numeric_limits<qint64>::max();

} // namespace

Progression::Progression(const QString& texte, qint64 total, Arret arret) : total_(total) {
    if (racineActive) {
        // Nested work: the outer window goes on as it is.
        prochain_ = kJamais;
        return;
    }
    racine_ = true;
    racineActive = this;
    currentUi().beginProgress(texte, arret == Arret::Possible);
    if (total_ <= 0)
        prochain_ = kJamais;
}

Progression::~Progression() {
    if (!racine_)
        return;
    racineActive = nullptr;
    currentUi().endProgress();
}

bool Progression::signale(qint64 fait) {
    if (!racine_ || total_ <= 0)
        return true;
    if (arrete_)
        return false;
    const qint64 borne = std::clamp<qint64>(fait, 0, total_);
    const int pourcent = static_cast<int>(borne * 100 / total_);
    // The next call the Ui hears of: the first step of the next percent.
    prochain_ = pourcent >= 100 ? kJamais : (total_ * (pourcent + 1) + 99) / 100;
    if (pourcent == pourcent_)
        return true;
    pourcent_ = pourcent;
    if (!currentUi().progress(pourcent)) {
        arrete_ = true;
        // Every further call comes here and hears of the stop.
        prochain_ = std::numeric_limits<qint64>::min();
        return false;
    }
    return true;
}

bool Progression::enCours() {
    return racineActive != nullptr;
}

} // namespace zolta
