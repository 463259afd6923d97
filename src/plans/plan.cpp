/*
 * Holds one plan. It has a material grid with one row per icon and one column per kind plus a
 * sheet column, a label grid, icon and label objects indexed by those rows, a sorted entry list
 * and the surface size. The free rows are kept in sets, updated whenever the sheet or label number
 * column is written, and reused highest first. Every mutating accessor notes the row in the open
 * edit journal before changing it, so the earlier state can be restored. The surface grows through
 * etendSurface and is recomputed from scratch by majSurface.
 */
#include "plans/plan.h"

#include "core/collation.h"
#include "core/messages.h"
#include "core/strings.h"
#include "plans/editionplan.h"
#include "plans/typeicone.h"

#include <algorithm>

namespace zolta {

namespace {

// The value of a free row's cells. Cleared grids hold -2, and celluleLibre treats both values as
// free.
const QString Libre = QStringLiteral("-1");

// The order of a sorted list box: French, without regard to case; texts that collate
// alike keep a fixed order so that an entry is always found where it was put.
bool avantDansListe(const QString& a, const QString& b) {
    const int ordre = iCompareFrancais(a, b);
    // Texts that collate alike fall back on plain QString order, so "abc" and "ABC" keep a fixed
    // order. The lower_bound searches rely on that order.
    return ordre != 0 ? ordre < 0 : a < b;
}

// The size that holds both a surface and a piece placed on it; a piece left of or above
// the surface's corner adds nothing.
QSize tailleCouvrant(QSize taille, const QRect& piece) {
    if (piece.isEmpty())
        return taille;
    // Computed in long long and clamped to 0 through CoteSurfaceMax, so a far position cannot
    // overflow int.
    const auto bord = [](int debut, int longueur) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(debut) + longueur, 0,
                                                      Plan::CoteSurfaceMax));
    };
    return taille.expandedTo(
        QSize(bord(piece.left(), piece.width()), bord(piece.top(), piece.height())));
}

bool celluleLibre(QStringView text) {
    const double v = dValeur(text);
    return v == -1 || v == -2;
}

} // namespace

// The factors are 15 times the pixel figures: "Imprimante\nBureau" (10 and 6 characters) gives 900
// by 390. An empty caption still counts as one character and one line, giving 90 by 195.
QSize estimeTailleLabel(const QString& caption) {
    // MS Sans Serif 8.25: about 6 pixels a character, 13 a line.
    qsizetype plusLongue = 0;
    const QStringList lignes = caption.split(sLF);
    for (const QString& ligne : lignes)
        plusLongue = std::max(plusLongue, ligne.size());
    return QSize(std::max<qsizetype>(1, plusLongue) * 90, lignes.size() * 195);
}

Plan::Plan(int idPlan, QObject* parent) : QObject(parent), idPlan_(idPlan) {
    // The plan starts with cleared grids and every row free.
    videTables();
}

const Plan::Icone* Plan::icone(int numero) const {
    // A negative numero means the slot is absent. A deleted icon keeps its numero and is still
    // returned.
    if (numero < 0 || numero >= nbObjetsIcone() || icones_[numero].numero < 0)
        return nullptr;
    return &icones_[numero];
}

const Plan::Label* Plan::label(int numero) const {
    if (numero < 0 || numero >= nbObjetsLabel() || labels_[numero].numero < 0)
        return nullptr;
    return &labels_[numero];
}

// The kind of a row is the first kind column that is not free. The result is -1 for a free row or
// a row out of range.
int Plan::typeLigne(int row) const {
    if (row < 0 || row >= grilleMateriel_.rows())
        return -1;
    for (int type = 0; type < NbTypesIcone; ++type)
        if (!celluleLibre(grilleMateriel_.cell(row, type)))
            return type;
    return -1;
}

int Plan::nombreIcones() const {
    int n = 0;
    for (int row = 0; row < grilleMateriel_.rows(); ++row)
        if (typeLigne(row) >= 0)
            ++n;
    return n;
}

QString Plan::nomMateriel(int numero) const {
    const Icone* i = icone(numero);
    const Label* l = i ? label(i->label) : nullptr;
    // The material name is the caption's first line, the part before sLF.
    return l ? sAvantSeparateur(l->caption, sLF) : QString();
}

// Finds the text stored for the icon and binary searches the sorted list for it. Returns -1 when
// the icon has no entry or the entry found there belongs to another icon.
int Plan::indexEntreeIcone(int numero) const {
    const auto texte = entreeIcone_.constFind(numero);
    if (texte == entreeIcone_.cend())
        return -1;
    const auto it = std::lower_bound(
        listeM_.cbegin(), listeM_.cend(), *texte,
        [](const EntreeListe& e, const QString& t) { return avantDansListe(e.texte, t); });
    if (it == listeM_.cend() || it->icone != numero)
        return -1;
    return static_cast<int>(it - listeM_.cbegin());
}

void Plan::setEtatFenetre(int etat) {
    if (etat == etatFenetre_)
        return;
    etatFenetre_ = etat;
    emit placementChange();
}

void Plan::setPlacement(const QRect& placement) {
    if (placement == placement_)
        return;
    placement_ = placement;
    emit placementChange();
}

void Plan::setZoom(int pourcent) {
    // The zoom is clamped to ZoomMin through ZoomMax before the no-change check.
    pourcent = std::clamp(pourcent, ZoomMin, ZoomMax);
    if (pourcent == zoom_)
        return;
    zoom_ = pourcent;
    emit zoomChange();
}

void Plan::noteIcone(int numero) {
    // Does nothing unless an edit journal is open on the plan.
    if (journal_)
        journal_->noteIcone(numero);
}

void Plan::noteLabel(int numero) {
    if (journal_)
        journal_->noteLabel(numero);
}

void Plan::setDefilement(int horizontal, int vertical) {
    horizontal = std::clamp(horizontal, 0, DefilementMax);
    vertical = std::clamp(vertical, 0, DefilementMax);
    if (horizontal == defilementH_ && vertical == defilementV_)
        return;
    defilementH_ = horizontal;
    defilementV_ = vertical;
    emit defilementChange();
}

Plan::Icone& Plan::objetIcone(int numero) {
    // The icon is noted before a writable reference is handed out, and the table grows so that
    // numero is valid.
    noteIcone(numero);
    if (numero >= nbObjetsIcone())
        icones_.resize(static_cast<std::size_t>(numero) + 1);
    return icones_[numero];
}

Plan::Label& Plan::objetLabel(int numero) {
    noteLabel(numero);
    if (numero >= nbObjetsLabel())
        labels_.resize(static_cast<std::size_t>(numero) + 1);
    return labels_[numero];
}

int Plan::ligneLibreMateriel() {
    // Reuses the highest free row, or otherwise appends one. The row is noted before it is filled
    // with -1, and it stays in the free set until ecritMateriel writes a taken value into its
    // sheet column.
    const int row = libresMateriel_.empty() ? grilleMateriel_.rows() : *libresMateriel_.rbegin();
    noteIcone(row);
    if (row == grilleMateriel_.rows())
        grilleMateriel_.appendRow();
    grilleMateriel_.fillRow(row, Libre);
    libresMateriel_.insert(row);
    return row;
}

int Plan::ligneLibreLabel() {
    const int row = libresLabel_.empty() ? grilleLabel_.rows() : *libresLabel_.rbegin();
    noteLabel(row);
    if (row == grilleLabel_.rows())
        grilleLabel_.appendRow();
    grilleLabel_.fillRow(row, Libre);
    libresLabel_.insert(row);
    return row;
}

void Plan::ecritMateriel(int row, int col, const QString& text) {
    noteIcone(row);
    grilleMateriel_.setCell(row, col, text);
    // Only the sheet column decides whether a row is free. Writes to other columns never change
    // the free set.
    if (col != ColonneFeuille || row < 0 || row >= grilleMateriel_.rows())
        return;
    if (bLigneLibre(grilleMateriel_, row, ColonneFeuille))
        libresMateriel_.insert(row);
    else
        libresMateriel_.erase(row);
}

void Plan::ecritLabel(int row, int col, const QString& text) {
    noteLabel(row);
    grilleLabel_.setCell(row, col, text);
    // Likewise, only the label number column changes the free label rows.
    if (col != ColonneLabelNumero || row < 0 || row >= grilleLabel_.rows())
        return;
    if (bLigneLibre(grilleLabel_, row, ColonneLabelNumero))
        libresLabel_.insert(row);
    else
        libresLabel_.erase(row);
}

void Plan::videTables() {
    ClearGridWithString(grilleMateriel_, QStringLiteral("-2"));
    ClearGridWithString(grilleLabel_, QStringLiteral("-2"));
    // The free sets are rebuilt to match the cleared grids.
    libresMateriel_.clear();
    libresLabel_.clear();
    for (int row = 0; row < grilleMateriel_.rows(); ++row)
        libresMateriel_.insert(row);
    for (int row = 0; row < grilleLabel_.rows(); ++row)
        libresLabel_.insert(row);
}

void Plan::ajouteEntree(const QString& texte, int numero) {
    noteIcone(numero);
    // Removing the entry first keeps one entry per icon. The new text then goes in at its sorted
    // place, and the list index is reset.
    retireEntree(numero);
    const auto it = std::lower_bound(
        listeM_.begin(), listeM_.end(), texte,
        [](const EntreeListe& e, const QString& t) { return avantDansListe(e.texte, t); });
    listeM_.insert(it, EntreeListe{texte, numero});
    // The stored text is what lets indexEntreeIcone find the entry by binary search.
    entreeIcone_.insert(numero, texte);
    indexListeM_ = -1;
    emit listeMChangee();
}

void Plan::renommeEntree(int numero) {
    const auto ancienne = entreeIcone_.constFind(numero);
    const Icone* i = icone(numero);
    if (ancienne == entreeIcone_.cend() || !i)
        return;
    // Re-sorts only when the text built from the first label line and the kind differs. An icon
    // with no entry gets none here.
    const QString texte = sEntreeListeM(nomMateriel(numero), i->type);
    if (texte != *ancienne)
        ajouteEntree(texte, numero);
}

void Plan::retireEntree(int numero) {
    noteIcone(numero);
    const int index = indexEntreeIcone(numero);
    if (index < 0)
        return;
    listeM_.erase(listeM_.begin() + index);
    entreeIcone_.remove(numero);
    indexListeM_ = -1;
    emit listeMChangee();
}

void Plan::setIndexListeM(int index) {
    // Accepts -1 for no row chosen or any entry index, and ignores anything else.
    if (index < -1 || index >= static_cast<int>(listeM_.size()) || index == indexListeM_)
        return;
    indexListeM_ = index;
    emit listeMChangee();
}

void Plan::setTitre(const QString& titre) {
    if (titre == titre_)
        return;
    titre_ = titre;
    emit titreChange();
}

void Plan::setFondPlan(const QString& chemin) {
    if (chemin == sFondPlan_)
        return;
    sFondPlan_ = chemin;
    emit fondChange();
}

void Plan::setTailleImage(QSize taille) {
    if (taille == tailleImage_)
        return;
    tailleImage_ = taille;
    // A new image size matters only when the surface follows the background.
    if (fondAuto_)
        majSurface();
}

void Plan::setMesureLabel(MesureLabel mesure) {
    mesureLabel_ = std::move(mesure);
    // Clearing each cached caption forces rectLabel to measure every label again with the new
    // function.
    for (const Label& l : labels_)
        l.captionMesuree.clear();
    majSurface();
}

void Plan::setFondAuto(bool fondAuto) {
    if (fondAuto == fondAuto_)
        return;
    fondAuto_ = fondAuto;
    majSurface();
}

QRect Plan::rectIcone(int numero) const {
    const Icone* i = icone(numero);
    if (!i || !i->existe)
        return QRect();
    return QRect(i->left, i->top, LargeurIcone, HauteurIcone);
}

QRect Plan::rectLabel(int numero) const {
    const Label* l = label(numero);
    if (!l)
        return QRect();
    // The size is cached per caption and kept until the caption changes or the cached size is
    // empty.
    if (l->tailleMesuree.isEmpty() || l->captionMesuree != l->caption) {
        l->tailleMesuree = mesureLabel_ ? mesureLabel_(l->caption) : estimeTailleLabel(l->caption);
        l->captionMesuree = l->caption;
    }
    return QRect(QPoint(l->left, l->top), l->tailleMesuree);
}

void Plan::majSurface() {
    // The base is the background image size when fondAuto_ is on and the size is known, otherwise
    // TailleSurfaceDefaut. Each visible icon and label can then only grow it.
    QSize taille = fondAuto_ && !tailleImage_.isEmpty() ? tailleImage_ : TailleSurfaceDefaut;
    surface_ = QSize(); // every piece counts again, the surface may shrink
    for (const Icone& i : icones_)
        if (i.existe && i.visible)
            taille = tailleCouvrant(taille, rectIcone(i.numero));
    for (const Label& l : labels_)
        if (l.numero >= 0 && l.visible)
            taille = tailleCouvrant(taille, rectLabel(l.numero));
    setTailleSurface(taille);
}

void Plan::etendSurface(const QRect& zone) {
    // Only grows, because tailleCouvrant never returns less than the current surface.
    setTailleSurface(tailleCouvrant(surface_, zone));
}

void Plan::setTailleSurface(QSize taille) {
    // Each side is capped at CoteSurfaceMax.
    taille = taille.boundedTo(QSize(CoteSurfaceMax, CoteSurfaceMax));
    if (taille == surface_)
        return;
    surface_ = taille;
    emit surfaceChange();
}

void Plan::deplaceIcone(int numero, int left, int top) {
    Icone& i = objetIcone(numero);
    if (i.left == left && i.top == top)
        return;
    // The label is noted as well, since it moves with the icon and Annuler must restore both.
    noteLabel(i.label);
    i.left = left;
    i.top = top;
    emit iconeDeplacee(numero);
    if (i.label < 0 || i.label >= nbObjetsLabel())
        return;
    Label& l = labels_[static_cast<std::size_t>(i.label)];
    // The label sits one pixel right of the icon, level with its top. For example, an icon at 100,
    // 40 puts it at 100 + LargeurIcone + 1, 40.
    l.left = left + LargeurIcone + 1;
    l.top = top;
    emit labelModifie(i.label);
}

} // namespace zolta
