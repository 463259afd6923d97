/*
 * Text helpers shared by the core: a locale-free number read from the start of a text, rounding to
 * int with clamping, substring replacing, splitting and counting, 1-based character access, line
 * wrapping, file-name cleaning and dd/MM/yyyy dates. dValeur underlies iValeur and
 * bCaractereActif. sTrim strips only U+0020, and it decides the early returns of sChangeCaractere
 * and sCoupeTexte.
 */
#include "core/strings.h"

#include "core/messages.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace zolta {

double dValeur(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n'))
        ++i;
    // Whole numbers, the keys of every table, are read without a copy: a large base
    // reads millions of them.
    {
        qsizetype j = i < n && (text[i] == u'+' || text[i] == u'-') ? i + 1 : i;
        const qsizetype first = j;
        qint64 whole = 0;
        // At most 15 digits are summed, so whole stays exactly representable as a double; a 16th
        // digit fails the test below and the slow path reads the number.
        for (; j < n && j - first < 15 && text[j] >= u'0' && text[j] <= u'9'; ++j)
            whole = whole * 10 + (text[j].unicode() - u'0');
        // Taken only when digits were read and are followed by the end or a character that is
        // neither '.' nor a digit: "42abc" gives 42, while "3.5" goes on below.
        if (j > first && (j == n || (text[j] != u'.' && (text[j] < u'0' || text[j] > u'9'))))
            return text[i] == u'-' ? -static_cast<double>(whole) : static_cast<double>(whole);
    }
    // Copied as ASCII and read with from_chars, so the locale never changes the reading.
    std::string number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool digits = false;
    auto takeDigits = [&] {
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            number += static_cast<char>(text[i].unicode());
            digits = true;
        }
    };
    takeDigits();
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        takeDigits();
    }
    // A sign or dot with no digit, as in "-" or ".", reads as 0.
    if (!digits)
        return 0;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range is overflow or underflow: a nonzero digit before the dot means too large a
        // magnitude, giving HUGE_VAL with the sign.
        const std::string integer = number.substr(0, number.find('.'));
        if (integer.find_first_of("123456789") == std::string::npos)
            return 0; // a fraction too small for a double
        return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

int iValeur(QStringView text) {
    return iArrondi(dValeur(text));
}

int iArrondi(double valeur) {
    // Halves go away from zero (2.5 gives 3, -2.5 gives -3); values beyond int, HUGE_VAL included,
    // clamp to INT_MAX or INT_MIN.
    const double v = std::round(valeur);
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

QString sChangeCaractere(const QString& text, const QString& searched, const QString& replacement) {
    // An empty searched string would match everywhere and never advance; a text of spaces only is
    // returned unchanged.
    if (searched.isEmpty() || sTrim(text).isEmpty())
        return text;
    QString result;
    try {
        qsizetype from = 0;
        // Replaced left to right without overlap: "aaa" with "aa" replaced by "b" gives "ba".
        for (qsizetype at = text.indexOf(searched); at >= 0; at = text.indexOf(searched, from)) {
            result += QStringView(text).mid(from, at - from);
            result += replacement;
            from = at + searched.size();
        }
        result += QStringView(text).mid(from);
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("sChangeCaractere(") + searched + QStringLiteral(", ") +
                      replacement + QStringLiteral(") : Erreur de traitement sur :  <") + result +
                      QStringLiteral(">"),
                  e);
    }
    return result;
}

QString sAvantSeparateur(const QString& text, const QString& separator) {
    if (text.isEmpty() || separator.isEmpty())
        return text;
    // Only the first occurrence counts: "a;b;c" on ";" gives "a" here and "b;c" from
    // sApresSeparateur.
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

QString sApresSeparateur(const QString& text, const QString& separator) {
    if (text.isEmpty() || separator.isEmpty())
        return text;
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.mid(at + separator.size());
}

int iCompteSeparateur(const QString& text, const QString& separator) {
    if (text.isEmpty() || separator.isEmpty())
        return 0;
    int count = 0;
    // The search resumes after each match, so "aaaa" holds "aa" twice.
    for (qsizetype at = text.indexOf(separator); at >= 0;
         at = text.indexOf(separator, at + separator.size()))
        ++count;
    return count;
}

QString sCaractere(const QString& text, int position) {
    if (text.isEmpty())
        return {};
    // Counted from 1; zero or below gives the first character. For "abc", 3 gives "c" and 4 gives
    // "".
    if (position <= 0)
        return text.left(1);
    if (text.size() < position)
        return {};
    return text.mid(position - 1, 1);
}

bool bCaractereActif(const QString& text, int position) {
    // True only for a digit other than 0; a letter, a blank or a position past the end reads as 0.
    return dValeur(sCaractere(text, position)) != 0;
}

QString sCoupeTexte(const QString& text, int width) {
    const QString trimmed = sTrim(text);
    // Returned unchanged when width is not positive or the trimmed text already fits.
    if (width <= 0 || trimmed.isEmpty() || trimmed.size() <= width)
        return text;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QStringList out;
    bool started = false;
    for (const QString& line : lines) {
        if (!started && sTrim(line).isEmpty())
            continue;
        started = true;
        QString rest = line;
        while (rest.size() > width) {
            // The last space among positions width down to 2 (counted from 1).
            const qsizetype space = rest.lastIndexOf(u' ', width - 1);
            // A space at index 0 is not used, as it would leave an empty line, and the space at a
            // break is dropped. With width 5, "ab cdefgh" gives "ab", "cdefg" (hard cut), "h".
            if (space >= 1) {
                out.append(rest.left(space));
                rest = rest.mid(space + 1);
            } else {
                out.append(rest.left(width));
                rest = rest.mid(width);
            }
        }
        out.append(rest);
    }
    return out.join(QStringLiteral("\r\n"));
}

QString sNomFichierValide(const QString& text) {
    static const QString forbidden =
        QStringLiteral("ÆÁÂÀÅÃÄÇÐÉÊÈËÍÎÌÏÑÓÔÒØÕÖÞÚÛÙÜÝáâæàåãäçéêèðëíîìïñóôòøõößþúûùüýÿ"
                       " \t'`()[]{}#~&|-²\\/@=°+$£¤%!?§^:;,.<>µ*\"");
    QString result = text;
    // Each listed character becomes '_' and the length never changes: "mon fichier.txt" gives
    // "mon_fichier_txt".
    for (QChar& c : result)
        if (forbidden.contains(c))
            c = u'_';
    return result;
}

QString sSansNul(const QString& text) {
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

QString sDateTexte(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate dDateTexte(QStringView text) {
    static const QRegularExpression jourMoisAn(QRegularExpression::anchoredPattern(
        QStringLiteral(" *([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{4}) *")));
    static const QRegularExpression iso(QRegularExpression::anchoredPattern(
        QStringLiteral(" *([0-9]{4})-([0-9]{1,2})-([0-9]{1,2}) *")));
    // Day-month-year is tried first, and its separators may differ, so "31/01-1999" is read too;
    // QDate gives an invalid date for a day that does not exist.
    if (const auto m = jourMoisAn.match(text); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = iso.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

bool bDateVide(QStringView text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c == u' ' || c == u'_' || c == u'/'; });
}

QString sAujourdhui() {
    return sDateTexte(QDate::currentDate());
}

QString sTrim(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    if (start == 0 && end == text.size())
        return text;
    return text.mid(start, end - start);
}

QString sTrimRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return end == text.size() ? text : text.left(end);
}

} // namespace zolta
