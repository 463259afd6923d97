#pragma once

#include "print/dessinplan.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zolta {

// "Dessin du Plan" (Plan › Imprimer le dessin du plan...): how the whole plan goes on
// paper, fitted to one page (the default, turned to suit the plan) or at a scale on as
// many pages as it takes; the window says how many pages either way. Imprimer hands the
// options on, Annuler and Escape print nothing.
class DessinPlanForm : public QDialog {
    Q_OBJECT
public:
    // How the drawing would be laid out with these options, for the count of pages.
    using MiseEnPage = std::function<MiseEnPageDessin(const OptionsDessinPlan&)>;

    DessinPlanForm(const QString& titrePlan, MiseEnPage miseEnPage, QWidget* parent = nullptr);

    OptionsDessinPlan options() const;
    QRadioButton* optionAjuster() const { return ajuster_; }
    QRadioButton* optionEchelle() const { return echelle_; }
    QSpinBox* echelleSpin() const { return valeur_; }
    QLabel* pagesLabel() const { return pages_; }

private:
    void majPages();

    MiseEnPage miseEnPage_;
    QRadioButton* ajuster_;
    QRadioButton* echelle_;
    QSpinBox* valeur_;
    QLabel* pages_;
};

// "1 page de dessin", "6 pages de dessin (2 lignes × 3 colonnes)", followed by the pages of
// the table of the machines.
QString sPagesDessin(const MiseEnPageDessin& m);

} // namespace zolta
