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

// The records of a text given a piece at a time are those of the whole text, wherever the
// pieces end: between a CR and its LF, between two quotation marks of a doubled one, inside
// the first record (which gives the separator).
TEST(Csv, PiecesOfAnySizeGiveTheSameRecords) {
    const char* textes[] = {
        "\xEF\xBB\xBF"
        "Nom;Notes\r\nPC-1;\"dit \"\"bonjour\"\"\r\nfin\"\r\n\r\nPC-2;\"\"\r\n",
        "Nom,Bâtiment\rPC-1,\"A, aile \"\"nord\"\"\"\rPC-2,B",
        "a\tb\n1\t\"x\ny\"\n2\t",
        "\"une seule, colonne; longue\"\n\"\"\"\"\n",
        "Nom;Numéro de série\r\nPC;\"S-1\r\n",
    };
    for (const char* t : textes) {
        const QString texte = QString::fromUtf8(t);
        const TableauCsv entier = LitCsv(texte);
        for (qsizetype taille = 1; taille <= 7; ++taille) {
            TableauCsv morceaux;
            LecteurCsv lecteur([&morceaux](QStringList& champs, int ligne) {
                morceaux.lignes.push_back(champs);
                morceaux.numerosLigne.push_back(ligne);
            });
            for (qsizetype i = 0; i < texte.size(); i += taille)
                lecteur.lit(QStringView(texte).mid(i, taille));
            EXPECT_EQ(lecteur.fin(), entier.erreur.isEmpty()) << t;
            EXPECT_EQ(lecteur.erreur(), entier.erreur) << t;
            EXPECT_EQ(lecteur.separateur(), entier.separateur) << t << " " << taille;
            EXPECT_EQ(morceaux.lignes, entier.lignes) << t << " " << taille;
            EXPECT_EQ(morceaux.numerosLigne, entier.numerosLigne) << t << " " << taille;
        }
    }
}

// A file saved partly in UTF-8 and partly in Windows-1252 (one line pasted from another
// file): each line is read in its own encoding, so that the UTF-8 header and accents stay
// right; the lines of each kind are told. The bytes given one at a time read the same.
TEST(Csv, EachLineInItsOwnEncoding) {
    const QByteArray octets = QByteArray("Nom;Numéro de série;Bâtiment\r\n"
                                         "PC-1;S-1;Hall é\r\n") +
                              "PC-2;S-2;B\xE2timent \xC9st\r\n" + "PC-3;S-3;Accueil\r\n" +
                              "PC-4;S-4;\xC9tage\n";
    const QString attendu =
        QStringLiteral("Nom;Numéro de série;Bâtiment\r\nPC-1;S-1;Hall é\r\n"
                       "PC-2;S-2;Bâtiment Ést\r\nPC-3;S-3;Accueil\r\nPC-4;S-4;Étage\n");
    for (const qsizetype taille : {qsizetype(1), qsizetype(3), octets.size()}) {
        DecodeurCsv d;
        QString texte;
        for (qsizetype i = 0; i < octets.size(); i += taille)
            texte += d.decode(octets.mid(i, taille));
        texte += d.fin();
        EXPECT_EQ(texte, attendu) << taille;
        EXPECT_EQ(d.codage(), DecodeurCsv::Codage::Mixte);
        EXPECT_EQ(d.sCodage(), QStringLiteral("UTF-8 et Windows-1252 (selon les lignes)"));
        EXPECT_EQ(d.lignesUtf8(), (std::vector<int>{1, 2}));
        EXPECT_EQ(d.lignesWindows1252(), (std::vector<int>{3, 5}));
    }
    const struct {
        QByteArray octets;
        DecodeurCsv::Codage codage;
        const char* nom;
    } cas[] = {
        {"Nom;Notes\r\nPC;neuf\r\n", DecodeurCsv::Codage::Ascii, "UTF-8 (sans caractère accentué)"},
        {"\xEF\xBB\xBFNom\r\n", DecodeurCsv::Codage::Utf8, "UTF-8"},
        {"Nom;B\xE2timent\r\n", DecodeurCsv::Codage::Windows1252, "Windows-1252"},
        {QByteArray("\xFF\xFEN\0o\0m\0", 8), DecodeurCsv::Codage::Unicode, "UTF-16LE"},
    };
    for (const auto& c : cas) {
        DecodeurCsv d;
        d.decode(c.octets);
        d.fin();
        EXPECT_EQ(d.codage(), c.codage) << c.nom;
        EXPECT_EQ(d.sCodage(), QString::fromUtf8(c.nom));
    }
}
