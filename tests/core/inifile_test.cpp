#include "core/inifile.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::TempDir;

namespace {

// Wraps the bytes in a read-only QBuffer so that IniDocument::read parses them the same way it
// would parse a file. The buffer has to be open before read is called.
IniDocument loaded(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    IniDocument doc;
    doc.read(buffer);
    return doc;
}

QByteArray fixtureBytes() {
    // Read as raw bytes, because the rewrite test compares toBytes against them byte for byte, CR
    // LF endings included.
    return TempDir::read(TempDir::fixture("ini/workspace.zlt"));
}

} // namespace

// Each case gives a section, an item, the string value() must return and the found flag it must
// set.
TEST(IniDocument, ReadsLikeTheWindowsProfileService) {
    const IniDocument doc = loaded(fixtureBytes());
    struct Case {
        const char* section;
        const char* item;
        QString expected;
        bool found;
    };
    const std::vector<Case> cases = {
        {"Infos Plans", "NbPlans", "3", true},
        {"  infos PLANS ", "nbplans", "3", true},            // names without case, trimmed
        {"Infos Plans", "Base", "C:\\Data\\Parc.mkb", true}, // "key = value"
        {"Infos Plans", "Formule", "a=b=c", true},           // "=" inside the value
        {"Plan 1", "Titre", "  Bâtiment A  ", true},         // one pair of quotes removed
        {"Plan 1", "Note", "x", true},
        {"Plan 1", "Guillemet", "\"ouvert", true}, // unpaired quote kept
        {"Plan 1", "Vide", "", true},
        {"Plan 1", "Espace", "valeur avec blancs", true},
        {"Options", "NbPlans", "99", true}, // item looked for in its section
        {"Plan 1", "NbPlans", "", false},
        {"", "orphan", "", false}, // outside any section
        {"Absente", "x", "", false},
    };
    for (const auto& c : cases) {
        // found is preset to the opposite of the expectation, so a value() that never sets the
        // flag fails the check.
        bool found = !c.found;
        EXPECT_EQ(doc.value(c.section, c.item, &found), c.expected) << c.section << "/" << c.item;
        EXPECT_EQ(found, c.found) << c.section << "/" << c.item;
    }
    // sectionNames keeps each section's spelling from the file, which is why "options" comes back
    // in lower case while lookups used "Options".
    EXPECT_EQ(doc.sectionNames(), QStringList({"Infos Plans", "Plan 1", "options"}));
    // itemNames finds the section without regard to case and lists its items in file order.
    EXPECT_EQ(doc.itemNames("infos plans"), QStringList({"NbPlans", "Base", "Formule"}));
    EXPECT_TRUE(doc.hasSection("OPTIONS"));
}

TEST(IniDocument, TypedReads) {
    const IniDocument doc = loaded(fixtureBytes());
    // An item that is present but empty counts as missing, so the default is returned.
    EXPECT_EQ(GetIniString(doc, "Plan 1", "Vide", "defaut"), "defaut"); // empty = default
    EXPECT_EQ(GetIniString(doc, "Plan 1", "Absent", "defaut"), "defaut");
    // "Lettres" gives 0 rather than the default 77, so a non-numeric value that is present parses
    // to 0. Only "Vide" (empty) and "Absent" fall back to 77.
    const std::vector<std::pair<const char*, int>> ints = {{"Entier", 12}, {"Negatif", -4},
                                                           {"Lettres", 0}, {"Grand", 4000000},
                                                           {"Vide", 77},   {"Absent", 77}};
    for (const auto& [item, expected] : ints)
        EXPECT_EQ(GetIniInt(doc, "Plan 1", item, 77), expected) << item;
    // Each tuple is item, default, expected. "Bool" and "Mot" read true even with a false default,
    // and "Faux" reads false even with a true default. Absent and empty items return whatever
    // default they are given.
    const std::vector<std::tuple<const char*, bool, bool>> bools = {
        {"Bool", false, true},  {"Faux", true, false},    {"Mot", false, true},
        {"Absent", true, true}, {"Absent", false, false}, {"Vide", true, true}};
    for (const auto& [item, def, expected] : bools)
        EXPECT_EQ(GetIniBoolean(doc, "Plan 1", item, def), expected) << item;
    // The typed readers also match section names without regard to case.
    EXPECT_TRUE(GetIniBoolean(doc, "OPTIONS", "ram_textes", false));
}

TEST(IniDocument, RewriteKeepsEveryOtherLineByteForByte) {
    const QByteArray original = fixtureBytes();
    IniDocument doc = loaded(original);
    // A document that was loaded and left unchanged writes back exactly the bytes it was read
    // from.
    EXPECT_EQ(doc.toBytes(), original);

    // LF-only lines are accepted and written back with CR LF.
    QByteArray lf = original;
    // Once the CR LF pairs are turned into LF, reloading and writing still gives the CR LF
    // original, so every line is written with CR LF.
    lf.replace("\r\n", "\n");
    EXPECT_EQ(loaded(lf).toBytes(), original);

    // The existing line is rewritten under the file's own spelling "NbPlans", whatever case the
    // caller used.
    doc.setValue("INFOS PLANS", "nbplans", "4");  // in place, under the file's spelling
    // The new item goes after the section's last line, which keeps its trailing blanks, and before
    // the blank line that ends the section.
    doc.setValue("Plan 1", "Nouveau", "Salle 2"); // before the blank line ending the section
    doc.setValue("Plan 2", "Titre", "Atelier é"); // new section at the end
    QByteArray expected = original;
    expected.replace("NbPlans=3\r\n", "NbPlans=4\r\n");
    expected.replace("valeur avec blancs  \r\n\r\n",
                     "valeur avec blancs  \r\nNouveau=Salle 2\r\n\r\n");
    // The unknown section is added at the end. Its é is written as the single byte 0xE9, so the
    // output is encoded in Latin-1, not UTF-8.
    expected += "[Plan 2]\r\nTitre=Atelier \xE9\r\n";
    EXPECT_EQ(doc.toBytes(), expected);
    EXPECT_EQ(doc.value("plan 2", "TITRE"), "Atelier é");

    // removeSection matches without regard to case and drops the section's lines, Bool=-1 among
    // them. The comment line at the top of the file stays.
    doc.removeSection("plan 1");
    EXPECT_FALSE(doc.hasSection("Plan 1"));
    EXPECT_EQ(doc.value("Plan 2", "Titre"), "Atelier é");
    EXPECT_FALSE(doc.toBytes().contains("Bool=-1"));
    EXPECT_TRUE(doc.toBytes().startsWith("; Espace de travail \xE9"));
}

// 20 sections of 1000 items each, 20000 values in all. Updating "item500" under lower-case names
// must change exactly one line per section.
TEST(IniDocument, AnUpdateInAnotherCaseAmongThousandsOfItemsChangesOnlyItsItem) {
    IniDocument doc;
    for (int s = 0; s < 20; ++s)
        for (int i = 0; i < 1000; ++i)
            doc.setValue(QString("Plan %1").arg(s), QString("Item%1").arg(i), QString::number(i));
    for (int s = 0; s < 20; ++s)
        doc.setValue(QString("plan %1").arg(s), "item500", "changed");
    // The document is reloaded from its bytes, so the check covers the written form and not just
    // the state in memory.
    const IniDocument again = loaded(doc.toBytes());
    for (int s = 0; s < 20; ++s) {
        for (int i = 0; i < 1000; ++i) {
            const QString expected = i == 500 ? QString("changed") : QString::number(i);
            ASSERT_EQ(again.value(QString("Plan %1").arg(s), QString("item%1").arg(i)), expected);
        }
    }
}

TEST(IniFile, MissingFileReadsDefaultsAndWriteCreatesIt) {
    FakeUi ui;
    TempDir dir;
    const QString file = dir.file("Zolta32.ini");
    EXPECT_EQ(GetIniString("Options", "x", "def", file), "def");
    EXPECT_EQ(GetIniInt("Options", "x", 5, file), 5);
    EXPECT_TRUE(GetIniBoolean("Options", "x", true, file));
    // Reading from a missing file returns the defaults and never creates it. Only the first Put
    // does.
    EXPECT_FALSE(QFileInfo::exists(file));

    // Leading and trailing blanks are trimmed before the value is stored, so what reads back is
    // "avec blancs".
    EXPECT_TRUE(PutIniString("Options", "Nom", "   avec blancs  ", file));
    EXPECT_TRUE(PutIniInt("Options", "Left", 40000, file));
    EXPECT_TRUE(PutIniBoolean("Options", "ram_textes", true, file));
    EXPECT_TRUE(PutIniBoolean("Options", "open_appli", false, file));
    // Booleans are stored as -1 for true and 0 for false, in the order of the Put calls.
    EXPECT_EQ(TempDir::read(file),
              "[Options]\r\nNom=avec blancs\r\nLeft=40000\r\nram_textes=-1\r\nopen_appli=0\r\n");
    EXPECT_EQ(GetIniString("Options", "Nom", "", file), "avec blancs");
    EXPECT_EQ(GetIniInt("OPTIONS", "left", 0, file), 40000); // beyond 16 bits
    EXPECT_TRUE(GetIniBoolean("Options", "ram_textes", false, file));
    EXPECT_FALSE(GetIniBoolean("Options", "open_appli", true, file));
    EXPECT_TRUE(ui.messages().empty());
    // QDir::Hidden is included so that a leftover temporary file would show even if its name
    // starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Zolta32.ini"}); // nothing left beside it
}

TEST(IniFile, LongValues) {
    FakeUi ui;
    TempDir dir;
    const QString file = dir.file("Zolta32.ini");
    // 254 'a' plus é makes exactly 255 characters, the limit, so the value is stored whole and no
    // message is shown.
    const QString v255 = QString(254, u'a') + "é";
    EXPECT_TRUE(PutIniString("Options", "Long", v255, file));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(GetIniString("Options", "Long", "", file), v255); // whole, not 254

    const QString v300 = QString(300, u'b');
    EXPECT_TRUE(PutIniString("Valeurs", "Trop", v300, file));
    // A 300-character value is cut to its first 255 characters and one information message is
    // shown.
    EXPECT_EQ(GetIniString("Valeurs", "Trop", "", file), QString(255, u'b'));
    ASSERT_EQ(ui.infos().size(), 1);
    // The message quotes the file path, the section, the item and the full value before it was
    // cut.
    EXPECT_EQ(ui.infos()[0],
              "* ATTENTION *\r\n\tEcriture de plus de 255 caracteres dans :\r\n" + file +
                  "\r\n\r\n\tSection : Valeurs\r\n\tItem : Trop\r\n\tInfos : " + v300 +
                  "\r\n\r\nLes informations ne peuvent être complètement enregistrées, "
                  "contactez l'auteur svp : support@zolta-micro.fr");

    // The same rule on a document.
    IniDocument doc;
    // The document overload returns what it stored. The two leading blanks are trimmed before the
    // cut, leaving 300 'b' that are then cut to 255. The file name given here only appears in the
    // message.
    EXPECT_EQ(PutIniString(doc, "S", "I", "  " + v300, "espace.zlt"), QString(255, u'b'));
    EXPECT_EQ(ui.infos().size(), 2);
    EXPECT_TRUE(ui.infos()[1].contains("espace.zlt"));
}

TEST(IniFile, WriteFailures) {
    FakeUi ui;
    TempDir dir;
    const QString missingFolder = dir.file("absent/Zolta32.ini");
    EXPECT_FALSE(PutIniString("Options", "Nom", "v", missingFolder));
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith("* ERREUR ECRITURE INI *\r\n\r\n" + missingFolder +
                                          "\r\n\r\n\tSection : Options\r\n\tItem : Nom\r\n"
                                          "\tInfos : v"));
    EXPECT_FALSE(PutIniInt("Options", "Top", 7, missingFolder));
    // PutIniInt and PutIniBoolean use a different message format from PutIniString, and a true
    // boolean is named "True".
    EXPECT_TRUE(ui.errors()[1].startsWith("PutIniInt() : Erreur d'écriture dans le fichier <" +
                                          missingFolder + "> sur l'item <Top> avec la valeur <7>"));
    EXPECT_FALSE(PutIniBoolean("Options", "b", true, missingFolder));
    EXPECT_TRUE(ui.errors()[2].startsWith("PutIniBoolean() : Erreur d'écriture dans le fichier <" +
                                          missingFolder +
                                          "> sur l'item <b> avec la valeur <True>"));

    // Something that cannot be read is never replaced by a file holding one item.
    const QString folderNamedLikeFile = dir.file("dossier.ini");
    // When a folder has the file's name, the write fails and the folder is left as it was.
    QDir().mkpath(folderNamedLikeFile);
    EXPECT_FALSE(PutIniString("S", "I", "v", folderNamedLikeFile));
    EXPECT_TRUE(QFileInfo(folderNamedLikeFile).isDir());

    // No file name: nothing is written, nothing is said.
    ui.clear();
    // A blank file name makes the Put return false without any message.
    EXPECT_FALSE(PutIniString("S", "I", "v", "  "));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(bSupportLectureSeule(dir.file("Zolta32.ini")));
}

TEST(IniFile, SaveIsAtomic) {
    TempDir dir;
    const QString file = dir.write("a.zlt", "[S]\r\nI=1\r\n");
    IniDocument doc;
    ASSERT_TRUE(doc.load(file));
    doc.setValue("S", "I", "2");
    // The handle is opened before saving. It still reads the old bytes afterwards, which shows
    // that save puts a new file in place of the old one instead of overwriting it.
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    ZoltaError error(0, QString());
    EXPECT_TRUE(doc.save(file, &error));
    EXPECT_EQ(TempDir::read(file), "[S]\r\nI=2\r\n");
    EXPECT_EQ(before.readAll(), "[S]\r\nI=1\r\n"); // replaced whole, never rewritten in place
    EXPECT_FALSE(doc.save(dir.file("absent/a.zlt"), &error));
    // The save fails in a missing folder, and the cause is given as a French description.
    EXPECT_EQ(error.description(), "Chemin d'accès introuvable");
    // A failed load leaves the document empty, clearing the section loaded earlier.
    EXPECT_FALSE(doc.load(dir.file("absent.zlt")));
    EXPECT_TRUE(doc.sectionNames().isEmpty());
}

// What a write stores is what a read gives back: a value read and written again reads
// back the same, quotes of its own included, so that no save changes it a second time.
TEST(IniDocument, ValuesReadBackAsWritten) {
    struct Case {
        QString value;
        QString stored; // sValeurIni: what reads back
        QByteArray line;
    };
    // 254 'a', a space and a 'b' make 257 characters. The cut to 255 leaves a trailing space,
    // which is then trimmed, so 254 'a' are stored.
    const QString cut = QString(254, 'a') + " b";
    // A value that has its own surrounding quotes gets one more pair on write, so the read strips
    // only the added pair. An embedded CR LF becomes two spaces. A character outside Latin-1
    // becomes '?'. An unpaired quote is written as it is.
    const std::vector<Case> cases = {
        {"Atelier", "Atelier", "T=Atelier"},
        {"  Atelier\t", "Atelier", "T=Atelier"},
        {"Atelier\r", "Atelier", "T=Atelier"},
        {"Ate\r\nlier", "Ate  lier", "T=Ate  lier"},
        {"\"Atelier\"", "\"Atelier\"", "T=\"\"Atelier\"\""},
        {"'x'", "'x'", "T=\"'x'\""},
        {"\"\"", "\"\"", "T=\"\"\"\""},
        {"\"ouvert", "\"ouvert", "T=\"ouvert"},
        {"\"", "\"", "T=\""},
        {"flèche → ici", "flèche ? ici",
         "T=fl\xE8"
         "che ? ici"},
        {cut, QString(254, 'a'), "T=" + QByteArray(254, 'a')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sValeurIni(c.value), c.stored) << c.value.toStdString();
        FakeUi ui;
        IniDocument doc;
        PutIniString(doc, "S", "T", c.value, "f.ini");
        EXPECT_TRUE(doc.toBytes().contains(c.line + "\r\n")) << c.value.toStdString();
        const IniDocument again = loaded(doc.toBytes());
        EXPECT_EQ(GetIniString(again, "S", "T", ""), c.stored) << c.value.toStdString();
        // Writing back the value just read must give identical bytes, so a repeated save changes
        // nothing.
        IniDocument twice = again;
        PutIniString(twice, "S", "T", GetIniString(again, "S", "T", ""), "f.ini");
        EXPECT_EQ(twice.toBytes(), doc.toBytes()) << c.value.toStdString();
        // A value cut to its stored length is said once, when it is first written.
        const QStringList infos = ui.infos();
        // An information message appears only when the original value is over 255 characters. The
        // second write uses the stored value, which is at most 255, so it says nothing.
        ASSERT_EQ(infos.size(), c.value.size() > 255 ? 1 : 0) << c.value.toStdString();
        if (!infos.isEmpty()) {
            EXPECT_TRUE(infos[0].contains("Ecriture de plus de 255 caracteres"))
                << infos[0].toStdString();
        }
    }
}
