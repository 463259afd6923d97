#include "core/collation.h"

#include "core/encoding.h"

#include <QHashFunctions>
#include <QtEndian>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>

namespace zolta {

namespace {

// ICU's French collator, set as QCollator sets it for the same options (QtCore collates
// through ICU too: the order is the one Qt gives). Held here rather than through QCollator
// so that the keys of a whole column go end to end into one block.
class Collateur {
public:
    explicit Collateur(bool nombres) {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open("fr_FR", &status);
        if (U_FAILURE(status)) {
            ucol_close(collator_);
            collator_ = nullptr;
            return;
        }
        const std::pair<UColAttribute, UColAttributeValue> attributs[] = {
            {UCOL_NORMALIZATION_MODE, UCOL_ON},
            // Secondary strength: letters and their accents count, case does not.
            {UCOL_STRENGTH, UCOL_SECONDARY},
            {UCOL_NUMERIC_COLLATION, nombres ? UCOL_ON : UCOL_OFF},
            // Punctuation and spaces count as characters.
            {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE},
        };
        for (const auto& [attribut, valeur] : attributs) {
            ucol_setAttribute(collator_, attribut, valeur, &status);
            if (U_FAILURE(status)) {
                ucol_close(collator_);
                collator_ = nullptr;
                return;
            }
        }
    }
    ~Collateur() { ucol_close(collator_); }
    Collateur(const Collateur&) = delete;
    Collateur& operator=(const Collateur&) = delete;

    bool ouvert() const { return collator_ != nullptr; }
    // ICU's collators may be used by several threads at once through const calls.
    const UCollator* get() const { return collator_; }

    int compare(QStringView a, QStringView b) const {
        return ucol_strcoll(
            collator_, reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size()),
            reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size()));
    }

private:
    UCollator* collator_ = nullptr;
};

// A collator is only trusted when it knows French: without ICU data it may fall back
// to code-point order, which would put "Ami" after "AWARD" and "été" after "zèbre".
struct Collation {
    Collateur collator{false};
    // The same, reading the digits of a text as numbers.
    Collateur numerique{true};
    bool usable = false;

    Collation() {
        usable = collator.ouvert() && numerique.ouvert() &&
                 collator.compare(u"ami", u"AWARD") < 0 && collator.compare(u"Ami", u"AMI") == 0 &&
                 collator.compare(u"été", u"zèbre") < 0;
    }
};

const Collation& collation() {
    static const Collation instance;
    return instance;
}

// The text of a cell as UTF-16, in a buffer kept from one text to the next.
QStringView utf16(const CellText& texte, std::u16string& tampon) {
    if (texte.isWide())
        return texte.utf16();
    const QByteArrayView octets = texte.windows1252();
    tampon.resize(static_cast<size_t>(octets.size()));
    for (qsizetype i = 0; i < octets.size(); ++i)
        tampon[static_cast<size_t>(i)] = windows1252Char(static_cast<unsigned char>(octets[i]));
    return QStringView(tampon.data(), octets.size());
}

// Each distinct text of a column once, in order of first appearance. A text is known by its
// Windows-1252 bytes when it has them (one byte for one character both ways), by its
// UTF-16 otherwise, so that a text held in both forms is still one text.
class Distincts {
public:
    explicit Distincts(const std::vector<CellText>& textes) : textes_(textes) {
        size_t capacite = 16;
        while (capacite < textes.size() * 2)
            capacite *= 2;
        cases_.assign(capacite, kVide);
        indiceDe_.resize(textes.size());
        // Both forms side by side only in a table with rows of both kinds.
        melange_ = std::any_of(textes.begin(), textes.end(),
                               [](const CellText& t) { return t.isWide(); }) &&
                   std::any_of(textes.begin(), textes.end(),
                               [](const CellText& t) { return !t.isWide(); });
        for (size_t i = 0; i < textes.size(); ++i)
            indiceDe_[i] = trouve(melange_ ? forme(textes[i]) : textes[i], i);
    }

    // The row of the first appearance of each distinct text.
    const std::vector<quint32>& premieres() const { return premieres_; }
    // The distinct text of each row.
    const std::vector<quint32>& indiceDe() const { return indiceDe_; }

private:
    static constexpr quint32 kVide = ~quint32(0);

    CellText forme(const CellText& texte) {
        if (!texte.isWide())
            return texte;
        QByteArray octets(texte.size(), Qt::Uninitialized);
        if (!encodeWindows1252Into(texte.utf16(), octets.data()))
            return texte;
        copies_.push_back(std::move(octets));
        return CellText(QByteArrayView(copies_.back()));
    }

    static size_t empreinte(const CellText& t) {
        return t.isWide() ? qHash(t.utf16())
                          : qHashBits(t.windows1252().data(), static_cast<size_t>(t.size()));
    }
    static bool egales(const CellText& a, const CellText& b) {
        if (a.isWide() != b.isWide() || a.size() != b.size())
            return false;
        return a.isWide() ? a.utf16() == b.utf16() : a.windows1252() == b.windows1252();
    }

    quint32 trouve(const CellText& texte, size_t ligne) {
        const size_t masque = cases_.size() - 1;
        for (size_t c = empreinte(texte) & masque;; c = (c + 1) & masque) {
            const quint32 d = cases_[c];
            if (d == kVide) {
                cases_[c] = static_cast<quint32>(premieres_.size());
                premieres_.push_back(static_cast<quint32>(ligne));
                if (melange_)
                    formes_.push_back(texte);
                return cases_[c];
            }
            if (egales(melange_ ? formes_[d] : textes_[premieres_[d]], texte))
                return d;
        }
    }

    const std::vector<CellText>& textes_;
    bool melange_ = false;
    std::vector<quint32> cases_;    // open addressing: a distinct index or kVide
    std::vector<CellText> formes_;  // with both forms, the one each distinct text is known by
    std::deque<QByteArray> copies_; // the bytes of the texts read as UTF-16
    std::vector<quint32> premieres_;
    std::vector<quint32> indiceDe_;
};

// The collation keys of the distinct texts end to end, each ended by its zero byte (the
// only zero of an ICU key): keys compare as byte strings.
struct Cles {
    std::vector<unsigned char> octets;
    std::vector<size_t> debut; // key d is octets[debut[d] .. debut[d + 1])

    Cles(const UCollator* collator, const std::vector<CellText>& textes,
         const std::vector<quint32>& premieres) {
        debut.reserve(premieres.size() + 1);
        octets.resize(premieres.size() * 24 + 64);
        std::u16string tampon;
        size_t fin = 0;
        for (const quint32 premiere : premieres) {
            const QStringView texte = utf16(textes[premiere], tampon);
            const auto* source =
                texte.isEmpty() ? u"" : reinterpret_cast<const UChar*>(texte.utf16());
            const auto longueur = static_cast<int32_t>(texte.size());
            for (;;) {
                if (octets.size() - fin < 64)
                    octets.resize(octets.size() * 2);
                const size_t place = octets.size() - fin;
                const int32_t ecrit =
                    ucol_getSortKey(collator, source, longueur, octets.data() + fin,
                                    static_cast<int32_t>(std::min<size_t>(place, 1 << 30)));
                if (ecrit <= 0) {
                    // No key (a collator failing on this text): its zero alone, first.
                    debut.push_back(fin);
                    octets[fin++] = 0;
                    break;
                }
                if (static_cast<size_t>(ecrit) <= place) {
                    debut.push_back(fin);
                    fin += static_cast<size_t>(ecrit);
                    break;
                }
                octets.resize(std::max(octets.size() * 2, fin + static_cast<size_t>(ecrit) + 64));
            }
        }
        debut.push_back(fin);
    }

    size_t longueur(quint32 d) const { return debut[d + 1] - debut[d]; }

    // Eight bytes of key d from byte `depuis`, the first the most significant; zeros after
    // the key's end.
    quint64 morceau(quint32 d, size_t depuis) const {
        const size_t longueurCle = longueur(d);
        if (depuis >= longueurCle)
            return 0;
        const unsigned char* p = octets.data() + debut[d] + depuis;
        const size_t n = std::min<size_t>(8, longueurCle - depuis);
        quint64 valeur = 0;
        if (n == 8) {
            std::memcpy(&valeur, p, 8);
            return qFromBigEndian(valeur);
        }
        for (size_t k = 0; k < n; ++k)
            valeur |= static_cast<quint64>(p[k]) << (56 - 8 * k);
        return valeur;
    }
};

// The distinct texts in key order, eight key bytes at a time: a range of texts is sorted on
// the bytes [profondeur, profondeur + 8) of their keys, then each run that ties on them
// on the next eight, until the keys differ or end. The sort moves small pairs held
// together, and reads each key a word at a time only while it ties with another.
// debutCle[k] tells that position k starts a run of equal keys.
void trieSurLesCles(const Cles& cles, std::vector<quint32>& ordre, std::vector<char>& debutCle) {
    struct Element {
        quint64 morceau;
        quint32 distinct;
    };
    const size_t n = ordre.size();
    std::vector<Element> elements;
    elements.reserve(n);
    for (size_t k = 0; k < n; ++k)
        elements.push_back({cles.morceau(static_cast<quint32>(k), 0), static_cast<quint32>(k)});
    debutCle.assign(n, 0);
    if (n > 0)
        debutCle[0] = 1;
    struct Tranche {
        size_t debut;
        size_t fin;
        size_t profondeur;
    };
    std::vector<Tranche> aFaire{{0, n, 0}};
    while (!aFaire.empty()) {
        const Tranche t = aFaire.back();
        aFaire.pop_back();
        if (t.profondeur > 0)
            for (size_t k = t.debut; k < t.fin; ++k)
                elements[k].morceau = cles.morceau(elements[k].distinct, t.profondeur);
        std::sort(elements.begin() + static_cast<std::ptrdiff_t>(t.debut),
                  elements.begin() + static_cast<std::ptrdiff_t>(t.fin),
                  [](const Element& a, const Element& b) { return a.morceau < b.morceau; });
        for (size_t k = t.debut; k < t.fin;) {
            size_t fin = k + 1;
            while (fin < t.fin && elements[fin].morceau == elements[k].morceau)
                ++fin;
            if (k > t.debut)
                debutCle[k] = 1;
            // Keys that tie on bytes holding the end of one of them are equal.
            if (fin - k > 1 && cles.longueur(elements[k].distinct) > t.profondeur + 8)
                aFaire.push_back({k, fin, t.profondeur + 8});
            k = fin;
        }
    }
    for (size_t k = 0; k < n; ++k)
        ordre[k] = elements[k].distinct;
}

} // namespace

int iCompareFrancais(QStringView a, QStringView b) {
    const Collation& c = collation();
    if (c.usable) {
        const int result = c.collator.compare(a, b);
        if (result != 0)
            return result;
    }
    return a.compare(b, Qt::CaseInsensitive);
}

std::vector<int> rangsFrancais(const std::vector<CellText>& textes, bool nombres) {
    const Distincts distincts(textes);
    const std::vector<quint32>& premieres = distincts.premieres();
    const size_t n = premieres.size();
    const Collation& c = collation();
    std::vector<quint32> ordre(n);
    std::vector<char> debutCle(n, 0);
    if (c.usable) {
        const Cles cles((nombres ? c.numerique : c.collator).get(), textes, premieres);
        trieSurLesCles(cles, ordre, debutCle);
    } else {
        for (size_t d = 0; d < n; ++d)
            ordre[d] = static_cast<quint32>(d);
        if (n > 0)
            debutCle[0] = 1;
    }
    // Texts of equal keys (or all of them without a collator) apart as iCompareFrancais
    // tells them apart: by their characters without regard to case. Few texts get there.
    std::vector<char> debutRang(debutCle);
    std::vector<QString> egaux;
    std::vector<quint32> indices;
    std::u16string tampon;
    for (size_t k = 0; k < n;) {
        size_t fin = k + 1;
        while (fin < n && !debutCle[fin])
            ++fin;
        if (fin - k > 1) {
            egaux.clear();
            indices.clear();
            for (size_t j = k; j < fin; ++j) {
                egaux.push_back(utf16(textes[premieres[ordre[j]]], tampon).toString());
                indices.push_back(static_cast<quint32>(j - k));
            }
            const auto compare = [&](quint32 a, quint32 b) {
                return QStringView(egaux[a]).compare(egaux[b], Qt::CaseInsensitive);
            };
            std::sort(indices.begin(), indices.end(),
                      [&](quint32 a, quint32 b) { return compare(a, b) < 0; });
            const std::vector<quint32> avant(ordre.begin() + static_cast<std::ptrdiff_t>(k),
                                             ordre.begin() + static_cast<std::ptrdiff_t>(fin));
            for (size_t j = 0; j < indices.size(); ++j) {
                ordre[k + j] = avant[indices[j]];
                if (j > 0 && compare(indices[j - 1], indices[j]) != 0)
                    debutRang[k + j] = 1;
            }
        }
        k = fin;
    }
    std::vector<int> rangDistinct(n);
    int rang = 0;
    for (size_t k = 0; k < n; ++k) {
        if (debutRang[k])
            rang = static_cast<int>(k);
        rangDistinct[ordre[k]] = rang;
    }
    std::vector<int> rangs(textes.size());
    for (size_t i = 0; i < textes.size(); ++i)
        rangs[i] = rangDistinct[distincts.indiceDe()[i]];
    return rangs;
}

std::vector<int> rangsFrancais(const std::vector<QString>& textes, bool nombres) {
    std::vector<CellText> vues;
    vues.reserve(textes.size());
    for (const QString& texte : textes)
        vues.emplace_back(QStringView(texte));
    return rangsFrancais(vues, nombres);
}

} // namespace zolta

namespace zolta {

namespace {

// Folded forms of the characters below this code point are computed once; they cover
// Latin-1, the Latin extensions and the punctuation Windows-1252 holds.
constexpr char32_t kTableMax = 0x2100;

QString plieUnCaractere(char32_t c) {
    switch (c) {
    case U'œ':
    case U'Œ':
        return QStringLiteral("oe");
    case U'æ':
    case U'Æ':
        return QStringLiteral("ae");
    case U'ß':
    case U'ẞ':
        return QStringLiteral("ss");
    case U'ø':
    case U'Ø':
        return QStringLiteral("o");
    case U'đ':
    case U'Đ':
        return QStringLiteral("d");
    case U'ł':
    case U'Ł':
        return QStringLiteral("l");
    case U'\u2018':
    case U'\u2019':
    case U'\u02BC':
        return QStringLiteral("'");
    case U'\u2010':
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
    case U'\u2015':
        return QStringLiteral("-");
    default:
        break;
    }
    const QString decompose = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QString plie;
    const QList<uint> points = decompose.toUcs4();
    for (const uint point : points) {
        const auto categorie = QChar::category(point);
        if (categorie == QChar::Mark_NonSpacing || categorie == QChar::Mark_SpacingCombining ||
            categorie == QChar::Mark_Enclosing)
            continue;
        const char32_t minuscule = QChar::toCaseFolded(point);
        plie += QString::fromUcs4(&minuscule, 1);
    }
    return plie;
}

const QString& plieTable(char32_t c) {
    static const std::vector<QString> table = [] {
        std::vector<QString> t(kTableMax);
        for (char32_t i = 0; i < kTableMax; ++i)
            t[i] = plieUnCaractere(i);
        return t;
    }();
    return table[c];
}

template <typename Note> QString plie(QStringView texte, Note&& note) {
    QString plie;
    plie.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size();) {
        const char16_t u = texte[i].unicode();
        if (u < 0x80) {
            plie += QChar(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
            note(i);
            ++i;
            continue;
        }
        char32_t c = u;
        qsizetype longueur = 1;
        if (QChar::isHighSurrogate(u) && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(u, texte[i + 1].unicode());
            longueur = 2;
        }
        const QString forme = c < kTableMax ? plieTable(c) : plieUnCaractere(c);
        plie += forme;
        for (qsizetype k = 0; k < forme.size(); ++k)
            note(i);
        i += longueur;
    }
    return plie;
}

} // namespace

QString sTextePlie(QStringView texte) {
    return plie(texte, [](qsizetype) {});
}

QString sTextePlie(QStringView texte, std::vector<qsizetype>& origines) {
    origines.clear();
    origines.reserve(static_cast<size_t>(texte.size()));
    return plie(texte, [&origines](qsizetype i) { origines.push_back(i); });
}

} // namespace zolta
