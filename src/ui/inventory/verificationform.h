#pragma once

#include "plans/verification.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolta {

class InventaireService;

// "Vérification de l'inventaire": what does not hold together between the sheets and the
// icons, kind by kind, each line with the place it concerns (a sheet, an icon). Aller à
// opens the sheet or shows the icon; a label that differs from its sheet can read it
// again. The report can be printed and exported; Actualiser checks again.
class VerificationForm : public QDialog {
    Q_OBJECT
public:
    VerificationForm(InventaireService& service, QWidget* parent);

    const RapportVerification& rapport() const { return rapport_; }
    QTreeWidget* liste() const { return liste_; }
    // Checks the inventory again and shows the report; false when the user stopped the
    // check (the report shown stays).
    bool actualise();
    // Goes to the place of the current line.
    void allerA();

signals:
    void ouvreFeuille(int numero);
    void montreIcone(int slot, int icone);

private:
    void affiche();
    void majBoutons();
    // The place of an item of the list, and the inconsistency it belongs to.
    const LieuAnomalie* lieu(QTreeWidgetItem* item) const;
    const Anomalie* anomalie(QTreeWidgetItem* item) const;
    void rafraichitLabel();
    void rafraichitLabels();

    InventaireService& service_;
    RapportVerification rapport_;
    QLabel* resume_;
    QTreeWidget* liste_;
    QPushButton* aller_;
    QPushButton* label_;
    QPushButton* labels_;
};

} // namespace zolta
