#pragma once

#include "plans/bandeicones.h"
#include <QDialog>

#include <QHash>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zolta {

struct EnteteFeuille;
class BandeIconesWidget;
class BoutonPlacements;
class SectionDialog;
class SheetCommands;
class WindowConventions;

// The sheet editor "Création d'une Feuille Matériel micro": the header of the sheet, the
// strip of icon kinds, and the ten picture buttons of the section dialogs. It shows the
// header record of the editor state, writes each change back into it, and leaves the
// steps of its commands to EditeurFeuille.
class M_Form : public QDialog {
    Q_OBJECT
public:
    M_Form(SheetCommands& commandes, QWidget* parent);

    // Shows the editor modally with the captions of its mode; `ferme` runs once closed.
    void ouvre(std::function<void()> ferme = {});
    // The header record into the controls.
    void chargeEntete();
    // The section dialog a button opens, created on first use.
    SectionDialog* dialogue(const QString& bouton);
    BandeIconesWidget* bande() const { return bande_; }

    void enregistrer();
    // AnnulerComm and Escape: the sheet closes unsaved once the user agrees to lose what
    // was changed.
    void annuler();
    BoutonPlacements* placeSur() const { return placeSur_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    QLineEdit* champ(const char* name, QString EnteteFeuille::*field);
    void activation();
    void ouvreSection(const QString& bouton);
    void ferme();
    void abandonne();
    // PlaceSurComm: after the user agrees, the sheet closes unsaved and its icon shows.
    void allerA(int slot, int icone);

    SheetCommands& commandes_;
    WindowConventions* conventions_ = nullptr;
    QLabel* numero_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* modif_ = nullptr;
    QLabel* panelAide_ = nullptr;
    QWidget* page_ = nullptr;
    QPushButton* enregistrer_ = nullptr;
    BandeIcones etatBande_;
    BandeIconesWidget* bande_ = nullptr;
    BoutonPlacements* placeSur_ = nullptr;
    QHash<QString, QLineEdit*> champs_;
    QHash<QString, SectionDialog*> dialogues_;
    std::function<void()> ferme_;
    bool chargement_ = false;
};

} // namespace zolta
