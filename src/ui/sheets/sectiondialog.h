#pragma once

#include "materiel/saisiefeuillem.h"

#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QIcon;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zolta {

class WindowConventions;

// Fixed border, no title-bar buttons, centred when shown; the size is the design size in
// twips, or what the controls need when the fonts are larger than the design's.
void fixeTailleDialogue(QWidget* dialog, int widthTwips, int heightTwips);
// A heading panel of the sheet windows: raised, bold, centred.
QLabel* panneauTitre(QWidget* parent, const char* name, const QString& text);
// A push button that never acts on Enter elsewhere in its dialog.
QPushButton* bouton(QWidget* parent, const char* name, const QString& text);
// An edited list laid out as one block: its heading (none when label is null), the list
// (`lignes` entries high) with its three buttons beside it, and its entry field below.
struct BlocListe {
    QListWidget* liste;
    QLineEdit* champ;
    QPushButton* ajouter;
    QPushButton* modifier;
    QPushButton* supprimer;
    QGridLayout* layout;
};
BlocListe blocListe(QWidget* parent, const char* label, const QString& texteLabel,
                    const char* liste, const char* labelChamp, const QString& texteChamp,
                    const char* champ, const char* ajouter, const char* modifier,
                    const char* supprimer, int lignes);
// The picture of the buttons that put today's date into a field.
QIcon iconeCalendrier();
// The look of the drop-downs filled from a directory this system does not have.
void metEnJaune(QWidget* control);

// A section dialog of the sheet editor: modal over the editor, shows one record of the
// editor state and writes each change of a control back into it at once, so that closing
// keeps what was typed; it never writes the tables. Fermer and Escape close it after its
// own closing work; moving the mouse over a button gives it the focus.
class SectionDialog : public QDialog {
    Q_OBJECT
public:
    SectionDialog(SaisieFeuilleM& saisie, const char* name, const QString& caption,
                  QWidget* parent);

    SaisieFeuilleM& saisie() { return saisie_; }
    QPushButton* fermerComm() const { return fermer_; }

    // Shows the dialog modally (without waiting); fermee() follows its closing.
    void ouvre();
    // FermerComm: the closing work, then the dialog hides.
    void fermer();

signals:
    void fermee();

protected:
    // Controls bound to a field of the record: shown from it at each activation, and
    // written back at each change made in the window.
    QLineEdit* texte(const char* name, std::function<QString&()> champ);
    QCheckBox* coche(const char* name, const QString& caption, std::function<bool&()> champ);
    // An editable drop-down (or a list when not editable) over a ListeDeroulante. A typed
    // text goes through `tape` when given (the internals' lists-changed mark), otherwise
    // into the field's text; picking an entry selects it.
    QComboBox* liste(const char* name, bool editable, std::function<ListeDeroulante&()> champ,
                     std::function<void(const QString&)> tape = {});
    template <typename E>
    void groupe(const std::vector<std::pair<QRadioButton*, E>>& options,
                std::function<E&()> champ) {
        chargeurs_.push_back([options, champ] {
            for (const auto& [option, valeur] : options)
                option->setChecked(champ() == valeur);
        });
        for (const auto& [option, valeur] : options) {
            const E v = valeur;
            connectOption(option, [champ, v] { champ() = v; });
        }
    }
    QRadioButton* option(const char* name, const QString& caption);
    // A step of its own that shows the record at each activation.
    void ajouteChargeur(std::function<void()> chargeur) {
        chargeurs_.push_back(std::move(chargeur));
    }
    QLabel* libelle(const char* name, const QString& text);

    // Ends the building: size, conventions; call once the controls exist.
    void termine(int widthTwips, int heightTwips);

    // The dialog's own steps.
    virtual void chargeAutres() {}
    virtual void activation() {}
    virtual void fermeture() {}

    bool enChargement() const { return chargement_; }
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void connectOption(QRadioButton* option, std::function<void()> choisi);
    void charge();

    SaisieFeuilleM& saisie_;
    QPushButton* fermer_ = nullptr;
    WindowConventions* conventions_ = nullptr;
    std::vector<std::function<void()>> chargeurs_;
    bool chargement_ = false;
};

} // namespace zolta
