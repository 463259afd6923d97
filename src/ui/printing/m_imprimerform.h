#pragma once

#include "app/printservice.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;

namespace zolta {

// "Impression de la Base Matériel micro": prints the whole base (CheckBase) and the list
// of its sheets (CheckFeuille). Imprimer hands the choice to the printout; Fermer and
// Escape close the window.
class M_ImprimerForm : public QDialog {
    Q_OBJECT
public:
    using Imprime = std::function<void(ChoixImpressionBase choix)>;

    explicit M_ImprimerForm(Imprime imprime, QWidget* parent = nullptr);

    QCheckBox* checkBase() const { return checkBase_; }
    QCheckBox* checkFeuille() const { return checkFeuille_; }
    QPushButton* imprimerComm() const { return imprimerComm_; }
    QPushButton* annulerComm() const { return annulerComm_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void imprimer();

    Imprime imprime_;
    QCheckBox* checkBase_;
    QCheckBox* checkFeuille_;
    QPushButton* imprimerComm_;
    QPushButton* annulerComm_;
};

} // namespace zolta
