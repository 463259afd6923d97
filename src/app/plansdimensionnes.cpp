/*
 * Keeps a bounded list of (workspace path, plan title) pairs, the most recently saved first, for
 * the plans left sized to their picture. noteEspace drops every titled plan of a workspace from
 * the list and puts the sized ones back at the front. charge and sauve move the list to and from
 * numbered key pairs of one settings section. appliqueEspace sizes again the current plans whose
 * pair is listed. Titles are matched after trimming, so a title differing only by outer blanks
 * counts as the same plan.
 */
#include "app/plansdimensionnes.h"

#include "core/encoding.h"
#include "core/inifile.h"
#include "core/strings.h"
#include "plans/etatplans.h"

#include <algorithm>

namespace zolta {

namespace {

// The k-th pair uses keys numbered from 1, so entry 1 is the most recent.
QString cleEspace(int k) {
    return QStringLiteral("zolta") + QString::number(k);
}

QString clePlan(int k) {
    return QStringLiteral("plan") + QString::number(k);
}

// Read back exactly as written: within the length a value keeps, in the file's
// characters, without the blanks and quotes the reading removes.
bool bValeurFidele(const QString& valeur) {
    // An empty value is refused too, since charge stops at the first pair with an empty part.
    return !valeur.isEmpty() && valeur.size() <= IniMaxValue && valeur == sTrim(valeur) &&
           !valeur.startsWith(QLatin1Char('"')) && !valeur.startsWith(QLatin1Char('\'')) &&
           unrepresentableCharacters(valeur).isEmpty();
}

} // namespace

bool PlansDimensionnes::contient(const QString& espace, const QString& titre) const {
    return std::any_of(entrees_.cbegin(), entrees_.cend(), [&](const Entree& e) {
        return e.espace == espace && e.titre == sTrim(titre);
    });
}

void PlansDimensionnes::oublie(const QString& espace, const QString& titre) {
    std::erase_if(entrees_,
                  [&](const Entree& e) { return e.espace == espace && e.titre == sTrim(titre); });
}

void PlansDimensionnes::noteEspace(const QString& espace, const EtatPlans& plans) {
    if (!bValeurFidele(espace))
        return;
    // Gathered apart and inserted in one block, so the new entries keep slot order at the front.
    std::vector<Entree> dimensionnes;
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot) {
        const Plan* p = plans.plan(slot);
        if (!p)
            continue;
        const QString titre = sTrim(p->titre());
        // Done for every titled plan, sized or not, so a plan no longer sized drops out and a
        // sized one leaves no duplicate further down.
        oublie(espace, titre);
        if (p->fondAuto() && bValeurFidele(titre))
            dimensionnes.push_back(Entree{espace, titre});
    }
    entrees_.insert(entrees_.begin(), dimensionnes.cbegin(), dimensionnes.cend());
    // The oldest entries, at the end, are dropped: with 99 entries and 3 new ones, the last 2 of
    // the 102 go.
    if (entrees_.size() > static_cast<std::size_t>(kNombreMax))
        entrees_.resize(kNombreMax);
}

void PlansDimensionnes::appliqueEspace(const QString& espace, EtatPlans& plans) const {
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (const Plan* p = plans.plan(slot); p && contient(espace, p->titre()))
            plans.bDimensionnePlan(slot);
}

void PlansDimensionnes::charge(const IniDocument& ini) {
    entrees_.clear();
    for (int k = 1; k <= kNombreMax; ++k) {
        const QString espace = GetIniString(ini, kSection, cleEspace(k), QString());
        const QString titre = GetIniString(ini, kSection, clePlan(k), QString());
        // The pairs after the first incomplete one are never read.
        if (espace.isEmpty() || titre.isEmpty())
            break;
        // When a pair repeats, only its first, most recent copy is kept.
        if (!contient(espace, titre))
            entrees_.push_back(Entree{espace, titre});
    }
}

void PlansDimensionnes::sauve(IniDocument& ini, const QString& fichier) const {
    // The list is written whole: entries forgotten since must not come back.
    ini.removeSection(kSection);
    // Renumbered from 1 without gaps, so charge reads every entry back.
    int k = 0;
    for (const Entree& e : entrees_) {
        ++k;
        PutIniString(ini, kSection, cleEspace(k), e.espace, fichier);
        PutIniString(ini, kSection, clePlan(k), e.titre, fichier);
    }
}

} // namespace zolta
