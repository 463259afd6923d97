/*
 * Holds the whole menu bar and toolbar as one constant table. Each entry gives its kind, its
 * command name, its caption with its "&" mnemonic, a shortcut, the entry that contains it and a
 * tooltip, followed by optional start flags. Every menu entry comes before the entries it
 * contains, and the toolbar buttons hang from ZoneCommandesMenu. The command names are the keys
 * that CommandState and the menu rules use. InitialiseCommandes copies each named entry's start
 * state and caption into CommandState, and menuItemSpec finds an entry by a linear scan.
 */
#include "app/menuspec.h"

#include "app/commandstate.h"

#include <array>

namespace zolta {

namespace {

using K = MenuItemSpec::Kind;
// kOff and kHidden are both false; each names what false means in the flag position where it is
// written: not enabled at start, and not visible at start.
constexpr bool kOff = false;
constexpr bool kHidden = false;

// clang-format off
constexpr std::array kMenus{
    MenuItemSpec{K::Menu, "MenuBase", "&Base", "", "", ""},
    MenuItemSpec{K::Item, "MenuBaseNouvelle", "&Nouvelle...", "Ctrl+N", "MenuBase", ""},
    MenuItemSpec{K::Item, "MenuBaseOuvrir", "&Ouvrir...", "Ctrl+O", "MenuBase", ""},
    MenuItemSpec{K::Item, "MenuBaseFermer", "&Fermer", "Ctrl+F", "MenuBase", "", kOff},
    MenuItemSpec{K::Separator, "", "", "", "MenuBase", ""},
    MenuItemSpec{K::Item, "MenuBaseSauver", "&Sauver", "Ctrl+S", "MenuBase", "", kOff},
    MenuItemSpec{K::Item, "MenuBaseSauverSous", "S&auver sous...", "", "MenuBase", "", kOff},
    MenuItemSpec{K::Separator, "", "", "", "MenuBase", ""},
    MenuItemSpec{K::Menu, "MenuBaseLier", "&Lier une base", "", "MenuBase", ""},
    MenuItemSpec{K::Item, "MenuBaseLierM", "&Matériel...", "Ctrl+L", "MenuBaseLier", "", kOff},
    MenuItemSpec{K::Item, "MenuBaseLierP", "&Périphérique...", "", "MenuBaseLier", "", kOff,
                 kHidden},
    MenuItemSpec{K::Menu, "MenuBaseImprimer", "&Imprimer la Base", "", "MenuBase", ""},
    MenuItemSpec{K::Item, "MenuBaseImprimerM", "&Matériel...", "Ctrl+M", "MenuBaseImprimer", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuBaseImprimerP", "&Périphérique...", "", "MenuBaseImprimer", "",
                 kOff, kHidden},
    // The inventory: its check, and its exchange with spreadsheets and inventory servers.
    MenuItemSpec{K::Separator, "", "", "", "MenuBase", ""},
    MenuItemSpec{K::Item, "MenuBaseVerifier", "&Vérifier l'inventaire...", "", "MenuBase", "",
                 kOff},
    MenuItemSpec{K::Menu, "MenuBaseExporter", "&Exporter", "", "MenuBase", "", kOff},
    MenuItemSpec{K::Item, "MenuBaseExporterFeuilles", "&Feuilles (CSV)...", "",
                 "MenuBaseExporter", "", kOff},
    MenuItemSpec{K::Item, "MenuBaseExporterIcones", "&Icônes des plans (CSV)...", "",
                 "MenuBaseExporter", "", kOff},
    MenuItemSpec{K::Item, "MenuBaseExporterServeur", "Export pour &serveur d'inventaire...", "",
                 "MenuBaseExporter", "", kOff},
    MenuItemSpec{K::Menu, "MenuBaseImporter", "I&mporter", "", "MenuBase", "", kOff},
    MenuItemSpec{K::Item, "MenuBaseImporterFeuilles", "&Feuilles (CSV)...", "",
                 "MenuBaseImporter", "", kOff},
    MenuItemSpec{K::Separator, "", "", "", "MenuBase", ""},
    MenuItemSpec{K::Item, "MenuOptionPreference", "&Préférences...", "Ctrl+P", "MenuBase", ""},
    MenuItemSpec{K::Separator, "", "", "", "MenuBase", ""},
    MenuItemSpec{K::Item, "MenuAncienFichier1", "", "", "MenuBase", "", true, kHidden},
    MenuItemSpec{K::Item, "MenuAncienFichier2", "", "", "MenuBase", "", true, kHidden},
    MenuItemSpec{K::Item, "MenuAncienFichier3", "", "", "MenuBase", "", true, kHidden},
    MenuItemSpec{K::Item, "MenuAncienFichier4", "", "", "MenuBase", "", true, kHidden},
    MenuItemSpec{K::Item, "MenuAncienFichier5", "", "", "MenuBase", "", true, kHidden},
    MenuItemSpec{K::Separator, "MenuSeparateurAncienFichier", "", "", "MenuBase", "", true,
                 kHidden},
    MenuItemSpec{K::Item, "MenuBaseQuitter", "&Quitter", "Ctrl+Q", "MenuBase", ""},

    MenuItemSpec{K::Menu, "MenuPlan", "&Plan", "", "", ""},
    MenuItemSpec{K::Item, "MenuPlanNouveau", "&Nouveau...", "", "MenuPlan", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanRenomer", "&Renommer...", "", "MenuPlan", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanSupprimer", "&Supprimer...", "", "MenuPlan", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanImprimer", "&Imprimer...", "", "MenuPlan", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanImprimerDessin", "Imprimer le &dessin du plan...", "",
                 "MenuPlan", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanExporter", "E&xporter le plan...", "", "MenuPlan", "", kOff},
    MenuItemSpec{K::Separator, "", "", "", "MenuPlan", ""},
    MenuItemSpec{K::Menu, "MenuPlanFond", "Image de fond du &Plan", "", "MenuPlan", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanImage", "&Insérer une image...", "", "MenuPlanFond", ""},
    MenuItemSpec{K::Item, "MenuPlanFondAuto", "&Dimensionner le Plan sur l'image", "",
                 "MenuPlanFond", "", true, true, true, true},
    // Beyond the original menu: undo and zoom of the active plan window.
    MenuItemSpec{K::Separator, "", "", "", "MenuPlan", ""},
    MenuItemSpec{K::Item, "MenuPlanAnnuler", "&Annuler", "Ctrl+Z", "MenuPlan", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanRetablir", "Ré&tablir", "Ctrl+Y", "MenuPlan", "", kOff},
    MenuItemSpec{K::Separator, "", "", "", "MenuPlan", ""},
    MenuItemSpec{K::Menu, "MenuPlanZoom", "&Zoom", "", "MenuPlan", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanZoomAvant", "Zoom &avant", "Ctrl++", "MenuPlanZoom", "", kOff},
    MenuItemSpec{K::Item, "MenuPlanZoomArriere", "Zoom a&rrière", "Ctrl+-", "MenuPlanZoom", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuPlanZoomReel", "&Taille réelle (100 %)", "Ctrl+0", "MenuPlanZoom",
                 "", kOff},
    MenuItemSpec{K::Item, "MenuPlanZoomAjuste", "Ajuster à la &fenêtre", "", "MenuPlanZoom", "",
                 kOff},

    MenuItemSpec{K::Menu, "MenuMateriel", "&Matériel", "", "", ""},
    MenuItemSpec{K::Item, "MenuM_AjouterIcone", "Ajouter une Icone...", "", "MenuMateriel", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuM_LierIcone", "Lier &Icone/Feuille...", "", "MenuMateriel", "",
                 kOff},
    MenuItemSpec{K::Separator, "", "", "", "MenuMateriel", ""},
    MenuItemSpec{K::Menu, "MenuMaterielNouveau", "&Nouvelle", "", "MenuMateriel", "", kOff},
    MenuItemSpec{K::Item, "MenuM_NouveauIcone", "&Icone...", "", "MenuMaterielNouveau", "", kOff},
    MenuItemSpec{K::Item, "MenuM_NouveauFeuille", "&Feuille...", "", "MenuMaterielNouveau", "",
                 kOff},
    MenuItemSpec{K::Menu, "MenuMaterielModifier", "&Modifier", "", "MenuMateriel", "", kOff},
    MenuItemSpec{K::Item, "MenuM_ModifierIcone", "&Icone...", "", "MenuMaterielModifier", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuM_ModifierFeuille", "&Feuille...", "", "MenuMaterielModifier", "",
                 kOff},
    MenuItemSpec{K::Menu, "MenuMaterielSupprimer", "&Supprimer", "", "MenuMateriel", "", kOff},
    MenuItemSpec{K::Item, "MenuM_SupprimerIcone", "&Icone...", "", "MenuMaterielSupprimer", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuM_SupprimerFeuille", "&Feuille...", "", "MenuMaterielSupprimer",
                 "", kOff},
    MenuItemSpec{K::Separator, "", "", "", "MenuMateriel", ""},
    MenuItemSpec{K::Menu, "MenuMaterielConsulter", "&Consulter", "", "MenuMateriel", "", kOff},
    MenuItemSpec{K::Item, "MenuM_ConsulterIcone", "&Icone...", "", "MenuMaterielConsulter", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuM_ConsulterFeuille", "&Feuille...", "", "MenuMaterielConsulter",
                 "", kOff},
    MenuItemSpec{K::Menu, "MenuMaterielImprimer", "Im&primer", "", "MenuMateriel", "", kOff},
    MenuItemSpec{K::Item, "MenuM_ImprimerIcone", "&Icone...", "", "MenuMaterielImprimer", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuM_ImprimerFeuille", "&Feuille...", "", "MenuMaterielImprimer", "",
                 kOff},
    // The search over every sheet and every label (Ctrl+F belongs to Fermer).
    MenuItemSpec{K::Separator, "", "", "", "MenuMateriel", ""},
    MenuItemSpec{K::Item, "MenuM_Rechercher", "&Rechercher...", "Ctrl+Shift+F", "MenuMateriel",
                 "", kOff},

    MenuItemSpec{K::Menu, "MenuFenetre", "&Fenêtre", "", "", ""},
    MenuItemSpec{K::Item, "MenuFenetreInfos", "&Informations générales", "", "MenuFenetre", ""},
    MenuItemSpec{K::Separator, "", "", "", "MenuFenetre", ""},
    MenuItemSpec{K::Item, "MenuFenetreCascade", "&Cascade", "Shift+F5", "MenuFenetre", "", kOff},
    MenuItemSpec{K::Item, "MenuFenetreMosaicH", "Mosaïc &horizontale", "", "MenuFenetre", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuFenetreMosaicV", "Mosaïc &verticale", "Shift+F4", "MenuFenetre",
                 "", kOff},
    MenuItemSpec{K::Item, "MenuFenetreIcones", "Ré&organiser les icônes", "", "MenuFenetre", "",
                 kOff},
    MenuItemSpec{K::Item, "MenuFenetreIconifier", "&Iconifier", "", "MenuFenetre", "", kOff},

    MenuItemSpec{K::Menu, "MenuAide", "&?", "", "", ""},
    MenuItemSpec{K::Item, "MenuAideManuel", "&Manuel", "F1", "MenuAide", ""},
    MenuItemSpec{K::Item, "MenuAideAide", "Principe &genéral...", "", "MenuAide", ""},
    MenuItemSpec{K::Separator, "", "", "", "MenuAide", ""},
    MenuItemSpec{K::Item, "MenuAideInfo", "Inf&ormations système...", "F2", "MenuAide", ""},
    MenuItemSpec{K::Separator, "", "", "", "MenuAide", ""},
    MenuItemSpec{K::Item, "MenuAideAbout", "A propos de Zolta...", "Ctrl+A", "MenuAide", ""},

    MenuItemSpec{K::ToolButton, "PushNew", "Nouveau", "", "ZoneCommandesMenu",
                 "Créer une nouvelle Base."},
    MenuItemSpec{K::ToolButton, "PushOpen", "Ouvrir", "", "ZoneCommandesMenu", "Ouvrir une Base."},
    MenuItemSpec{K::ToolButton, "PushClose", "Fermer", "", "ZoneCommandesMenu",
                 "Ferme la Base en cours.", kOff},
    MenuItemSpec{K::ToolButton, "PushSave", "Sauver", "", "ZoneCommandesMenu",
                 "Enregistre la Base en cours.", kOff},
    MenuItemSpec{K::ToolButton, "PushPrint", "Imprimer", "", "ZoneCommandesMenu",
                 "Imprimer la Base en cours.", kOff},
    MenuItemSpec{K::ToolButton, "PushQuit", "Quitter", "", "ZoneCommandesMenu",
                 "Quitte l'application."},
    MenuItemSpec{K::ToolButton, "PushHelp", "Aide", "", "ZoneCommandesMenu",
                 "Consulter le principe de fonctionnement."},
    MenuItemSpec{K::ToolButton, "PushAbout", "Infos", "", "ZoneCommandesMenu", ""},
};
// clang-format on

} // namespace

// The span covers the whole table in its order, separators included; the table is static, so the
// span stays valid for the life of the program.
std::span<const MenuItemSpec> menuItemSpecs() {
    return kMenus;
}

// An empty name is refused at once, because unnamed separators have empty names and would
// otherwise match; the scan returns the first entry with the name.
const MenuItemSpec* menuItemSpec(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    for (const auto& entry : kMenus)
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

void InitialiseCommandes(CommandState& commands) {
    for (const auto& entry : kMenus) {
        // Unnamed separators have no command state and are skipped; MenuSeparateurAncienFichier
        // has a name, so it starts hidden along with the five recent-file items, whose captions
        // start empty.
        if (entry.name[0] == '\0')
            continue;
        const QString name = QString::fromUtf8(entry.name);
        commands.setEnabled(name, entry.startEnabled);
        commands.setVisible(name, entry.startVisible);
        commands.setChecked(name, entry.startChecked);
        // Captions are read as UTF-8 because they hold accented letters such as "Rétablir".
        commands.setCaption(name, QString::fromUtf8(entry.caption));
    }
}

// Builds the command name of recent-file entry k: k = 3 gives "MenuAncienFichier3"; the table
// declares entries 1 to 5.
QString sNomMenuAncienFichier(int k) {
    return QStringLiteral("MenuAncienFichier") + QString::number(k);
}

} // namespace zolta
