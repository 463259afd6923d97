/*
 * Feeds ChargeBaseM line-based base files, either as bytes through QBuffer or from disk, and
 * checks which grid cells, list rows, notes and header fields each key line fills. A file is a
 * BASE_M header with nb_feuille and fichier_plan, then FEUILLE blocks whose numero line supplies
 * the sheet number written to column 0 of every table. Further tests cover encodings and line
 * ends, sheets with missing or repeated numbers, and a device failing mid-read. They also cover
 * baseFileKind sorting files into ours, empty, foreign or missing.
 */
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::TempDir;

namespace {

const QString kPath = QStringLiteral("/parc/Atelier.mkb");
// The smallest header before sheets. Its nb_feuille value matters little, since loading recounts
// the sheets.
const QByteArray kHeader = "BASE_M\r\nnb_feuille 1\r\nfichier_plan \r\n";

// The store is declared before the base that refers to it, so it is built first and destroyed
// last.
struct Loaded {
    TextStore store;
    BaseM base{store};
    bool ok = false;
};

void load(Loaded& l, const QByteArray& bytes, const QString& path = kPath) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    l.ok = ChargeBaseM(l.base, buffer, path);
}

// The rows of a table that carry a sheet number, as "key|cell 1".
QStringList listRows(const GridTable& table) {
    QStringList rows;
    // bLigneLibre on column 0 skips free rows, so only numbered rows are listed, including those
    // whose entry is empty.
    for (int row = 0; row < table.rows(); ++row)
        if (!bLigneLibre(table, row, 0))
            rows << table.cell(row, 0) + QStringLiteral("|") + table.cell(row, 1);
    return rows;
}

// Gives "<no row>" when the sheet has no note row; otherwise gives the text whose block number
// sits in column 1 of that row.
QString note(const BaseM& base, int sheet) {
    const int row = iGetLigneFeuille(base.grilles.NOTE_Grille, 0, sheet);
    if (row < 0)
        return QStringLiteral("<no row>");
    return base.textes.sGetTexte(base.grilles.NOTE_Grille.cell(row, 1).toInt());
}

// One key line, and the table, column and text it should produce once numero 1 has set the row.
struct CellCase {
    const char* lines; // after "FEUILLE" and "numero 1"
    GridTable GrilleForm::*table;
    int column;
    const char* expected;
};

// Latin-1 bytes below stand for the Windows-1252 ones they share.
const CellCase kCellCases[] = {
    {"date 12/03/1998", &GrilleForm::Grille_M, 1, "12/03/1998"},
    {"cout 12_500 ", &GrilleForm::Grille_M, 9, "12500"},
    {"cout  _ 3", &GrilleForm::Grille_M, 9, "3"},
    {"memoire 1_6", &GrilleForm::INTERNE_Grille, 5, "16"},
    {"slot_occup _2_", &GrilleForm::INTERNE_Grille, 9, "2"},
    {"achat __/__/____", &GrilleForm::SYSTEME_Grille, 7, ""},
    {"achat 01/02/1999", &GrilleForm::SYSTEME_Grille, 7, "01/02/1999"},
    {"installer_le _///_", &GrilleForm::SYSTEME_Grille, 13, "/"},
    {"telcontrat 01-23-__-__-__-__", &GrilleForm::SYSTEME_Grille, 10, "01-23"},
    {"telcontrat 01-23-__-__-__", &GrilleForm::SYSTEME_Grille, 10, "01-23---"},
    {"teluser __-__-__-__-__", &GrilleForm::USER_Grille, 8, ""},
    {"nom   PC-01  ", &GrilleForm::RESEAU_Grille, 1, "PC-01"},
    {"nom PC-01", &GrilleForm::Grille_M, 3, "PC-01"},
    {"adr_1 10.0.0.1", &GrilleForm::Grille_M, 8, "10.0.0.1"},
    {"Adresse 10.0.0.2", &GrilleForm::RESEAU_Grille, 2, "10.0.0.2"},
    {"ADRESSE 10.0.0.3", &GrilleForm::Grille_M, 8, "10.0.0.3"},
    {"cdrom 24x", &GrilleForm::SUPPORTS_Grille, 4, "24x"},
    {"CD_ROM 24x", &GrilleForm::SUPPORTS_Grille, 4, "-1"},
    {"nserie   AB 12  ", &GrilleForm::SYSTEME_Grille, 5, "AB 12"},
    {"nserie   AB 12  ", &GrilleForm::Grille_M, 4, "AB 12"},
    {"uc PC compatible", &GrilleForm::Grille_M, 5, "PC compatible"},
    {"departement Compta", &GrilleForm::Grille_M, 6, "Compta"},
    {"adr_2    bis  ", &GrilleForm::RESEAU_Grille, 3, "bis"},
    {"ecran", &GrilleForm::ECS_Grille, 1, ""},
    {"ecran ", &GrilleForm::ECS_Grille, 1, ""},
    {"zif", &GrilleForm::INTERNE_Grille, 2, "-1"},
    {"Ecran 15 pouces", &GrilleForm::ECS_Grille, 1, ""},
    {"ecran\t15 pouces", &GrilleForm::ECS_Grille, 1, ""},
    {"\tecran 15 pouces", &GrilleForm::ECS_Grille, 1, ""},
    {"   ecran 15 pouces   ", &GrilleForm::ECS_Grille, 1, "15 pouces"},
    {"des_souris a\tb", &GrilleForm::ECS_Grille, 11, "a\tb"},
    {"bus 100110000", &GrilleForm::INTERNE_Grille, 7, "100110000"},
    {"boitier 3", &GrilleForm::PERIPH_Grille, 9, "3"},
    {"scanner", &GrilleForm::PERIPH_Grille, 3, "0"},
    {"atx -1", &GrilleForm::PERIPH_Grille, 3, "-1"},
    {"batiment B\r\nbatiment C", &GrilleForm::USER_Grille, 2, "C"},
    {"constructeur Soci\xe9t\xe9 \x80uro", &GrilleForm::SYSTEME_Grille, 3,
     "Soci\u00e9t\u00e9 \u20acuro"},
    {"etage 2\xe8me", &GrilleForm::USER_Grille, 3, "2\u00e8me"},
};

} // namespace

// Each case loads one sheet and reads one cell. Mask underscores are removed ("12_500 " gives
// 12500). The six-group blank phone mask gives "01-23", while the five-group one keeps its dashes
// as "01-23---". A key led by spaces still counts, but not one led or followed by a tab. A
// repeated key keeps its last value, and the unknown CD_ROM leaves the cell at its default "-1".
TEST(ChargeBaseM, EachKeyFillsItsCellsAsTheFormatSays) {
    for (const CellCase& c : kCellCases) {
        FakeUi ui;
        Loaded l;
        load(l, kHeader + "FEUILLE\r\nnumero 1\r\n" + QByteArray(c.lines) + "\r\n");
        ASSERT_TRUE(l.ok) << c.lines;
        const GridTable& table = l.base.grilles.*c.table;
        const int row = iGetLigneFeuille(table, 0, 1);
        ASSERT_GE(row, 0) << c.lines;
        EXPECT_EQ(table.cell(row, c.column), QString::fromUtf8(c.expected)) << c.lines;
        EXPECT_TRUE(ui.messages().empty()) << c.lines;
    }
}

// numero may follow other keys in its block. It fills column 0 of all nine tables and still sets
// PERIPH column 3 to "0", undoing the earlier atx -1. Spaces around the number are ignored.
TEST(ChargeBaseM, NumeroFillsEveryTableAndResetsAtxEvenAfterIt) {
    FakeUi ui;
    Loaded l;
    load(l, kHeader + "FEUILLE\r\natx -1\r\nnumero  42 \r\nnotes\r\nVu.\r\n");
    ASSERT_TRUE(l.ok);
    const GrilleForm& g = l.base.grilles;
    for (const GridTable* t :
         {&g.Grille_M, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SUPPORTS_Grille,
          &g.SYSTEME_Grille, &g.USER_Grille, &g.PERIPH_Grille, &g.NOTE_Grille})
        EXPECT_EQ(t->cell(t->rows() - 1, 0), QStringLiteral("42"));
    EXPECT_EQ(g.PERIPH_Grille.cell(0, 3), QStringLiteral("0"));
    // Unwritten cells: "-1", except the screen and network rows which start empty.
    EXPECT_EQ(g.Grille_M.cell(0, 1), QStringLiteral("-1"));
    EXPECT_EQ(g.ECS_Grille.cell(0, 1), QString());
    EXPECT_EQ(g.RESEAU_Grille.cell(0, 13), QString());
    EXPECT_EQ(note(l.base, 42), QStringLiteral("Vu."));
}

// The three FEUILLE blocks override nb_feuille 99, and iDernierNumero is the highest number, 12.
// The short name is the upper-cased file name. fichier_plan drops only the one space after its
// key, keeping the other two.
TEST(ChargeBaseM, HeaderSetsTheDescriptorAndTheSheetsAreRecounted) {
    FakeUi ui;
    Loaded l;
    l.base.info.sFichierPlan = QStringLiteral("/ancien/plan.zlt");
    load(l, "BASE_M\r\nnb_feuille 99\r\nfichier_plan   /parc/Si\xe8ge.zlt\r\n"
            "FEUILLE\r\nnumero 3\r\nFEUILLE\r\nnumero 12\r\nFEUILLE\r\nnumero 5\r\n");
    ASSERT_TRUE(l.ok);
    const InfoBaseM& info = l.base.info;
    EXPECT_EQ(info.sChemin, kPath);
    EXPECT_EQ(info.sNomCourt, QStringLiteral("ATELIER.MKB"));
    EXPECT_EQ(info.sFichierPlan, QStringLiteral("  /parc/Si\u00e8ge.zlt"));
    EXPECT_EQ(info.iNbFeuille, 3);
    EXPECT_EQ(info.iDernierNumero, 12);
    EXPECT_EQ(info.iModifie, 0);
}

// An empty fichier_plan value replaces the path set before loading rather than leaving it in
// place.
TEST(ChargeBaseM, AnEmptyWorkspacePathDoesNotKeepThePreviousBasesPath) {
    FakeUi ui;
    Loaded l;
    l.base.info.sFichierPlan = QStringLiteral("/ancien/plan.zlt");
    load(l, kHeader);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.base.info.sFichierPlan, QString());
}

// Without a BASE_M line no block becomes a sheet, yet loading reports success and shows no
// message.
TEST(ChargeBaseM, WithoutBaseMarkerNothingIsASheetButTheReadSucceeds) {
    FakeUi ui;
    Loaded l;
    load(l, "nb_feuille 1\r\nFEUILLE\r\nnumero 1\r\nnom PC\r\nsoft\r\nWord\r\n");
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.base.info.iNbFeuille, 0);
    EXPECT_EQ(l.base.info.iDernierNumero, 0);
    EXPECT_TRUE(listRows(l.base.grilles.SOFT_Grille).isEmpty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST(ChargeBaseM, ListsAndNotesFollowTheirKeysUntilTheNextKeyLine) {
    FakeUi ui;
    Loaded l;
    // Sheet 1 traced: text after the lecteur key is ignored, its entry is trimmed, and the blank
    // line becomes an empty entry. nom ends the disque list, so "DD perdu" lands in no table. The
    // note drops its leading blank lines and trims each line but keeps the inner blank one, and
    // remote ends it. "Feuille de route" opens the block that numero 3 then numbers.
    load(l, kHeader + "FEUILLE\r\nnumero 1\r\n"
                      "lecteur ignor\xe9\r\n  Lecteur 3\"1/2  \r\n\r\n"
                      "disque\r\nDD 1\r\nnom PC-1\r\nDD perdu\r\n"
                      "soft\r\nWord\r\nfichier_plan /autre.zlt\r\nExcel\r\n"
                      "notes\r\n   \r\n\r\n  Premi\xe8re ligne  \r\n\r\n derni\xe8re\r\n"
                      "remote\r\nCanon\r\n"
                      "FEUILLE\r\nnumero 2\r\nnotes\r\nUne note\r\nFeuille de route\r\n"
                      "numero 3\r\nsoft\r\nPaint\r\n");
    ASSERT_TRUE(l.ok);
    const GrilleForm& g = l.base.grilles;
    EXPECT_EQ(listRows(g.ListeFloppy_Grille),
              QStringList({QStringLiteral("1|Lecteur 3\"1/2"), QStringLiteral("1|")}));
    EXPECT_EQ(listRows(g.ListeDD_Grille), QStringList({QStringLiteral("1|DD 1")}));
    // A header key inside a list is both taken as that key and kept as an entry.
    EXPECT_EQ(listRows(g.SOFT_Grille),
              QStringList({QStringLiteral("1|Word"), QStringLiteral("1|fichier_plan /autre.zlt"),
                           QStringLiteral("1|Excel"), QStringLiteral("3|Paint")}));
    EXPECT_EQ(l.base.info.sFichierPlan, QStringLiteral("/autre.zlt"));
    EXPECT_EQ(listRows(g.Remote_Grille), QStringList({QStringLiteral("1|Canon")}));
    EXPECT_EQ(note(l.base, 1), QStringLiteral("Premi\u00e8re ligne\r\n\r\nderni\u00e8re"));
    // "Feuille" starts a new sheet: the note ends, and the block's own number follows.
    EXPECT_EQ(note(l.base, 2), QStringLiteral("Une note"));
    EXPECT_EQ(note(l.base, 3), QStringLiteral(""));
    EXPECT_EQ(l.base.info.iNbFeuille, 3);
}

// Lines read before the block's numero wait for it: the soft entry and the name both end up on
// sheet 9.
TEST(ChargeBaseM, EntriesBeforeNumeroTakeTheBlocksNumber) {
    FakeUi ui;
    Loaded l;
    load(l, kHeader + "FEUILLE\r\nnumero 4\r\nFEUILLE\r\nsoft\r\nWord\r\nnom PC\r\nnumero 9\r\n"
                      "notes\r\nTexte\r\n");
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(listRows(l.base.grilles.SOFT_Grille), QStringList({QStringLiteral("9|Word")}));
    EXPECT_EQ(l.base.grilles.Grille_M.cell(l.base.grilles.Grille_M.rows() - 1, 3),
              QStringLiteral("PC"));
    EXPECT_EQ(note(l.base, 9), QStringLiteral("Texte"));
}

TEST(ChargeBaseM, BlocksWithoutNumeroAreDroppedWithOneMessage) {
    FakeUi ui;
    Loaded l;
    load(l, kHeader + "FEUILLE\r\nnumero 1\r\nsoft\r\nWord\r\n"
                      "FEUILLE\r\nnom Orphelin\r\nsoft\r\nExcel\r\nnotes\r\nperdu\r\n"
                      "FEUILLE\r\nnumero\r\n"
                      "FEUILLE\r\nnumero 2\r\n");
    ASSERT_TRUE(l.ok);
    const GrilleForm& g = l.base.grilles;
    EXPECT_EQ(listRows(g.SOFT_Grille), QStringList({QStringLiteral("1|Word")}));
    EXPECT_EQ(l.base.info.iNbFeuille, 2);
    EXPECT_EQ(listRows(g.RESEAU_Grille).size(), 2);
    ASSERT_EQ(ui.infos().size(), 1);
    EXPECT_EQ(ui.infos()[0], QStringLiteral("Les feuilles des lignes 8, 14 du fichier <") + kPath +
                                 QStringLiteral("> n'ont pas de numéro : elles sont ignorées."));
    // The dropped note took no block.
    EXPECT_EQ(l.base.textes.sGetTexte(1), QString());
}

// Numbers compare by value, so 05 repeats 5. Repeats and unreadable numbers take free numbers
// above the highest in the whole file, 8, in file order: 05 becomes 9 and abc becomes 10. The
// moved block's list entry and note follow its new number, and the message names each block by its
// FEUILLE line.
TEST(ChargeBaseM, RepeatedNumbersGetFreeNumbersAboveTheWholeFile) {
    FakeUi ui;
    Loaded l;
    load(l, kHeader + "FEUILLE\r\nnumero 5\r\nnom A\r\nsoft\r\nWord\r\n"
                      "FEUILLE\r\nnumero 05\r\nnom B\r\nsoft\r\nExcel\r\nnotes\r\nNote B\r\n"
                      "FEUILLE\r\nnumero 8\r\nnom C\r\n"
                      "FEUILLE\r\nnumero abc\r\nnom D\r\n");
    ASSERT_TRUE(l.ok);
    const GrilleForm& g = l.base.grilles;
    EXPECT_EQ(g.Grille_M.cell(iGetLigneFeuille(g.Grille_M, 0, 5), 3), QStringLiteral("A"));
    EXPECT_EQ(g.Grille_M.cell(iGetLigneFeuille(g.Grille_M, 0, 9), 3), QStringLiteral("B"));
    EXPECT_EQ(g.RESEAU_Grille.cell(iGetLigneFeuille(g.RESEAU_Grille, 0, 9), 1),
              QStringLiteral("B"));
    EXPECT_EQ(g.Grille_M.cell(iGetLigneFeuille(g.Grille_M, 0, 10), 3), QStringLiteral("D"));
    EXPECT_EQ(listRows(g.SOFT_Grille),
              QStringList({QStringLiteral("5|Word"), QStringLiteral("9|Excel")}));
    EXPECT_EQ(note(l.base, 9), QStringLiteral("Note B"));
    EXPECT_EQ(l.base.info.iDernierNumero, 10);
    EXPECT_EQ(l.base.info.iNbFeuille, 4);
    ASSERT_EQ(ui.infos().size(), 1);
    EXPECT_TRUE(ui.infos()[0].contains(
        QStringLiteral("la feuille n° 05 de la ligne 9 devient la feuille n° 9")));
    EXPECT_TRUE(ui.infos()[0].contains(
        QStringLiteral("la feuille n° abc de la ligne 19 devient la feuille n° 10")));
}

namespace {

// The text in a Unicode encoding, with its byte-order mark, as editors save it.
QByteArray withMark(const QByteArray& latin1, QStringConverter::Encoding encoding) {
    // WriteBom makes the encoder emit the byte-order mark first. fromLatin1 maps each byte to the
    // same code point, so byte 0xE9 stays é in every encoding.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromLatin1(latin1));
}

} // namespace

// Every variant must yield the same name with é. The variants are CR LF or LF, Windows-1252, UTF-8
// with or without a mark, UTF-16 or UTF-32 with a mark, and a last line without its end.
TEST(ChargeBaseM, LineEndsAndCodePages) {
    const QByteArray windows = kHeader + "FEUILLE\r\nnumero 1\r\nnom Salle \xe9quipe\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF, Windows-1252", windows},
        {"LF", QByteArray(windows).replace("\r\n", "\n")},
        {"UTF-8", QString::fromLatin1(windows).toUtf8()},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + QString::fromLatin1(windows).toUtf8()},
        // The mark decides, even when a byte further on is not UTF-8.
        {"UTF-8 with BOM, one stray byte",
         "\xEF\xBB\xBF" + QString::fromLatin1(windows).toUtf8() + "os \xff\r\n"},
        {"UTF-16 LE with BOM", withMark(windows, QStringConverter::Utf16LE)},
        {"UTF-16 BE with BOM", withMark(windows, QStringConverter::Utf16BE)},
        {"UTF-32 LE with BOM", withMark(windows, QStringConverter::Utf32LE)},
        {"no end to the last line", windows.chopped(2)},
    };
    for (const Case& c : cases) {
        FakeUi ui;
        Loaded l;
        load(l, c.bytes);
        ASSERT_TRUE(l.ok) << c.name;
        EXPECT_EQ(l.base.info.iNbFeuille, 1) << c.name;
        EXPECT_EQ(l.base.info.sNomCourt, QStringLiteral("ATELIER.MKB")) << c.name;
        EXPECT_EQ(l.base.grilles.Grille_M.cell(0, 3), QStringLiteral("Salle \u00e9quipe"))
            << c.name;
    }
    // Invalid UTF-8 anywhere (here at the very end) keeps the whole file in Windows-1252.
    FakeUi ui;
    Loaded l;
    load(l, kHeader + "FEUILLE\r\nnumero 1\r\nnom caf\xc3\xa9\r\nos \xe9t\xe9\r\n");
    // The two UTF-8 bytes of é stay two characters here, Ã and ©.
    EXPECT_EQ(l.base.grilles.Grille_M.cell(0, 3), QStringLiteral("caf\u00c3\u00a9"));
}

namespace {

// A device that fails after handing out some bytes, as a disk error would.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(QByteArray bytes, qint64 failAt)
        : bytes_(std::move(bytes)), failAt_(failAt) {
        open(QIODevice::ReadOnly);
    }
    // As a random-access device it has pos() tracking the bytes handed out, and readData uses that
    // as its offset.
    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }

protected:
    // Returns 0 at the end of the bytes and -1 once the position has reached failAt. Otherwise it
    // returns at most the bytes left before failAt, so a read straddling failAt stops short
    // instead of failing.
    qint64 readData(char* data, qint64 max) override {
        if (pos() >= bytes_.size())
            return 0;
        if (pos() >= failAt_) {
            setErrorString(QStringLiteral("Erreur d'entrée/sortie"));
            return -1;
        }
        const qint64 n = std::min(max, failAt_ - pos());
        std::memcpy(data, bytes_.constData() + pos(), static_cast<size_t>(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 failAt_;
};

} // namespace

// The failure comes 100 bytes before the end of 3000 sheets, after almost everything has been
// parsed. The test expects one error, with the grids, the text store and sChemin as they were
// before the call.
TEST(ChargeBaseM, AReadErrorLeavesTheBaseAsItWas) {
    QByteArray bytes = "BASE_M\r\nnb_feuille 3000\r\nfichier_plan /parc/Si\xe8ge.zlt\r\n";
    for (int n = 1; n <= 3000; ++n)
        bytes += "FEUILLE\r\nnumero " + QByteArray::number(n) +
                 "\r\nnom PC\r\nsoft\r\nWord\r\nnotes\r\nUne note\r\n";
    FakeUi ui;
    Loaded l;
    l.base.info.sChemin = QStringLiteral("/avant.mkb");
    FailingDevice device(bytes, bytes.size() - 100);
    EXPECT_FALSE(ChargeBaseM(l.base, device, kPath));
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith(QStringLiteral("Erreur de traitement de la base M <") +
                                          kPath + QStringLiteral(">")));
    const GrilleForm& g = l.base.grilles;
    EXPECT_EQ(iNbFeuilleBase(g.Grille_M), 0);
    EXPECT_TRUE(listRows(g.SOFT_Grille).isEmpty());
    EXPECT_TRUE(listRows(g.NOTE_Grille).isEmpty());
    EXPECT_EQ(l.base.textes.sGetTexte(1), QString());
    EXPECT_EQ(l.base.info.sChemin, QStringLiteral("/avant.mkb"));
    EXPECT_EQ(l.base.info.iNbFeuille, 0);
}

TEST(ChargeBaseM, FilesOnDisk) {
    TempDir dir;
    {
        FakeUi ui;
        Loaded l;
        // An absent file and a directory both fail without any message.
        EXPECT_FALSE(ChargeBaseM(l.base, dir.file(QStringLiteral("absent.mkb"))));
        EXPECT_FALSE(ChargeBaseM(l.base, dir.path()));
        EXPECT_TRUE(ui.messages().empty());
    }
    FakeUi ui;
    Loaded l;
    const QString path = TempDir::fixture(QStringLiteral("mkb/complete.mkb"));
    ASSERT_TRUE(ChargeBaseM(l.base, path));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(l.base.info.sNomCourt, QStringLiteral("COMPLETE.MKB"));
    EXPECT_EQ(l.base.info.iNbFeuille, 2);
    EXPECT_EQ(l.base.info.iDernierNumero, 7);
    EXPECT_EQ(l.base.info.sFichierPlan, QStringLiteral("/home/parc/Si\u00e8ge.zlt"));
    EXPECT_EQ(note(l.base, 1),
              QStringLiteral("Machine livrée avec écran 15 pouces,\r\n\r\nremplacé le 04/06/1998 "
                             "(garantie)."));
}

TEST(ChargeBaseM, BinaryBytesAndHugeLinesAreOnlyPlainText) {
    QByteArray bytes = kHeader + "FEUILLE\r\nnumero 1\r\nsoft\r\n";
    // A fixed seed makes the 200000 pseudo-random bytes the same on every run; they must land in
    // the soft list as plain entries. The following line of 3 << 19 = 1572864 'x' must be kept
    // whole, and sheet 2 after it must still be read.
    quint32 state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    bytes += "\n" + QByteArray(3 << 19, 'x') + "\r\nFEUILLE\r\nnumero 2\r\nnom fin\r\n";
    FakeUi ui;
    Loaded l;
    load(l, bytes);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.base.info.iNbFeuille, 2);
    const GridTable& soft = l.base.grilles.SOFT_Grille;
    EXPECT_GT(soft.rows(), 1);
    EXPECT_EQ(soft.cell(soft.rows() - 1, 1).size(), 3 << 19);
    EXPECT_EQ(l.base.grilles.Grille_M.cell(1, 3), QStringLiteral("fin"));
}

// Only a base, or an empty file, may be loaded as a base (and later written over).
TEST(BaseFileKind, OnlyABaseOrAnEmptyFileIsOurs) {
    // A file is ours when its first line, after any mark and blank lines (LF ends included), trims
    // to BASE_M alone. Blanks or a mark alone make it empty, and an absent path is missing. A
    // directory, a single 3 << 20-byte line and unmarked UTF-16 are all foreign.
    TempDir dir;
    const QByteArray base = kHeader + "FEUILLE\r\nnumero 1\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        FileKind kind;
    } cases[] = {
        {"a base", base, FileKind::Ours},
        {"blank lines and spaces first, LF", "\n  \r\n\n  BASE_M  \nnb_feuille 0\n",
         FileKind::Ours},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + base, FileKind::Ours},
        {"UTF-16 LE with BOM", withMark(base, QStringConverter::Utf16LE), FileKind::Ours},
        {"UTF-16 BE with BOM", withMark(base, QStringConverter::Utf16BE), FileKind::Ours},
        {"empty", "", FileKind::Empty},
        {"blank lines only", "\r\n   \r\n\n", FileKind::Empty},
        {"UTF-16 mark alone", "\xFF\xFE", FileKind::Empty},
        {"a letter", "Cher coll\xe8gue,\r\nBASE_M\r\n", FileKind::Foreign},
        {"the marker further in a line", "BASE_M et la suite\r\n", FileKind::Foreign},
        {"a PDF", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n", FileKind::Foreign},
        {"one huge line", QByteArray(3 << 20, 'x'), FileKind::Foreign},
        {"UTF-16 without a mark", QByteArray("B\0A\0S\0E\0_\0M\0\r\0\n\0", 16), FileKind::Foreign},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same B.mkb before it is classified.
        const QString path = dir.write(QStringLiteral("B.mkb"), c.bytes);
        EXPECT_EQ(baseFileKind(path), c.kind) << c.name;
    }
    EXPECT_EQ(baseFileKind(dir.file(QStringLiteral("absent.mkb"))), FileKind::Missing);
    EXPECT_EQ(baseFileKind(dir.path()), FileKind::Foreign);
}
