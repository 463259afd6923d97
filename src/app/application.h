#pragma once

#include "app/appstate.h"
#include "app/commandstate.h"
#include "app/copiesecours.h"
#include "app/menurules.h"
#include "app/sessionfichier.h"
#include "core/safefile.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace zolta {

class IniDocument;
class InventaireService;
class PlanService;
class PrintService;
class SheetService;

// What the information window shows.
struct InfosAffichees {
    QString nomZolta;    // NomZolta: the workspace's full path
    QString nomBase;     // NomBase: the base's upper-case file name, empty when none
    QString nbreFeuille; // NbreFeuille
    QString nbrePlan;    // NbrePlan
    QString nbreIcones;  // NbreIcones
};

// The application: owns the state and the menu command state, runs start-up, the
// workspace commands, the preferences, the recent files and shutdown, and owns the
// services of the sheet, plan and print commands. The windows call its operations and
// follow its signals; it never touches a window.
class Application : public QObject {
    Q_OBJECT
public:
    // programFolder: the program's folder (Zolta32.ini and the help are looked for
    // there); env: the environment the temporary folder and the system monitor come from.
    explicit Application(const QString& programFolder = QString(),
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                         QObject* parent = nullptr);
    ~Application() override;

    AppState& etat() { return etat_; }
    const AppState& etat() const { return etat_; }
    CommandState& commandes() { return commandes_; }
    const CommandState& commandes() const { return commandes_; }
    EtatMenus etatMenus() const;
    InfosAffichees infos() const;
    // The main window's title: its caption, followed by what is open read-only.
    QString caption() const;
    // What the status bar says of the files opened read-only and of who holds them; empty
    // when every open file may be saved.
    QString sLectureSeule() const;
    bool infosVisibles() const { return infosVisibles_; }
    const QTimer& minuterieSauvegarde() const { return minuterie_; }

    // The use cases of the hardware sheets, the plans and the printouts.
    SheetService& sheetService() { return *sheetService_; }
    PlanService& planService() { return *planService_; }
    PrintService& printService() { return *printService_; }
    // The search, the inventory check and the exchange with spreadsheets.
    InventaireService& inventaireService() { return *inventaireService_; }

    // Start-up and shutdown.
    void InitialiseApplication();
    // The current step, for the start-up window's LabelMsg.
    void AfficheChargement(const QString& text);
    void ChargeFichiersRecents();
    void InitialiseEtatPlans();
    void PremiereActivation();
    void ChargePreferences();
    // The main window's placement until the settings give one, from the screen's free
    // area (twips).
    void PlaceParDefaut(const QRect& ecran);
    // Where a file dialog given a bare name opens: the open workspace's folder, else the
    // user's documents folder, else the home folder.
    QString sDossierDialogues() const;
    void SauvePreferences();
    bool bConfirmeQuitter();
    void QuitteApplication();
    void SupprimeFichierTemp();
    QString sGetNomFichierTemp(const QString& prefix);

    // Workspace.
    void NouvelleBaseZolta();
    void CommandeOuvrir();
    void OuvreBase(const QString& path);
    bool SauveTout();
    // The base alone, after a sheet was saved ("sauve_feuille"), with the backup asked for.
    bool SauveBaseSeule();
    void SauveSous();
    bool FermeBaseZolta();
    void CommandeLierMateriel();
    void LieBaseM();
    void NouvelleBaseM(const QString& path);
    void RafraichitInfoBase();
    void AfficheInfos();
    void FermeInfos();

    // Menus.
    void RafraichitMenus();
    void ActivePlan(int slot, bool minimise);
    // No plan window is active any more (another window took the focus): the plan items
    // wait for one to be.
    void AucunPlanActif();
    // Annuler, Rétablir and the zoom items follow the active plan and its history.
    void ActiveMenusEditionPlan();
    // Imprimer la Base: true when the base printing window is to open.
    bool CommandeImprimerBase();

    // Recent files.
    void AjouteFichierRecent(const QString& path);
    void AfficheFichiersRecents();
    void OuvreFichierRecent(int k);

    // A file named at launch: opened by the first activation in place of the last
    // workspace.
    void setFichierDemarrage(const QString& path) { fichierDemarrage_ = path; }
    // A file handed over while the program runs (a second launch, the file manager):
    // it replaces the open workspace as a recent file does; the open workspace or its base
    // is left as it is.
    void OuvreFichierDemande(const QString& path);

    // Help: the viewer is given the file and the anchor of the keyword; it returns false
    // when it cannot show them.
    using VisionneurAide = std::function<bool(const QString& file, const QString& anchor)>;
    void setVisionneurAide(VisionneurAide viewer) { visionneur_ = std::move(viewer); }
    void AfficheAideFichier(const QString& keyword);

    // The preferences window.
    void setPreferences(const Preferences& prefs);
    void ActivationPreferences();
    void ChangeTexteRam(bool memoire);
    void ValidePreferences();

    // The timed save: every "minutes" minutes while "sauve_sauto" is set, when a
    // workspace is open with unsaved changes. A file opened read-only is left alone
    // without a word.
    void SauvegardeAutomatique();

    // The workspace and the base as files others may open too (locks, read-only
    // sessions, changes made on disk by another).
    const SessionFichier& sessionZolta() const { return zolta_; }
    const SessionFichier& sessionMateriel() const { return materiel_; }

    // The recovery copy of the unsaved changes (see CopiesSecours): written every
    // kMinutesSecours minutes by the main window's clock and after each sheet saved in the
    // editor, while something is unsaved; removed once nothing is (a save, a close where
    // the user let the changes go). A session with a file opened read-only writes none.
    static constexpr int kMinutesSecours = 2;
    void EcritCopieSecours();
    CopiesSecours& copiesSecours() { return secours_; }

signals:
    void infosChanged();
    void afficheInfosDemande();
    void fermeInfosDemande();
    void captionChanged(const QString& caption);
    void lectureSeuleChanged(const QString& texte);
    // What the status bar says of a recovery copy that could not be written; empty once
    // one was.
    void secoursChanged(const QString& texte);
    // Move and size the main window (and the information window) to the placement.
    void placementChanged();
    void chargementMessage(const QString& text);
    void chargementTermine();
    void afficheAideChanged(bool visible);
    void aidePreferences(const QString& text);
    // Close every other window and end the run.
    void fermetureDemandee();

private:
    void ActiveMenusBase(bool ouverte);
    void ActiveMenusIcone(int mode);
    // The sheet count and every command that depends on it follow a change of the base
    // as soon as the base announces it.
    void suitBase();
    // The menu rules for the state of now: the workspace's, then the active plan's.
    void appliqueEtatMenus();
    bool ecritEspaceTravail(const QString& path, const QString& basePath);
    // A save in two steps: the file written whole beside its name, then put in place.
    std::unique_ptr<SafeFile> prepareEspaceTravail(const QString& path, const QString& basePath);
    bool valideEspaceTravail(SafeFile& file);
    QString chargePlans(const QString& path);
    QString chargePlans(const QString& path, const IniDocument& doc);
    void fermeTousPlans();
    bool ouvreFichierIni(IniDocument& ini) const;
    void enregistreFichierIni(const IniDocument& ini);
    void sauveFichiersRecents();
    struct Ouverture;
    std::unique_ptr<Ouverture> prepareOuverture(const QString& path);
    // Reads the base of an opening; false when the user stopped the read.
    bool litBase(Ouverture& o);
    // The base read becomes the linked base; false when it could not be read.
    bool installeBase(Ouverture& o);
    void ouvre(const QString& path, Ouverture& o);
    void LitBaseZolta(const QString& path, Ouverture& o);
    void OuvreBaseMSeule(const QString& path, Ouverture& o);
    bool bFichierOuvrable(const QString& path);
    bool bBaseLiable(const QString& path);
    void metAJourMinuterie();
    bool sauveTout(bool automatique);
    SessionFichier::Ecriture autoriseBase(bool automatique);
    std::unique_ptr<SafeFile> prepareBase(const QString& path, const QString& workspace);
    bool valideBase(SafeFile& file);
    // Takes the files of a workspace or base about to be opened; false: not to be opened.
    bool ouvreSessions(const QString& path);
    void fermeSessions();
    // The title, the save commands and the status bar follow the files opened read-only.
    void majLectureSeule();
    // Where Sauver sous... puts a copy of a base opened read-only: beside the workspace w,
    // under its name.
    QString sCopieBase(const QString& w) const;
    void ouvreFichierDemarrage();
    // The last file of the settings is gone: said once, then dropped from the settings and
    // the recent files.
    void oublieDernierFichier(IniDocument& ini, const QString& dernier);
    // What the next start reopens: the workspace, when it was ever written.
    QString sFichierARouvrir() const;
    void remplaceEspaceTravail(const QString& path, const QString& texteAttente);
    // Recovery copies: the one of the document just opened is offered (or, when the user
    // already chose it, taken back); at start, those of the other documents.
    void proposeCopieSecours();
    void proposeAutresCopies();
    // Asks about a copy; true when the user took it back.
    bool offreCopieSecours(const QString& dossier);
    bool restaureCopieSecours(const QString& dossier, const InfosSecours& infos);
    void ouvreEspaceNeuf(const QString& dossier, const InfosSecours& infos);
    void copieSecoursIllisible(const QString& dossier, const QString& fichier);
    // Nothing is left unsaved, or the user let it go: the copy goes.
    void retireCopieSecours();
    bool secoursPermis() const;

    QString programFolder_;
    QProcessEnvironment env_;
    AppState etat_;
    CommandState commandes_;
    NomFichierTemp nomTemp_;
    QString caption_;
    bool infosVisibles_ = false;
    QTimer minuterie_;
    VisionneurAide visionneur_;
    SessionFichier zolta_;
    SessionFichier materiel_;
    QString fichierDemarrage_;
    CopiesSecours secours_;
    QString dossierSecours_; // the folder of the copy written last
    QString reprendCopie_;   // a copy the user chose to take back, for the opening under way
    QString messageSecours_; // what the status bar says of the copies
    bool planActif_ = false;
    bool planMinimise_ = false;
    std::unique_ptr<PrintService> printService_;
    std::unique_ptr<SheetService> sheetService_;
    std::unique_ptr<PlanService> planService_;
    std::unique_ptr<InventaireService> inventaireService_;
};

} // namespace zolta
