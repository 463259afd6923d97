#include "ui/sheets/listeditpattern.h"

#include "app/menurules.h"
#include "core/messages.h"
#include "materiel/listesvaleurs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zolta {

EditionListe::EditionListe(Acces acces, QString confirmation, ApresEdition apres)
    : acces_(std::move(acces)), confirmation_(std::move(confirmation)), apres_(apres) {}

void EditionListe::ChangeTexte(const QString& text) {
    texte() = text;
    boutons_.ajouter = !text.isEmpty();
}

void EditionListe::Clic(int index) {
    if (index < 0 || index >= entrees().size()) {
        selection_ = -1;
        boutons_ = {false, false, false};
        return;
    }
    selection_ = index;
    ChangeTexte(entrees().at(index));
    boutons_ = {true, true, true};
}

void EditionListe::Reinitialise() {
    selection_ = -1;
}

bool EditionListe::Ajouter() {
    if (!texte().isEmpty()) {
        const int position = AjouteTrie(entrees(), texte());
        // The selected entry stays selected where the new one pushed it.
        if (selection_ >= position)
            ++selection_;
        ChangeTexte(QString());
    }
    apresEdition();
    return true;
}

bool EditionListe::Modifier() {
    if (!texte().isEmpty() && selection_ >= 0 && selection_ < entrees().size()) {
        entrees().removeAt(selection_);
        selection_ = -1;
        AjouteTrie(entrees(), texte());
        ChangeTexte(QString());
    }
    apresEdition();
    return true;
}

bool EditionListe::Supprimer() {
    if (selection_ < 0 || selection_ >= entrees().size())
        return false;
    const QString entree = entrees().at(selection_);
    if (MsgQuestion(confirmation_ + QStringLiteral(" : ") + sLF + entree) != IDYES)
        return false;
    entrees().removeAt(selection_);
    selection_ = -1;
    ChangeTexte(QString());
    apresEdition();
    return true;
}

void EditionListe::RafraichitBoutons() {
    const bool sel = selection_ >= 0;
    boutons_ = {sel, sel, sel};
    if (!texte().isEmpty())
        boutons_.ajouter = true;
    else
        boutons_.modifier = false;
}

void EditionListe::ActiveBoutons() {
    boutons_ = {true, true, true};
}

void EditionListe::apresEdition() {
    if (apres_ == ApresEdition::Rafraichit)
        RafraichitBoutons();
    else
        boutons_ = {false, false, false};
}

ListeEditee::ListeEditee(EditionListe edition, QListWidget* liste, QLineEdit* champ,
                         QPushButton* ajouter, QPushButton* modifier, QPushButton* supprimer,
                         bool entreeAjoute)
    : QObject(liste), edition_(std::move(edition)), liste_(liste), champ_(champ), ajouter_(ajouter),
      modifier_(modifier), supprimer_(supprimer), entreeAjoute_(entreeAjoute) {
    liste->installEventFilter(this);
    champ->installEventFilter(this);
    connect(champ, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (affichage_)
            return;
        edition_.ChangeTexte(text);
        affiche(false);
    });
    // A click, and a move of the selection by the keys, act as the list's click; the
    // current row the view takes with the focus selects nothing.
    connect(liste, &QListWidget::itemSelectionChanged, this, [this] {
        if (affichage_ || !liste_)
            return;
        const QList<QListWidgetItem*> choisis = liste_->selectedItems();
        edition_.Clic(choisis.isEmpty() ? -1 : liste_->row(choisis.first()));
        affiche(false);
    });
    connect(liste, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        edition_.Clic(index.row());
        affiche(false);
    });
    const auto operation = [this](bool (EditionListe::*op)()) {
        return [this, op] {
            if ((edition_.*op)()) {
                affiche(true);
                emit editionTerminee();
            }
        };
    };
    connect(ajouter, &QPushButton::clicked, this, operation(&EditionListe::Ajouter));
    connect(modifier, &QPushButton::clicked, this, operation(&EditionListe::Modifier));
    connect(supprimer, &QPushButton::clicked, this, operation(&EditionListe::Supprimer));
}

void ListeEditee::charge() {
    edition_.Reinitialise();
    affiche(true);
}

void ListeEditee::RafraichitBoutons() {
    edition_.RafraichitBoutons();
    affiche(false);
}

void ListeEditee::ActiveBoutons() {
    edition_.ActiveBoutons();
    affiche(false);
}

void ListeEditee::videChamp() {
    champ_->setText(QString());
}

void ListeEditee::affiche(bool entrees) {
    if (!liste_ || !champ_)
        return;
    affichage_ = true;
    if (entrees) {
        liste_->clear();
        liste_->addItems(edition_.entrees());
    }
    if (edition_.selection() >= 0)
        liste_->setCurrentRow(edition_.selection());
    else {
        liste_->setCurrentRow(-1);
        liste_->clearSelection();
    }
    if (champ_->text() != edition_.texte())
        champ_->setText(edition_.texte());
    const BoutonsListe& b = edition_.boutons();
    ajouter_->setEnabled(b.ajouter);
    modifier_->setEnabled(b.modifier);
    supprimer_->setEnabled(b.supprimer);
    affichage_ = false;
}

bool ListeEditee::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == champ_) {
        if (!entreeAjoute_ || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        if (edition_.Ajouter()) {
            affiche(true);
            emit editionTerminee();
        }
        return true;
    }
    if (watched != liste_)
        return false;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        const int avant = edition_.selection();
        const int apres = DeplaceSelectionListe(key->key(), avant, liste_->count());
        if (apres != avant) {
            edition_.Clic(apres);
            affiche(false);
        }
        return true;
    }
    // Typed characters never pick an entry; the other navigation keys reach the list.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return true;
    return !key->text().isEmpty() && key->text().at(0).isPrint();
}

} // namespace zolta
