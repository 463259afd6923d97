#pragma once

#include "app/indexrecherche.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace zolta {

class ModeleResultats;

// "Rechercher dans l'inventaire": one field, searched as the user types in every field of
// every sheet, every line of every label and every plan's title; the list says where each
// text was found, the part typed marked. Opening a result (double click, Entrée, Ouvrir)
// asks for the sheet, the icon or the plan; the window stays open for the next one.
class RechercheForm : public QDialog {
    Q_OBJECT
public:
    // At most this many results are listed; the count says how many there are.
    static constexpr int MaxResultats = 500;

    RechercheForm(IndexRecherche& index, QWidget* parent);

    QLineEdit* champ() const { return champ_; }
    QTreeView* liste() const { return liste_; }
    const ReponseRecherche& reponse() const;
    // Runs the search for the field's text now.
    void cherche();
    // Opens the result of that row of the list.
    void ouvre(int ligne);

signals:
    void ouvreFeuille(int numero);
    void montreIcone(int slot, int icone);
    void montrePlan(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ouvreCourant();
    void majEtat();

    IndexRecherche& index_;
    QLineEdit* champ_;
    QLabel* nombre_;
    QTreeView* liste_;
    QPushButton* ouvrir_;
    ModeleResultats* modele_;
    bool aRefaire_ = false;
};

} // namespace zolta
