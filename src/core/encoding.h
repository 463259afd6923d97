#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zolta {

// Windows-1252, the code page of every file the program reads and writes.
QString decodeWindows1252(const QByteArray& bytes);
QString decodeWindows1252(const char* data, qsizetype size);
// Characters that Windows-1252 cannot hold become "?"; unrepresentable counts them.
QByteArray encodeWindows1252(QStringView text, int* unrepresentable = nullptr);
bool isWindows1252Representable(QStringView text);
// The characters of text that Windows-1252 cannot hold, each once, in order.
QString unrepresentableCharacters(QStringView text);

} // namespace zolta
