#include "baseimpression.h"
#include "recordingtarget.h"

#include "print/impressionbase.h"
#include "print/impressionfeuille.h"
#include "support/fakeui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace zolta;
using zolta::test::BaseImpression;
using zolta::test::FakeUi;
using zolta::test::RecordingTarget;

namespace {

// Sheets of every length on paper, alone (Feuille M) and one after the other (the whole
// base): whatever the length, each page says which page it is, a heading is never left
// alone at the foot of a page, a page a sheet goes on to says so, nothing is lost or
// printed twice, and everything lies on the paper.

struct Feuille {
    int logiciels = 0;    // "Logiciel 1" to "Logiciel n"
    int note = 0;         // "note 1" to "note n"
    int longueNote = 0;   // characters of one more note line, wrapped on paper
    int pagesPleines = 0; // the note first takes as many lines as fill these pages alone
};

struct CasLongueur {
    const char* nom;
    std::vector<Feuille> feuilles;
};

// The longest note that keeps a sheet within that many pages of the recording printer.
int notePleine(int pages) {
    static std::map<int, int> connues;
    if (const auto i = connues.find(pages); i != connues.end())
        return i->second;
    int lignes = 1;
    for (; lignes < 1000; ++lignes) {
        FakeUi ui;
        BaseImpression b;
        b.feuille(1, QStringLiteral("PC"));
        b.note(1, lignes + 1);
        RecordingTarget p;
        ui.print(true, 1);
        EditeFeuilleM(b.base, 1, p);
        if (p.jobs.empty() || p.jobs[0].pages > pages)
            break;
    }
    return connues[pages] = lignes;
}

bool estTitre(const QString& ligne) {
    return ligne.startsWith(QStringLiteral("Feuille numéro : ")) ||
           (ligne.startsWith(QStringLiteral("     > ")) && ligne.endsWith(QStringLiteral(" <")));
}

void PrintTo(const CasLongueur& cas, std::ostream* os) {
    *os << cas.nom;
}

class Longueurs : public testing::TestWithParam<CasLongueur> {
protected:
    FakeUi ui;
    BaseImpression b;
    RecordingTarget p;
    std::map<QString, int> attendues; // the short lines each printout must hold, and how often

    void SetUp() override {
        int numero = 0;
        for (const Feuille& f : GetParam().feuilles) {
            ++numero;
            b.feuille(numero, QStringLiteral("POSTE-") + QString::number(numero));
            b.logiciels(numero, f.logiciels);
            const int note = (f.pagesPleines > 0 ? notePleine(f.pagesPleines) : 0) + f.note;
            QStringList lignes;
            for (int k = 1; k <= note; ++k)
                lignes << QStringLiteral("note ") + QString::number(k);
            if (f.longueNote > 0)
                lignes << QString(f.longueNote, u'x');
            if (!lignes.isEmpty())
                BaseImpression::ligne(
                    b.base.grilles.NOTE_Grille,
                    {QString::number(numero),
                     b.base.textes.sNouveauTexte(lignes.join(QStringLiteral("\r\n")))});
            for (int k = 1; k <= f.logiciels; ++k)
                ++attendues[QStringLiteral("Logiciel ") + QString::number(k)];
            for (int k = 1; k <= note; ++k)
                ++attendues[QStringLiteral("note ") + QString::number(k)];
        }
    }

    // Every page of every job of the printout.
    void verifie(int parFeuille) {
        std::map<QString, int> vues;
        int xTotal = 0;
        int totalAttendu = 0;
        for (const Feuille& f : GetParam().feuilles)
            totalAttendu += f.longueNote;
        for (int job = 0; job < static_cast<int>(p.jobs.size()); ++job) {
            const int total = p.jobs[static_cast<std::size_t>(job)].pages;
            QString feuille;
            for (int page = 1; page <= total; ++page) {
                const QStringList bandeau = p.bandeau(job, page);
                EXPECT_TRUE(bandeau.contains(sNumeroPage(page, total)))
                    << GetParam().nom << " job " << job << " page " << page;
                QStringList lignes = p.lignes(job, page);
                while (!lignes.isEmpty() && lignes.last().trimmed().isEmpty())
                    lignes.removeLast();
                ASSERT_FALSE(lignes.isEmpty()) << "a blank page " << page;
                // A heading has at least a line of its own after it on its page.
                for (qsizetype i = 0; i < lignes.size(); ++i) {
                    if (!estTitre(lignes[i]))
                        continue;
                    const bool suivie =
                        std::any_of(lignes.begin() + i + 1, lignes.end(), [](const QString& l) {
                            return !l.trimmed().isEmpty() && !estTitre(l);
                        });
                    EXPECT_TRUE(suivie) << "\"" << lignes[i].toStdString()
                                        << "\" alone at the foot of page " << page;
                }
                // A page that does not open a sheet says which one it continues.
                if (page > 1 && !lignes.first().startsWith(QStringLiteral("Feuille numéro : "))) {
                    EXPECT_TRUE(bandeau.contains(sSuiteFeuille(feuille)))
                        << "page " << page << ": " << bandeau.join(u'|').toStdString();
                }
                for (const QString& l : lignes) {
                    ++vues[l];
                    xTotal += static_cast<int>(l.count(u'x'));
                    if (l.startsWith(QStringLiteral("Feuille numéro : ")))
                        feuille = l.section(u':', 1).section(u'\t', 0, 0).trimmed();
                }
            }
        }
        for (const auto& [ligne, n] : attendues)
            EXPECT_EQ(vues[ligne], n * parFeuille) << ligne.toStdString();
        EXPECT_EQ(xTotal, totalAttendu * parFeuille);
        EXPECT_EQ(p.horsPapier(), QStringList());
    }
};

TEST_P(Longueurs, EachSheetAlone) {
    for (int numero = 1; numero <= static_cast<int>(GetParam().feuilles.size()); ++numero) {
        ui.print(true, 1);
        ASSERT_TRUE(EditeFeuilleM(b.base, numero, p));
    }
    verifie(1);
}

TEST_P(Longueurs, TheWholeBase) {
    ui.print(true, 1);
    ImprimeBaseM(b.base, p, {true, false}, false);
    ASSERT_EQ(p.finishedJobs(), 1);
    verifie(1);
}

INSTANTIATE_TEST_SUITE_P(
    Impression, Longueurs,
    testing::Values(
        CasLongueur{"short", {{2, 1, 0}}}, CasLongueur{"exactly one page", {{0, 0, 0, 1}}},
        CasLongueur{"one line past a page", {{0, 1, 0, 1}}},
        CasLongueur{"exactly two pages", {{0, 0, 0, 2}}},
        CasLongueur{"one line past two pages", {{0, 1, 0, 2}}},
        CasLongueur{"a break inside a list", {{90, 3, 0}}},
        CasLongueur{"a section starting at the foot", {{58, 20, 0}}},
        CasLongueur{"very long lists", {{260, 180, 0}}},
        CasLongueur{"long texts", {{3, 2, 2500}, {0, 0, 900}}},
        CasLongueur{
            "sheets of every length",
            {{1, 0, 0}, {40, 10, 0}, {0, 0, 0, 1}, {75, 0, 0}, {5, 60, 300}, {0, 1, 0, 2}}}),
    [](const testing::TestParamInfo<CasLongueur>& info) {
        std::string nom = info.param.nom;
        std::replace(nom.begin(), nom.end(), ' ', '_');
        return nom;
    });

} // namespace
