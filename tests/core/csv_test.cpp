#include "core/csv.h"

#include <QBuffer>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

using namespace zolta;

namespace {

// Refuses every write after the first `room` bytes, as a full disk does.
class DevicePleine : public QIODevice {
public:
    explicit DevicePleine(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (written.size() + len > room_)
            return -1;
        written.append(data, len);
        return len;
    }

private:
    qint64 room_;
};

} // namespace

// What goes between quotation marks, and what a spreadsheet would otherwise run.
TEST(Csv, FieldQuotingAndFormulaGuard) {
    struct Cas {
        const char* champ;
        char separateur;
        const char* attendu;
    };
    const Cas cas[] = {
        {"PC-COMPTA", ';', "PC-COMPTA"},
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"a,b", ',', "\"a,b\""},
        {"dit \"bonjour\"", ';', "\"dit \"\"bonjour\"\"\""},
        {"ligne 1\r\nligne 2", ';', "\"ligne 1\r\nligne 2\""},
        {"Électricité", ';', "Électricité"},
        {"=HYPERLINK(\"x\")", ';', "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+33 1 45", ';', "'+33 1 45"},
        {"@SOMME", ';', "'@SOMME"},
        {"-12", ';', "-12"},
        {"+3,5", ';', "+3,5"},
        {"'=déjà", ';', "''=déjà"},
        {"", ';', ""},
    };
    for (const Cas& c : cas) {
        const QString champ = QString::fromUtf8(c.champ);
        EXPECT_EQ(sChampCsv(champ, QChar::fromLatin1(c.separateur)), QString::fromUtf8(c.attendu))
            << c.champ;
        // Reading the field back gives the text that was written.
        const TableauCsv t =
            LitCsv(QStringLiteral("x") + QChar::fromLatin1(c.separateur) + QStringLiteral("y\r\n") +
                   sChampCsv(champ, QChar::fromLatin1(c.separateur)) +
                   QChar::fromLatin1(c.separateur) + QStringLiteral("fin\r\n"));
        ASSERT_EQ(t.lignes.size(), 2u) << c.champ;
        EXPECT_EQ(sValeurChampCsv(t.lignes[1].value(0)), champ) << c.champ;
    }
}

TEST(Csv, WriterPutsTheMarkAndCrLf) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EcrivainCsv csv(buffer, u';');
    ASSERT_TRUE(csv.ecritMarque());
    ASSERT_TRUE(csv.ecritLigne({"Nom", "Notes"}));
    ASSERT_TRUE(csv.ecritLigne({"PC;1", "a\nb"}));
    EXPECT_EQ(buffer.data(), QByteArray("\xEF\xBB\xBFNom;Notes\r\n\"PC;1\";\"a\nb\"\r\n"));
}

// Once the device refuses bytes, the writer says so and writes nothing more.
TEST(Csv, WriterStopsAtTheFirstRefusedWrite) {
    DevicePleine device(20);
    EcrivainCsv csv(device, u';');
    EXPECT_TRUE(csv.ecritMarque());
    EXPECT_TRUE(csv.ecritLigne({"court"}));
    EXPECT_FALSE(csv.ecritLigne({"une ligne bien trop longue pour la place"}));
    EXPECT_FALSE(csv.ok());
    EXPECT_FALSE(csv.ecritLigne({"x"}));
    EXPECT_EQ(device.written, QByteArray("\xEF\xBB\xBF"
                                         "court\r\n"));
}

TEST(Csv, ReaderGuessesTheSeparatorAndKeepsLines) {
    struct Cas {
        const char* texte;
        char16_t separateur;
        std::vector<QStringList> lignes;
        std::vector<int> numeros;
    };
    const Cas cas[] = {
        {"\xEF\xBB\xBF"
         "a;b,c\r\n1;2,3\r\n",
         u';',
         {{"a", "b,c"}, {"1", "2,3"}},
         {1, 2}},
        {"a,b,c;d\n1,2,3;4\n", u',', {{"a", "b", "c;d"}, {"1", "2", "3;4"}}, {1, 2}},
        {"a\tb\n1\t2", u'\t', {{"a", "b"}, {"1", "2"}}, {1, 2}},
        // A line break inside quotation marks belongs to the field; blank lines are skipped.
        {"n;note\r\n1;\"x\r\ny\"\r\n\r\n2;\"\"\"z\"\"\"\r\n",
         u';',
         {{"n", "note"}, {"1", "x\r\ny"}, {"2", "\"z\""}},
         {1, 2, 5}},
        {"seul\n", u';', {{"seul"}}, {1}},
        {"a;b\n;\n", u';', {{"a", "b"}, {"", ""}}, {1, 2}},
    };
    for (const Cas& c : cas) {
        const TableauCsv t = LitCsv(QString::fromUtf8(c.texte));
        EXPECT_TRUE(t.erreur.isEmpty()) << c.texte;
        EXPECT_EQ(t.separateur, QChar(c.separateur)) << c.texte;
        EXPECT_EQ(t.lignes, c.lignes) << c.texte;
        EXPECT_EQ(t.numerosLigne, c.numeros) << c.texte;
    }
}

TEST(Csv, UnclosedQuoteIsAnErrorWithItsLine) {
    const TableauCsv t = LitCsv(QStringLiteral("a;b\r\n1;2\r\n3;\"ouvert\r\nsans fin\r\n"));
    EXPECT_EQ(t.ligneErreur, 3);
    EXPECT_TRUE(t.erreur.contains(QStringLiteral("ligne 3"))) << t.erreur.toStdString();
}

TEST(Csv, DecodesUtf8Utf16AndWindows1252) {
    const QString attendu = QStringLiteral("Électricité;Août");
    EXPECT_EQ(sDecodeTexteCsv(attendu.toUtf8()), attendu);
    EXPECT_EQ(sDecodeTexteCsv(QByteArray("\xEF\xBB\xBF") + attendu.toUtf8()).remove(u'\xFEFF'),
              attendu);
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : attendu) {
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
        utf16.append(static_cast<char>(c.unicode() >> 8));
    }
    EXPECT_EQ(sDecodeTexteCsv(utf16).remove(u'\xFEFF'), attendu);
    EXPECT_EQ(sDecodeTexteCsv(QByteArray("\xC9lectricit\xE9;Ao\xFBt")), attendu);
}
