// Lines users type in lists and notes read back exactly, whatever their first word: the
// writer puts the ones a reader would take for a key (or trim) behind a non-breaking space,
// and files written without it read as they always have.
#include "core/encoding.h"
#include "core/gridtable.h"
#include "core/strings.h"
#include "core/textstore.h"
#include "materiel/basekeys.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"
#include "materiel/colonnes.h"
#include "support/fakeui.h"

#include <QBuffer>
#include <QStringDecoder>

#include <gtest/gtest.h>
#include <memory>

using namespace zolta;
using zolta::test::FakeUi;

namespace {

struct Base {
    TextStore store;
    BaseM base{store};
};

// The spellings of every key in the cases a user may type them, alone and as the first
// word of a sentence, then the lines that only the escape itself or blanks set apart.
QStringList linesUsersType() {
    QStringList lines;
    const auto capitalised = [](QString word) {
        word = word.toLower();
        word[0] = word[0].toUpper();
        return word;
    };
    for (const BaseKey& key : baseKeys()) {
        for (const char* spelling : {key.name, key.alias}) {
            if (!spelling)
                continue;
            const QString word = QString::fromLatin1(spelling);
            for (const QString& variant :
                 {word, word.toLower(), word.toUpper(), capitalised(word)}) {
                lines << variant << variant + QStringLiteral(" de la panne : 03/05/2025");
            }
        }
    }
    lines << QStringLiteral("date de la panne : 03/05/2025")
          << QStringLiteral("bureau fermé le lundi, passer le mardi")
          << QStringLiteral("son grésille depuis la mise à jour") << QStringLiteral("FEUILLE")
          << QStringLiteral("numero 99") << QStringLiteral("BASE_M")
          << QStringLiteral("nb_feuille 12") << QStringLiteral("fichier_plan /ailleurs/Autre.zlt")
          << QStringLiteral("   trois blancs devant") << QStringLiteral(" date précédée d'un blanc")
          << QStringLiteral("\u00A0une insécable devant")
          << QStringLiteral("\u00A0\u00A0deux insécables devant") << QStringLiteral("\u00A0")
          << QStringLiteral("\u00A0FEUILLE") << QStringLiteral("Une ligne ordinaire") << QString();
    return lines;
}

constexpr GridTable GrilleForm::*kListes[] = {
    &GrilleForm::ListeFloppy_Grille, &GrilleForm::ListeDD_Grille, &GrilleForm::Locale_Grille,
    &GrilleForm::Remote_Grille, &GrilleForm::SOFT_Grille};

void addRow(GridTable& table, const QStringList& cells) {
    const int row = iGetClearLineGrid(table, 0, false);
    for (int col = 0; col < cells.size(); ++col)
        table.setCell(row, col, cells[col]);
}

// Sheet n with every line in every list and in its note (after a blank line: a note may
// begin with one).
void addSheet(Base& b, int n, const QStringList& lines) {
    GrilleForm& g = b.base.grilles;
    const QString number = QString::number(n);
    addRow(g.Grille_M, {number, QStringLiteral("14/12/2026")});
    for (GridTable* t : {&g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SUPPORTS_Grille,
                         &g.SYSTEME_Grille, &g.USER_Grille, &g.PERIPH_Grille})
        addRow(*t, {number});
    g.USER_Grille.setCell(g.USER_Grille.rows() - 1, ColUser::Bureau, QStringLiteral("B12"));
    for (const auto liste : kListes)
        for (const QString& line : lines)
            addRow(g.*liste, {number, line});
    addRow(g.NOTE_Grille, {number, b.store.sNouveauTexte(QStringLiteral("\r\n") +
                                                         lines.join(QStringLiteral("\r\n")))});
}

QByteArray written(const BaseM& base) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SauveBaseM(base, buffer, QStringLiteral("/parc/B.mkb")));
    return buffer.data();
}

std::unique_ptr<Base> read(const QByteArray& bytes) {
    auto b = std::make_unique<Base>();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(ChargeBaseM(b->base, buffer, QStringLiteral("/parc/B.mkb")));
    return b;
}

QStringList entries(const Base& b, GridTable GrilleForm::*liste, int n) {
    QStringList texts;
    const GridTable& t = b.base.grilles.*liste;
    for (int row = 0; row < t.rows(); ++row)
        if (t.cellNumber(row, 0) == n)
            texts << t.cell(row, 1);
    return texts;
}

QString note(const Base& b, int n) {
    const GridTable& t = b.base.grilles.NOTE_Grille;
    const int row = iGetLigneFeuille(t, 0, n);
    return row < 0 ? QStringLiteral("(aucune)") : b.store.sGetTexte(iValeur(t.cell(row, 1)));
}

} // namespace

TEST(EchappementBase, EveryLineUsersTypeReadsBackExactly) {
    const QStringList lines = linesUsersType();
    for (const CodageBase codage : {CodageBase::Windows1252, CodageBase::Utf8}) {
        FakeUi ui;
        Base b;
        b.base.info.codage = codage;
        addSheet(b, 1, lines);
        addSheet(b, 2, lines);
        b.base.info.iNbFeuille = 2;
        const QByteArray first = written(b.base);
        const auto relu = read(first);
        EXPECT_EQ(relu->base.info.iNbFeuille, 2) << "une feuille fantôme";
        for (const int n : {1, 2}) {
            for (const auto liste : kListes)
                EXPECT_EQ(entries(*relu, liste, n), lines);
            EXPECT_EQ(note(*relu, n), QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")));
            const int row = iGetLigneFeuille(relu->base.grilles.USER_Grille, 0, n);
            EXPECT_EQ(relu->base.grilles.USER_Grille.cell(row, ColUser::Bureau),
                      QStringLiteral("B12"));
            EXPECT_EQ(relu->base.grilles.Grille_M.cell(n - 1, ColM::DateCreation),
                      QStringLiteral("14/12/2026"));
        }
        EXPECT_EQ(relu->base.info.sFichierPlan, QString());
        // Every later save gives the same bytes.
        EXPECT_EQ(written(relu->base), first);
        EXPECT_TRUE(ui.messages().empty());

        // A reader that knows nothing of the escape sees each such line as a plain line with
        // one blank more at its start, never as a key: the file's keys are the writer's.
        const QString text = codage == CodageBase::Utf8
                                 ? QStringDecoder(QStringConverter::Utf8).decode(first)
                                 : decodeWindows1252(first);
        int feuilles = 0;
        int numeros = 0;
        int entetes = 0;
        for (const QStringView line : QStringView(text).split(QStringLiteral("\r\n"))) {
            QStringView trimmed = line;
            while (trimmed.startsWith(u' '))
                trimmed = trimmed.sliced(1);
            const QStringView word = firstWord(trimmed);
            feuilles += word.compare(u"FEUILLE", Qt::CaseInsensitive) == 0;
            numeros += word == u"numero";
            entetes += word == u"BASE_M" || word == u"nb_feuille" || word == u"fichier_plan";
            if (line.startsWith(kEscapeChar)) {
                EXPECT_TRUE(lines.contains(line.sliced(1).toString()) || line.size() == 1)
                    << line.toString().toStdString();
            }
        }
        EXPECT_EQ(feuilles, 2);
        EXPECT_EQ(numeros, 2);
        EXPECT_EQ(entetes, 3);
    }
}

// Lists and notes that hold no such line are written as they always were: no marker, no
// escape, the bytes of the format as it stands.
TEST(EchappementBase, OrdinaryLinesAreWrittenAsTheyAre) {
    FakeUi ui;
    Base b;
    addSheet(b, 1,
             {QStringLiteral("Word 6"), QStringLiteral("Date limite : aucune"),
              QStringLiteral("Sonde réseau")});
    b.base.info.iNbFeuille = 1;
    const QByteArray bytes = written(b.base);
    for (const char* liste : {"lecteur", "disque", "locale", "remote", "soft"})
        EXPECT_TRUE(bytes.contains(QByteArray("\r\n") + liste + "\r\nWord 6\r\n")) << liste;
    EXPECT_TRUE(bytes.contains("\r\nWord 6\r\nDate limite : aucune\r\nSonde r\xe9seau\r\n"));
    // The note's leading blank line is the one line set apart.
    EXPECT_TRUE(bytes.contains("\r\nnotes echappement_A0\r\n\xA0\r\nWord 6\r\n"));
}

// Files written before the escape keep their meaning line for line: a line beginning with a
// non-breaking space keeps it, a key line inside a note is still a key. Once saved, the same
// texts read back from then on.
TEST(EchappementBase, FilesWrittenBeforeReadAsBefore) {
    FakeUi ui;
    const QByteArray ancien = "BASE_M\r\nnb_feuille 1\r\nfichier_plan \r\nFEUILLE\r\nnumero 1\r\n"
                              "nom PC-COMPTA-1\r\nsoft\r\n\xA0Word\r\nnotes\r\n"
                              "\xA0ins\xe9"
                              "cable\r\nbureau ferm\xe9 le lundi\r\n";
    const auto relu = read(ancien);
    EXPECT_EQ(entries(*relu, &GrilleForm::SOFT_Grille, 1), QStringList{"\u00A0Word"});
    EXPECT_EQ(note(*relu, 1), QStringLiteral("\u00A0insécable"));
    const int row = iGetLigneFeuille(relu->base.grilles.USER_Grille, 0, 1);
    EXPECT_EQ(relu->base.grilles.USER_Grille.cell(row, ColUser::Bureau),
              QStringLiteral("fermé le lundi"));

    const QByteArray ecrit = written(relu->base);
    EXPECT_TRUE(ecrit.contains("\r\nsoft echappement_A0\r\n\xA0\xA0Word\r\n"));
    const auto encore = read(ecrit);
    EXPECT_EQ(entries(*encore, &GrilleForm::SOFT_Grille, 1), QStringList{"\u00A0Word"});
    EXPECT_EQ(note(*encore, 1), QStringLiteral("\u00A0insécable"));
    EXPECT_EQ(written(encore->base), ecrit);
}
