#pragma once

#include "materiel/listesvaleurs.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace zolta {

// The state of the sheet editor and of its ten section dialogs: one record per window,
// each field named after the control that shows it. Option groups hold the selected
// option, whose enumerator bears the option control's name.

// M_Form: the sheet's header.
struct EnteteFeuille {
    QString LabelNumero = QStringLiteral("0");
    QString LabelDate = QStringLiteral("Aujourd'hui");
    QString LabelModif = QStringLiteral("aucune.");
    QString NomText;
    QString NumSerieText;
    QString UCText = QStringLiteral("PC compatible");
    QString DepartementText;
    QString FournisseurText;
    QString TextReseau; // network address
    QString CoutText;
    int ScrollListe = 0; // the icon kind 0 to 9 that the strip's tag records
};

// M_ECS_Form: screen, keyboard and mouse.
enum class CouleurEcran { OptionCouleur, OptionGris, OptionNoir };
enum class ToucheClavier { OptionAzerty, OptionQwerty };
enum class TypeClavier { OptionStandard, OptionEtendu };
enum class BoutonsSouris { Bouton1, Bouton2, Bouton3 };

struct EcsForm {
    ListeDeroulante ListeEcran{false};
    bool CheckTactile = false;
    bool CheckAV = false;
    bool CheckPlat = false;
    CouleurEcran Couleur = CouleurEcran::OptionCouleur;
    ToucheClavier ZoneToucheClavier = ToucheClavier::OptionAzerty;
    TypeClavier ZoneTypeClavier = TypeClavier::OptionStandard;
    int Souris = 0; // the model Souris(0)..Souris(5), recorded in the tag of Souris(0)
    BoutonsSouris ZoneBoutons = BoutonsSouris::Bouton2;
    bool ZoneBoutonsEnabled = true;
    std::array<QString, 3> TextECS; // 0 numeric keypad, 1 keyboard, 2 mouse designation

    static constexpr int SourisAucune = 5;
    // Choosing a model, by the user or by a load: "Aucune" disables the button group;
    // "Standard" selects two buttons and "EasyBall" one.
    void ChoisitSouris(int modele);
};

// M_ReseauForm: network. Name and address are the header's NomText and TextReseau.
struct ReseauForm {
    // Describing a modem means the machine has one: a description ticks the box, erasing
    // it leaves the box as it is.
    void appliqueModem();

    QString TextAutreAdresse;
    QString PhysiqueText = QStringLiteral("Cablage 10 Base T");
    QString LogiqueText = QStringLiteral("Novell");
    bool CheckNFS = false;
    bool CheckModem = false;
    bool CheckFax = false;
    bool CheckFile = false;
    bool CheckPrint = false;
    bool CheckAppl = false;
    bool CheckSNA = false;
    QString ModemText;
};

// M_InterneForm: internal components. The four drop-downs come from ListesInternes.
struct InterneForm : ListesInternes {
    bool CheckZif = false;
    bool CheckCopro = true;
    QString TextRAM;
    QString TextCache;
    std::array<bool, 9> BusInterne{}; // ISA, EISA, VLB, PCI, SCSI, Nubus, AGP, USB, Autre
    QString TextSlotLibre = QStringLiteral("4");
    QString TextSlotOccupe = QStringLiteral("1");
    QString TextCarteGraphique;
    QString TextSon;
    QString TextCarteDisque;
    QString TextCarte1;
    QString TextCarte2;
    QString TextTypeRam;
    QString TextTypeCM;
    bool CheckPNP = false;
    // The tag of FermerComm: set when the text of ListeCpu, ListeFrequence or ListeBios
    // changes, so that closing the dialog saves the lists to the settings file.
    bool listesModifiees = false;

    // Sets the text of ListeCpu, ListeFrequence or ListeBios and raises the mark when it
    // changes.
    void changeTexte(ListeDeroulante& liste, const QString& text);
};

// M_SupportsForm: storage. Lists are kept in list-box order (French, without case).
struct SupportsForm {
    QStringList ListeFloppy;
    QStringList ListeDD;
    QString TextLecteur = QStringLiteral("Lecteur interne 3\"1/2 de 1,4Mo");
    QString TextDD = QStringLiteral("Disque Dur Interne IDE de 340Mo");
    bool CheckStreamer = false;
    QString TextStreamer;
    bool CheckDAT = false;
    QString TextDat;
    bool CheckDON = false;
    QString TextDon;
    bool CheckCDROM = false;
    QString TextCD_ROM;
    bool CheckAutre = false;
    QString TextAutreSupport;
};

// M_ImprimantesForm: local and remote printers.
struct ImprimantesForm {
    QStringList ListeLocale;
    QStringList ListeRemote;
    QString TextLocale;
    QString TextRemote;
};

// M_SystemeForm: system, warranty, maintenance. Central unit and serial number are the
// header's UCText and NumSerieText.
enum class Acquisition { OptionAchat, OptionLocation, OptionLocAchat };
enum class Assurance { OptionAssOui, OptionAssNon };

struct SystemeForm {
    ListeDeroulante ListeOS{true};
    ListeDeroulante ListeConstructeur{true};
    ListeDeroulante ListeEtatMicro{false}; // its selection is the state code 0 to 3
    QString TextNumEntreprise;
    // 0 purchase, 1 installation, 2 end of warranty, 3 end of maintenance contract.
    std::array<QString, 4> MaskLaDate;
    QString TextContrat;
    QString MaskTel;
    QString TextInstallateur;
    Acquisition ModeAcquisition = Acquisition::OptionAchat;
    Assurance MaterielAssure = Assurance::OptionAssOui;
};

// M_UserForm: location and users. The department is the header's DepartementText.
struct UserForm {
    QString TextBatiment;
    QString TextEtage;
    QString TextBureau;
    QString TextResponsable;
    QString MaskTelResponsable;
    QString TextUser;
    QString MaskTelUser;
};

// M_PeriphForm: other peripherals.
enum class Boitier {
    OptionDesktop,
    OptionSocle,
    OptionMini,
    OptionMoyenne,
    OptionGrande,
    OptionMaxi
};

struct PeriphForm {
    // Naming a personal UPS means the machine is on a UPS circuit: a name ticks the box,
    // erasing it leaves the box as it is.
    void appliqueOnduleur();

    bool CheckOnduleur = false;
    QString TextOnduleur;
    bool CheckATX = false;
    QString TextScanner;
    QString TextTablette;
    QString TextAutre1;
    QString TextAutre2;
    QString TextAlimentation;
    Boitier SSFrame1 = Boitier::OptionMini;
};

// M_LogicielForm: installed software.
struct LogicielForm {
    QStringList ListeSoft;
    QString TextSoft;
};

// M_NoteForm: the note, with LF line ends as the window shows it.
struct NoteForm {
    QString TextNote;
};

// The windows whose records can be discarded.
enum class FenetreM {
    M_Form,
    M_ECS_Form,
    M_ImprimantesForm,
    M_InterneForm,
    M_LogicielForm,
    M_NoteForm,
    M_PeriphForm,
    M_ReseauForm,
    M_SupportsForm,
    M_SystemeForm,
    M_UserForm,
};

// What the load steps of the records need from the application.
struct ContexteSaisie {
    QString sFichierIni;                              // where the internals lists are kept
    std::function<void()> sauvePreferences;           // writes the settings file when missing
    std::function<void(EnteteFeuille&)> chargeEntete; // the editor's own load step
};

// One record per window, created on first use from its initial values (its load step
// then fills its value lists) and discarded by a reset, after which the next use starts
// again from the initial values.
class SaisieFeuilleM {
public:
    explicit SaisieFeuilleM(ContexteSaisie contexte = {});

    ContexteSaisie& contexte() { return contexte_; }

    EnteteFeuille& M_Form();
    EcsForm& M_ECS_Form();
    ReseauForm& M_ReseauForm();
    InterneForm& M_InterneForm();
    SupportsForm& M_SupportsForm();
    ImprimantesForm& M_ImprimantesForm();
    SystemeForm& M_SystemeForm();
    UserForm& M_UserForm();
    PeriphForm& M_PeriphForm();
    LogicielForm& M_LogicielForm();
    NoteForm& M_NoteForm();

    bool estCharge(FenetreM fenetre) const;
    void Decharge(FenetreM fenetre);

private:
    ContexteSaisie contexte_;
    std::optional<EnteteFeuille> entete_;
    std::optional<EcsForm> ecs_;
    std::optional<ReseauForm> reseau_;
    std::optional<InterneForm> interne_;
    std::optional<SupportsForm> supports_;
    std::optional<ImprimantesForm> imprimantes_;
    std::optional<SystemeForm> systeme_;
    std::optional<UserForm> user_;
    std::optional<PeriphForm> periph_;
    std::optional<LogicielForm> logiciel_;
    std::optional<NoteForm> note_;
};

// The closing of the internals dialog: a processor, frequency or BIOS typed that is not
// yet an entry joins its list (the chipset list never grows this way), and the lists
// are saved to the settings file when one of their texts changed.
void FermeM_InterneForm(InterneForm& form, const QString& sFichierIni);

// Line ends of a note: CR LF in the text store and the base file, LF in the window.
QString sNoteVersStockage(const QString& texteAffiche);
QString sNoteVersAffichage(const QString& texteStocke);

// What the user types into the memory fields (RAM in Mo, cache in Ko): the number read
// from it, at most six digits, empty for 0. Loaded values are never passed through it.
QString sNormaliseMemoire(const QString& saisie);
// The same for the slot counts: at most two digits, and 0 stays "0".
QString sNormaliseSlots(const QString& saisie);

} // namespace zolta
