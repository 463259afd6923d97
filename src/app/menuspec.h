#pragma once

#include <QString>
#include <span>

namespace zolta {

class CommandState;

// One entry of the main window's menu tree or toolbar, in display order. The main
// window builds its menus and buttons from this table, so captions live here only.
struct MenuItemSpec {
    enum class Kind { Menu, Item, Separator, ToolButton };
    Kind kind;
    const char* name;     // objectName; empty for an unnamed separator
    const char* caption;  // with its "&" accelerator; a toolbar button's tag
    const char* shortcut; // QKeySequence text, e.g. "Ctrl+N"; empty when none
    const char* parent;   // objectName of the menu holding it; "" for a top menu,
                          // "ZoneCommandesMenu" for a toolbar button
    const char* helpText; // shown in the help panel while the mouse is over it
    bool startEnabled = true;
    bool startVisible = true;
    bool checkable = false;
    bool startChecked = false;
};

std::span<const MenuItemSpec> menuItemSpecs();
// The entry of the given objectName, nullptr when none.
const MenuItemSpec* menuItemSpec(const QString& name);

// Puts every named entry in its start-up state.
void InitialiseCommandes(CommandState& commands);

// The recent-file items, "MenuAncienFichier1" .. "MenuAncienFichier5".
QString sNomMenuAncienFichier(int k);
inline const QString kMenuSeparateurAncienFichier = QStringLiteral("MenuSeparateurAncienFichier");

// Help texts of the main window's other zones.
inline const QString kAideInfoPlan = QStringLiteral("Zone d'informations des Plans.");
inline const QString kAidePanelAide =
    QStringLiteral("Zone d'affichage de l'aide liée aux déplacements du curseur de la souris");
inline const QString kAideZoneCommandes =
    QStringLiteral("Zone des commandes racourcis des menus déroulants.");

} // namespace zolta
