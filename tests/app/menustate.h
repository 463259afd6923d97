/*
 * Test helpers that say which menu items and toolbar buttons the command table should enable in
 * each program state. A state is a list of names. expectEnabledExactly adds the always-enabled set
 * to it, then walks every entry of menuItemSpecs and expects each named entry to be enabled
 * exactly when it is in that union. The state lists combine with + and shrink with sans, so a test
 * can build, for example, kBaseOuverte + kPlansPresents without a few items.
 */
#pragma once

#include "app/commandstate.h"
#include "app/menuspec.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace zolta::test {

// Items enabled in every state: the menus' own titles, the ? menu, Préférences...,
// Quitter, Informations générales, the recent files and the picture items inside their
// (disabled) submenu.
inline QSet<QString> toujoursActifs() {
    // Each call returns a new set by value, so callers may insert into it without touching other
    // checks.
    return {"MenuBase",           "MenuBaseLier",       "MenuOptionPreference",
            "MenuAncienFichier1", "MenuAncienFichier2", "MenuAncienFichier3",
            "MenuAncienFichier4", "MenuAncienFichier5", "MenuSeparateurAncienFichier",
            "MenuBaseQuitter",    "MenuPlan",           "MenuPlanImage",
            "MenuPlanFondAuto",   "MenuMateriel",       "MenuFenetre",
            "MenuFenetreInfos",   "MenuAide",           "MenuAideManuel",
            "MenuAideAide",       "MenuAideInfo",       "MenuAideAbout",
            "PushQuit",           "PushHelp",           "PushAbout"};
}

// Checks every named menu item and toolbar button: enabled exactly when listed in
// `enabled` or always enabled.
inline void expectEnabledExactly(const CommandState& c, const QStringList& enabled,
                                 const char* where) {
    // Names in `enabled` that are already always enabled change nothing, because the set keeps one
    // copy; listing "MenuBaseQuitter" again is harmless.
    QSet<QString> expected = toujoursActifs();
    for (const QString& name : enabled)
        expected.insert(name);
    for (const auto& entry : menuItemSpecs()) {
        const QString name = QString::fromUtf8(entry.name);
        // An entry with an empty name has nothing to check by name, so it is skipped.
        if (name.isEmpty())
            continue;
        // The check runs both ways: an item enabled but not expected fails just as an expected
        // item that is disabled does. `where` and the entry name label each failure.
        EXPECT_EQ(c.isEnabled(name), expected.contains(name)) << where << ": " << entry.name;
    }
}

// The states of the command table.
inline const QStringList kAucuneBase = {"MenuBaseNouvelle", "MenuBaseOuvrir", "PushNew", "PushOpen",
                                        "MenuBaseImprimer"};
// The inventory items a workspace enables as soon as it is open.
inline const QStringList kInventaire = {"MenuBaseVerifier", "MenuBaseExporter", "MenuBaseImporter",
                                        "MenuBaseImporterFeuilles", "MenuM_Rechercher"};
// Unlike kBaseOuverte, this state lacks Sauver, Sauver sous and the Modifier, Supprimer, Consulter
// and Imprimer items of the Matériel menu.
inline const QStringList kBaseCreee =
    QStringList{"MenuBaseFermer",       "MenuBaseLierM", "MenuPlanNouveau", "MenuMaterielNouveau",
                "MenuM_NouveauFeuille", "PushClose",     "PushSave",        "PushPrint"} +
    kInventaire;
// Opened or linked, without plans, icons or sheets.
inline const QStringList kBaseOuverte = QStringList{"MenuBaseFermer",
                                                    "MenuBaseLierM",
                                                    "MenuBaseSauver",
                                                    "MenuBaseSauverSous",
                                                    "MenuPlanNouveau",
                                                    "MenuMaterielNouveau",
                                                    "MenuMaterielModifier",
                                                    "MenuMaterielSupprimer",
                                                    "MenuMaterielConsulter",
                                                    "MenuMaterielImprimer",
                                                    "MenuM_NouveauFeuille",
                                                    "PushClose",
                                                    "PushSave",
                                                    "PushPrint"} +
                                        kInventaire;
inline const QStringList kPlansPresents = {
    "MenuPlanRenomer",    "MenuPlanSupprimer", "MenuPlanImprimer",     "MenuPlanImprimerDessin",
    "MenuPlanExporter",   "MenuPlanFond",      "MenuFenetreCascade",   "MenuFenetreMosaicH",
    "MenuFenetreMosaicV", "MenuFenetreIcones", "MenuFenetreIconifier", "MenuBaseExporterIcones"};
// MenuBaseImprimer is also in kAucuneBase, so a sum of lists can hold it twice;
// expectEnabledExactly folds such duplicates into its set.
inline const QStringList kFeuillesPresentes = {
    "MenuM_AjouterIcone",     "MenuM_SupprimerFeuille",   "MenuM_ImprimerFeuille",
    "MenuM_ConsulterFeuille", "MenuM_ModifierFeuille",    "MenuBaseImprimer",
    "MenuBaseImprimerM",      "MenuBaseExporterFeuilles", "MenuBaseExporterServeur"};

// The zoom of the active plan window.
inline const QStringList kZoomPlan = {"MenuPlanZoom", "MenuPlanZoomAvant", "MenuPlanZoomArriere",
                                      "MenuPlanZoomReel", "MenuPlanZoomAjuste"};

// The list is taken by value, so the caller's constant stays unchanged. removeAll drops every copy
// of each name and ignores names that are absent. For example, sans(kBaseOuverte,
// {"MenuBaseSauver"}) leaves 18 of its 19 names.
inline QStringList sans(QStringList list, const QStringList& removed) {
    for (const QString& name : removed)
        list.removeAll(name);
    return list;
}

} // namespace zolta::test
