// The progress of reading and writing a large base: a percentage that only grows, told
// once per percent, and a read the user stops leaving the base as it was.

#include "core/progression.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"
#include "support/fakeui.h"
#include "support/grandebase.h"
#include "support/tempdir.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace zolta;
using namespace zolta::test;

namespace {

constexpr int kFeuilles = 3000;

struct Base {
    TextStore store;
    BaseM base{store};
};

// Every cell of every table, and the descriptor's counts.
QStringList contenu(const BaseM& base) {
    QStringList c{QString::number(base.info.iNbFeuille), QString::number(base.info.iDernierNumero),
                  base.info.sChemin};
    for (const GridTable* t : {&base.grilles.Grille_M, &base.grilles.NOTE_Grille}) {
        for (int row = 0; row < t->rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < t->cols(); ++col)
                cells << t->cell(row, col);
            c << cells.join(u'|');
        }
    }
    return c;
}

void expectPercents(const FakeUi::ProgressRun& run, int last) {
    ASSERT_FALSE(run.percents.empty());
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.percents.front(), 0);
    EXPECT_GE(run.percents.back(), last);
    // Each percent once, in order: the Ui is not called on every line.
    EXPECT_TRUE(std::adjacent_find(run.percents.begin(), run.percents.end(),
                                   std::greater_equal<int>()) == run.percents.end());
    EXPECT_GE(run.percents.size(), 50u);
}

} // namespace

TEST(Progression, ReadingAndWritingALargeBaseShowTheirPercentage) {
    TempDir dir;
    FakeUi ui;
    const QString path = dir.file("parc.mkb");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texteGrandeBase(kFeuilles));
    }
    Base b;
    ASSERT_TRUE(ChargeBaseM(b.base, path));
    EXPECT_EQ(b.base.info.iNbFeuille, kFeuilles);
    ASSERT_EQ(ui.progressRuns.size(), 1u);
    EXPECT_EQ(ui.progressRuns[0].text, "Lecture de la base Matériel parc.mkb...");
    EXPECT_FALSE(ui.progressRuns[0].cancellable);
    expectPercents(ui.progressRuns[0], 99);

    ASSERT_TRUE(SauveBaseM(b.base, dir.file("copie.mkb")));
    ASSERT_EQ(ui.progressRuns.size(), 2u);
    EXPECT_TRUE(ui.progressRuns[1].text.startsWith("Enregistrement de la base Matériel "));
    EXPECT_FALSE(ui.progressRuns[1].cancellable);
    expectPercents(ui.progressRuns[1], 99);
}

// Annuler during the read: nothing is reported, and the base holds what it held.
TEST(Progression, AStoppedReadLeavesTheBaseAsItWas) {
    for (const int arret : {0, 1, 40, 99}) {
        FakeUi ui;
        Base b;
        QBuffer petite;
        petite.setData(texteGrandeBase(3));
        petite.open(QIODevice::ReadOnly);
        ASSERT_TRUE(ChargeBaseM(b.base, petite, "/parc/petite.mkb"));
        const QStringList avant = contenu(b.base);
        const QString note = b.base.textes.sNouveauTexte("une note");

        QBuffer grande;
        grande.setData(texteGrandeBase(kFeuilles));
        grande.open(QIODevice::ReadOnly);
        ui.stopProgressAt(arret);
        EXPECT_EQ(ChargeBaseMInterruptible(b.base, grande, "/parc/grande.mkb"), Chargement::Arrete)
            << arret;
        EXPECT_EQ(contenu(b.base), avant) << arret;
        EXPECT_EQ(b.base.textes.sGetTexte(note.toInt()), "une note");
        EXPECT_TRUE(ui.messages().empty()) << arret;
        ASSERT_EQ(ui.progressRuns.size(), 2u);
        EXPECT_TRUE(ui.progressRuns[1].cancellable);
        EXPECT_TRUE(ui.progressRuns[1].ended);
        EXPECT_EQ(ui.progressRuns[1].percents.back(), arret);

        // Read to the end, the same file loads.
        grande.seek(0);
        Base c;
        EXPECT_EQ(ChargeBaseMInterruptible(c.base, grande, "/parc/grande.mkb"), Chargement::Fait);
        EXPECT_EQ(c.base.info.iNbFeuille, kFeuilles);
    }
}

// Work within work shows one window: the outer one's.
TEST(Progression, OnlyTheOutermostWorkIsShown) {
    FakeUi ui;
    {
        Progression dehors("Dehors", 10, Progression::Arret::Possible);
        EXPECT_TRUE(Progression::enCours());
        dehors.avance(5);
        {
            Progression dedans("Dedans", 4);
            for (int i = 0; i <= 4; ++i)
                EXPECT_TRUE(dedans.avance(i));
        }
        dehors.avance(10);
    }
    EXPECT_FALSE(Progression::enCours());
    ASSERT_EQ(ui.progressRuns.size(), 1u);
    EXPECT_EQ(ui.progressRuns[0].text, "Dehors");
    EXPECT_EQ(ui.progressRuns[0].percents, (std::vector<int>{50, 100}));

    // Work of no known size shows its window without a percentage.
    {
        Progression sansTotal("Sans total", 0);
        EXPECT_TRUE(sansTotal.avance(1000));
    }
    EXPECT_TRUE(ui.progressRuns[1].percents.empty());
    EXPECT_TRUE(ui.progressRuns[1].ended);
}
