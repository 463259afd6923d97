/*
 * Prints the drawing of a plan: it measures how far the plan's visible icons and labels reach,
 * lays that extent out on paper, then prints each page of the plan with a band at its foot holding
 * a legend and a title block, followed by pages listing the machines. MetEnPageDessin builds the
 * layout in both orientations through metEnPage and decoupe and keeps one. ImprimeDessinPlan then
 * hands that layout, the legend and the table to the drawing helpers through a Page, which also
 * carries the running page number. The plan works in twips and the paper in centimetres.
 * CommandeImprimerDessinPlan repeats the whole job once per requested copy.
 */
#include "print/dessinplan.h"

#include "core/messages.h"
#include "core/strings.h"
#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "plans/plan.h"
#include "plans/typeicone.h"
#include "print/moteurimpression.h"

#include <algorithm>
#include <cmath>

namespace zolta {

namespace {

// 1440 twips make one inch of 2.54 cm, so one twip is about 0.00176 cm.
constexpr double kCmParTwip = 2.54 / 1440;
// The band at the foot of every page: the legend, then the title block on the right.
constexpr double kBande = 3.0;
constexpr double kEcart = 0.3; // between the plan and the band
constexpr double kLargeurCartouche = 8.5;
constexpr double kMarge = 0.2; // inside the boxes
// A picture of the drawing is at least this wide, so that its band has room.
constexpr double kLargeurImageMin = 17;
// The table of the machines.
constexpr double kTitreTable = 0.9;
constexpr double kEnteteTable = 0.7;
constexpr double kLigneTable = 0.6;
constexpr double kColonneType = 3.2;
constexpr double kColonneFeuille = 1.6;

// Callers copy one of these and set gris to shade a box; -1 as in dessineAssemblage leaves it
// unshaded.
const PrintTarget::Trait kTraitFin{0.02, false, -1};
const PrintTarget::Trait kTraitPointille{0.02, true, -1};

PrintTarget::Font police(double taille, bool gras = false) {
    return PrintTarget::Font{PolicePapier, taille, gras, false};
}

// A text with a font at a place of the page, cut to the width it may take.
void ecrit(PrintTarget& p, double x, double y, const QString& texte, const PrintTarget::Font& font,
           double largeur) {
    p.setFontName(font.name);
    p.setFontSize(font.size);
    p.setFontBold(font.bold);
    p.setFontUnderline(false);
    // When not even part of the text fits the width, nothing is printed and the position is left
    // as it was.
    const QString tenu = p.sTexteCoupe(texte, largeur);
    if (tenu.isEmpty())
        return;
    p.setPosition(x, y);
    p.print(tenu, PrintTarget::End::Open);
}

// The sheet number comes from the plan's machine grid, at the icon's row and the sheet column,
// read through iValeur.
int iFeuilleIcone(const Plan& plan, int numero) {
    return iValeur(plan.GrilleMateriel().cell(numero, Plan::ColonneFeuille));
}

// Null for an empty slot, a removed icon or an unknown type, so every caller skips those;
// visibility is not checked here, only in EtendueDessin.
const Plan::Icone* iconeDessinee(const Plan& plan, int numero) {
    const Plan::Icone* i = plan.icone(numero);
    return i && i->existe && bTypeIconeValide(i->type) ? i : nullptr;
}

// Each side is at least 0.1 cm, so an empty extent never yields a zero size and the fitted scale
// never divides by zero.
QSizeF tailleCm(const QRectF& twips) {
    return QSizeF(std::max(twips.width() * kCmParTwip, 0.1),
                  std::max(twips.height() * kCmParTwip, 0.1));
}

// The tiles of the drawing at a scale: the plan's extent cut into pages that overlap.
void decoupe(MiseEnPageDessin& m, const QRectF& etendue) {
    const QSizeF plan = tailleCm(etendue) * m.echelle;
    // Tiles needed along one side: each tile after the first adds place minus the overlap. For
    // example, with an overlap of 1 cm, 50 cm of plan in 27 cm of page gives ceil(49 / 26) = 2.
    // The 1e-9 stops an exact quotient from rounding up to one tile more.
    const auto nombre = [](double longueur, double place) {
        if (longueur <= place + 1e-9)
            return 1;
        return static_cast<int>(
            std::ceil((longueur - RecouvrementTuiles) / (place - RecouvrementTuiles) - 1e-9));
    };
    m.colonnes = nombre(plan.width(), m.zone.width());
    m.lignes = nombre(plan.height(), m.zone.height());
    // Each tile starts one overlap before the previous one ends, so neighbouring pages share a
    // strip.
    const double pasX = m.zone.width() - RecouvrementTuiles;
    const double pasY = m.zone.height() - RecouvrementTuiles;
    // Converts centimetres on paper back into twips of the plan at this scale.
    const double twipsParCm = 1 / (kCmParTwip * m.echelle);
    m.tuiles.clear();
    for (int ligne = 0; ligne < m.lignes; ++ligne) {
        for (int colonne = 0; colonne < m.colonnes; ++colonne) {
            const double x = colonne * pasX;
            const double y = ligne * pasY;
            // The last column and row are clipped to what is left of the plan, so they can be
            // smaller than the zone.
            const double largeur = std::min(m.zone.width(), plan.width() - x);
            const double hauteur = std::min(m.zone.height(), plan.height() - y);
            m.tuiles.push_back(
                {ligne, colonne,
                 QRectF(etendue.left() + x * twipsParCm, etendue.top() + y * twipsParCm,
                        largeur * twipsParCm, hauteur * twipsParCm)});
        }
    }
}

MiseEnPageDessin metEnPage(const QRectF& etendue, const OptionsDessinPlan& options, PrintTarget& p,
                           PrintTarget::Orientation orientation, int icones) {
    p.setOrientation(orientation);
    MiseEnPageDessin m;
    m.orientation = orientation;
    // The drawing zone is the page minus the foot band and the gap above it, and never less than 1
    // cm high.
    m.zone = QSizeF(p.scaleWidth(), std::max(1.0, p.scaleHeight() - kBande - kEcart));
    const QSizeF plan = tailleCm(etendue);
    if (options.mode == OptionsDessinPlan::Mode::AjusteUnePage) {
        // The smaller ratio makes both sides fit; the single tile is the whole extent.
        m.echelle = std::min(m.zone.width() / plan.width(), m.zone.height() / plan.height());
        m.tuiles = {{0, 0, etendue}};
    } else {
        // The chosen scale is a percentage, clamped to its range: 150 becomes a factor of 1.5.
        m.echelle = std::clamp(options.echelle, EchelleMin, EchelleMax) / 100.0;
        decoupe(m, etendue);
    }
    // Table rows that fit under the title and header. A 17 cm zone gives (17 - 0.9 - 0.7) / 0.6 =
    // 25.67, so 25 rows; never fewer than 1.
    m.lignesTableParPage =
        std::max(1, static_cast<int>((m.zone.height() - kTitreTable - kEnteteTable) / kLigneTable));
    // Ceiling division: 51 machines at 25 rows per page need 3 pages. There are none when the
    // table is not asked for or the plan has no drawn icon.
    m.pagesTable = options.tableMateriel && icones > 0
                       ? (icones + m.lignesTableParPage - 1) / m.lignesTableParPage
                       : 0;
    return m;
}

// ---- The pages --------------------------------------------------------------------------

struct Page {
    // Shared by every drawing helper. numero counts the pages begun so far and is raised before
    // each page is drawn.
    PrintTarget& p;
    const Plan& plan;
    const OptionsDessinPlan& options;
    const MiseEnPageDessin& m;
    const std::vector<EntreeLegende>& legende;
    int numero = 0;
};

void dessineTuile(const Page& page, const TuileDessin& tuile) {
    PrintTarget& p = page.p;
    const MiseEnPageDessin& m = page.m;
    const QSizeF taille = tailleCm(tuile.region) * m.echelle;
    // Alone on its page the plan is centred; a tile starts at the corner the next one
    // continues from.
    const bool seule = m.tuiles.size() == 1;
    // The offsets centre the plan in the zone only when there is a single tile.
    const double x = seule ? (m.zone.width() - taille.width()) / 2 : 0;
    const double y = seule ? (m.zone.height() - taille.height()) / 2 : 0;
    p.dessinePlan(page.plan, tuile.region, x, y, taille.width(), taille.height());
    p.setTrait(kTraitFin);
    p.box(x, y, x + taille.width(), y + taille.height());
    // The strips this page shares with its neighbours, to lay the pages over each other.
    p.setTrait(kTraitPointille);
    // A dashed line marks the overlap on each side that has a neighbour, where the next sheet is
    // laid over this one.
    if (tuile.colonne > 0)
        p.line(x + RecouvrementTuiles, y, x + RecouvrementTuiles, y + taille.height());
    if (tuile.colonne < m.colonnes - 1)
        p.line(x + taille.width() - RecouvrementTuiles, y, x + taille.width() - RecouvrementTuiles,
               y + taille.height());
    if (tuile.ligne > 0)
        p.line(x, y + RecouvrementTuiles, x + taille.width(), y + RecouvrementTuiles);
    if (tuile.ligne < m.lignes - 1)
        p.line(x, y + taille.height() - RecouvrementTuiles, x + taille.width(),
               y + taille.height() - RecouvrementTuiles);
    p.setTrait(kTraitFin);
}

void dessineLegende(const Page& page, double haut, double largeur) {
    PrintTarget& p = page.p;
    p.setTrait(kTraitFin);
    p.box(0, haut, largeur, haut + kBande);
    ecrit(p, kMarge, haut + 0.15, QStringLiteral("Légende"), police(9, true), largeur);
    if (page.legende.empty()) {
        ecrit(p, kMarge, haut + 0.75, QStringLiteral("Aucune icone sur ce plan."), police(8.5),
              largeur - 2 * kMarge);
        return;
    }
    const double debut = haut + 0.7;
    const double pas = 0.55;
    const int n = static_cast<int>(page.legende.size());
    // Entries run down the rows, then on to the next column. With a 3 cm band, (3 - 0.8) / 0.55
    // gives 4 rows, fewer if there are fewer entries. So 9 entries fill 3 columns, and entry k
    // goes in column k / 4, row k % 4.
    const int lignes = std::clamp(static_cast<int>((kBande - 0.8) / pas), 1, n);
    const int colonnes = (n + lignes - 1) / lignes;
    const double largeurEntree = (largeur - 2 * kMarge) / colonnes;
    const double cote = 0.42;
    for (int k = 0; k < n; ++k) {
        const EntreeLegende& e = page.legende[static_cast<std::size_t>(k)];
        const double x = kMarge + (k / lignes) * largeurEntree;
        const double y = debut + (k % lignes) * pas;
        p.dessinePicto(e.type, x, y, cote, cote);
        ecrit(p, x + cote + 0.12, y + 0.02,
              e.libelle + QStringLiteral(" : ") + QString::number(e.nombre), police(8.5),
              largeurEntree - cote - 0.25);
    }
}

// The small grid of the pages in the title block, this page's square filled.
void dessineAssemblage(const Page& page, const TuileDessin& tuile, double x, double y,
                       double cote) {
    PrintTarget& p = page.p;
    const MiseEnPageDessin& m = page.m;
    // Square cells sized by the longer side of the grid: 3 columns by 2 rows in 1.6 cm gives 0.533
    // cm cells.
    const double pas = std::min(cote / m.colonnes, cote / m.lignes);
    for (int l = 0; l < m.lignes; ++l) {
        for (int c = 0; c < m.colonnes; ++c) {
            PrintTarget::Trait t = kTraitFin;
            // Only the square of the tile on this page is shaded.
            t.gris = l == tuile.ligne && c == tuile.colonne ? 0.45 : -1;
            p.setTrait(t);
            p.box(x + c * pas, y + l * pas, x + (c + 1) * pas, y + (l + 1) * pas);
        }
    }
    p.setTrait(kTraitFin);
}

void dessineCartouche(const Page& page, double haut, double gauche, const QString& quoi,
                      const TuileDessin* tuile) {
    PrintTarget& p = page.p;
    const double largeur = p.scaleWidth() - gauche;
    p.setTrait(kTraitFin);
    p.box(gauche, haut, gauche + largeur, haut + kBande);
    // The grid is drawn only for a tile of a plan cut into several pages; table pages pass no
    // tile.
    const bool assemblage = tuile && page.m.tuiles.size() > 1;
    const double coteAssemblage = 1.6;
    // The text lines stop short of the grid, so long titles are cut rather than drawn over it.
    const double texte = largeur - 2 * kMarge - (assemblage ? coteAssemblage + kMarge : 0);
    const double x = gauche + kMarge;
    ecrit(p, x, haut + 0.15, page.plan.titre(), police(12, true), texte);
    const QString espace = page.options.espaceTravail.trimmed();
    ecrit(p, x, haut + 0.85,
          QStringLiteral("Base Zolta : ") + (espace.isEmpty() ? QStringLiteral("-") : espace),
          police(9), texte);
    ecrit(p, x, haut + 1.35,
          QStringLiteral("Le ") + sAujourdhui() + QStringLiteral("   Échelle : ") +
              QString::number(std::lround(page.m.echelle * 100)) + QStringLiteral(" %"),
          police(9), texte);
    // The page number and the place of the tile each get a line of their own: together they
    // do not fit beside the assembly grid.
    double y = haut + 1.95;
    if (page.options.numeroPage) {
        ecrit(p, x, y, sNumeroPage(page.numero, page.m.totalPages()), police(9, true), texte);
        y += 0.5;
    }
    // Table pages pass a fixed caption; a plan on a single page passes an empty one and gets no
    // line.
    if (!quoi.isEmpty())
        ecrit(p, x, y, quoi, police(9), texte);
    if (assemblage)
        dessineAssemblage(page, *tuile, gauche + largeur - kMarge - coteAssemblage,
                          haut + (kBande - coteAssemblage) / 2, coteAssemblage);
}

void dessineBande(const Page& page, const QString& quoi, const TuileDessin* tuile) {
    // The band starts just below the drawing zone and the gap.
    const double haut = page.m.zone.height() + kEcart;
    const double largeur = page.p.scaleWidth();
    // The title block is at most 8.5 cm wide or half the page; the legend takes the rest, less a
    // gap.
    const double cartouche = std::min(kLargeurCartouche, largeur / 2);
    dessineLegende(page, haut, largeur - cartouche - kEcart);
    dessineCartouche(page, haut, largeur - cartouche, quoi, tuile);
}

void dessineTable(const Page& page, const std::vector<LigneMateriel>& table, int debut) {
    PrintTarget& p = page.p;
    const double largeur = p.scaleWidth();
    ecrit(p, 0, 0.1,
          QStringLiteral("Matériel du Plan : ") + page.plan.titre() +
              (debut > 0 ? QStringLiteral(" (suite)") : QString()),
          police(11, true), largeur);
    // The four middle columns share equally what the fixed Type and Feuille columns leave. The
    // seven edges bound six columns.
    const double libre = (largeur - kColonneType - kColonneFeuille) / 4;
    const double colonnes[] = {0,
                               kColonneType,
                               kColonneType + libre,
                               kColonneType + 2 * libre,
                               kColonneType + 3 * libre,
                               largeur - kColonneFeuille,
                               largeur};
    const auto rangee = [&](double haut, double hauteur, const QStringList& cellules,
                            const PrintTarget::Font& font, double gris, int type) {
        PrintTarget::Trait t = kTraitFin;
        t.gris = gris;
        p.setTrait(t);
        p.box(0, haut, largeur, haut + hauteur);
        p.setTrait(kTraitFin);
        // Only the inner separators are drawn; the frame comes from the box above.
        for (int c = 1; c < 6; ++c)
            p.line(colonnes[c], haut, colonnes[c], haut + hauteur);
        const double y = haut + (hauteur - p.hauteurLigne(font)) / 2;
        for (int c = 0; c < 6; ++c) {
            double x = colonnes[c] + 0.1;
            // The first cell gets a pictogram when a type is given; the header passes -1 and gets
            // none.
            if (c == 0 && type >= 0) {
                p.dessinePicto(type, x, haut + (hauteur - 0.4) / 2, 0.4, 0.4);
                x += 0.5;
            }
            // value(c) yields an empty string for a missing cell, so short rows print blanks.
            ecrit(p, x, y, cellules.value(c), font, colonnes[c + 1] - x - 0.1);
        }
    };
    double haut = kTitreTable;
    rangee(haut, kEnteteTable,
           {QStringLiteral("Type"), QStringLiteral("Nom du Matériel"),
            QStringLiteral("Numéro de série"), QStringLiteral("Adresse Réseau"),
            QStringLiteral("Unité Centrale"), QStringLiteral("Feuille")},
           police(8.5, true), 0.88, -1);
    haut += kEnteteTable;
    // A page shows rows from debut up to one page's worth, or to the end of the table.
    const int fin = std::min(static_cast<int>(table.size()), debut + page.m.lignesTableParPage);
    for (int r = debut; r < fin; ++r) {
        const LigneMateriel& l = table[static_cast<std::size_t>(r)];
        // The six cells are the kind, the four label lines, then the sheet number, left empty when
        // it is not positive.
        QStringList cellules{l.genre};
        cellules << l.label;
        cellules << (l.feuille > 0 ? QString::number(l.feuille) : QString());
        rangee(haut, kLigneTable, cellules, police(8.5), -1, l.type);
        haut += kLigneTable;
    }
}

} // namespace

// Starts from the plan's surface and grows to take in every visible drawn icon and label, which
// can lie outside it; the result is in twips.
QRectF EtendueDessin(const Plan& plan, const PrintTarget& mesure) {
    const QSize surface = plan.tailleSurface();
    QRectF etendue(0, 0, surface.width(), surface.height());
    for (int n = 0; n < plan.nbObjetsIcone(); ++n) {
        const Plan::Icone* i = iconeDessinee(plan, n);
        if (i && i->visible)
            etendue |= QRectF(i->left, i->top, Plan::LargeurIcone, Plan::HauteurIcone);
    }
    // A label's box is its widest line by its number of lines, measured on the target in
    // centimetres and turned into twips.
    const PrintTarget::Font font = police(TaillePoliceLabel);
    const double twipsParCm = 1 / kCmParTwip;
    const double hauteur = mesure.hauteurLigne(font);
    for (int n = 0; n < plan.nbObjetsLabel(); ++n) {
        const Plan::Label* l = plan.label(n);
        if (!l || !l->visible)
            continue;
        const QStringList lignes = l->caption.split(QLatin1Char('\n'));
        double largeur = 0;
        for (const QString& ligne : lignes)
            largeur = std::max(largeur, mesure.largeurTexte(ligne, font));
        etendue |= QRectF(l->left, l->top, largeur * twipsParCm,
                          static_cast<double>(lignes.size()) * hauteur * twipsParCm);
    }
    return etendue;
}

MiseEnPageDessin MetEnPageDessin(const Plan& plan, const OptionsDessinPlan& options,
                                 PrintTarget& mesure) {
    // The measuring target must be in centimetres, with no header band and no frame, because its
    // page size feeds the layout.
    mesure.setUnit(PrintTarget::Unit::Centimetre);
    mesure.sansBandeau();
    mesure.setLargeurCadre(0);
    const QRectF etendue = EtendueDessin(plan, mesure);
    // The table is built here only to count its rows, so the number of table pages is known.
    const int icones = static_cast<int>(TableMateriel(plan).size());
    using O = PrintTarget::Orientation;
    const MiseEnPageDessin paysage = metEnPage(etendue, options, mesure, O::Landscape, icones);
    const MiseEnPageDessin portrait = metEnPage(etendue, options, mesure, O::Portrait, icones);
    // Fitted, the plan takes the orientation that shows it largest; at a scale, the one
    // that needs the fewest pages.
    const bool prendPortrait = options.mode == OptionsDessinPlan::Mode::AjusteUnePage
                                   ? portrait.echelle > paysage.echelle + 1e-9
                                   : portrait.tuiles.size() < paysage.tuiles.size();
    const MiseEnPageDessin& choisie = prendPortrait ? portrait : paysage;
    // The second metEnPage call left the target in portrait, so the chosen orientation is set
    // again.
    mesure.setOrientation(choisie.orientation);
    return choisie;
}

std::vector<EntreeLegende> LegendeDessin(const Plan& plan) {
    // Drawn icons are counted by type. Types with none are left out, and the rest come in type
    // order.
    std::vector<int> nombres(NbTypesIcone, 0);
    for (int n = 0; n < plan.nbObjetsIcone(); ++n) {
        if (const Plan::Icone* i = iconeDessinee(plan, n))
            ++nombres[static_cast<std::size_t>(i->type)];
    }
    std::vector<EntreeLegende> legende;
    for (int type = 0; type < NbTypesIcone; ++type) {
        if (const int n = nombres[static_cast<std::size_t>(type)]; n > 0)
            legende.push_back({type, typeIcone(type).legende, n});
    }
    return legende;
}

std::vector<LigneMateriel> TableMateriel(const Plan& plan) {
    std::vector<LigneMateriel> table;
    // Rows follow the order of the plan's list; entries whose icon is not drawn are skipped.
    for (const Plan::EntreeListe& entree : plan.ListeM()) {
        const Plan::Icone* i = iconeDessinee(plan, entree.icone);
        if (!i)
            continue;
        const Plan::Label* label = plan.label(i->label);
        QStringList lignes = sLignesLabel(label ? label->caption : QString());
        // The label is padded to four lines and cut to the first four, so every row has the same
        // cells.
        while (lignes.size() < 4)
            lignes << QString();
        table.push_back({i->type, typeIcone(i->type).legende, lignes.mid(0, 4),
                         iFeuilleIcone(plan, i->numero)});
    }
    return table;
}

QString sIndexTuile(int rang, int total, int ligne, int colonne) {
    return QStringLiteral("Feuille %1/%2 — ligne %3, colonne %4")
        .arg(rang)
        .arg(total)
        .arg(ligne)
        .arg(colonne);
}

QSizeF TailleImageDessin(const Plan& plan, PrintTarget& mesure) {
    mesure.setUnit(PrintTarget::Unit::Centimetre);
    const QSizeF taille = tailleCm(EtendueDessin(plan, mesure));
    // The picture is at least 17 cm wide and is as tall as the extent plus the gap and the band.
    return QSizeF(std::max(taille.width(), kLargeurImageMin), taille.height() + kEcart + kBande);
}

bool ImprimeDessinPlan(const Plan& plan, const OptionsDessinPlan& options,
                       PrintTarget& imprimante) {
    PrintTarget& p = imprimante;
    try {
        p.setJobName(QStringLiteral("Dessin du plan ") + plan.titre());
        const MiseEnPageDessin m = MetEnPageDessin(plan, options, p);
        const std::vector<EntreeLegende> legende = LegendeDessin(plan);
        const std::vector<LigneMateriel> table = TableMateriel(plan);
        Page page{p, plan, options, m, legende};
        const int tuiles = static_cast<int>(m.tuiles.size());
        for (const TuileDessin& tuile : m.tuiles) {
            // A new page is started before every page except the first.
            if (page.numero > 0)
                p.newPage();
            ++page.numero;
            dessineTuile(page, tuile);
            // The place of the tile is printed only when the plan spans several pages; row and
            // column count from 1 there.
            dessineBande(page,
                         tuiles > 1
                             ? sIndexTuile(page.numero, tuiles, tuile.ligne + 1, tuile.colonne + 1)
                             : QString(),
                         &tuile);
        }
        // Table pages follow the drawing; page k starts at row k times the rows per page.
        for (int k = 0; k < m.pagesTable; ++k) {
            p.newPage();
            ++page.numero;
            dessineTable(page, table, k * m.lignesTableParPage);
            dessineBande(page, QStringLiteral("Liste du matériel"), nullptr);
        }
        p.endDoc();
        return true;
    } catch (const std::exception& e) {
        p.killDoc();
        MsgErreur(QStringLiteral("Erreur lors de l'impression du dessin du plan"), e);
        return false;
    }
}

void CommandeImprimerDessinPlan(EtatPlans& plans, const OptionsDessinPlan& options,
                                PrintTarget& imprimante, bool message) {
    const Plan* plan = plans.planCourant();
    if (!plan)
        return;
    int copies = 0;
    // The dialog sets the number of copies; cancelling it prints nothing.
    if (!bDialogueImprimer(QStringLiteral("Impression du dessin du Plan : ") + plan->titre(),
                           copies))
        return;
    // Each copy is a whole print job with its own waiting message. The first failure stops the
    // remaining copies and suppresses the final message.
    for (int copie = 0; copie < copies; ++copie) {
        MsgAttente(QStringLiteral("Impression du dessin du plan en cours..."));
        const bool ok = ImprimeDessinPlan(*plan, options, imprimante);
        FinAttente();
        if (!ok)
            return;
    }
    if (message)
        MsgInfo(MsgEnvoiTermine);
}

} // namespace zolta
