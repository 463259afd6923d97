#pragma once

#include "print/printtarget.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace zolta {

class EtatPlans;
class Plan;

// The drawing of a whole plan on paper, to scale: its background picture, every icon and
// every shown label, as the plan's own shapes rather than a picture of the screen. Every
// page carries a title block (plan, workspace, day, page) and the legend of the icon kinds
// the plan uses; the table of the plan's machines follows on the last pages.

struct OptionsDessinPlan {
    enum class Mode {
        AjusteUnePage, // the whole plan on one page, turned to suit its shape
        Echelle,       // at a scale, on as many pages as it takes
    };
    Mode mode = Mode::AjusteUnePage;
    int echelle = 100;         // per cent of the plan's real size, in Echelle mode
    QString espaceTravail;     // the workspace's name, for the title block
    bool tableMateriel = true; // the table of the machines after the drawing
    bool numeroPage = true;    // "Page n / N" in the title block (a picture file has none)
};

// The scales the Echelle mode takes, in per cent.
constexpr int EchelleMin = 10;
constexpr int EchelleMax = 400;

// The font of the plans' labels, in points at the plan's real size (as on the screen).
constexpr double TaillePoliceLabel = 8.25;
// Two neighbouring pages of a plan drawn over several pages show this much (centimetres)
// of the plan twice, so that they can be laid over each other.
constexpr double RecouvrementTuiles = 1;

// The part of the plan the drawing takes, in twips: its surface, and anything placed
// beyond it (icons, labels). `mesure` measures the labels.
QRectF EtendueDessin(const Plan& plan, const PrintTarget& mesure);

// One page of the drawing: where it lies in the grid of pages and the part of the plan it
// shows, in twips.
struct TuileDessin {
    int ligne = 0;
    int colonne = 0;
    QRectF region;
};

// How the drawing is laid out on the target's paper.
struct MiseEnPageDessin {
    PrintTarget::Orientation orientation = PrintTarget::Orientation::Landscape;
    double echelle = 1; // centimetres of paper for a centimetre of the plan's real size
    QSizeF zone;        // the room for the plan on a page, centimetres
    int lignes = 1;
    int colonnes = 1;
    std::vector<TuileDessin> tuiles;
    int lignesTableParPage = 0;
    int pagesTable = 0;
    int totalPages() const { return static_cast<int>(tuiles.size()) + pagesTable; }
};
MiseEnPageDessin MetEnPageDessin(const Plan& plan, const OptionsDessinPlan& options,
                                 PrintTarget& mesure);

// The legend: one entry per kind the plan uses, in the kinds' order.
struct EntreeLegende {
    int type = 0;
    QString libelle;
    int nombre = 0;
};
std::vector<EntreeLegende> LegendeDessin(const Plan& plan);

// The table of the machines: one row per icon, in the order of the plan's list.
struct LigneMateriel {
    int type = 0;
    QString genre;
    QStringList label; // the four lines, empty ones included
    int feuille = 0;   // 0: no sheet
};
std::vector<LigneMateriel> TableMateriel(const Plan& plan);

// "Feuille 2/6 — ligne 1, colonne 2".
QString sIndexTuile(int rang, int total, int ligne, int colonne);

// The size of a picture of the drawing at the plan's real size, with its title block and
// its legend, in centimetres.
QSizeF TailleImageDessin(const Plan& plan, PrintTarget& mesure);

// The drawing as one job on the target; false after a reported failure.
bool ImprimeDessinPlan(const Plan& plan, const OptionsDessinPlan& options, PrintTarget& imprimante);

// Plan › Imprimer le dessin du plan..., with the options its window chose: the print
// dialog, then one job per copy; with `message`, a notice at the end.
void CommandeImprimerDessinPlan(EtatPlans& plans, const OptionsDessinPlan& options,
                                PrintTarget& imprimante, bool message);

} // namespace zolta
