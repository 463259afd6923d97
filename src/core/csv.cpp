#include "core/csv.h"

#include "core/encoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <array>

namespace zolta {

namespace {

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
    if (i == debut)
        return false;
    if (i < texte.size() && (texte[i] == u'.' || texte[i] == u',')) {
        const qsizetype decimales = ++i;
        while (i < texte.size() && texte[i].isDigit())
            ++i;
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
    const qsizetype n = apostrophesEnTete(texte);
    return n < texte.size() && signeFormule(texte[n]) && !nombreSimple(texte.sliced(n));
}

} // namespace

QString sChampCsv(const QString& champ, QChar separateur) {
    QString texte = protegee(champ) ? QStringLiteral("'") + champ : champ;
    const bool guillemets = texte.contains(separateur) || texte.contains(u'"') ||
                            texte.contains(u'\n') || texte.contains(u'\r');
    if (!guillemets)
        return texte;
    texte.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"") + texte + QStringLiteral("\"");
}

QString sValeurChampCsv(const QString& champ) {
    const QStringView reste = QStringView(champ).sliced(std::min<qsizetype>(1, champ.size()));
    if (!champ.startsWith(u'\'') || !protegee(reste))
        return champ;
    return reste.toString();
}

EcrivainCsv::EcrivainCsv(QIODevice& device, QChar separateur)
    : device_(device), separateur_(separateur) {}

bool EcrivainCsv::ecrit(const QByteArray& octets) {
    if (ok_ && device_.write(octets) != octets.size())
        ok_ = false;
    return ok_;
}

bool EcrivainCsv::ecritMarque() {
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

QString sDecodeTexteCsv(const QByteArray& octets) {
    if (const auto encodage = QStringConverter::encodingForData(octets)) {
        QStringDecoder decodeur(*encodage);
        return decodeur.decode(octets);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString texte = utf8.decode(octets);
    if (!utf8.hasError())
        return texte;
    return decodeWindows1252(octets);
}

namespace {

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

bool ligneVide(const QStringList& champs) {
    return champs.size() == 1 && champs.front().isEmpty();
}

} // namespace

TableauCsv LitCsv(const QString& source) {
    TableauCsv tableau;
    QStringView texte(source);
    if (texte.startsWith(u'\xFEFF'))
        texte = texte.sliced(1);
    tableau.separateur = separateurDe(texte);
    const QChar sep = tableau.separateur;

    QStringList champs;
    QString champ;
    int ligne = 1;
    int debutEnregistrement = 1;
    int debutCitation = 0;
    bool cite = false;
    const auto finEnregistrement = [&] {
        champs << champ;
        champ.clear();
        if (!ligneVide(champs)) {
            tableau.lignes.push_back(std::move(champs));
            tableau.numerosLigne.push_back(debutEnregistrement);
        }
        champs = QStringList();
    };
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (cite) {
            if (c == u'"') {
                if (i + 1 < n && texte[i + 1] == u'"') {
                    champ += u'"';
                    ++i;
                } else {
                    cite = false;
                }
                continue;
            }
            if (c == u'\n')
                ++ligne;
            champ += c;
            continue;
        }
        if (c == u'"' && champ.isEmpty()) {
            cite = true;
            debutCitation = ligne;
        } else if (c == sep) {
            champs << champ;
            champ.clear();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n')
                ++i;
            finEnregistrement();
            debutEnregistrement = ++ligne;
        } else {
            champ += c;
        }
    }
    if (cite) {
        tableau.erreur = QStringLiteral("un guillemet ouvert à la ligne %1 n'est jamais fermé")
                             .arg(debutCitation);
        tableau.ligneErreur = debutCitation;
        return tableau;
    }
    if (!champ.isEmpty() || !champs.isEmpty())
        finEnregistrement();
    return tableau;
}

} // namespace zolta
