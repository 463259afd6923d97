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

// The searches' reading of a text: "elec" finds "Électricité", and a match found in the
// folded text points back at the characters the user sees.
TEST(Collation, FoldedTextWithOrigins) {
    struct Cas {
        const char* texte;
        const char* plie;
    };
    const Cas cas[] = {
        {"Électricité", "electricite"},
        {"ŒUVRE cœur", "oeuvre coeur"},
        {"Straße", "strasse"},
        {"Ça VA", "ca va"},
        {"l’été – 2ème", "l'ete - 2eme"},
        {"PC-COMPTA_01", "pc-compta_01"},
        {"ﬁchier", "fichier"},
        {"", ""},
    };
    for (const Cas& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        EXPECT_EQ(sTextePlie(texte), QString::fromUtf8(c.plie)) << c.texte;
        std::vector<qsizetype> origines;
        const QString plie = sTextePlie(texte, origines);
        ASSERT_EQ(origines.size(), static_cast<size_t>(plie.size())) << c.texte;
        // Origins never go backwards and stay inside the text.
        for (size_t k = 0; k < origines.size(); ++k) {
            EXPECT_LT(origines[k], texte.size()) << c.texte;
            if (k > 0) {
                EXPECT_LE(origines[k - 1], origines[k]) << c.texte;
            }
        }
    }
    std::vector<qsizetype> origines;
    const QString texte = QStringLiteral("Cœur d'Électricité");
    const QString plie = sTextePlie(texte, origines);
    const qsizetype p = plie.indexOf(QStringLiteral("elec"));
    ASSERT_GE(p, 0);
    EXPECT_EQ(texte.mid(origines[static_cast<size_t>(p)], 4), QStringLiteral("Élec"));
}
