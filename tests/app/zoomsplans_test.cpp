#include "app/zoomsplans.h"
#include "core/inifile.h"
#include "plans/plan.h"
#include "support/printto.h"

#include <gtest/gtest.h>

using namespace zolta;

// Each plan of each workspace keeps its zoom in the settings, under a key that holds
// neither the path nor the title as they are (an item name cannot hold every character).
TEST(ZoomsPlans, KeptPerWorkspaceAndTitleAndReadBack) {
    ZoomsPlans z;
    z.retiens("/sites/Usine.zlt", "Atelier", 200);
    z.retiens("/sites/Usine.zlt", "Bureau [nord]=1", 50);
    z.retiens("/sites/Autre.zlt", "Atelier", 75);
    z.retiens("/sites/Usine.zlt", "Stock", 1000); // bounded
    z.retiens("/sites/Usine.zlt", "Hall", 100);   // the default: not kept
    EXPECT_EQ(z.zoom("/sites/Usine.zlt", "Atelier"), 200);
    EXPECT_EQ(z.zoom("/sites/Autre.zlt", "Atelier"), 75);
    EXPECT_EQ(z.zoom("/sites/Usine.zlt", "Stock"), Plan::ZoomMax);
    EXPECT_EQ(z.zoom("/sites/Usine.zlt", "Inconnu"), 100);

    // A rename, an undone rename or a save under another name keeps the zoom.
    z.renomme("/sites/Usine.zlt", "Atelier", "Atelier Sud");
    EXPECT_EQ(z.zoom("/sites/Usine.zlt", "Atelier Sud"), 200);
    EXPECT_EQ(z.zoom("/sites/Usine.zlt", "Atelier"), 100);

    IniDocument ini;
    ini.setValue(kSectionZoomPlans, "ancienne", "300"); // not one of ours: dropped
    z.sauve(ini);
    const QStringList items = ini.itemNames(kSectionZoomPlans);
    EXPECT_EQ(items.size(), 4);
    for (const QString& item : items) {
        EXPECT_FALSE(item.contains("Usine")) << qPrintable(item);
        EXPECT_FALSE(item.contains("Bureau")) << qPrintable(item);
    }
    ini.setValue(kSectionZoomPlans, "0123456789abcdef0123", "7"); // out of bounds: bounded

    ZoomsPlans lu;
    lu.charge(ini);
    EXPECT_EQ(lu.zoom("/sites/Usine.zlt", "Atelier Sud"), 200);
    EXPECT_EQ(lu.zoom("/sites/Usine.zlt", "Bureau [nord]=1"), 50);
    EXPECT_EQ(lu.zoom("/sites/Autre.zlt", "Atelier"), 75);
    IniDocument encore;
    lu.sauve(encore);
    EXPECT_EQ(encore.itemNames(kSectionZoomPlans).size(), 5);
    EXPECT_EQ(encore.value(kSectionZoomPlans, "0123456789abcdef0123"), "25");
}
