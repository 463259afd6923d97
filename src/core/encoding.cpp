/*
 * Converts between Qt strings and Windows-1252 bytes, and reads UTF-8 while keeping a leading
 * byte-order mark. Decoding maps bytes 0x80 to 0x9F through the kHigh table and keeps every other
 * byte as its own code point. Encoding asks byteOf for each character, which inverts that table.
 * charLength lets the encoder and the reporting function treat a surrogate pair as one character.
 */
#include "core/encoding.h"

#include <algorithm>
#include <array>

namespace zolta {

namespace {

// Bytes 0x80 to 0x9F. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) keep their own code point, so that any byte read comes back unchanged.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// The byte of a character, or -1 when Windows-1252 cannot hold it.
int byteOf(char16_t c) {
    // Below 0x80 and from 0xA0 to 0xFF, Windows-1252 bytes equal their code points, so the
    // character is its own byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    switch (c) {
    case 0x0081:
    case 0x008D:
    case 0x008F:
    case 0x0090:
    case 0x009D:
        return c;
    default:
        break;
    }
    // No kHigh entry lies between 0xFF and 0x0152, so these characters are refused without the
    // search; the search maps, for example, U+2019 at index 0x12 to byte 0x92.
    if (c < 0x0152)
        return -1;
    for (int i = 0; i < 32; ++i)
        if (kHigh[static_cast<size_t>(i)] == c)
            return 0x80 + i;
    return -1;
}

// Length in UTF-16 units of the character starting at i (a surrogate pair counts once).
qsizetype charLength(QStringView text, qsizetype i) {
    // A high surrogate at the end, or one not followed by a low surrogate, counts as a single
    // unit.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

bool hasNonAscii(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

QString decodeUtf8Text(QByteArrayView bytes) {
    static constexpr QByteArrayView kMark("\xEF\xBB\xBF");
    if (!bytes.startsWith(kMark))
        return QString::fromUtf8(bytes);
    // fromUtf8 gets the bytes after the mark, and the mark comes back as U+FEFF ahead of them.
    return QChar(0xFEFF) + QString::fromUtf8(bytes.sliced(kMark.size()));
}

QString decodeWindows1252(const char* data, qsizetype size) {
    // One UTF-16 unit per byte: every Windows-1252 byte maps into the basic plane, so the string
    // is never resized.
    QString out(size, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < size; ++i) {
        dst[i] = windows1252Char(src[i]);
    }
    return out;
}

QString decodeWindows1252(const QByteArray& bytes) {
    return decodeWindows1252(bytes.constData(), bytes.size());
}

QByteArray encodeWindows1252(QStringView text, int* unrepresentable) {
    // Each UTF-16 unit yields at most one byte, so text.size() bytes suffice and truncate drops
    // the unused tail.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    qsizetype len = 0;
    int missing = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            dst[len++] = static_cast<char>(c);
            ++i;
            continue;
        }
        const int b = byteOf(c);
        if (b >= 0) {
            dst[len++] = static_cast<char>(b);
            ++i;
            continue;
        }
        // A character beyond the basic plane also becomes a single "?" and counts once in missing,
        // because charLength skips both surrogate halves.
        dst[len++] = '?';
        ++missing;
        i += charLength(text, i);
    }
    out.truncate(len);
    if (unrepresentable)
        *unrepresentable = missing;
    return out;
}

bool encodeWindows1252Into(QStringView text, char* out) {
    for (const QChar c : text) {
        // Works per UTF-16 unit: a surrogate half has no byte, so a character beyond the basic
        // plane makes this return false.
        const int b = c.unicode() < 0x80 ? c.unicode() : byteOf(c.unicode());
        if (b < 0)
            return false;
        *out++ = static_cast<char>(b);
    }
    return true;
}

char16_t windows1252Char(unsigned char byte) {
    // The mask selects 0x80 to 0x9F for the table: 0x80 gives U+20AC and 0x9F gives U+0178.
    return (byte & 0xE0) == 0x80 ? kHigh[byte - 0x80] : static_cast<char16_t>(byte);
}

bool isWindows1252Representable(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QString unrepresentableCharacters(QStringView text) {
    QString found;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = charLength(text, i);
        // Only the first unit is tested: for a surrogate pair byteOf refuses the high half, and
        // the whole pair (len 2) is recorded.
        if (text[i].unicode() >= 0x80 && byteOf(text[i].unicode()) < 0) {
            const QStringView c = text.mid(i, len);
            // contains keeps each character once, in the order it is first met.
            if (!found.contains(c))
                found += c;
        }
        i += len;
    }
    return found;
}

} // namespace zolta
