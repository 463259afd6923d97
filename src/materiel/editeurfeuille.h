#pragma once

#include "materiel/basem.h"
#include "materiel/feuilleops.h"
#include "materiel/saisiefeuillem.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zolta {

// The preferences the sheet editor reads, handed in by the application at each command.
struct OptionsFeuille {
    bool affiche_aide = true;
    bool sauve_feuille = false;
    bool message = false;
    OptionsInitFeuille init;
};

// Values of iCommandeFeuille while the editor works.
constexpr int kCommandeCreation = -1;
constexpr int kCommandeModification = 2;

// How the editor was last closed: the tag of EnregistrerComm.
enum class CodeSortie { Annule = 0, Cree = 1, Modifie = 2 };

enum class EtatEditeur { Cache, Creation, Modification };

struct ResultatEnregistrement {
    bool enregistre = false;
    QString focus;   // the control that receives the focus when the save is refused
    QString section; // the button of the section dialog that shows it; "" for the header
};

// The sheet editor M_Form without its window: the mode, captions, exit code and the
// steps of its commands. The window shows the header record of SaisieFeuilleM, calls
// these operations and shows or hides itself as they say.
class EditeurFeuille {
public:
    EditeurFeuille(BaseM& base, SaisieFeuilleM& saisie, int& iCommandeFeuille);
    ~EditeurFeuille();
    EditeurFeuille(const EditeurFeuille&) = delete;
    EditeurFeuille& operator=(const EditeurFeuille&) = delete;

    // Writes the base file at its path for the option "sauve_feuille" (SauveBaseM unless
    // the application asks for its backup options).
    std::function<bool(BaseM&, const QString&)> sauveBaseM;

    QString caption() const { return caption_; }
    QString captionEnregistrer() const { return captionEnregistrer_; }
    CodeSortie codeSortie() const { return codeSortie_; }
    QString tagEnregistrer() const { return QString::number(static_cast<int>(codeSortie_)); }
    bool visible() const { return visible_; }
    EtatEditeur etat() const;

    // Activation of the window: the first one after a load, save or cancel empties the
    // supplier of a new sheet.
    void Activation();
    // EnregistrerComm_Click. A refused save names the field that takes the focus. Before a
    // sheet is written: a line break in a one-line field refuses it; an impossible date,
    // or a name, serial number, company code or network address that another sheet holds,
    // is asked about first (default answer: back to the field).
    ResultatEnregistrement Enregistrer(const OptionsFeuille& options);
    // AnnulerComm.
    void Annuler(const OptionsFeuille& options);
    // Whether the header or a section differs from the sheet as the editor opened on it
    // (its first activation).
    bool bModifiee();
    // AnnulerComm or Escape: true when the sheet may close unsaved, that is when nothing
    // was changed or the user agrees to lose the changes (Non being the default answer).
    bool bAbandonAccepte();
    // Matériel > Nouvelle > Feuille... up to the showing of the editor. With no base
    // linked, lieBaseM runs the link command. True when the editor is to be shown; once
    // it is closed the caller refreshes the menus and ends the wait notice.
    bool CommandeCreerFeuille(const OptionsFeuille& options, const std::function<void()>& lieBaseM);
    // Loads a sheet into the editor for modification. True when the editor is to be
    // shown (bAfficher and the sheet was found).
    bool ChargeFeuille(int numero, bool bAfficher, std::optional<int> icone = std::nullopt);

private:
    // The checks of what is about to be saved; the refusal, if any, once told to the user.
    std::optional<ResultatEnregistrement> refusControles();
    void chargeFenetre(EnteteFeuille& entete);
    void cache();

    BaseM& base_;
    SaisieFeuilleM& saisie_;
    int& iCommandeFeuille_;
    QString caption_;
    QString captionEnregistrer_;
    CodeSortie codeSortie_ = CodeSortie::Annule;
    bool visible_ = false;
    bool ouvert_ = false; // the first-opening flag
    // The sheet as the editor opened on it, taken at its first activation.
    std::optional<QStringList> empreinte_;
};

inline const QString kCaptionCreation = QStringLiteral("Création d'une Feuille Matériel micro");
inline const QString kCaptionModification = QStringLiteral("Modification d'une Feuille Matériel");
inline const QString kCaptionEnregistrer = QStringLiteral("Enregistrer");
inline const QString kCaptionModifier = QStringLiteral("Modifier");

// The captions of the editor's labels and buttons, by object name.
const QList<QPair<QString, QString>>& captionsM_Form();
// The mouse-over help of a control of the editor; "" for the others.
QString sAideM_Form(const QString& controle);

} // namespace zolta
