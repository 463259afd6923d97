/*
 * Writes and reads CSV. For writing, sChampCsv puts a "'" before fields a spreadsheet would read
 * as formulas and quotes fields holding the separator, quotes or line breaks, while EcrivainCsv
 * joins fields and ends each record with CRLF. Reading has two stages. DecodeurCsv turns pieces of
 * bytes into text: it detects a Unicode encoding at the start, or else chooses UTF-8 or
 * Windows-1252 for each line. LecteurCsv then splits that text into records, takes the separator
 * from the first record, and hands each non-blank record to a callback with its first line. Both
 * keep state from one piece to the next, so their fin must be called after the last piece.
 */
#include "core/csv.h"

#include "core/encoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <array>

namespace zolta {

namespace {

// A field starting with one of these is read by a spreadsheet as a formula, unless nombreSimple
// accepts it.
bool signeFormule(QChar c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// "-12", "+3,5": what a spreadsheet reads as a number, not as a formula.
bool nombreSimple(QStringView texte) {
    qsizetype i = 0;
    if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-'))
        ++i;
    const qsizetype debut = i;
    while (i < texte.size() && texte[i].isDigit())
        ++i;
    // A sign with no digits after it is not a number: "-" and "+,5" give false.
    if (i == debut)
        return false;
    if (i < texte.size() && (texte[i] == u'.' || texte[i] == u',')) {
        const qsizetype decimales = ++i;
        while (i < texte.size() && texte[i].isDigit())
            ++i;
        // A decimal separator with no digits after it is refused, so "3," stays protected.
        if (i == decimales)
            return false;
    }
    return i == texte.size();
}

// The "'" that precede the text proper: a text that starts, after them, with a formula
// sign is protected by one "'" more; reading takes that one off.
qsizetype apostrophesEnTete(QStringView texte) {
    qsizetype n = 0;
    while (n < texte.size() && texte[n] == u'\'')
        ++n;
    return n;
}

bool protegee(QStringView texte) {
    // "=A1" gives true. "''=A1" also gives true, because the leading apostrophes are skipped, so
    // writing adds a third one and reading takes it back off. "-12" gives false.
    const qsizetype n = apostrophesEnTete(texte);
    return n < texte.size() && signeFormule(texte[n]) && !nombreSimple(texte.sliced(n));
}

} // namespace

QString sChampCsv(const QString& champ, QChar separateur) {
    // The apostrophe is added before quoting, so it ends up inside the quotes.
    QString texte = protegee(champ) ? QStringLiteral("'") + champ : champ;
    const bool guillemets = texte.contains(separateur) || texte.contains(u'"') ||
                            texte.contains(u'\n') || texte.contains(u'\r');
    if (!guillemets)
        return texte;
    // Quotes are doubled inside a quoted field: a"b becomes "a""b".
    texte.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"") + texte + QStringLiteral("\"");
}

QString sValeurChampCsv(const QString& champ) {
    // min keeps sliced in range for an empty field.
    const QStringView reste = QStringView(champ).sliced(std::min<qsizetype>(1, champ.size()));
    // Only an apostrophe that writing would have added is removed: "'abc" stays as it is, and
    // "'=x" gives "=x".
    if (!champ.startsWith(u'\'') || !protegee(reste))
        return champ;
    return reste.toString();
}

EcrivainCsv::EcrivainCsv(QIODevice& device, QChar separateur)
    : device_(device), separateur_(separateur) {}

bool EcrivainCsv::ecrit(const QByteArray& octets) {
    // After one short write ok_ stays false and later writes are skipped, so checking the last
    // result is enough.
    if (ok_ && device_.write(octets) != octets.size())
        ok_ = false;
    return ok_;
}

bool EcrivainCsv::ecritMarque() {
    // These are the same three bytes that DecodeurCsv::debut recognises and strips.
    return ecrit(QByteArrayLiteral("\xEF\xBB\xBF"));
}

bool EcrivainCsv::ecritLigne(const QStringList& champs) {
    QString ligne;
    for (qsizetype i = 0; i < champs.size(); ++i) {
        if (i > 0)
            ligne += separateur_;
        ligne += sChampCsv(champs[i], separateur_);
    }
    ligne += QStringLiteral("\r\n");
    return ecrit(ligne.toUtf8());
}

// ---- DecodeurCsv ----------------------------------------------------------------------

void DecodeurCsv::debut(bool finFichier) {
    // The mark of UTF-16 or UTF-32 needs four bytes to be told apart.
    if (debutLu_ || (!finFichier && reste_.size() < 4))
        return;
    // The flag is set before anything is found, so detection runs once per decoder even when there
    // is no mark.
    debutLu_ = true;
    static constexpr QByteArrayView kMarqueUtf8("\xEF\xBB\xBF");
    if (QByteArrayView(reste_).startsWith(kMarqueUtf8)) {
        marqueUtf8_ = true;
        reste_.remove(0, kMarqueUtf8.size());
        return;
    }
    // Only a Unicode encoding other than UTF-8 gets a decoder of its own; otherwise each line is
    // judged in ligne.
    const auto encodage = QStringConverter::encodingForData(reste_);
    if (!encodage || *encodage == QStringConverter::Utf8)
        return;
    unicode_.emplace(*encodage);
    nomUnicode_ = QString::fromLatin1(QStringConverter::nameForEncoding(*encodage));
}

void DecodeurCsv::ligne(QByteArrayView octets, QString& texte) {
    ++numero_;
    // Lines of pure ASCII count toward neither encoding, which is how codage can answer Ascii.
    if (!hasNonAscii(octets)) {
        texte += QLatin1String(octets.data(), octets.size());
        return;
    }
    // Each line gets a new stateless decoder, so an error in one line does not affect the next,
    // and hasError tells whether this whole line is valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString lu = utf8.decode(octets);
    const bool estUtf8 = !utf8.hasError();
    qint64& nombre = estUtf8 ? nbUtf8_ : nb1252_;
    std::vector<int>& lignes = estUtf8 ? lignesUtf8_ : lignes1252_;
    ++nombre;
    // Only the first kLignesNommees line numbers of each kind are kept, but the counters go on
    // counting.
    if (lignes.size() < static_cast<size_t>(kLignesNommees))
        lignes.push_back(numero_);
    if (estUtf8)
        texte += lu;
    else
        texte += decodeWindows1252(octets.data(), octets.size());
}

QString DecodeurCsv::decode(QByteArrayView octets) {
    QString texte;
    // Once a Unicode decoder exists, bytes skip the line buffer, and that decoder carries split
    // characters from one piece to the next.
    if (unicode_) {
        texte = unicode_->decode(octets);
        return texte;
    }
    reste_.append(octets.data(), octets.size());
    debut(false);
    // With fewer than four bytes and no decision yet, the bytes wait for the next piece.
    if (!debutLu_)
        return texte;
    if (unicode_) {
        texte = unicode_->decode(reste_);
        reste_.clear();
        return texte;
    }
    // A line ends after LF, or after a CR that no LF follows (a CR last in the piece waits
    // for the next one).
    qsizetype debutLigne = 0;
    for (qsizetype i = examine_; i < reste_.size(); ++i) {
        const char c = reste_[i];
        // "a\r\nb\rc" gives the lines "a\r\n" and "b\r" and leaves "c" for later. Each line keeps
        // its line-end characters for LecteurCsv.
        if (c == '\n' || (c == '\r' && i + 1 < reste_.size() && reste_[i + 1] != '\n')) {
            ligne(QByteArrayView(reste_).sliced(debutLigne, i + 1 - debutLigne), texte);
            debutLigne = i + 1;
        }
    }
    // Only the unfinished line stays in reste_.
    reste_.remove(0, debutLigne);
    // A long line read, its room is given back.
    if (reste_.capacity() > 2 * reste_.size() + (qsizetype(1) << 20))
        reste_.squeeze();
    // Scanning resumes after bytes already seen, except a trailing CR, because the next byte
    // decides whether that CR ends a line by itself.
    examine_ = reste_.endsWith('\r') ? reste_.size() - 1 : reste_.size();
    return texte;
}

QString DecodeurCsv::fin() {
    // With true, the encoding is settled even for input shorter than four bytes.
    debut(true);
    QString texte;
    if (unicode_) {
        texte = unicode_->decode(reste_);
        reste_.clear();
        return texte;
    }
    // This is the last line, which has no line end.
    if (!reste_.isEmpty())
        ligne(reste_, texte);
    reste_.clear();
    examine_ = 0;
    return texte;
}

DecodeurCsv::Codage DecodeurCsv::codage() const {
    if (unicode_)
        return Codage::Unicode;
    // Lines of both kinds give Mixte, and a UTF-8 mark with only ASCII lines still gives Utf8.
    if (nbUtf8_ > 0 && nb1252_ > 0)
        return Codage::Mixte;
    if (nb1252_ > 0)
        return Codage::Windows1252;
    return nbUtf8_ > 0 || marqueUtf8_ ? Codage::Utf8 : Codage::Ascii;
}

QString DecodeurCsv::sCodage() const {
    switch (codage()) {
    case Codage::Unicode:
        return nomUnicode_;
    case Codage::Mixte:
        return QStringLiteral("UTF-8 et Windows-1252 (selon les lignes)");
    case Codage::Windows1252:
        return QStringLiteral("Windows-1252");
    case Codage::Utf8:
        return QStringLiteral("UTF-8");
    case Codage::Ascii:
        break;
    }
    return QStringLiteral("UTF-8 (sans caractère accentué)");
}

QString sDecodeTexteCsv(const QByteArray& octets) {
    // One piece followed by fin, so a whole array goes through the same rules as input read in
    // pieces.
    DecodeurCsv decodeur;
    QString texte = decodeur.decode(octets);
    texte += decodeur.fin();
    return texte;
}

// ---- LecteurCsv -----------------------------------------------------------------------

namespace {

// Counts semicolons, commas and tabs outside quotes up to the first unquoted line break. The
// largest count wins, and a tie keeps the earlier candidate, so the semicolon is chosen when none
// is found.
QChar separateurDe(QStringView texte) {
    constexpr std::array<char16_t, 3> candidats = {u';', u',', u'\t'};
    std::array<int, 3> comptes{};
    bool cite = false;
    for (const QChar c : texte) {
        if (c == u'"')
            cite = !cite;
        if (!cite && (c == u'\n' || c == u'\r'))
            break;
        for (size_t k = 0; k < candidats.size(); ++k)
            if (!cite && c == candidats[k])
                ++comptes[k];
    }
    size_t meilleur = 0;
    for (size_t k = 1; k < candidats.size(); ++k)
        if (comptes[k] > comptes[meilleur])
            meilleur = k;
    return QChar(candidats[meilleur]);
}

// A blank line parses as one empty field, and such records are not passed on.
bool ligneVide(const QStringList& champs) {
    return champs.size() == 1 && champs.front().isEmpty();
}

} // namespace

LecteurCsv::LecteurCsv(Enregistrement enregistrement)
    : enregistrement_(std::move(enregistrement)) {}

void LecteurCsv::finEnregistrement() {
    // The last field is added here, because a separator adds only the field before it.
    champs_ << champ_;
    champ_.clear();
    if (!ligneVide(champs_))
        enregistrement_(champs_, debutEnregistrement_);
    // The list is replaced rather than cleared, because the callback gets it by reference and may
    // move from it, as LitCsv does.
    champs_ = QStringList();
}

void LecteurCsv::lit(QStringView texte) {
    // A byte order mark is dropped only at the very start of the text.
    if (premierCaractere_ && !texte.isEmpty()) {
        premierCaractere_ = false;
        if (texte.startsWith(u'\xFEFF'))
            texte = texte.sliced(1);
    }
    if (separateur_) {
        analyse(texte);
        return;
    }
    // The text waits until the first record is whole: it gives the separator.
    entete_ += texte;
    // examine_ and citeEntete_ carry the scan from one call to the next, so the buffered text is
    // not scanned again from its start.
    for (; examine_ < entete_.size(); ++examine_) {
        const QChar c = entete_[examine_];
        if (c == u'"')
            citeEntete_ = !citeEntete_;
        if (!citeEntete_ && (c == u'\n' || c == u'\r'))
            break;
    }
    // No unquoted line break yet, so the text keeps buffering.
    if (examine_ == entete_.size())
        return;
    separateur_ = separateurDe(entete_);
    const QString attente = std::exchange(entete_, QString());
    analyse(attente);
}

void LecteurCsv::analyse(QStringView texte) {
    const QChar sep = *separateur_;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        // A CR that ended the previous piece swallows an LF at the start of this one, so a CRLF
        // split across two pieces ends only one record.
        if (apresCR_) {
            apresCR_ = false;
            if (c == u'\n')
                continue;
        }
        // A quote ended the previous piece inside a quoted field. If this character is also a
        // quote, the two make an escaped quote; anything else means that quote closed the field,
        // and c is handled below.
        if (guillemetEnAttente_) {
            guillemetEnAttente_ = false;
            if (c == u'"') {
                champ_ += u'"';
                continue;
            }
            cite_ = false;
        }
        if (cite_) {
            if (c == u'"') {
                // Whether this quote is doubled is not known yet, so the next character decides.
                if (i + 1 == n)
                    guillemetEnAttente_ = true;
                else if (texte[i + 1] == u'"') {
                    champ_ += u'"';
                    ++i;
                } else {
                    cite_ = false;
                }
                continue;
            }
            // Line breaks inside quotes stay in the field but still count as lines, so later
            // records get their true line numbers.
            if (c == u'\n')
                ++ligne_;
            champ_ += c;
            continue;
        }
        // A quote opens a quoted field only at the start of the field; anywhere else it is kept as
        // text, so a"b stays a"b.
        if (c == u'"' && champ_.isEmpty()) {
            cite_ = true;
            debutCitation_ = ligne_;
        } else if (c == sep) {
            champs_ << champ_;
            champ_.clear();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r') {
                if (i + 1 < n && texte[i + 1] == u'\n')
                    ++i;
                else if (i + 1 == n)
                    apresCR_ = true;
            }
            // position_ counts the characters analysed over all calls, up to the end of this
            // record.
            position_ = analyses_ + i + 1;
            finEnregistrement();
            debutEnregistrement_ = ++ligne_;
        } else {
            champ_ += c;
        }
    }
    analyses_ += n;
}

bool LecteurCsv::fin() {
    // Input with no line break never chose a separator, so it is chosen now from everything read.
    if (!separateur_) {
        separateur_ = separateurDe(entete_);
        const QString attente = std::exchange(entete_, QString());
        analyse(attente);
    }
    // A quote last in the input closes its field.
    if (guillemetEnAttente_) {
        guillemetEnAttente_ = false;
        cite_ = false;
    }
    // Still inside quotes at the end, so the open record is not delivered and the error names the
    // line where the quote opened.
    if (cite_) {
        erreur_ = QStringLiteral("un guillemet ouvert à la ligne %1 n'est jamais fermé")
                      .arg(debutCitation_);
        ligneErreur_ = debutCitation_;
        return false;
    }
    position_ = analyses_;
    // A last record with no line end is delivered, unless nothing has been read since the previous
    // record.
    if (!champ_.isEmpty() || !champs_.isEmpty())
        finEnregistrement();
    return true;
}

TableauCsv LitCsv(const QString& source) {
    TableauCsv tableau;
    LecteurCsv lecteur([&tableau](QStringList& champs, int ligne) {
        tableau.lignes.push_back(std::move(champs));
        tableau.numerosLigne.push_back(ligne);
    });
    lecteur.lit(source);
    // On failure the records read so far stay in the table beside the error.
    if (!lecteur.fin()) {
        tableau.erreur = lecteur.erreur();
        tableau.ligneErreur = lecteur.ligneErreur();
    }
    tableau.separateur = lecteur.separateur();
    return tableau;
}

} // namespace zolta
