#pragma once

#include "plans/saisiemateriel.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zolta {

class BandeIconesWidget;
class PlanService;

// The new-hardware dialog, in new or modify mode: the kind strip and the description of
// the hardware. It shows a SaisieMateriel and hands it to the plans to validate; the
// caller applies a validated modification (ModifieIcone) once the dialog is hidden.
class MaterielForm : public QDialog {
    Q_OBJECT
public:
    MaterielForm(SaisieMateriel& saisie, PlanService& service, QWidget* parent = nullptr);

    SaisieMateriel& saisie() { return saisie_; }
    // Copies what the user typed into the description (before Details or Valider).
    void litChamps();
    // Shows the description and the display state again (after AfficheFeuilleLiee).
    void rafraichit();
    // What the Details button runs (the sheet editor for this hardware).
    void setDetails(std::function<void(MaterielForm&)> details) { details_ = std::move(details); }

protected:
    // Escape and the close box: a sheet made by Details is not left unplaced unasked.
    void reject() override;

private:
    void valide();
    QLabel* libelle(const QString& name);
    QLineEdit* texte(const QString& name);

    SaisieMateriel& saisie_;
    PlanService& service_;
    std::function<void(MaterielForm&)> details_;
    BandeIconesWidget* bande_;
    QGroupBox* zoneDescription_;
    QGridLayout* grille_;
    QLabel* labelNom_;
    QLabel* labelNumSerie_;
    QLabel* labelReseau_;
    QLabel* labelUC_;
    QLineEdit* textNom_;
    QLineEdit* textNumSerie_;
    QLineEdit* textReseau_;
    QLineEdit* textUC_;
    QCheckBox* checkInfos_;
    QLabel* labelNumFeuille_;
    QPushButton* details_button_;
    QPushButton* valider_;
    QPushButton* annuler_;
};

} // namespace zolta
