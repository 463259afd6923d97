/*
 * Exercises TextStore, which numbers texts in blocks held either in memory or as fixed-size
 * records of a temporary file, as the ini option ram_textes chooses. Store writes that option into
 * a fresh folder before calling InitTextes, so each test starts from a new file. record reads one
 * one-based record straight from disk to check its bytes. FakeUi collects what the store reports,
 * and most tests expect it to stay empty.
 */
#include "core/inifile.h"
#include "core/textstore.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::TempDir;

namespace {

// A store started as the program starts it, in the mode given.
struct Store {
    TempDir dir;
    TextStore store;
    QString ini = dir.file("Zolta32.ini");
    QString temp = dir.file("~ZOLTA123.tmp");
    explicit Store(bool memory) {
        PutIniBoolean("Options", "ram_textes", memory, ini);
        store.InitTextes(ini, temp);
    }
    // Block n occupies bytes (n-1)*RecordSize up to n*RecordSize, so block 4 starts at
    // 3*RecordSize.
    QByteArray record(int n) const {
        return TempDir::read(store.filePath())
            .mid((n - 1) * TextStore::RecordSize, TextStore::RecordSize);
    }
};

} // namespace

TEST(TextStore, BothModesKeepTexts) {
    const QString trailing = "note  \r\nsuite   ";
    const QString longText = QString(TextStore::RecordSize, u'a') + "b";
    const QString foreign = QString::fromUtf8("Сервер N°2");
    for (const bool memory : {true, false}) {
        SCOPED_TRACE(memory ? "memory" : "file");
        FakeUi ui;
        Store s(memory);
        EXPECT_EQ(s.store.memoryMode(), memory);
        ASSERT_TRUE(s.store.fileOpen()); // opened in both modes
        EXPECT_EQ(s.store.blockCount(), 200);

        // Blank or empty texts return "-1" and consume no block, so the first real text still gets
        // 1.
        EXPECT_EQ(s.store.sNouveauTexte("   "), "-1"); // reserves nothing
        EXPECT_EQ(s.store.sNouveauTexte(""), "-1");
        EXPECT_EQ(s.store.sNouveauTexte(trailing), "1");
        EXPECT_EQ(s.store.sNouveauTexte(longText), "2");
        EXPECT_EQ(s.store.sNouveauTexte(foreign), "3");
        EXPECT_EQ(s.store.sNouveauTexte("é€œ"), "4");

        // In file mode a record loses the text's trailing blanks; nothing else is altered:
        // texts a record cannot hold whole stay in memory.
        EXPECT_EQ(s.store.sGetTexte(1), memory ? trailing : "note  \r\nsuite");
        EXPECT_EQ(s.store.sGetTexte(2), longText);
        EXPECT_EQ(s.store.sGetTexte(3), foreign);
        EXPECT_EQ(s.store.sGetTexte(4), "é€œ");
        EXPECT_EQ(s.store.isInFile(1), !memory);
        EXPECT_FALSE(s.store.isInFile(2));
        EXPECT_FALSE(s.store.isInFile(3));
        if (!memory) {
            // Records hold Windows-1252 bytes padded with spaces to RecordSize, so these three
            // characters take exactly three bytes.
            EXPECT_EQ(s.record(4),
                      QByteArray("\xE9\x80\x9C") + QByteArray(TextStore::RecordSize - 3, ' '));
        }

        s.store.ChangeOneText("", 1); // an empty text never replaces a note
        EXPECT_FALSE(s.store.sGetTexte(1).isEmpty());
        s.store.ChangeOneText("court", 1);
        s.store.AjouteTexte(" et suite", 1);
        EXPECT_EQ(s.store.sGetTexte(1), "court et suite");
        s.store.ChangeOneText("x", 1); // shorter than before: no leftover of the old text
        EXPECT_EQ(s.store.sGetTexte(1), "x");

        // Freeing returns "-1", empties the text and blanks its record on disk.
        EXPECT_EQ(s.store.sLibereTexte(4), "-1");
        EXPECT_EQ(s.store.sGetTexte(4), "");
        if (!memory) {
            EXPECT_EQ(s.record(4), QByteArray(TextStore::RecordSize, ' '));
        }
        EXPECT_EQ(s.store.sNouveauTexte("reprise"), "4"); // the lowest free block again
        EXPECT_FALSE(s.store.isInFile(4));                // a freed block lives in memory

        // Block numbers outside the store are ignored by every call and never grow it.
        for (const int n : {0, -1, 9999}) {
            EXPECT_EQ(s.store.sLibereTexte(n), "-1");
            EXPECT_EQ(s.store.sGetTexte(n), "");
            s.store.ChangeOneText("t", n);
        }
        EXPECT_EQ(s.store.blockCount(), 200);
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST(TextStore, GrowsPastTheFirstBlocksAndSwitches) {
    FakeUi ui;
    Store s(false);
    // The first 200 texts fill the file's records, and each loses its trailing space there.
    for (int n = 1; n <= 200; ++n)
        ASSERT_EQ(s.store.sNouveauTexte(QString("texte %1 ").arg(n)), QString::number(n));
    EXPECT_EQ(s.store.sNouveauTexte("deux cent un "), "201");
    EXPECT_EQ(s.store.blockCount(), 201);
    EXPECT_FALSE(s.store.isInFile(201)); // later blocks live in memory, even in file mode
    EXPECT_TRUE(s.store.isInFile(200));

    // Switching to memory succeeds and loads every record. Block 201 keeps its trailing blank
    // because it never left memory, while block 7 already lost its blank on disk.
    EXPECT_TRUE(s.store.TextesEnMemoire(s.ini));
    EXPECT_TRUE(s.store.memoryMode());
    EXPECT_FALSE(s.store.isInFile(1));
    EXPECT_EQ(s.store.sGetTexte(7), "texte 7");
    EXPECT_EQ(s.store.sGetTexte(201), "deux cent un ");

    // Writing back moves all 201 blocks into records, trimming block 201's trailing blank, and
    // leaves a file of exactly 201 records. The busy indicator must be off again afterwards.
    s.store.TextesEnFichier();
    EXPECT_FALSE(s.store.memoryMode());
    EXPECT_TRUE(s.store.isInFile(201));
    EXPECT_EQ(s.store.sGetTexte(201), "deux cent un");
    EXPECT_EQ(s.store.sGetTexte(200), "texte 200");
    EXPECT_EQ(QFileInfo(s.store.filePath()).size(), 201LL * TextStore::RecordSize);
    EXPECT_FALSE(ui.busy);
    EXPECT_TRUE(ui.messages().empty());
}

TEST(TextStore, TemporaryFileIsCreatedExclusively) {
    FakeUi ui;
    TempDir dir;
    const QString ini = dir.file("Zolta32.ini");
    // A file already at the requested name must be left alone. The store picks another ~ZOLTA name
    // with three digits in the same folder, and creates it readable and writable by its owner
    // only.
    const QString taken = dir.write("~ZOLTA123.tmp", "notes of another running copy");
    {
        TextStore store;
        store.InitTextes(ini, taken);
        ASSERT_TRUE(store.fileOpen());
        EXPECT_NE(store.filePath(), taken);
        EXPECT_TRUE(QFileInfo(store.filePath())
                        .fileName()
                        .contains(QRegularExpression("^~ZOLTA\\d{3}\\.tmp$")));
        EXPECT_EQ(QFileInfo(store.filePath()).absolutePath(), QFileInfo(taken).absolutePath());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(store.filePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(store.sNouveauTexte("n"), "1");
        EXPECT_TRUE(store.isInFile(1));
        const QString mine = store.filePath();
        // closeAndRemove deletes the store's own file, while the other copy's file keeps its
        // content.
        store.closeAndRemove();
        EXPECT_FALSE(QFileInfo::exists(mine));
        EXPECT_FALSE(store.fileOpen());
    }
    EXPECT_EQ(TempDir::read(taken), "notes of another running copy");
    EXPECT_TRUE(ui.messages().empty());

    // A folder that cannot hold the file: reported, and the store works in memory.
    TextStore store;
    // The missing folder makes creation fail with one error naming the path. Numbering still
    // starts at 1, in memory.
    const QString impossible = dir.file("absent/~ZOLTA001.tmp");
    store.InitTextes(ini, impossible);
    EXPECT_FALSE(store.fileOpen());
    EXPECT_EQ(ui.errors(), QStringList{"Création du fichier <" + impossible +
                                       "> temporaire impossible.\r\n\r\n"});
    EXPECT_EQ(store.sNouveauTexte("gardé"), "1");
    EXPECT_EQ(store.sGetTexte(1), "gardé");

    // No temporary file asked for: no file, no message.
    TextStore none;
    none.InitTextes(ini, "");
    EXPECT_FALSE(none.fileOpen());
    EXPECT_EQ(ui.errors().size(), 1);
}

TEST(TextStore, FailedRecordWriteKeepsTheTextInMemory) {
    FakeUi ui;
    Store s(false);
    // The file may not grow past its second record: writes beyond it fail (EFBIG).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 2 * TextStore::RecordSize;
    setrlimit(RLIMIT_FSIZE, &small);
    const QString one = s.store.sNouveauTexte("un");
    const QString two = s.store.sNouveauTexte("deux");
    const QString three = s.store.sNouveauTexte("trois");
    const QString four = s.store.sNouveauTexte("quatre");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(QStringList({one, two, three, four}), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(s.store.isInFile(2));
    EXPECT_FALSE(s.store.isInFile(3));
    EXPECT_EQ(s.store.sGetTexte(3), "trois");
    EXPECT_EQ(s.store.sGetTexte(4), "quatre");
    // Texts 3 and 4 both missed the file and stay in memory, yet only the first failure is
    // reported.
    ASSERT_EQ(ui.errors().size(), 1); // reported once
    EXPECT_TRUE(ui.errors()[0].startsWith("Ecriture dans le fichier <" + s.store.filePath() +
                                          "> temporaire impossible"));
}

// Without InitTextes there is no file, but the store still offers 200 blocks. Switching to memory
// succeeds with no ini path, and switching to file keeps the text.
TEST(TextStore, WorksBeforeStartUp) {
    TextStore store;
    EXPECT_FALSE(store.fileOpen());
    EXPECT_EQ(store.blockCount(), 200);
    EXPECT_EQ(store.sNouveauTexte("a"), "1");
    EXPECT_EQ(store.sGetTexte(1), "a");
    EXPECT_TRUE(store.TextesEnMemoire(""));
    store.TextesEnFichier();
    EXPECT_EQ(store.sGetTexte(1), "a");
}
