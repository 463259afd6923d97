#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zolta {

// True when a byte is beyond ASCII.
bool hasNonAscii(QByteArrayView bytes);

// UTF-8 text read a line or a piece at a time. A byte-order mark at its start is a
// character of the text (a line of notes may begin with one), not a mark to drop as
// QString::fromUtf8 drops it: dropping it would change the line at the next opening.
QString decodeUtf8Text(QByteArrayView bytes);

// Windows-1252, the code page of every file the program reads and writes.
QString decodeWindows1252(const QByteArray& bytes);
QString decodeWindows1252(const char* data, qsizetype size);
// Characters that Windows-1252 cannot hold become "?"; unrepresentable counts them.
QByteArray encodeWindows1252(QStringView text, int* unrepresentable = nullptr);
bool isWindows1252Representable(QStringView text);
// Writes the Windows-1252 bytes of text (text.size() of them) to out; false, with out
// partly written, when a character has no byte.
bool encodeWindows1252Into(QStringView text, char* out);
// The Unicode character of a Windows-1252 byte.
char16_t windows1252Char(unsigned char byte);
// The characters of text that Windows-1252 cannot hold, each once, in order.
QString unrepresentableCharacters(QStringView text);

} // namespace zolta
