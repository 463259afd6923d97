/*
 * Prints a hardware base as print jobs on a PrintTarget, in one of two forms. The first form is
 * the whole base, with each sheet drawn by ImprimeFeuilleM. The second is a four-column table of
 * the sheets. Both forms skip the rows of Grille_M that hold no sheet, advance a progress display
 * row by row, close the job with endDoc, and on an exception reset bold, kill the job and report
 * the error. ImprimeBaseM wraps them: the print dialog, then for each copy the chosen printouts in
 * order, stopping every further copy at the first failure.
 */
#include "print/impressionbase.h"

#include "core/messages.h"
#include "core/progression.h"
#include "core/strings.h"
#include "materiel/basem.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"
#include "print/impressionfeuille.h"
#include "print/moteurimpression.h"

#include <vector>

namespace zolta {

namespace {

// The x positions, in centimetres, of the three vertical rules between the four columns; headings
// and cells start just to the right of each one (2.1, 9, 14.5).
constexpr double kColonnes[] = {1.8, 8.7, 14.3};

// A row holds a sheet only when its number cell is present.
bool ligneFeuille(const GridTable& m, int row) {
    return bCellulePresente(m.cellView(row, ColM::Numero));
}

// A cell of the list, cut to its column.
QString valeur(const GridTable& m, int row, int col, int longueur) {
    // Keeps the first `longueur` characters, so a long name cannot run into the next column.
    return sValeurCellule(m.cellView(row, col)).left(longueur);
}

// Each cell is placed at an absolute position rather than after the previous text, so every column
// starts at its own x.
void ecritA(PrintTarget& p, double x, double y, const QString& texte) {
    p.setPosition(x, y);
    p.print(texte, PrintTarget::End::Open);
}

void separateurs(PrintTarget& p, double haut, double bas) {
    for (const double x : kColonnes)
        p.line(x, haut, x, bas);
}

// The top of the headings of the list on its first page.
constexpr double kHautEntete = 5.5;

// The row of the column headings, a centimetre high from `haut`.
void enteteListe(PrintTarget& p, double haut) {
    // A box of the report's full width, one centimetre high, split by the column rules; the
    // headings sit 0.3 cm below its top.
    p.box(0, haut, LargeurRapport, haut + 1);
    separateurs(p, haut, haut + 1);
    ecritA(p, 0.2, haut + 0.3, QStringLiteral("n°"));
    ecritA(p, 2.1, haut + 0.3, QStringLiteral("Nom du Matériel"));
    ecritA(p, 9, haut + 0.3, QStringLiteral("n° de série"));
    ecritA(p, 14.5, haut + 0.3, QStringLiteral("U. Centrale"));
}

QString ligneNom(const BaseM& base) {
    return QStringLiteral("Base Matériel micro") + QStringLiteral(" : ") + base.info.sNomCourt;
}

QString ligneNombre(const BaseM& base) {
    return QStringLiteral("Nombre de Feuille(s)") + QStringLiteral(" : ") +
           QString::number(base.info.iNbFeuille);
}

} // namespace

bool ImprimeBaseComplete(BaseM& base, PrintTarget& imprimante) {
    PrintTarget& p = imprimante;
    try {
        p.setJobName(QStringLiteral("Base Matériel ") + base.info.sNomCourt);
        PreparePageRapport(p, QStringLiteral("Base Matériel micro"), base.info.sNomCourt);
        p.box(2, 2, 12, 4);
        p.setPosition(3, 2.5);
        p.print(ligneNom(base));
        p.setPosition(3, 3);
        p.print(ligneNombre(base));
        p.setFontBold(true);
        p.setPosition(1.7, 5);
        p.print(QStringLiteral("LISTE DES FEUILLES"));
        p.setFontBold(false);
        p.setCurrentY(6);
        // The line count ImprimeFeuilleM keeps for the current page, passed by reference so that
        // each sheet carries on below the previous one; it starts at 10 on this first page, which
        // already holds the box and the title.
        int y = 10;
        const GridTable& m = base.grilles.Grille_M;
        Progression progression(QStringLiteral("Impression de la Base ") + base.info.sNomCourt +
                                    QStringLiteral("..."),
                                m.rows());
        for (int row = 0; row < m.rows(); ++row) {
            progression.avance(row);
            // A free row holds what a deleted sheet left: no sheet to print.
            if (!ligneFeuille(m, row))
                continue;
            // ImprimeFeuilleM has already killed the job and reported the failure, so the function
            // leaves without calling endDoc.
            if (!ImprimeFeuilleM(base, row, y, p))
                return false;
        }
        p.endDoc();
        return true;
    } catch (const std::exception& e) {
        p.setFontBold(false);
        p.killDoc();
        MsgErreur(
            QStringLiteral("Interruption de l'impression de la Base, une erreur est survenue"), e);
        return false;
    }
}

bool ImprimeListeFeuilles(BaseM& base, PrintTarget& imprimante) {
    PrintTarget& p = imprimante;
    try {
        p.setJobName(QStringLiteral("Liste des Feuilles ") + base.info.sNomCourt);
        PreparePageRapport(p, QStringLiteral("Liste des Feuilles"), base.info.sNomCourt);
        p.setFontBold(true);
        p.box(2, 2, 14, 4);
        p.setPosition(3, 2.5);
        p.print(ligneNom(base));
        p.setCurrentX(3);
        p.print(ligneNombre(base));
        p.setPosition(0.7, 5);
        p.print(QStringLiteral("LISTE DES FEUILLES"));
        enteteListe(p, kHautEntete);
        p.setFontBold(false);

        const GridTable& m = base.grilles.Grille_M;
        std::vector<int> lignes;
        for (int row = 0; row < m.rows(); ++row) {
            if (ligneFeuille(m, row))
                lignes.push_back(row);
        }
        Progression progression(QStringLiteral("Impression de la liste des Feuilles ") +
                                    base.info.sNomCourt + QStringLiteral("..."),
                                static_cast<qint64>(lignes.size()));
        // `y` is the vertical centre of the current row. The headings span 5.5–6.5, so the first
        // row becomes y = 7 and its box spans 6.5–7.5, directly below them.
        double y = kHautEntete + 0.5;
        qint64 fait = 0;
        for (const int row : lignes) {
            progression.avance(fait++);
            // The rows fill the page; the next page repeats the headings above its rows.
            if (y + 1.5 > p.scaleHeight() + 1e-9) {
                p.newPage();
                p.setFontBold(true);
                enteteListe(p, 0);
                p.setFontBold(false);
                // The repeated headings take 0–1 cm, so the next row's centre becomes 1.5 and its
                // box spans 1–2.
                y = 0.5;
            }
            y += 1;
            p.box(0, y - 0.5, LargeurRapport, y + 0.5);
            ecritA(p, 0.1, y, valeur(m, row, ColM::Numero, 5));
            ecritA(p, 2.1, y, valeur(m, row, ColM::Nom, 20));
            ecritA(p, 9, y, valeur(m, row, ColM::NumSerie, 17));
            ecritA(p, 14.6, y, valeur(m, row, ColM::UniteCentrale, 13));
            separateurs(p, y - 0.5, y + 0.5);
        }
        p.endDoc();
        return true;
    } catch (const std::exception& e) {
        p.setFontBold(false);
        p.killDoc();
        MsgErreur(
            QStringLiteral("Interruption de l'impression de la liste, une erreur est survenue"), e);
        return false;
    }
}

void ImprimeBaseM(BaseM& base, PrintTarget& imprimante, ChoixImpressionBase choix, bool message) {
    try {
        int copies = 0;
        // On a cancelled dialog nothing is printed and no message is shown.
        if (!bDialogueImprimer(QStringLiteral("Impression de la Base Matériel"), copies))
            return;
        for (int copie = 0; copie < copies; ++copie) {
            MsgAttente();
            // A failed job has been reported: the following ones would fail alike.
            const bool ok = (!choix.baseComplete || ImprimeBaseComplete(base, imprimante)) &&
                            (!choix.listeFeuilles || ImprimeListeFeuilles(base, imprimante));
            FinAttente();
            if (!ok)
                return;
        }
        if (message)
            MsgInfo(QStringLiteral("Impression terminée"));
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur lors de la demande d'impression M"), e);
    }
}

} // namespace zolta
