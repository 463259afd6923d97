/*
 * Tests the menu specification table and the menu rules, which run without any window. The table
 * must list each name once, declare a menu before its items and use each shortcut once. A
 * CommandState is first filled by InitialiseCommandes, then set by RafraichitMenus from an
 * EtatMenus. ActivePlan or ActiveMenusIcone then refine it for the active plan and selection.
 * Helpers for moving a list's selection with arrow keys and for searching a list by text are
 * tested too.
 */
#include "app/menurules.h"
#include "menustate.h"
#include "support/fakeui.h"

#include <QSet>

using namespace zolta;
using namespace zolta::test;

TEST(MenuSpec, NamesUniqueParentsKnownShortcutsOnce) {
    QSet<QString> names, shortcuts, menus;
    for (const auto& entry : menuItemSpecs()) {
        const QString name = QString::fromUtf8(entry.name);
        // Menus are collected during the same walk that checks parents. A parent listed after its
        // items is therefore reported as unknown.
        if (entry.kind == MenuItemSpec::Kind::Menu)
            menus.insert(name);
        // Entries with an empty name are not held to the uniqueness check.
        if (!name.isEmpty()) {
            EXPECT_FALSE(names.contains(name)) << entry.name;
            names.insert(name);
        }
        const QString parent = QString::fromUtf8(entry.parent);
        // Every tool button must name ZoneCommandesMenu as its parent; that name is not required
        // to be a Menu entry.
        if (entry.kind == MenuItemSpec::Kind::ToolButton) {
            EXPECT_EQ(parent, "ZoneCommandesMenu") << entry.name;
        } else if (!parent.isEmpty()) {
            EXPECT_TRUE(menus.contains(parent)) << entry.name << " comes before its menu";
        }
        const QString shortcut = QString::fromUtf8(entry.shortcut);
        if (!shortcut.isEmpty()) {
            EXPECT_FALSE(shortcuts.contains(shortcut)) << entry.shortcut;
            shortcuts.insert(shortcut);
        }
    }
    // No menu is left empty.
    QSet<QString> parents;
    // The second pass collects every parent, so a Menu that no entry points to is reported as
    // empty.
    for (const auto& entry : menuItemSpecs())
        parents.insert(QString::fromUtf8(entry.parent));
    for (const QString& menu : menus)
        EXPECT_TRUE(parents.contains(menu)) << qPrintable(menu) << " has no item";
    const MenuItemSpec* nouvelle = menuItemSpec("MenuBaseNouvelle");
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_STREQ(nouvelle->caption, "&Nouvelle...");
    EXPECT_STREQ(nouvelle->shortcut, "Ctrl+N");
    EXPECT_STREQ(menuItemSpec("MenuFenetreMosaicH")->caption, "Mosaïc &horizontale");
    EXPECT_STREQ(menuItemSpec("PushSave")->helpText, "Enregistre la Base en cours.");
    EXPECT_EQ(menuItemSpec("Nothing"), nullptr);
}

TEST(MenuRules, StartStateAndTheStatesOfTheTable) {
    CommandState c;
    // Right after InitialiseCommandes, exactly the kAucuneBase items are enabled, some items are
    // hidden and MenuPlanFondAuto starts checked.
    InitialiseCommandes(c);
    expectEnabledExactly(c, kAucuneBase, "start");
    for (const char* hidden : {"MenuBaseLierP", "MenuBaseImprimerP", "MenuAncienFichier1",
                               "MenuSeparateurAncienFichier"})
        EXPECT_FALSE(c.isVisible(hidden)) << hidden;
    EXPECT_TRUE(c.isChecked("MenuPlanFondAuto"));

    const struct {
        const char* name;
        EtatMenus etat;
        QStringList enabled;
    } cases[] = {
        {"opened, empty", {true, 0, 0, 0}, kBaseOuverte},
        {"with plans", {true, 0, 2, 0}, kBaseOuverte + kPlansPresents},
        {"with sheets: the link is closed",
         {true, 3, 0, 0},
         sans(kBaseOuverte, {"MenuBaseLierM"}) + kFeuillesPresentes},
        {"plans and icons without sheets",
         {true, 0, 1, 4},
         kBaseOuverte + kPlansPresents +
             QStringList{"MenuM_NouveauIcone", "MenuM_SupprimerIcone", "MenuM_ImprimerIcone",
                         "MenuM_ConsulterIcone", "MenuM_ModifierIcone"}},
        {"everything",
         {true, 3, 1, 4},
         sans(kBaseOuverte, {"MenuBaseLierM"}) + kPlansPresents + kFeuillesPresentes +
             QStringList{"MenuM_LierIcone", "MenuM_NouveauIcone", "MenuM_SupprimerIcone",
                         "MenuM_ImprimerIcone", "MenuM_ConsulterIcone", "MenuM_ModifierIcone"}},
    };
    // One CommandState goes through all the cases in turn. Each RafraichitMenus must therefore set
    // the whole enabled set, not just add to what the previous case left.
    for (const auto& k : cases) {
        // When sheets are present, MenuBaseLierM is disabled. MenuM_LierIcone is enabled only in
        // "everything", where sheets and icons are both present.
        RafraichitMenus(c, k.etat);
        expectEnabledExactly(c, k.enabled, k.name);
    }
}

TEST(MenuRules, ActivePlanFollowsTheWindowAndTheSelection) {
    // In the case names, the fields read as: base opened, then sheets, plans and icons, so this is
    // two sheets, one plan and three icons.
    const EtatMenus avecIcones{true, 2, 1, 3};
    const QStringList base =
        sans(kBaseOuverte, {"MenuBaseLierM"}) + kPlansPresents + kFeuillesPresentes;
    const QStringList icones = {"MenuM_LierIcone",      "MenuM_NouveauIcone",
                                "MenuM_SupprimerIcone", "MenuM_ImprimerIcone",
                                "MenuM_ConsulterIcone", "MenuM_ModifierIcone"};
    const struct {
        const char* name;
        PlanActif plan;
        QStringList enabled;
        bool checked;
    } cases[] = {
        {"minimised: no icon item", {true, true, false}, base, false},
        {"nothing selected: a new icon only",
         {false, false, true},
         base + QStringList{"MenuM_NouveauIcone"},
         true},
        {"an icon selected", {false, true, false}, base + icones, false},
    };
    // Each case starts from a fresh state, in the order Initialise, Refresh, ActivePlan. The third
    // PlanActif value matches whether MenuPlanFondAuto is expected to be checked.
    for (const auto& k : cases) {
        CommandState c;
        InitialiseCommandes(c);
        RafraichitMenus(c, avecIcones);
        ActivePlan(c, k.plan, avecIcones);
        expectEnabledExactly(c, k.enabled, k.name);
        EXPECT_EQ(c.isChecked("MenuPlanFondAuto"), k.checked) << k.name;
    }

    // An icon selected but no icon left and no sheet: a new icon stays possible.
    CommandState c;
    InitialiseCommandes(c);
    const EtatMenus vide{true, 0, 1, 0};
    RafraichitMenus(c, vide);
    // A selection of -1 with no icon and no sheet leaves only MenuM_NouveauIcone enabled among the
    // icon items.
    ActiveMenusIcone(c, -1, vide);
    EXPECT_TRUE(c.isEnabled("MenuM_NouveauIcone"));
    EXPECT_FALSE(c.isEnabled("MenuM_AjouterIcone"));
    EXPECT_FALSE(c.isEnabled("MenuM_ModifierIcone"));
}

TEST(MenuRules, ListSelectionMovesOnArrowsAndBeepsAtTheEnds) {
    FakeUi ui;
    const struct {
        int key, selected, count, expected, beeps;
    } cases[] = {
        {Qt::Key_Down, -1, 3, 0, 0}, {Qt::Key_Up, -1, 3, 0, 0}, {Qt::Key_Down, 0, 3, 1, 0},
        {Qt::Key_Down, 2, 3, 2, 1},  {Qt::Key_Up, 0, 3, 0, 1},  {Qt::Key_Up, 2, 3, 1, 0},
        {'(', 1, 3, 1, 0},           {'&', 1, 3, 1, 0},         {Qt::Key_Down, -1, 0, -1, 0},
    };
    // From no selection, both Down and Up go to 0. Moving past either end keeps the row and beeps
    // once. Other keys such as '(' and '&' change nothing, and an empty list returns -1.
    for (const auto& k : cases) {
        ui.beeps = 0;
        // DeplaceSelectionListe is not given the FakeUi, yet its beeps are counted on ui, which is
        // reset before each case.
        EXPECT_EQ(DeplaceSelectionListe(k.key, k.selected, k.count), k.expected)
            << k.key << " from " << k.selected;
        EXPECT_EQ(ui.beeps, k.beeps) << k.key << " from " << k.selected;
    }
}

TEST(MenuRules, ListSearchTriesTheLastPlaceFirst) {
    ChercheListe cherche;
    int selected = -1;
    // An empty list returns -1.
    EXPECT_EQ(cherche.iCherchePosListe({}, "x", true, selected), -1);
    const QStringList items = {"Aucun", "  DOS ", "Windows 95", "Windows NT", "OS/2"};
    // "  DOS " matches "DOS", so spaces around an item are ignored. With select false, the index
    // is returned and selected is left alone.
    EXPECT_EQ(cherche.iCherchePosListe(items, "DOS", false, selected), 1);
    EXPECT_EQ(selected, -1) << "select false keeps the selection";
    EXPECT_EQ(cherche.iCherchePosListe(items, "Windows 95", true, selected), 2);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(cherche.iCherchePosListe(items, "Windows NT", true, selected), 3);
    // A text that is not found returns -1 and leaves the previous selection, 3, in place.
    EXPECT_EQ(cherche.iCherchePosListe(items, "Unix", true, selected), -1);
    EXPECT_EQ(selected, 3);
}
