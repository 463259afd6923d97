/*
 * Joins a description's four texts into a label caption with sLF and splits a caption back on the
 * same break, so the first three fields round-trip as long as none of them holds sLF itself. Sheet
 * texts are also turned into label lines here and cut to a shared length budget, so that their
 * caption stays within LongueurMaxLabel.
 */
#include "plans/descriptionmateriel.h"

#include "core/messages.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace zolta {

QString sLabelDescription(const DescriptionMateriel& d) {
    QString caption = d.sNomMateriel + sLF + d.sNumSerie + sLF + d.sReseau + sLF + d.sUC;
    // In its record the model is followed by "#@#": ending in "#@", it would give its end
    // to that separator at the next reading.
    if (caption.endsWith(QStringLiteral("#@")))
        caption.chop(1);
    return caption;
}

QStringList sLignesLabel(const QString& caption) {
    QStringList lignes;
    qsizetype debut = 0;
    while (lignes.size() < 3) {
        const qsizetype fin = caption.indexOf(sLF, debut);
        if (fin < 0) {
            lignes << caption.mid(debut);
            return lignes;
        }
        lignes << caption.mid(debut, fin - debut);
        // Skipping sLF.size() steps over the whole break, whatever its length.
        debut = fin + sLF.size();
    }
    lignes << caption.mid(debut);
    return lignes;
}

void RemplitDescriptionDepuisLabel(DescriptionMateriel& d, const QString& caption) {
    const QStringList lignes = sLignesLabel(caption);
    QString* champs[] = {&d.sNomMateriel, &d.sNumSerie, &d.sReseau, &d.sUC};
    // sLignesLabel returns at most four lines, so the index stays within champs; an empty caption
    // yields one empty line, which clears only the name.
    for (qsizetype i = 0; i < lignes.size(); ++i)
        *champs[i] = lignes[i];
}

QString sTexteLabelDepuisFeuille(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("#@#"), QStringLiteral("/"));
    result.replace(QLatin1Char('|'), QLatin1Char('/'));
    return result;
}

QStringList sLignesLabelAjustees(QStringList lignes) {
    // Each break between lines is counted as one character against LongueurMaxLabel, so four lines
    // share 191 − 3 = 188.
    const qsizetype separateurs = std::max<qsizetype>(0, lignes.size() - 1);
    qsizetype budget = LongueurMaxLabel - separateurs;
    const qsizetype total =
        std::accumulate(lignes.cbegin(), lignes.cend(), qsizetype(0),
                        [](qsizetype n, const QString& s) { return n + s.size(); });
    if (total <= budget)
        return lignes;
    // Short lines keep their text; what they leave of the budget goes to the long ones.
    std::vector<qsizetype> ordre(static_cast<std::size_t>(lignes.size()));
    std::iota(ordre.begin(), ordre.end(), 0);
    std::sort(ordre.begin(), ordre.end(),
              [&](qsizetype a, qsizetype b) { return lignes[a].size() < lignes[b].size(); });
    qsizetype restantes = lignes.size();
    for (const qsizetype i : ordre) {
        // Each line may take an even share of what is left: lengths 10, 50, 100, 120 (280 > 188)
        // get shares 47, 59, 64 and 64, so the first two stay whole and the others are cut to 64,
        // a total of 188.
        const qsizetype part = budget / restantes;
        if (lignes[i].size() > part)
            lignes[i].truncate(part);
        budget -= lignes[i].size();
        --restantes;
    }
    return lignes;
}

} // namespace zolta
