#include "core/encoding.h"
#include "core/messages.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"
#include "support/fakeui.h"
#include "support/smalldisk.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::SmallDisk;
using zolta::test::TempDir;

namespace {

QByteArray written(const BaseM& base) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SauveBaseM(base, buffer, QStringLiteral("/parc/B.mkb")));
    return buffer.data();
}

void addRow(GridTable& table, const QStringList& cells) {
    const int row = iGetClearLineGrid(table, 0, false);
    for (int col = 0; col < cells.size(); ++col)
        table.setCell(row, col, cells[col]);
}

// A sheet with a row in every one-row table but SUPPORTS_Grille unless asked.
void addSheet(BaseM& base, const QString& number, bool supports = true) {
    GrilleForm& g = base.grilles;
    addRow(g.Grille_M, {number, QStringLiteral("01/01/2000")});
    for (GridTable* t : {&g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SYSTEME_Grille,
                         &g.USER_Grille, &g.PERIPH_Grille, &g.NOTE_Grille})
        addRow(*t, {number});
    if (supports)
        addRow(g.SUPPORTS_Grille, {number});
}

QByteArray fixtureBytes() {
    return TempDir::read(TempDir::fixture(QStringLiteral("mkb/complete.mkb")));
}

struct Base {
    TextStore store;
    BaseM base{store};
};

} // namespace

TEST(SauveBaseM, AnEmptyBaseIsTheThreeHeaderLines) {
    FakeUi ui;
    Base b;
    b.base.info.sFichierPlan = QStringLiteral("/parc/Si\u00e8ge.zlt");
    EXPECT_EQ(written(b.base),
              QByteArray("BASE_M\r\nnb_feuille 0\r\nfichier_plan /parc/Si\xe8ge.zlt\r\n"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST(SauveBaseM, ReadingThenWritingGivesBackTheFileByteForByte) {
    // The fixture holds every key in the writer's order, accented Windows-1252 text,
    // lists with an empty entry and a note with an empty line.
    const QByteArray original = fixtureBytes();
    ASSERT_FALSE(original.isEmpty());
    const QByteArray lf = QByteArray(original).replace("\r\n", "\n");
    for (const QByteArray& input : {original, lf}) {
        FakeUi ui;
        Base b;
        QBuffer buffer;
        buffer.setData(input);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(ChargeBaseM(b.base, buffer, QStringLiteral("/parc/B.mkb")));
        EXPECT_EQ(written(b.base), original);
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST(SauveBaseM, SheetsInTableOrderWithTheirOwnRowsOnly) {
    FakeUi ui;
    Base b;
    GrilleForm& g = b.base.grilles;
    addSheet(b.base, QStringLiteral("7"));
    addRow(g.Grille_M, {QStringLiteral("-1")});
    addSheet(b.base, QStringLiteral("3"), false);
    for (const char* entry : {"3|a", "7|b", "3|c"})
        addRow(g.SOFT_Grille, QString::fromLatin1(entry).split(u'|'));
    const QString block = b.store.sNouveauTexte(QStringLiteral("l1\r\n\r\nl3"));
    g.NOTE_Grille.setCell(0, 1, block);
    b.base.info.iNbFeuille = 2;

    const QList<QByteArray> lines = written(b.base).split('\n');
    QList<QByteArray> trimmed;
    for (const QByteArray& line : lines) {
        EXPECT_TRUE(line.isEmpty() || line.endsWith('\r')) << line.constData();
        trimmed << line.chopped(line.isEmpty() ? 0 : 1);
    }
    const qsizetype second = trimmed.indexOf("FEUILLE", trimmed.indexOf("FEUILLE") + 1);
    ASSERT_GT(second, 0);
    EXPECT_EQ(trimmed.count("FEUILLE"), 2);
    EXPECT_EQ(trimmed[4], "numero 7");
    EXPECT_EQ(trimmed[second + 1], "numero 3");
    const QList<QByteArray> first = trimmed.mid(3, second - 3);
    const QList<QByteArray> other = trimmed.mid(second);
    EXPECT_TRUE(first.contains("cd_rom -1"));
    EXPECT_FALSE(other.contains("cd_rom -1"));
    EXPECT_EQ(first.mid(first.indexOf("soft"), 6),
              QList<QByteArray>({"soft", "b", "notes", "l1", "", "l3"}));
    EXPECT_EQ(other.mid(other.indexOf("soft")), QList<QByteArray>({"soft", "a", "c", ""}));
    for (const char* absent : {"lecteur", "disque", "locale", "remote"})
        EXPECT_FALSE(trimmed.contains(absent)) << absent;
}

TEST(SauveBaseM, CharactersOutsideWindows1252AreReplacedWithAWarning) {
    FakeUi ui;
    Base b;
    addSheet(b.base, QStringLiteral("4"));
    b.base.grilles.RESEAU_Grille.setCell(0, 1,
                                         QStringLiteral("\u0141\u00f3d\u017a \u2192 Krak\u00f3w"));
    addRow(b.base.grilles.SOFT_Grille, {QStringLiteral("4"), QStringLiteral("Suite \u2161")});
    const QByteArray bytes = written(b.base);
    EXPECT_TRUE(bytes.contains("\r\nnom ?\xf3"
                               "d? ? Krak\xf3w\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nSuite ?\r\n"));
    ASSERT_EQ(ui.infos().size(), 1);
    EXPECT_TRUE(ui.infos()[0].contains(QStringLiteral("feuille n° 4, nom : \u0141\u017a\u2192")));
    EXPECT_TRUE(ui.infos()[0].contains(QStringLiteral("feuille n° 4, soft : \u2161")));
    EXPECT_TRUE(ui.infos()[0].contains(QStringLiteral("</parc/B.mkb>")));
}

// Lines that begin with a keyword are escaped and read back (see baseescape_test); a value
// that holds a line break still cannot be carried, and the save names it.
TEST(SauveBaseM, ValuesWithALineBreakAreNamedOnce) {
    FakeUi ui;
    Base b;
    addSheet(b.base, QStringLiteral("2"));
    GrilleForm& g = b.base.grilles;
    addRow(g.SOFT_Grille, {QStringLiteral("2"), QStringLiteral("notes de version")});
    addRow(g.SOFT_Grille, {QStringLiteral("2"), QStringLiteral("Word numero 6")});
    g.NOTE_Grille.setCell(0, 1, b.store.sNouveauTexte(QStringLiteral("Vu.\r\n  Feuille jointe")));
    g.USER_Grille.setCell(0, 7, QStringLiteral("Paul\nFEUILLE"));
    const QByteArray bytes = written(b.base);
    EXPECT_TRUE(
        bytes.contains("\r\nsoft echappement_A0\r\n\xA0notes de version\r\nWord numero 6\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nnotes echappement_A0\r\nVu.\r\n\xA0  Feuille jointe\r\n"));
    ASSERT_EQ(ui.infos().size(), 1);
    const QString info = ui.infos()[0];
    EXPECT_TRUE(info.contains(QStringLiteral("feuille n° 2, user")));
    EXPECT_FALSE(info.contains(QStringLiteral("notes de version")));
    EXPECT_FALSE(info.contains(QStringLiteral("Feuille jointe")));
}

TEST(SauveBaseM, SavingSetsTheDescriptorAndReplacesTheFile) {
    FakeUi ui;
    TempDir dir;
    const QString path = dir.write(QStringLiteral("Parc.mkb"), "BASE_M\r\nancien contenu\r\n");
    Base b;
    ASSERT_TRUE(ChargeBaseM(b.base, TempDir::fixture(QStringLiteral("mkb/complete.mkb"))));
    b.base.info.iModifie = 1;
    ASSERT_TRUE(SauveBaseM(b.base, path));
    EXPECT_EQ(TempDir::read(path), fixtureBytes());
    EXPECT_EQ(b.base.info.iModifie, 0);
    EXPECT_EQ(b.base.info.sChemin, path);
    EXPECT_EQ(b.base.info.sNomCourt, QStringLiteral("PARC.MKB"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Parc.bak"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("Parc.mkb")}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST(SauveBaseM, AFailedSaveLeavesThePreviousFileAndSaysSo) {
    TempDir dir;
    Base b;
    addSheet(b.base, QStringLiteral("1"));
    b.base.info.iModifie = 1;
    b.base.info.sChemin = QStringLiteral("/avant.mkb");
    {
        // A folder where the file should be (not a base), and a folder that does not exist.
        FakeUi ui;
        const QString folder = dir.file(QStringLiteral("Dossier.mkb"));
        ASSERT_TRUE(QDir().mkdir(folder));
        EXPECT_FALSE(SauveBaseM(b.base, folder));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_FALSE(SauveBaseM(b.base, dir.file(QStringLiteral("absent/B.mkb"))));
        EXPECT_EQ(ui.errors().size(), 3);
        EXPECT_TRUE(ui.errors().contains(
            QStringLiteral("Erreur fichier : ") + dir.file(QStringLiteral("absent/B.mkb")) +
            QStringLiteral(" Ouverture impossible") + QStringLiteral("\r\n\r\n")));
    }
    EXPECT_EQ(b.base.info.iModifie, 1);
    EXPECT_EQ(b.base.info.sChemin, QStringLiteral("/avant.mkb"));

    // A disk that has no room left, even for root.
    SmallDisk disk;
    const QString path = disk.write(QStringLiteral("B.mkb"), "BASE_M\r\nversion précédente\r\n");
    disk.fill();
    FakeUi ui;
    EXPECT_FALSE(SauveBaseM(b.base, path));
    disk.release();
    EXPECT_EQ(ui.errors(),
              QStringList{QStringLiteral("Erreur de traitement de la base M <") + path +
                          QStringLiteral("> : 61\r\n\r\n") + disk.expectedDescription() +
                          QStringLiteral("\r\n\r\n") + sMessageSysteme(disk.expectedError())});
    EXPECT_EQ(TempDir::read(path), QByteArray("BASE_M\r\nversion précédente\r\n"));
    EXPECT_EQ(b.base.info.iModifie, 1);
}

// However much room is left (none; 4 KB: cut mid-line; most of a base over 1 MB: cut in
// its last piece), the save fails, says so and leaves the previous file whole.
TEST(SauveBaseM, AFullDiskNeverLeavesACutFile) {
    const struct {
        const char* name;
        int sheets;
        qint64 missing; // the room left is the new file's size less this; -1: no room
    } cases[] = {
        {"13 KB base, no room", 16, -1},
        {"13 KB base, 4 KB left", 16, 9 * 1024},
        {"1.5 MB base, its last piece does not fit", 1800, 100 * 1024},
    };
    for (const auto& c : cases) {
        Base b;
        for (int n = 1; n <= c.sheets; ++n)
            addSheet(b.base, QString::number(n));
        b.base.info.iNbFeuille = c.sheets;
        b.base.info.iModifie = 1;
        const qint64 size = written(b.base).size();
        SmallDisk disk(8 << 20);
        const QByteArray previous = fixtureBytes();
        const QString path = disk.write(QStringLiteral("B.mkb"), previous);
        disk.fill(c.missing < 0 ? 0 : size - c.missing);
        FakeUi ui;
        EXPECT_FALSE(SauveBaseM(b.base, path)) << c.name << ", " << size << " bytes";
        disk.release();
        EXPECT_EQ(TempDir::read(path), previous) << c.name;
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("B.mkb")}) << c.name;
        ASSERT_FALSE(ui.errors().isEmpty()) << c.name;
        EXPECT_TRUE(ui.errors().back().startsWith(
            QStringLiteral("Erreur de traitement de la base M <") + path +
            QStringLiteral("> : 61\r\n\r\n") + disk.expectedDescription()))
            << c.name;
        EXPECT_EQ(b.base.info.iModifie, 1) << c.name;
        EXPECT_TRUE(SauveBaseM(b.base, path)) << c.name;
        EXPECT_TRUE(
            TempDir::read(path).startsWith("BASE_M\r\nnb_feuille " + QByteArray::number(c.sheets)))
            << c.name;
    }
}

TEST(SauveBaseM, AFileThatIsNotABaseIsNeverWritten) {
    TempDir dir;
    Base b;
    addSheet(b.base, QStringLiteral("1"));
    for (const QByteArray& bytes :
         {QByteArray("Liste des courses\r\n"), QByteArray("%PDF-1.4\n")}) {
        const QString path = dir.write(QStringLiteral("B.mkb"), bytes);
        FakeUi ui;
        BaseSaveOptions options;
        options.backup = true;
        EXPECT_FALSE(SauveBaseM(b.base, path, options));
        EXPECT_EQ(ui.errors(),
                  QStringList{QStringLiteral("Le fichier <") + path +
                              QStringLiteral("> n'est pas une base Matériel micro : il n'est pas "
                                             "remplacé.\r\n\r\n")});
        EXPECT_EQ(TempDir::read(path), bytes);
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("B.bak"))));
    }
    // An empty file is a base to be.
    const QString empty = dir.write(QStringLiteral("Neuve.mkb"), "");
    FakeUi ui;
    EXPECT_TRUE(SauveBaseM(b.base, empty));
    EXPECT_TRUE(TempDir::read(empty).startsWith("BASE_M\r\n"));
}

namespace {

class FullDisk : public QIODevice {
public:
    FullDisk() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override {
        setErrorString(QStringLiteral("Plus de place sur le disque"));
        return -1;
    }
};

} // namespace

TEST(SauveBaseM, AWriteErrorIsAFailure) {
    FakeUi ui;
    Base b;
    addSheet(b.base, QStringLiteral("1"));
    FullDisk device;
    EXPECT_FALSE(SauveBaseM(b.base, device, QStringLiteral("/parc/B.mkb")));
}

TEST(SauveBaseM, BackupHoldsThePreviousSaveUnlessItIsTheWorkspaces) {
    FakeUi ui;
    TempDir dir;
    const QString path = dir.file(QStringLiteral("B.mkb"));
    const QString backup = dir.file(QStringLiteral("B.bak"));
    Base b;
    addSheet(b.base, QStringLiteral("1"));
    BaseSaveOptions options;
    options.backup = true;
    ASSERT_TRUE(SauveBaseM(b.base, path, options));
    EXPECT_FALSE(QFileInfo::exists(backup));
    const QByteArray first = TempDir::read(path);
    addSheet(b.base, QStringLiteral("2"));
    ASSERT_TRUE(SauveBaseM(b.base, path, options));
    EXPECT_EQ(TempDir::read(backup), first);
    EXPECT_NE(TempDir::read(path), first);

    // B.zlt saved with B.mkb: B.bak is the workspace's backup and stays so.
    dir.write(QStringLiteral("B.bak"), "[Infos Plans]\r\n");
    options.workspacePath = dir.file(QStringLiteral("B.zlt"));
    ASSERT_TRUE(SauveBaseM(b.base, path, options));
    EXPECT_EQ(TempDir::read(backup), QByteArray("[Infos Plans]\r\n"));
    EXPECT_TRUE(ui.messages().empty());
}

namespace {

// A load of the bytes followed by a save: what the base holds and what it writes.
struct Tour {
    Base b;
    QByteArray ecrit;
};

std::unique_ptr<Tour> chargeEtSauve(const QByteArray& bytes) {
    auto t = std::make_unique<Tour>();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(ChargeBaseM(t->b.base, buffer, QStringLiteral("/parc/B.mkb")));
    t->ecrit = written(t->b.base);
    return t;
}

} // namespace

// A base keeps the encoding it was read in while it is open, and every save writes it so:
// the next opening reads back the same text, and a further save the same bytes.
TEST(SauveBaseM, ABaseIsWrittenInTheEncodingItWasReadIn) {
    const QByteArray entete = "BASE_M\r\nnb_feuille 1\r\nfichier_plan \r\n";
    const QString texte = QString::fromLatin1(entete) + "FEUILLE\r\nnumero 1\r\n";
    const auto unicode = [&](const QString& nom, QStringConverter::Encoding e) {
        QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(texte + "nom " + nom + "\r\n"));
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        CodageBase codage;
        QString nom;
    };
    const Case cases[] = {
        {"Windows-1252", (texte + "nom Salle ").toLatin1() + "\xe9quipe\r\n",
         CodageBase::Windows1252, "Salle \u00e9quipe"},
        {"ASCII", (texte + "nom Salle 2\r\n").toLatin1(), CodageBase::Windows1252, "Salle 2"},
        {"UTF-8 without a mark", (texte + "nom \u0141\u00f3d\u017a\r\n").toUtf8(), CodageBase::Utf8,
         "\u0141\u00f3d\u017a"},
        // Bytes that a Windows-1252 editor may have written, read as UTF-8 the first time:
        // from then on they stay what they were read as.
        {"Windows-1252 bytes valid as UTF-8", (texte + "nom caf").toLatin1() + "\xc3\xa9\r\n",
         CodageBase::Utf8, "caf\u00e9"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + (texte + "nom \u0141\u00f3d\u017a\r\n").toUtf8(),
         CodageBase::Utf8Bom, "\u0141\u00f3d\u017a"},
        {"UTF-16 LE", unicode("\u0141\u00f3d\u017a", QStringConverter::Utf16LE),
         CodageBase::Utf16LE, "\u0141\u00f3d\u017a"},
        {"UTF-16 BE", unicode("\u0141\u00f3d\u017a", QStringConverter::Utf16BE),
         CodageBase::Utf16BE, "\u0141\u00f3d\u017a"},
        {"UTF-32 LE", unicode("\u0141\u00f3d\u017a", QStringConverter::Utf32LE),
         CodageBase::Utf32LE, "\u0141\u00f3d\u017a"},
    };
    for (const Case& c : cases) {
        FakeUi ui;
        const auto premier = chargeEtSauve(c.bytes);
        EXPECT_EQ(premier->b.base.info.codage, c.codage) << c.name;
        EXPECT_EQ(premier->b.base.grilles.Grille_M.cell(0, 3), c.nom) << c.name;
        // Written in that encoding, its mark first when it had one.
        const auto marque = QStringConverter::encodingForData(premier->ecrit);
        EXPECT_EQ(marque.has_value(), QStringConverter::encodingForData(c.bytes).has_value())
            << c.name;
        const QString relu =
            c.codage == CodageBase::Windows1252
                ? decodeWindows1252(premier->ecrit)
                : QStringDecoder(marque.value_or(QStringConverter::Utf8)).decode(premier->ecrit);
        EXPECT_TRUE(relu.contains("\r\nnom " + c.nom + "\r\n")) << c.name;
        const auto second = chargeEtSauve(premier->ecrit);
        EXPECT_EQ(second->b.base.info.codage, c.codage) << c.name;
        EXPECT_EQ(second->ecrit, premier->ecrit) << c.name;
        EXPECT_TRUE(ui.messages().empty()) << c.name;
    }
}

// Sheets whose numbers must change at the opening of a base that already holds the highest
// number a sheet may carry get free numbers a later opening keeps: each save then writes
// the same numbers.
TEST(SauveBaseM, SheetsRenumberedAtTheTopOfTheRangeKeepTheirNewNumbers) {
    FakeUi ui;
    const QByteArray bytes = "BASE_M\r\nnb_feuille 4\r\nfichier_plan \r\n"
                             "FEUILLE\r\nnumero 2000000000\r\nnom A\r\n"
                             "FEUILLE\r\nnumero 2000000000\r\nnom B\r\n"
                             "FEUILLE\r\nnumero 1\r\nnom C\r\n"
                             "FEUILLE\r\nnumero 2000000001\r\nnom D\r\n";
    const auto premier = chargeEtSauve(bytes);
    const GridTable& m = premier->b.base.grilles.Grille_M;
    EXPECT_EQ(m.cell(iGetLigneFeuille(m, 0, 2000000000), 3), QStringLiteral("A"));
    EXPECT_EQ(m.cell(iGetLigneFeuille(m, 0, 2), 3), QStringLiteral("B"));
    EXPECT_EQ(m.cell(iGetLigneFeuille(m, 0, 1), 3), QStringLiteral("C"));
    EXPECT_EQ(m.cell(iGetLigneFeuille(m, 0, 3), 3), QStringLiteral("D"));
    const auto second = chargeEtSauve(premier->ecrit);
    EXPECT_EQ(second->ecrit, premier->ecrit);
    // Only the first opening renumbers, and says so.
    EXPECT_EQ(ui.infos().size(), 1);
}

// A line of a Unicode base that begins with a byte-order mark (text pasted from another
// program) is text: it keeps its mark, and never turns into a key at the next opening.
TEST(SauveBaseM, ALineBeginningWithAByteOrderMarkStaysText) {
    const QString texte = QStringLiteral("BASE_M\r\nnb_feuille 1\r\nfichier_plan \r\nFEUILLE\r\n"
                                         "numero 1\r\nsoft\r\n\uFEFFFEUILLE\r\nnotes\r\n"
                                         "\uFEFFnumero 2\r\n");
    for (const auto e : {QStringConverter::Utf8, QStringConverter::Utf16LE}) {
        FakeUi ui;
        QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
        const auto premier = chargeEtSauve(encoder(texte));
        const QString relu = QStringDecoder(e).decode(premier->ecrit);
        EXPECT_TRUE(relu.contains("\r\nsoft\r\n\uFEFFFEUILLE\r\n")) << relu.toStdString();
        EXPECT_TRUE(relu.contains("\r\nnotes\r\n\uFEFFnumero 2\r\n")) << relu.toStdString();
        const auto second = chargeEtSauve(premier->ecrit);
        EXPECT_EQ(second->b.base.info.iNbFeuille, 1);
        EXPECT_EQ(second->ecrit, premier->ecrit);
        EXPECT_TRUE(ui.messages().empty());
    }
}

// Carriage returns inside a note are its text: every load and save after the first gives
// the same bytes, whatever the note's lines end with.
TEST(SauveBaseM, TheLinesOfANoteReadBackAsTheyWereWritten) {
    const QByteArray debut = "BASE_M\r\nnb_feuille 1\r\nfichier_plan \r\nFEUILLE\r\nnumero 1\r\n"
                             "notes\r\n";
    const QByteArray notes[] = {
        "Une ligne\r\n",
        "Derni\xe8re ligne finie par des CR\r\r\r\n",
        "Une ligne\r\r\nUne autre\r\r\r\n",
        "Un LF seul\ndedans\r\n",
        "Un CR seul\rdedans\r\n",
        "Premi\xe8re\r\n\r\nLigne vide avant\r\r\n\r\n",
    };
    for (const QByteArray& note : notes) {
        FakeUi ui;
        const auto premier = chargeEtSauve(debut + note);
        const auto second = chargeEtSauve(premier->ecrit);
        EXPECT_EQ(second->ecrit, premier->ecrit) << note.toStdString();
        const auto troisieme = chargeEtSauve(second->ecrit);
        EXPECT_EQ(troisieme->ecrit, premier->ecrit) << note.toStdString();
    }
}

// A Windows-1252 base whose bytes would all read as UTF-8 (text such as "Ã©", typed or
// inherited) gets a plain line after its header that no UTF-8 text can hold, which every
// reader ignores: the next opening reads it as Windows-1252 and the text stays as it is.
TEST(SauveBaseM, Windows1252TextThatLooksLikeUtf8StaysAsItIs) {
    FakeUi ui;
    Base b;
    addSheet(b.base, QStringLiteral("1"));
    b.base.grilles.Grille_M.setCell(0, 9, QStringLiteral("\u00c3\u00a9t\u00c3\u00a9"));
    b.base.info.iNbFeuille = 1;
    const QByteArray ecrit = written(b.base);
    EXPECT_TRUE(ecrit.startsWith("BASE_M\r\nnb_feuille 1\r\nfichier_plan \r\n"
                                 "jeu de caract\xe8res Windows-1252\r\nFEUILLE\r\n"));
    EXPECT_TRUE(ecrit.contains("\r\ncout \xc3\xa9t\xc3\xa9\r\n"));
    const auto relu = chargeEtSauve(ecrit);
    EXPECT_EQ(relu->b.base.info.codage, CodageBase::Windows1252);
    EXPECT_EQ(relu->b.base.grilles.Grille_M.cell(0, 9),
              QStringLiteral("\u00c3\u00a9t\u00c3\u00a9"));
    EXPECT_EQ(relu->ecrit, ecrit);

    // The same through a file, which is written a second time with the line.
    TempDir dir;
    const QString path = dir.file(QStringLiteral("B.mkb"));
    ASSERT_TRUE(SauveBaseM(b.base, path));
    EXPECT_EQ(TempDir::read(path), ecrit);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"B.mkb"});
    EXPECT_TRUE(ui.messages().empty());
}

// The header's workspace path is the first "fichier_plan" of the file: a list entry that
// begins with the key, in a file written without the escape, does not replace it at the next
// opening; once saved, the entry is escaped and reads back as typed.
TEST(SauveBaseM, AListEntryNeverReplacesTheWorkspacePath) {
    FakeUi ui;
    const QByteArray bytes = "BASE_M\r\nnb_feuille 1\r\nfichier_plan /parc/Site.zlt\r\nFEUILLE\r\n"
                             "numero 1\r\nsoft\r\nfichier_plan /ailleurs/Autre.zlt\r\n";
    const auto premier = chargeEtSauve(bytes);
    EXPECT_EQ(premier->b.base.info.sFichierPlan, QStringLiteral("/parc/Site.zlt"));
    EXPECT_TRUE(premier->ecrit.contains("\r\nsoft echappement_A0\r\n\xA0"
                                        "fichier_plan /ailleurs/Autre.zlt\r\n"));
    const auto second = chargeEtSauve(premier->ecrit);
    EXPECT_EQ(second->b.base.info.sFichierPlan, QStringLiteral("/parc/Site.zlt"));
    EXPECT_EQ(second->b.base.grilles.SOFT_Grille.cell(0, 1),
              QStringLiteral("fichier_plan /ailleurs/Autre.zlt"));
    EXPECT_EQ(second->ecrit, premier->ecrit);
    EXPECT_TRUE(ui.messages().empty());
}
