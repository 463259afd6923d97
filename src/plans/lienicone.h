#pragma once

#include "plans/bandeicones.h"

#include <QString>
#include <QStringList>

namespace zolta {

class BaseM;

// The label lines of a sheet: name, serial number, network address and central unit, made
// fit for an icon record (empty when the sheet is not in the base).
QStringList sLignesLabelFeuille(const BaseM* base, int numero);

// The state of the dialog AjouterIconeForm: add an icon for an existing sheet, or link
// the chosen icon to another sheet.
struct SaisieLienIcone {
    int mode = -1;  // the tag of ZoneTitre: -1 add, otherwise the kind of the icon linked
    int icone = -1; // link mode: the icon
    BandeIcones bande;

    bool modeLien() const { return mode >= 0; }
};

// What the icon information window ConsulterIcone shows.
struct InfosIcone {
    static constexpr int HauteurComplete = 4350;
    static constexpr int HauteurIcone = 1890; // the top of Feuille

    int type = -1; // the one kind panel shown
    QString Nom;
    QString NumS;
    QString Reseau;
    QString Modele;
    int numeroFeuille = 0;
    QString LabelFeuille;
    QString Feuille;
    bool feuilleVisible = false;
    int hauteur = HauteurIcone;
};

} // namespace zolta
