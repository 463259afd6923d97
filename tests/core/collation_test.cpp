#include "core/collation.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

using namespace zolta;

namespace {

int signe(int value) {
    return (value > 0) - (value < 0);
}

// The order of the sorted lists as Qt's own collator gives it, texts of equal collation
// told apart by their characters without regard to case.
struct OrdreDeReference {
    QCollator collator{QLocale(QLocale::French, QLocale::France)};

    explicit OrdreDeReference(bool nombres) {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(nombres);
        collator.setIgnorePunctuation(false);
    }
    int compare(const QString& a, const QString& b) const {
        const int result = collator.compare(a, b);
        return result != 0 ? result : QStringView(a).compare(b, Qt::CaseInsensitive);
    }
    // Each text's rank: the place of its first equal among the distinct texts in order.
    std::vector<int> rangs(const QStringList& textes) const {
        QStringList distincts = textes;
        distincts.removeDuplicates();
        const auto avant = [this](const QString& a, const QString& b) { return compare(a, b) < 0; };
        std::sort(distincts.begin(), distincts.end(), avant);
        std::vector<int> rangs;
        for (const QString& texte : textes)
            rangs.push_back(static_cast<int>(
                std::lower_bound(distincts.begin(), distincts.end(), texte, avant) -
                distincts.begin()));
        return rangs;
    }
};

// Texts that a column of a base may hold, and some it should not but might: accents, case,
// ligatures, accents decomposed or in an unusual order, digits inside texts, addresses,
// punctuation, characters beyond Windows-1252, a character the collator ignores, equal texts.
QStringList textesVaries() {
    // The texts separated by bars, the first one empty.
    return QStringLiteral(
               "|-1|a|A|à|À|ami|Ami|AMI|AWARD|été|Été|ÉTÉ|ete|Etage|etage|zèbre|Zebre|ecran|Écran|"
               "e\u0301cran|œuf|oeuf|Œuf|Poste 2|poste 2|Poste 02|Poste 10|Poste 1|Poste 100|"
               "PC-12|PC 12|PC12|PC_12|(PC) 12|10.0.0.9|10.0.0.10|10.0.0.2|192.168.1.20|"
               "192.168.1.3|10.0.0.10|Salle 3 – bureau 12|Salle 3 - bureau 12|Ωmega|日本語|"
               "😀 poste|😀 Poste|\u200b|Straße|STRASSE|strasse|n°5|N°5|"
               "123456789012345678901234567890|123456789012345678901234567891|  espace|espace|"
               "a\tb|1/2|½|été|Réseau 10.0.0.10 salle B|Ve\u0300\u0332t|Ve\u0332\u0300t|vet")
        .split(u'|');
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

// The ranks of a column are its texts' places in the order of iCompareFrancais, digits read
// as numbers or not, equal texts and texts differing only by case sharing a rank.
TEST(Collation, RanksFollowTheFrenchOrder) {
    const QStringList textes = textesVaries();
    const std::vector<QString> liste(textes.begin(), textes.end());
    for (const bool nombres : {false, true}) {
        const OrdreDeReference reference(nombres);
        EXPECT_EQ(rangsFrancais(liste, nombres), reference.rangs(textes)) << nombres;
        if (nombres)
            continue;
        for (const QString& a : textes)
            for (const QString& b : textes)
                EXPECT_EQ(signe(iCompareFrancais(a, b)), signe(reference.compare(a, b)))
                    << a.toStdString() << " / " << b.toStdString();
    }
    // A few of them, as the list of the sheets shows them.
    const std::vector<QString> postes{"Poste 10", "poste 2",   "Poste 2",
                                      "",         "10.0.0.10", "10.0.0.9"};
    EXPECT_EQ(rangsFrancais(postes, true), (std::vector<int>{5, 3, 3, 0, 2, 1}));
}

// Cells read where a table keeps them, some rows as Windows-1252 bytes and some as UTF-16,
// rank as their texts: a text held both ways is one text. The names share long beginnings,
// so that their keys tie far into them.
TEST(Collation, CellsRankAsTheirTexts) {
    QStringList textes = textesVaries();
    for (int i = 0; i < 400; ++i) {
        const QString nombre = QString::number((i * 7919) % 1000);
        textes << QStringLiteral("Salle de réunion du deuxième étage, poste ") + nombre
               << QStringLiteral("SALLE DE RÉUNION DU DEUXIÈME ÉTAGE, POSTE ") + nombre
               << QStringLiteral("Salle de reunion du deuxieme etage, poste 0") + nombre;
    }
    // Each text twice: in a row of bytes, and in a row that a character beyond
    // Windows-1252 keeps as UTF-16.
    GridTable table(2);
    table.setRowCount(static_cast<int>(textes.size()) * 2);
    QStringList lignes;
    for (int i = 0; i < table.rows(); ++i) {
        const QString& texte = textes[i / 2];
        table.setCell(i, 0, texte);
        table.setCell(i, 1, i % 2 ? QStringLiteral("Ω") : QString());
        lignes << texte;
    }
    ASSERT_FALSE(table.cellText(0, 0).isWide());
    ASSERT_TRUE(table.cellText(1, 0).isWide());
    std::vector<CellText> cellules;
    for (int i = 0; i < table.rows(); ++i)
        cellules.push_back(table.cellText(i, 0));
    EXPECT_EQ(rangsFrancais(cellules, true), OrdreDeReference(true).rangs(lignes));
}
