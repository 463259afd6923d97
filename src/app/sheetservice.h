#pragma once

#include "app/sheetlist.h"
#include "materiel/editeurfeuille.h"
#include "materiel/saisiefeuillem.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zolta {

class Application;
class SaisieMateriel;

// What the consultation window shows of a sheet.
struct ConsultationFeuille {
    QString nom;    // ZoneAffichage
    QString texte1; // the header, screen and network (CR LF line ends)
    QString texte2; // the eight other sections
};

// What the sheet list does once a sheet was chosen.
enum class SuiteListe {
    Editeur, // hidden under the editor, which has the sheet; it closes with the editor
    Reste,   // open for another choice
    Ferme,   // closes
};

// The hardware sheet commands without their windows: the sheet editor's state and steps,
// the sheet list in its four modes, the consultation, the deletion of a sheet with the
// unlinking of its icons, and the Details button of the new-hardware dialog. Each step
// that needs a window returns what the window is to do; the window opens, shows and
// hands the user's answers back.
class SheetService {
public:
    explicit SheetService(Application& app);
    ~SheetService();
    SheetService(const SheetService&) = delete;
    SheetService& operator=(const SheetService&) = delete;

    SaisieFeuilleM& saisie();
    EditeurFeuille& editeur() { return *editeur_; }
    // The preferences that rule the editor, as they are now (CheckInit suspended while the
    // editor runs for the new-hardware dialog).
    OptionsFeuille options() const;

    // Matériel > Nouvelle > Feuille...: with no base linked, the user is sent to link one.
    // True when the editor is to be shown on the new sheet; FinEdition once it has closed.
    bool CommandeCreerFeuille();
    void FinEdition();
    // The editor's buttons and its activation, with the preferences of the moment.
    ResultatEnregistrement Enregistrer();
    void Annuler();
    // AnnulerComm or Escape, before Annuler: false when the user keeps the changes.
    bool bAbandonAccepte() { return editeur_->bAbandonAccepte(); }
    void Activation();
    // Loads sheet n into the editor (icone replaces its kind). True when the editor is to
    // be shown: bAfficher, and the sheet was found (a missing sheet is reported).
    bool ChargeFeuilleM(int numero, bool bAfficher, std::optional<int> icone = std::nullopt);
    // The texts of sheet n for the consultation window; nothing, with a message, when it
    // is not in the base. bAfficher: the window is to be shown (the wait notice runs).
    std::optional<ConsultationFeuille> ConsulteFeuilleM(int numero, bool bAfficher);

    // Matériel > Modifier, Imprimer, Supprimer, Consulter > Feuille...: true when the sheet
    // list is to open in that mode (a message when the base has no sheet).
    bool CommandeListeFeuilles(ModeListe mode);
    // The list's Valider on sheet n: modification loads the sheet into the editor, deletion
    // asks and deletes, printing prints (the list stays unless it failed), consultation
    // keeps the choice for the end of the list.
    SuiteListe ValideListe(ModeListe mode, int numero);
    // The list's Fermer: no sheet chosen.
    void AnnuleListe();
    // The list has closed: the sheet to consult, if one was chosen in that mode.
    std::optional<int> FinListe(ModeListe mode);
    // Deletes sheet n from the base, and unlinks it from every icon of every plan: its
    // number may be given to the next sheet created. False when it is not in the base.
    bool SupprimeFeuille(int numero);

    // The Details button of the new-hardware dialog: the editor on the hardware's sheet, a
    // new one when materiel.description.iNumFeuille <= 0 (taking the dialog's name, serial
    // number, model, address and kind). CheckInit is suspended until FinDetails, so that the
    // editor keeps the sheet's values once saved. True when the editor is to be shown.
    bool OuvreDetails(SaisieMateriel& materiel);
    // The editor opened by OuvreDetails has closed: a saved sheet is copied back into the
    // dialog, which then shows the hardware as described by that sheet (texts, sheet number,
    // label caption, Details caption, and the kind chosen in the editor after a
    // modification). True when the sheet was saved (the dialog then hides its Annuler).
    bool FinDetails(SaisieMateriel& materiel);
    // The editor runs for the Details button of the new-hardware dialog.
    bool enDetails() const { return initSuspendu_; }

    // The printouts, plugged in by the application: one sheet from the list in print mode
    // (false only after an error; nothing printed while unset), and the Imprimer button of
    // the consultation window (its two texts, CR LF line ends, and the sheet's name).
    std::function<bool(int numero)> imprimeFeuille;
    std::function<void(const QString& texte1, const QString& texte2, const QString& nom)>
        imprimeConsultation;

private:
    void finDetails();

    Application& app_;
    std::unique_ptr<SaisieFeuilleM> saisie_;
    std::unique_ptr<EditeurFeuille> editeur_;
    bool initSuspendu_ = false;
    bool creationDetails_ = false;
};

} // namespace zolta
