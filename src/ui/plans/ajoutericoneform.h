#pragma once

#include "plans/lienicone.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace zolta {

class BandeIconesWidget;
class GridTable;
class GrilleFeuillesModel;
class PlanService;

// "Lier/Ajouter une icone correspondant à un Matériel": places an icon for a sheet of
// the base (add mode, the kind taken from the strip), or links the chosen icon to
// another sheet (link mode, the strip fixed on the icon's kind).
class AjouterIconeForm : public QDialog {
    Q_OBJECT
public:
    AjouterIconeForm(SaisieLienIcone& saisie, PlanService& service, const GridTable& grilleM,
                     QWidget* parent = nullptr);

    QTableView* grille() const { return grille_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void valide();
    void selectionneLigne(int row);
    int ligneCourante() const;

    SaisieLienIcone& saisie_;
    PlanService& service_;
    BandeIconesWidget* bande_;
    QLabel* zoneTitre_;
    QTableView* grille_;
    GrilleFeuillesModel* modele_;
    QPushButton* valider_;
    QPushButton* annuler_;
};

} // namespace zolta
