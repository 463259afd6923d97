#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

namespace zolta {

// Comma-separated values as RFC 4180 writes them: records end with CR LF, a field that
// holds the separator, a quotation mark or a line break is put between quotation marks,
// its quotation marks doubled. The files are UTF-8 with a byte-order mark, which is what
// spreadsheet programs need to read accents right.

inline constexpr QChar kSeparateurPointVirgule = u';';
inline constexpr QChar kSeparateurVirgule = u',';

// A field as it goes into a record. A text a spreadsheet would run as a formula (it starts
// with "=", "+", "-", "@", a tab or a carriage return, and is not a plain number) gets a
// leading "'", so that opening an export never runs what a sheet holds.
QString sChampCsv(const QString& champ, QChar separateur);
// The text of a field read back: the "'" put before a formula sign comes off.
QString sValeurChampCsv(const QString& champ);

// Writes records on a device. Each write is checked: once the device refuses bytes, every
// later write fails too, and ok() says so.
class EcrivainCsv {
public:
    EcrivainCsv(QIODevice& device, QChar separateur);

    // The UTF-8 byte-order mark, first in the file.
    bool ecritMarque();
    bool ecritLigne(const QStringList& champs);
    bool ok() const { return ok_; }

private:
    bool ecrit(const QByteArray& octets);

    QIODevice& device_;
    QChar separateur_;
    bool ok_ = true;
};

// A file read as records.
struct TableauCsv {
    QChar separateur = kSeparateurPointVirgule;
    // The records, the header first, each with the line of the file where it starts.
    std::vector<QStringList> lignes;
    std::vector<int> numerosLigne;
    // Not empty: the text could not be read as records, and why (French), at ligneErreur.
    QString erreur;
    int ligneErreur = 0;
};

// The text of a CSV file: UTF-8 (with or without its mark) or UTF-16 with its mark, and
// otherwise Windows-1252, which spreadsheet programs write on Windows.
QString sDecodeTexteCsv(const QByteArray& octets);

// Reads records. The separator is the one of ";", "," and tab that the first record holds
// most ("; " when none). Fields keep their text as it is (blanks included); a record
// made of one empty field (a blank line) is skipped.
TableauCsv LitCsv(const QString& texte);

} // namespace zolta
