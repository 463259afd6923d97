/*
 * Gives GoogleTest readable failure reports for QString and QStringList: each string is quoted,
 * and a list shows one string per line inside braces.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable values in GoogleTest's failure reports.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l)
        *os << "\n  \"" << s.toStdString() << "\"";
    *os << " }";
}
