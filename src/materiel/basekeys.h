#pragma once

#include "materiel/grilleform.h"

#include <QByteArrayView>
#include <QStringView>
#include <span>

namespace zolta {

// The keywords of a hardware base file (.mkb) and the cells they stand for. The reader
// and the writer both walk this one description, so they cannot disagree on a key.

enum class KeyKind : quint8 {
    BaseMarker,    // "BASE_M": the file is a hardware base
    SheetCount,    // "nb_feuille": informative, the reader recounts
    WorkspacePath, // "fichier_plan": the workspace the base was saved from
    Sheet,         // "FEUILLE": starts a sheet block
    Number,        // "numero": the sheet number, column 0 of every sheet table
    Value,         // one cell of one sheet table
    List,          // opens a list: the following plain lines are entries
    Note,          // opens the note: the following plain lines are its text
};

// What the reader strips from a value before trimming it (the entry forms of the editor
// leave underscores as placeholders of their input masks).
enum class ValueCleanup : quint8 {
    None,
    Underscores, // every "_"
    MaskedDate,  // every "_", then every "//"
    MaskedPhone, // every "_", then every "----"
};

enum class KeyCase : quint8 { Exact, Any };

struct BaseKey {
    const char* name; // the form the writer puts in the file
    KeyKind kind;
    GridTable GrilleForm::*table; // Value and Number: the cell's table; List: the list
    int column;                   // Value and Number: the column written by the writer
    int copyColumn;               // column of Grille_M holding a copy, or -1
    ValueCleanup cleanup;
    KeyCase nameCase;  // how the reader compares name
    const char* alias; // another spelling the reader accepts, or nullptr
    KeyCase aliasCase;
};

// Every key, header first, then the sheet block in the order the writer puts it.
std::span<const BaseKey> baseKeys();

// The key a line's first word stands for, or nullptr for a plain word.
const BaseKey* findBaseKey(QByteArrayView word);
const BaseKey* findBaseKey(QStringView word);

// A sheet's one-row tables: the reader gives each sheet one row in each of them,
// filled with fill before the values arrive.
struct SheetTable {
    GridTable GrilleForm::*table;
    const char* fill;
};
std::span<const SheetTable> sheetTables();

// The first word of a trimmed line: the text before its first space.
inline QStringView firstWord(QStringView line) {
    const qsizetype space = line.indexOf(u' ');
    return space < 0 ? line : line.left(space);
}

// A line or a value without the spaces around it.
inline QByteArrayView trimSpaces(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.sliced(begin, end - begin);
}

inline QByteArrayView firstWord(QByteArrayView line) {
    const qsizetype space = line.indexOf(' ');
    return space < 0 ? line : line.first(space);
}

// Lines of their own (list entries and note lines) that a reader would take for a key, or
// whose leading blanks it would trim, are written behind one non-breaking space (byte A0 in
// Windows-1252, which no key begins with and which the trimming of spaces keeps); a line
// that already begins with one gets a second. The list or note key line then carries the
// value kEscapeMarker, which readers ignore: only under it is the first non-breaking space
// of a line removed again, so that the lines of files written without it read as they
// always have, and a reader unaware of the escape shows one extra blank and never a key.
inline constexpr char kEscapeMarker[] = "echappement_A0";
inline constexpr char16_t kEscapeChar = u'\u00A0';

// The line needs the escape: it begins with a blank, a non-breaking space or a word the
// reader takes for a key. Bytes are Windows-1252 (or UTF-8: keys are ASCII).
bool needsEscape(QByteArrayView line);
bool needsEscape(QStringView line);

} // namespace zolta
