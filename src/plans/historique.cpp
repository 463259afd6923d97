#include "materiel/basem.h"
#include "materiel/colonnes.h"
#include "plans/etatplans.h"

namespace zolta {

namespace {

// The icon kind a sheet records, empty when the base has no such sheet.
QString typeFeuille(const BaseM* base, int numero) {
    if (!base)
        return QString();
    const int row = iGetLigneFeuille(base->grilles.Grille_M, ColM::Numero, numero);
    return row < 0 ? QString() : base->grilles.Grille_M.cell(row, ColM::Icone);
}

} // namespace

void EtatPlans::debutEdition(const QString& libelle) {
    finEdition();
    Plan* p = planCourant();
    if (!p)
        return;
    journal_ = std::make_unique<JournalPlan>(*p, libelle);
    slotJournal_ = iIdPlan_;
}

EditionPlan* EtatPlans::finEdition() {
    if (!journal_)
        return nullptr;
    const int slot = slotJournal_;
    EditionPlan edition =
        journal_->termine([this](int numero) { return typeFeuille(base_, numero); });
    fermeJournal();
    if (edition.vide() || !plan(slot))
        return nullptr;
    HistoriquePlan& h = historiques_[static_cast<std::size_t>(slot)];
    h.ajoute(std::move(edition));
    // Annuler now takes this edit back, never the deletion of a plan made before it.
    oubliePlanSupprime();
    emit historiqueChange();
    return h.aAnnuler();
}

void EtatPlans::fermeJournal() {
    journal_.reset();
    slotJournal_ = -1;
}

const HistoriquePlan& EtatPlans::historique(int slot) const {
    static const HistoriquePlan aucun;
    if (slot < 0 || slot >= NbSlots)
        return aucun;
    return historiques_[static_cast<std::size_t>(slot)];
}

const EditionPlan* EtatPlans::Annule() {
    return retour(true);
}

const EditionPlan* EtatPlans::Retablit() {
    return retour(false);
}

const EditionPlan* EtatPlans::retour(bool annule) {
    finEdition();
    Plan* p = planCourant();
    if (!p)
        return nullptr;
    HistoriquePlan& h = historiques_[static_cast<std::size_t>(iIdPlan_)];
    const EditionPlan* edition = annule ? h.aAnnuler() : h.aRetablir();
    if (!edition)
        return nullptr;
    oubliePlanSupprime();
    appliqueEdition(*p, *edition, annule);
    if (annule)
        h.recule();
    else
        h.avance();
    emit historiqueChange();
    return edition;
}

void EtatPlans::appliqueEdition(Plan& p, const EditionPlan& edition, bool avant) {
    // The selection belongs to the state being left: the icon commands must not act on an
    // icon that is gone or has become another.
    DeselectionneTout();
    iIconeChoisie_ = -1;
    p.restaure(edition, avant);
    setNbreIcones(iNbreIcones_ + edition.ecartIcones(avant));
    if (!base_ || edition.feuilles.empty())
        return;
    GridTable& grilleM = base_->grilles.Grille_M;
    bool ecrit = false;
    for (const TypeFeuille& f : edition.feuilles) {
        // Only a kind the edit left as it was: a sheet deleted since, or whose kind another
        // plan's edit changed since, keeps what it has.
        const int row = iGetLigneFeuille(grilleM, ColM::Numero, f.numero);
        if (row < 0 || grilleM.cell(row, ColM::Icone) != (avant ? f.apres : f.avant))
            continue;
        grilleM.setCell(row, ColM::Icone, avant ? f.avant : f.apres);
        ecrit = true;
    }
    if (ecrit)
        modifications.base();
}

bool EtatPlans::fusionneEditions(int slot) {
    if (!plan(slot))
        return false;
    const bool reste = historiques_[static_cast<std::size_t>(slot)].fusionneDernieres();
    emit historiqueChange();
    return reste;
}

void EtatPlans::oublieFeuille(int numero) {
    for (HistoriquePlan& h : historiques_)
        h.oublieFeuille(numero);
    if (supprime_)
        supprime_->historique.oublieFeuille(numero);
}

} // namespace zolta
