#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <functional>
#include <optional>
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

// The text of a CSV file read a piece at a time, so that a file of any size is read in
// bounded memory. With the mark of UTF-16 or UTF-32, the whole file is in that encoding.
// Otherwise each line is read on its own: as UTF-8 when it is valid UTF-8, as Windows-1252
// (what spreadsheet programs write on Windows) when it is not. A file that an editor saved
// partly in each keeps the accents of every line, its header included; the lines of each
// kind are told, so that the user can be warned.
class DecodeurCsv {
public:
    enum class Codage { Ascii, Utf8, Windows1252, Mixte, Unicode };
    // The lines of each kind named at most.
    static constexpr int kLignesNommees = 5;

    // The text of the lines that octets completes; the end of an unfinished line waits for
    // the next piece.
    QString decode(QByteArrayView octets);
    // The rest, at the end of the file.
    QString fin();

    Codage codage() const;
    // The encoding as the user reads it: "UTF-8", "Windows-1252", "UTF-8 et Windows-1252
    // (selon les lignes)", "UTF-16"...
    QString sCodage() const;
    // The first lines (from 1) read as UTF-8 with characters beyond ASCII, and those read
    // as Windows-1252: kLignesNommees of each at most.
    const std::vector<int>& lignesUtf8() const { return lignesUtf8_; }
    const std::vector<int>& lignesWindows1252() const { return lignes1252_; }
    qint64 nbLignesUtf8() const { return nbUtf8_; }
    qint64 nbLignesWindows1252() const { return nb1252_; }

private:
    void debut(bool finFichier);
    void ligne(QByteArrayView octets, QString& texte);

    QByteArray reste_;
    qsizetype examine_ = 0; // the bytes of reste_ already searched for a line end
    bool debutLu_ = false;
    bool marqueUtf8_ = false;
    std::optional<QStringDecoder> unicode_;
    QString nomUnicode_;
    int numero_ = 0;
    qint64 nbUtf8_ = 0;
    qint64 nb1252_ = 0;
    std::vector<int> lignesUtf8_;
    std::vector<int> lignes1252_;
};

// Records read from text given a piece at a time: only the record being read is kept.
// The separator is the one of ";", "," and tab that the first record holds most (";" when
// none). Fields keep their text as it is (blanks included); a record made of one empty
// field (a blank line) is skipped.
class LecteurCsv {
public:
    // Called with each record and the line of the text where it starts.
    using Enregistrement = std::function<void(QStringList& champs, int ligne)>;
    explicit LecteurCsv(Enregistrement enregistrement);

    void lit(QStringView texte);
    // The end of the text: false when a quotation mark is never closed (erreur() says
    // where, in French).
    bool fin();

    QChar separateur() const { return separateur_.value_or(kSeparateurPointVirgule); }
    // The characters of the text read so far: where the record just given ends.
    qint64 position() const { return position_; }
    const QString& erreur() const { return erreur_; }
    int ligneErreur() const { return ligneErreur_; }

private:
    void analyse(QStringView texte);
    void finEnregistrement();

    Enregistrement enregistrement_;
    std::optional<QChar> separateur_;
    QString entete_; // the text before the end of the first record, which gives the separator
    qsizetype examine_ = 0;
    bool citeEntete_ = false;
    bool premierCaractere_ = true;

    QStringList champs_;
    QString champ_;
    int ligne_ = 1;
    int debutEnregistrement_ = 1;
    int debutCitation_ = 0;
    bool cite_ = false;
    bool guillemetEnAttente_ = false; // a quotation mark ended the last piece, inside a field
    bool apresCR_ = false;            // a CR ended a record at the end of the last piece
    qint64 analyses_ = 0;             // the characters analysed before the current piece
    qint64 position_ = 0;
    QString erreur_;
    int ligneErreur_ = 0;
};

// The text of a whole CSV file, decoded as DecodeurCsv does.
QString sDecodeTexteCsv(const QByteArray& octets);

// Reads the records of a whole text, as LecteurCsv does.
TableauCsv LitCsv(const QString& texte);

} // namespace zolta
