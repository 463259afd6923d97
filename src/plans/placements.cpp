/*
 * Lists where icons stand on the plans. iconesDesPlans turns every existing icon of every slot
 * into a PlacementIcone, carrying its sheet link, position and label. placementsFeuille keeps only
 * the icons linked to one sheet, and sTextePlacements joins them into the text shown for that
 * sheet.
 */
#include "plans/placements.h"

#include "core/strings.h"
#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "plans/typeicone.h"

#include <array>

namespace zolta {

QString sNomLigneLabel(int ligne) {
    static const std::array<QString, NbLignesLabel> noms = {
        QStringLiteral("Nom du matériel"), QStringLiteral("Numéro de série"),
        QStringLiteral("Adresse réseau"), QStringLiteral("Modèle, UC")};
    // A line number outside 0 to 3 gives an empty name.
    return ligne >= 0 && ligne < NbLignesLabel ? noms[static_cast<size_t>(ligne)] : QString();
}

QString PlacementIcone::nom() const {
    // A first line of spaces only also falls back on the kind's name.
    const QString premiere = aLabel ? sLignesLabel(caption).value(0).trimmed() : QString();
    return premiere.isEmpty() ? sNomTypeIcone(type) : premiere;
}

QStringList PlacementIcone::lignes() const {
    QStringList l = aLabel ? sLignesLabel(caption) : QStringList();
    // Pads the list up to four lines. A caption with more lines keeps them all.
    while (l.size() < NbLignesLabel)
        l << QString();
    return l;
}

std::vector<PlacementIcone> iconesDesPlans(const EtatPlans& plans) {
    std::vector<PlacementIcone> icones;
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot) {
        const Plan* p = plans.plan(slot);
        if (!p)
            continue;
        for (int numero = 0; numero < p->nbObjetsIcone(); ++numero) {
            const Plan::Icone* i = p->icone(numero);
            if (!i || !i->existe)
                continue;
            PlacementIcone placement;
            placement.slot = slot;
            placement.icone = numero;
            placement.type = i->type;
            // A free sheet cell (-1) or any negative value counts as 0, meaning no link.
            placement.feuille =
                std::max(0, iArrondi(p->GrilleMateriel().cellNumber(numero, Plan::ColonneFeuille)));
            placement.titrePlan = p->titre();
            placement.left = i->left;
            placement.top = i->top;
            if (const Plan::Label* l = p->label(i->label)) {
                placement.aLabel = true;
                placement.caption = l->caption;
                placement.labelVisible = l->visible;
            }
            icones.push_back(std::move(placement));
        }
    }
    return icones;
}

std::vector<PlacementIcone> placementsFeuille(const EtatPlans& plans, int numero) {
    std::vector<PlacementIcone> placements;
    // Sheet 0 means no link, so it never matches. Every icon is gathered first and then filtered
    // by its sheet.
    if (numero <= 0)
        return placements;
    for (PlacementIcone& p : iconesDesPlans(plans))
        if (p.feuille == numero)
            placements.push_back(std::move(p));
    return placements;
}

QString sTextePlacement(const PlacementIcone& placement) {
    return placement.titrePlan + QStringLiteral(" (") + placement.nom() + QLatin1Char(')');
}

QString sTextePlacements(const std::vector<PlacementIcone>& placements) {
    if (placements.empty())
        return QStringLiteral("Placé sur aucun plan");
    QStringList textes;
    for (const PlacementIcone& p : placements)
        textes << sTextePlacement(p);
    return QStringLiteral("Placé sur : ") + textes.join(QStringLiteral(", "));
}

} // namespace zolta
