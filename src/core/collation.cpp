#include "core/collation.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace zolta {

namespace {

// A collator is only trusted when it knows French: without ICU data it may fall back
// to code-point order, which would put "Ami" after "AWARD" and "été" after "zèbre".
struct Collation {
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    // The same, reading the digits of a text as numbers.
    QCollator numerique{QLocale(QLocale::French, QLocale::France)};
    bool usable = false;

    Collation() {
        // Each collator set whole: a copy would keep only the locale once changed.
        for (QCollator* c : {&collator, &numerique}) {
            c->setCaseSensitivity(Qt::CaseInsensitive);
            c->setNumericMode(c == &numerique);
            c->setIgnorePunctuation(false);
        }
        usable = collator.compare(QStringLiteral("ami"), QStringLiteral("AWARD")) < 0 &&
                 collator.compare(QStringLiteral("Ami"), QStringLiteral("AMI")) == 0 &&
                 collator.compare(QStringLiteral("été"), QStringLiteral("zèbre")) < 0;
    }
};

const Collation& collation() {
    static const Collation instance;
    return instance;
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

std::vector<int> rangsFrancais(const std::vector<QString>& textes, bool nombres) {
    // Each distinct text once, in order of first appearance.
    QHash<QStringView, int> indices;
    indices.reserve(static_cast<qsizetype>(std::min<size_t>(textes.size(), 1 << 16)));
    std::vector<int> distinct;
    std::vector<int> indiceDe(textes.size());
    for (size_t i = 0; i < textes.size(); ++i) {
        auto it = indices.constFind(QStringView(textes[i]));
        if (it == indices.cend()) {
            it = indices.insert(QStringView(textes[i]), static_cast<int>(distinct.size()));
            distinct.push_back(static_cast<int>(i));
        }
        indiceDe[i] = *it;
    }
    const Collation& c = collation();
    const QCollator& collator = nombres ? c.numerique : c.collator;
    std::vector<std::optional<QCollatorSortKey>> cles(distinct.size());
    if (c.usable)
        for (size_t d = 0; d < distinct.size(); ++d)
            cles[d].emplace(collator.sortKey(textes[static_cast<size_t>(distinct[d])]));
    // The same order as iCompareFrancais, read on the keys.
    const auto compare = [&](int a, int b) {
        if (c.usable) {
            const int result = cles[static_cast<size_t>(a)]->compare(*cles[static_cast<size_t>(b)]);
            if (result != 0)
                return result;
        }
        return QStringView(textes[static_cast<size_t>(distinct[static_cast<size_t>(a)])])
            .compare(textes[static_cast<size_t>(distinct[static_cast<size_t>(b)])],
                     Qt::CaseInsensitive);
    };
    std::vector<int> ordre(distinct.size());
    for (size_t d = 0; d < ordre.size(); ++d)
        ordre[d] = static_cast<int>(d);
    std::sort(ordre.begin(), ordre.end(), [&](int a, int b) { return compare(a, b) < 0; });
    std::vector<int> rangDistinct(distinct.size());
    int rang = 0;
    for (size_t k = 0; k < ordre.size(); ++k) {
        if (k > 0 && compare(ordre[k - 1], ordre[k]) != 0)
            rang = static_cast<int>(k);
        rangDistinct[static_cast<size_t>(ordre[k])] = rang;
    }
    std::vector<int> rangs(textes.size());
    for (size_t i = 0; i < textes.size(); ++i)
        rangs[i] = rangDistinct[static_cast<size_t>(indiceDe[i])];
    return rangs;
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
