#pragma once

#include "plans/lienicone.h"

#include <QWidget>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zolta {

class PanneauType;

// "Informations d'une icone": the kind, the four lines of an icon's label and the text of
// the sheet it is linked to. A child window of the main window, not modal; consulting
// another icon fills it again.
class ConsulterIcone : public QWidget {
    Q_OBJECT
public:
    static constexpr int LargeurTwips = 6360;

    explicit ConsulterIcone(QWidget* parent = nullptr);

    void affiche(const InfosIcone& infos);
    // The height the window's inside takes: the icon part only, or with the sheet text.
    int hauteurTwips() const { return hauteur_; }

signals:
    // OuvrirFeuilleComm: the linked sheet is to be shown.
    void ouvreFeuille(int numero);

private:
    QLabel* ligne(const QString& name, const QString& text, int top, bool valeur);

    std::array<PanneauType*, 10> panneaux_{};
    QLabel* nom_;
    QLabel* numS_;
    QLabel* reseau_;
    QLabel* modele_;
    QLabel* labelFeuille_;
    QPlainTextEdit* feuille_;
    QPushButton* ouvrirFeuille_;
    int numeroFeuille_ = 0;
    int hauteur_ = InfosIcone::HauteurComplete;
};

} // namespace zolta
