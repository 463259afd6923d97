/*
 * Sets which menu items and toolbar buttons are enabled, from the counts in EtatMenus, the active
 * plan and its undo history, by writing to CommandState under the command names. Several items
 * belong to more than one group, such as MenuM_NouveauFeuille and MenuBaseLierM, so the last call
 * to touch an item decides its state; that is why RafraichitMenus and ActivePlan call the groups
 * in a fixed order and then force single items. The file also holds two list helpers: moving the
 * selection with the arrow keys, and a look-up that remembers where it found its last match.
 */
#include "app/menurules.h"

#include "app/commandstate.h"
#include "core/uiport.h"

#include <initializer_list>

namespace zolta {

namespace {

// Each name is converted from Latin-1 and given the same state; the names must match the command
// names in the menu table.
void enable(CommandState& c, std::initializer_list<const char*> names, bool b) {
    for (const char* name : names)
        c.setEnabled(QString::fromLatin1(name), b);
}

// The icon items that act on an existing icon; they are switched together, apart from the items
// that add, link or create an icon.
constexpr auto kIconesSaufNouveau = {"MenuM_SupprimerIcone", "MenuM_ImprimerIcone",
                                     "MenuM_ConsulterIcone", "MenuM_ModifierIcone"};

} // namespace

void ActiveMenusBase(CommandState& c, bool ouverte) {
    // Nouvelle and Ouvrir, with their buttons, are the opposite of the rest: they are available
    // only while no workspace is open.
    enable(c, {"MenuBaseNouvelle", "MenuBaseOuvrir", "PushNew", "PushOpen"}, !ouverte);
    enable(c,
           {"MenuBaseLierM", "MenuBaseFermer", "MenuBaseSauver", "MenuBaseSauverSous", "PushClose",
            "PushSave", "PushPrint", "MenuPlanNouveau"},
           ouverte);
    enable(c,
           {"MenuBaseVerifier", "MenuBaseExporter", "MenuBaseImporter", "MenuBaseImporterFeuilles",
            "MenuM_Rechercher"},
           ouverte);
}

void ActiveMenusMateriel(CommandState& c, bool b) {
    enable(c,
           {"MenuMaterielNouveau", "MenuMaterielSupprimer", "MenuMaterielImprimer",
            "MenuMaterielConsulter", "MenuMaterielModifier", "MenuM_NouveauFeuille"},
           b);
}

void ActiveMenusFeuille(CommandState& c, bool b) {
    // The printing item follows its submenu, so that the base printout can be reached.
    enable(c,
           {"MenuM_NouveauFeuille", "MenuM_SupprimerFeuille", "MenuM_ImprimerFeuille",
            "MenuM_ConsulterFeuille", "MenuM_ModifierFeuille", "MenuBaseImprimer",
            "MenuBaseImprimerM", "MenuBaseExporterFeuilles", "MenuBaseExporterServeur"},
           b);
    // Linking a Matériel base is offered only while there are no sheets, and this overrides
    // ActiveMenusBase, which enables it whenever a workspace is open.
    enable(c, {"MenuBaseLierM"}, !b);
}

void ActiveMenusPlan(CommandState& c, bool b) {
    enable(c,
           {"MenuPlanSupprimer", "MenuPlanImprimer", "MenuPlanImprimerDessin", "MenuPlanExporter",
            "MenuPlanRenomer", "MenuPlanFond", "MenuFenetreCascade", "MenuFenetreMosaicH",
            "MenuFenetreMosaicV", "MenuFenetreIcones", "MenuFenetreIconifier",
            "MenuBaseExporterIcones"},
           b);
}

// Any nonzero mode enables every icon item. Mode -1 then takes back add and link when there is no
// sheet, and mode 0 gives back add when there are sheets: with mode 0 and 3 sheets, everything is
// off except MenuM_AjouterIcone.
void ActiveMenusIcone(CommandState& c, int mode, const EtatMenus& etat) {
    const bool e = mode != 0;
    enable(c, {"MenuM_AjouterIcone", "MenuM_LierIcone", "MenuM_NouveauIcone"}, e);
    enable(c, kIconesSaufNouveau, e);
    if (mode == -1 && etat.iNbreFeuille <= 0)
        enable(c, {"MenuM_AjouterIcone", "MenuM_LierIcone"}, false);
    else if (mode == 0 && etat.iNbreFeuille > 0)
        enable(c, {"MenuM_AjouterIcone"}, true);
    // A new icon needs neither an existing icon nor a selection.
    if (mode == -1 && etat.iNbreIcones <= 0)
        enable(c, kIconesSaufNouveau, false);
}

// Every group is first set to its resting state, then turned on by count; MenuM_NouveauFeuille is
// forced on after ActiveMenusFeuille(false) switched it off. With 2 plans, 0 icons and 5 sheets,
// the plan items and sheet items are on, icons stay in mode 0 with only MenuM_AjouterIcone on, and
// MenuBaseLierM ends off.
void RafraichitMenus(CommandState& c, const EtatMenus& etat) {
    ActiveMenusBase(c, etat.baseOuverte);
    ActiveMenusMateriel(c, true);
    ActiveMenusPlan(c, false);
    ActiveMenusIcone(c, 0, etat);
    ActiveMenusFeuille(c, false);
    enable(c, {"MenuM_NouveauFeuille"}, true);
    if (etat.iNbrePlan > 0)
        ActiveMenusPlan(c, true);
    if (etat.iNbreIcones > 0)
        ActiveMenusIcone(c, -1, etat);
    if (etat.iNbreFeuille > 0)
        ActiveMenusFeuille(c, true);
}

// A minimised plan window offers no icon action; with no icon selected, only the creation of a new
// icon is added on top of mode 0.
void ActivePlan(CommandState& c, const PlanActif& plan, const EtatMenus& etat) {
    c.setChecked(QStringLiteral("MenuPlanFondAuto"), plan.fondAjuste);
    ActiveMenusPlan(c, true);
    if (etat.iNbreFeuille > 0) {
        ActiveMenusFeuille(c, true);
    } else {
        ActiveMenusFeuille(c, false);
        enable(c, {"MenuM_NouveauFeuille"}, true);
    }
    if (plan.minimise) {
        ActiveMenusIcone(c, 0, etat);
    } else if (!plan.iconeChoisie) {
        ActiveMenusIcone(c, 0, etat);
        enable(c, {"MenuM_NouveauIcone"}, true);
    } else {
        ActiveMenusIcone(c, -1, etat);
    }
}

void ActiveMenusLectureSeule(CommandState& c, bool lectureSeule) {
    // setBlocked is used rather than setEnabled, so that the enable calls of the other rules leave
    // the read-only greying in place.
    for (const char* name : {"MenuBaseSauver", "PushSave"})
        c.setBlocked(QString::fromLatin1(name), lectureSeule);
}

void ActiveMenusEditionPlan(CommandState& c, const EtatEditionPlan& etat) {
    enable(c,
           {"MenuPlanZoom", "MenuPlanZoomAvant", "MenuPlanZoomArriere", "MenuPlanZoomReel",
            "MenuPlanZoomAjuste"},
           etat.planActif);
    // Undo stays possible with no active plan window when it would bring back a deleted plan; its
    // caption then names the edit, as in "&Annuler le déplacement de l'icone".
    const bool annuler = (etat.planActif || etat.planSupprime) && !etat.annuler.isEmpty();
    const bool retablir = etat.planActif && !etat.retablir.isEmpty();
    enable(c, {"MenuPlanAnnuler"}, annuler);
    enable(c, {"MenuPlanRetablir"}, retablir);
    c.setCaption(QStringLiteral("MenuPlanAnnuler"),
                 annuler ? kLegendeAnnuler + QLatin1Char(' ') + etat.annuler : kLegendeAnnuler);
    c.setCaption(QStringLiteral("MenuPlanRetablir"),
                 retablir ? kLegendeRetablir + QLatin1Char(' ') + etat.retablir : kLegendeRetablir);
}

// A selection out of range, including -1, goes to the first item; at either end the list beeps and
// keeps its selection. With count 5 and selected 4, Down beeps and returns 4.
int DeplaceSelectionListe(int key, int selected, int count) {
    if ((key != Qt::Key_Up && key != Qt::Key_Down) || count <= 0)
        return selected;
    if (selected < 0 || selected >= count)
        return 0;
    const bool atEnd = key == Qt::Key_Up ? selected == 0 : selected == count - 1;
    if (atEnd) {
        currentUi().beep();
        return selected;
    }
    return key == Qt::Key_Up ? selected - 1 : selected + 1;
}

int ChercheListe::iCherchePosListe(const QStringList& items, const QString& text, bool select,
                                   int& selected) {
    if (items.isEmpty())
        return -1;
    const int h = dernier_;
    // The fast path compares untrimmed text and needs h > 0, so a last match at index 0 always
    // goes through the scan; h + 1 < size keeps both tried indexes in range.
    if (h > 0 && h + 1 < items.size()) {
        for (const int i : {h, h + 1}) {
            if (items[i] != text)
                continue;
            if (select)
                selected = i;
            dernier_ = i;
            return i;
        }
    }
    // The scan compares trimmed texts and takes the first match; a miss leaves both dernier_ and
    // selected as they were.
    const QString wanted = text.trimmed();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].trimmed() != wanted)
            continue;
        if (select)
            selected = i;
        dernier_ = i;
        return i;
    }
    return -1;
}

} // namespace zolta
