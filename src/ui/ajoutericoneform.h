#pragma once

#include "plans/lienicone.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zolta {

class BandeIconesWidget;
class EtatPlans;
class GridTable;

// "Lier/Ajouter une icone correspondant à un Matériel": places an icon for a sheet of
// the base (add mode, the kind taken from the strip), or links the chosen icon to
// another sheet (link mode, the strip fixed on the icon's kind).
class AjouterIconeForm : public QDialog {
    Q_OBJECT
public:
    AjouterIconeForm(SaisieLienIcone& saisie, EtatPlans& etat, const GridTable& grilleM,
                     QWidget* parent = nullptr);

    QTableWidget* grille() const { return grille_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void valide();
    void selectionneLigne(int row);

    SaisieLienIcone& saisie_;
    EtatPlans& etat_;
    BandeIconesWidget* bande_;
    QLabel* zoneTitre_;
    QTableWidget* grille_;
    QPushButton* valider_;
    QPushButton* annuler_;
};

// The sheet list of a base as its grid shows it: number, name, serial number, central
// unit, department and network address of each sheet, in the order of Grille_M; a cell
// reading -1 is empty.
void RemplitListeFeuilles(QTableWidget* grille, const GridTable& grilleM);

} // namespace zolta
