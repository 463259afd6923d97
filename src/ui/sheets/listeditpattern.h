#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zolta {

// The three buttons of an edited list.
struct BoutonsListe {
    bool ajouter = true;
    bool modifier = true;
    bool supprimer = true;
    bool operator==(const BoutonsListe&) const = default;
};

// What follows an Ajouter, a Modifier or a confirmed Supprimer: the storage dialog
// recomputes the buttons from the selection and the field, the printers and software
// dialogs disable the three.
enum class ApresEdition { Rafraichit, Desactive };

// A sorted list edited through an entry field and the buttons Ajouter, Modifier and
// Supprimer, without its window. The entries and the field's text live in the editor
// state (reached through the accessors, since a reset may re-create the record); the
// selection and the buttons are the window's.
class EditionListe {
public:
    struct Acces {
        std::function<QStringList&()> entrees;
        std::function<QString&()> texte;
    };

    EditionListe(Acces acces, QString confirmation, ApresEdition apres);

    int selection() const { return selection_; }
    const BoutonsListe& boutons() const { return boutons_; }
    const QString& confirmation() const { return confirmation_; }
    QStringList& entrees() const { return acces_.entrees(); }
    QString& texte() const { return acces_.texte(); }

    // The field's text changed (typed, or emptied by a button): Ajouter follows it.
    void ChangeTexte(const QString& text);
    // An entry was clicked or reached with the arrow keys (-1: nothing selected).
    void Clic(int index);
    // The list was filled again from the record: nothing is selected any more.
    void Reinitialise();

    // Each returns whether what follows an edition applies: always for Ajouter and
    // Modifier, even when they had nothing to do; for Supprimer only once confirmed.
    bool Ajouter();
    bool Modifier();
    // Asks the confirmation of the list; only Oui removes the entry.
    bool Supprimer();

    // The storage dialog's rule: the three follow the selection, then Ajouter is enabled
    // by a typed text and Modifier disabled by an empty field.
    void RafraichitBoutons();
    void ActiveBoutons();

private:
    void apresEdition();

    Acces acces_;
    QString confirmation_;
    ApresEdition apres_;
    int selection_ = -1;
    BoutonsListe boutons_;
};

// The window side of EditionListe: the list box, its field and its buttons kept in step
// with the rules. A key typed in the list goes to DeplaceSelectionListe and is consumed;
// with entreeAjoute, the Enter key in the field acts as Ajouter.
class ListeEditee : public QObject {
    Q_OBJECT
public:
    ListeEditee(EditionListe edition, QListWidget* liste, QLineEdit* champ, QPushButton* ajouter,
                QPushButton* modifier, QPushButton* supprimer, bool entreeAjoute = false);

    EditionListe& edition() { return edition_; }
    // The record into the controls; nothing selected.
    void charge();
    void RafraichitBoutons();
    void ActiveBoutons();
    // The field is emptied as if the user had erased it.
    void videChamp();

signals:
    // An Ajouter, a Modifier or a confirmed Supprimer has been done.
    void editionTerminee();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void affiche(bool entrees);

    EditionListe edition_;
    QPointer<QListWidget> liste_;
    QPointer<QLineEdit> champ_;
    QPointer<QPushButton> ajouter_;
    QPointer<QPushButton> modifier_;
    QPointer<QPushButton> supprimer_;
    bool entreeAjoute_;
    bool affichage_ = false;
};

} // namespace zolta
