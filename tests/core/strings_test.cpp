/*
 * Checks the core text helpers and the Windows-1252 codec against tables of inputs and expected
 * outputs. The helpers cover number reading, search and replace, separators, one-based character
 * access, trimming, wrapping with CRLF breaks, file-name cleaning, and date writing and parsing.
 * Each table loop streams the failing input into the message, so a failure names its own row.
 */
#include "core/encoding.h"
#include "core/strings.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zolta;

// dValeur skips leading spaces, tabs and newlines but not a carriage return. It takes only '.' as
// the decimal point and reads no exponent, so "1,5" and "1e3" both stop at 1. Text with no leading
// number gives 0.
TEST(Strings, NumericReading) {
    const std::vector<std::pair<QString, double>> cases = {
        {"", 0},          {"0010", 10},     {"-1", -1},
        {"1.5", 1.5},     {"1,5", 1},       {"12 Mo", 12},
        {"Pentium", 0},   {" \t\n-4x", -4}, {"+7", 7},
        {".5", 0.5},      {"5.", 5},        {"-", 0},
        {"- 3", 0},       {"\r3", 0},       {"1e3", 1},
        {"3.25.1", 3.25}, {"-0.75", -0.75}, {"99999999999999999999", 1e20},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(dValeur(text), expected) << qPrintable(text);

    // iValeur rounds half away from zero, so 2.6 gives 3 and -2.6 gives -3. It clamps to the int
    // range: 99999999999 gives 2147483647.
    EXPECT_EQ(iValeur(u"2.6"), 3);
    EXPECT_EQ(iValeur(u"-2.6"), -3);
    EXPECT_EQ(iValeur(u"99999999999"), 2147483647);
}

TEST(Strings, ReplaceAndSeparators) {
    struct Case {
        QString text, searched, replacement, expected;
    };
    // Replacement scans left to right without overlap: in "///" the first "//" goes and one "/"
    // stays. An empty searched text leaves the text unchanged.
    const std::vector<Case> cases = {
        {"abc", "x", "y", "abc"},    {"12/03/2024", "/", "", "12032024"}, {"///", "//", "", "/"},
        {"aXa", "a", "aa", "aaXaa"}, // a replacement holding the searched text is not rescanned
        {"   ", " ", "_", "   "},    // blank text unchanged
        {"abc", "", "y", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sChangeCaractere(c.text, c.searched, c.replacement), c.expected)
            << qPrintable(c.text);

    EXPECT_EQ(sAvantSeparateur("cle=valeur=2", "="), "cle");
    EXPECT_EQ(sApresSeparateur("cle=valeur=2", "="), "valeur=2");
    EXPECT_EQ(sApresSeparateur("a\r\nb", "\r\n"), "b");
    for (const QString& sep : {QString("#"), QString()}) {
        EXPECT_EQ(sAvantSeparateur("sans", sep), "sans");
        EXPECT_EQ(sApresSeparateur("sans", sep), "sans");
    }
    // Occurrences are counted without overlap: "aaaa" holds "aa" twice, not three times. In the
    // CRLF text the doubled break counts twice, giving 4.
    EXPECT_EQ(iCompteSeparateur("a\r\nb\r\n\r\nc\r\n", "\r\n"), 4);
    EXPECT_EQ(iCompteSeparateur("aaaa", "aa"), 2);
    EXPECT_EQ(iCompteSeparateur("", "a"), 0);

    // Positions are one-based: the third character of "10110" is "1". Position 0 also yields the
    // first character, and any position past the end yields an empty string.
    EXPECT_EQ(sCaractere("10110", 3), "1");
    EXPECT_EQ(sCaractere("10110", 0), "1");
    EXPECT_EQ(sCaractere("10110", 6), "");
    EXPECT_EQ(sCaractere("", 1), "");
    EXPECT_TRUE(bCaractereActif("01", 2));
    EXPECT_FALSE(bCaractereActif("01", 1));
    EXPECT_FALSE(bCaractereActif("01", 9));

    // Text is cut at its first NUL. sTrim and sTrimRight strip only spaces, so a tab at either end
    // stays.
    EXPECT_EQ(sSansNul(QString("abc") + QChar(0) + "def"), "abc");
    EXPECT_EQ(sSansNul("abc"), "abc");
    EXPECT_EQ(sTrim("  a b \t "), "a b \t");
    EXPECT_EQ(sTrim("\t a "), "\t a");
    EXPECT_EQ(sTrimRight("  a  "), "  a");
}

TEST(Strings, Wrapping) {
    const QString word80 = QString(80, u'w');
    const QString crlf = "\r\n";
    const QString long1 = QString(60, u'a') + " " + QString(30, u'b');
    const QString long2 = QString(50, u'c') + " " + QString(40, u'd');
    struct Case {
        const char* name;
        QString text;
        int width;
        QString expected;
    };
    // An over-long line is cut at its last space among its first width characters, and that space
    // is dropped; with no space the cut falls hard at width. Trace for width 7: "aaa bbb ccc ddd"
    // has its last space inside "aaa bbb" after "aaa", then "bbb ccc ddd" gives "bbb", and "ccc
    // ddd" fits.
    const std::vector<Case> cases = {
        {"one long word", word80, 75, QString(75, u'w') + crlf + QString(5, u'w')},
        {"short text unchanged, blank lines kept", crlf + crlf + "court", 75,
         crlf + crlf + "court"},
        {"width 0 unchanged", word80, 0, word80},
        {"cut at the last space", long1, 75, QString(60, u'a') + crlf + QString(30, u'b')},
        {"empty lines between long lines kept", long1 + crlf + crlf + crlf + crlf + long2, 75,
         QString(60, u'a') + crlf + QString(30, u'b') + crlf + crlf + crlf + crlf +
             QString(50, u'c') + crlf + QString(40, u'd')},
        {"leading empty lines dropped", crlf + crlf + long1, 75,
         QString(60, u'a') + crlf + QString(30, u'b')},
        {"a space in first position is not a cut", " " + QString(9, u'z'), 5,
         " zzzz" + crlf + "zzzzz"},
        {"several pieces", "aaa bbb ccc ddd", 7, "aaa" + crlf + "bbb" + crlf + "ccc ddd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sCoupeTexte(c.text, c.width), c.expected) << c.name;
}

TEST(Strings, FileNamesAndDates) {
    EXPECT_EQ(sNomFichierValide("ZOLTA"), "ZOLTA");
    EXPECT_EQ(sNomFichierValide("é t"), "__t");
    EXPECT_EQ(sNomFichierValide(""), "");
    const QString forbidden =
        "ÆÁÂÀÅÃÄÇÐÉÊÈËÍÎÌÏÑÓÔÒØÕÖÞÚÛÙÜÝáâæàåãäçéêèðëíîìïñóôòøõößþúûùüýÿ \t'`()[]{}#~&|-²\\/"
        "@=°+$£¤%!?§^:;,.<>µ*\"";
    // The assertion stops the test unless the literal holds exactly 101 characters, so the
    // comparison below cannot pass against a shorter string.
    ASSERT_EQ(forbidden.size(), 101);
    EXPECT_EQ(sNomFichierValide(forbidden), QString(101, u'_'));
    EXPECT_EQ(sNomFichierValide("azAZ09_ÿx"), "azAZ09__x");

    EXPECT_EQ(sDateTexte(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(sAujourdhui()).hasMatch());
    EXPECT_EQ(sAujourdhui(), sDateTexte(QDate::currentDate()));
}

// The dates people type: day first with "/", "." or "-", or the ISO order; days that do not
// exist and other texts are no date. An empty mask holds no date.
TEST(Strings, DatesAsTyped) {
    // Surrounding spaces are dropped, but a trailing newline makes the text no date. Two-digit
    // years are refused.
    const struct {
        const char* texte;
        QDate date; // invalid: no date
    } cas[] = {
        {"31/01/1999", QDate(1999, 1, 31)},
        {"1/2/2024", QDate(2024, 2, 1)},
        {" 01.02.2024 ", QDate(2024, 2, 1)},
        {"1-2-2024", QDate(2024, 2, 1)},
        {"2024-03-20", QDate(2024, 3, 20)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"31/02/2027", QDate()},
        {"29/02/2023", QDate()},
        {"31/13/1999", QDate()},
        {"00/01/1999", QDate()},
        {"1/2/24", QDate()},
        {"le 3 mars", QDate()},
        {"31/01/1999\n", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(dDateTexte(QString::fromUtf8(c.texte)), c.date) << c.texte;
    // bDateVide holds only for blank text or a mask whose every field is blanks or underscores. A
    // filled but impossible date is not empty.
    for (const char* vide : {"", "  ", "__/__/____", "  /  /    "})
        EXPECT_TRUE(bDateVide(QString::fromLatin1(vide))) << vide;
    for (const char* date : {"31/02/2027", "_1/__/____", "x"})
        EXPECT_FALSE(bDateVide(QString::fromLatin1(date))) << date;
}

// Each of the 256 bytes decodes to exactly one character and encodes back to itself with no
// misses. 0x81, left undefined by the code page, maps to U+0081.
TEST(Encoding, AllBytesRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9C], QChar(0x0153));
    EXPECT_EQ(text[0x81], QChar(0x0081));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    int missing = -1;
    EXPECT_EQ(encodeWindows1252(text, &missing), all);
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(isWindows1252Representable(text));
}

TEST(Encoding, UnrepresentableCharacters) {
    // Each unrepresentable code point becomes one '?'. The emoji, though two UTF-16 units, gives
    // one, and U+0080 is refused although byte 0x80 decodes to the euro sign. The four misses are
    // both Ж, the emoji and U+0080; unrepresentableCharacters lists each distinct one once, in
    // order of appearance.
    const QString text = QString::fromUtf8("a€ЖbЖ😀\u0080");
    int missing = 0;
    EXPECT_EQ(encodeWindows1252(text, &missing), QByteArray("a\x80?b???"));
    EXPECT_EQ(missing, 4);
    EXPECT_FALSE(isWindows1252Representable(text));
    EXPECT_EQ(unrepresentableCharacters(text), QString::fromUtf8("Ж😀\u0080"));
    EXPECT_TRUE(unrepresentableCharacters(u"éàç€").isEmpty());
}
