#include "core/collation.h"

#include <QString>
#include <gtest/gtest.h>

using namespace zolta;

namespace {

int signe(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

// The one order of the sorted lists of the sheets and of the plans' icon lists.
TEST(Collation, FrenchWithoutRegardToCase) {
    struct Cas {
        const char* a;
        const char* b;
        int attendu;
    };
    const Cas cas[] = {
        {"ami", "AWARD", -1},   {"Ami", "AMI", 0},      {"été", "zèbre", -1},
        {"ecran", "Écran", -1}, {"Écran", "Etage", -1}, {"Etage", "été", -1},
        {"zèbre", "Zebre", 1},  {"", "a", -1},          {"Disque", "disque IDE", -1},
    };
    for (const Cas& c : cas) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(signe(iCompareFrancais(a, b)), c.attendu) << c.a << " / " << c.b;
        EXPECT_EQ(signe(iCompareFrancais(b, a)), -c.attendu) << c.b << " / " << c.a;
    }
}
