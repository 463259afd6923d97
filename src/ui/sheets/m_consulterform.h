#pragma once

#include "plans/placements.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zolta {

class BoutonPlacements;

// "Fenêtre de consultation d'une Feuille M": the name of the hardware and the two parts of
// the sheet's text. Fermer and Escape discard it; Imprimer asks for the printout; Modifier
// closes it for the sheet editor on that sheet.
class M_ConsulterForm : public QDialog {
    Q_OBJECT
public:
    explicit M_ConsulterForm(QWidget* parent);

    // The texts as the sheet renders them (CR LF line ends).
    void affiche(const QString& nom, const QString& texte1, const QString& texte2);
    QString nom() const;
    const QString& texte1() const { return texte1_; }
    const QString& texte2() const { return texte2_; }
    // Shows the window, modal or not, without the intervention controls.
    void montre(bool modal);
    // Where the sheet stands on the plans (the button PlaceSurComm).
    void setPlacements(std::vector<PlacementIcone> placements);
    BoutonPlacements* placeSur() const { return placeSur_; }

signals:
    void imprimer();
    // The user asked to change the sheet: the window has closed.
    void modifier();
    // The user asked to go to an icon of the sheet: the window has closed.
    void allerA(int slot, int icone);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* zoneAffichage_ = nullptr;
    QPlainTextEdit* consultation_[2] = {nullptr, nullptr};
    QLabel* labelLibelle_ = nullptr;
    QLabel* nbI_ = nullptr;
    QPushButton* consulter_ = nullptr;
    QPushButton* fermer_ = nullptr;
    BoutonPlacements* placeSur_ = nullptr;
    QString texte1_;
    QString texte2_;
};

} // namespace zolta
