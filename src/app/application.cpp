/*
 * Holds the program's state (etat_) and runs what surrounds the documents: start-up, preferences
 * and recent files kept in the INI file, the enabled state of menus, help, the timed save and
 * shutdown. The constructor wires signals of the plan state and of the hardware base to menu
 * updates and info signals, then builds the services, which reach back to this object.
 * PremiereActivation loads preferences and files only while bChargement, which InitialiseEtatPlans
 * raises, is up, and then lowers it, so the loading happens once. bConfirmeQuitter settles unsaved
 * data and writes the preferences before QuitteApplication closes sessions, removes the temporary
 * text store and stops the timer.
 */
#include "app/application.h"
#include "app/environment.h"

#include "app/inventaireservice.h"
#include "app/menuspec.h"
#include "app/planservice.h"
#include "app/printservice.h"
#include "app/sheetservice.h"
#include "app/version.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/leftovers.h"
#include "core/messages.h"
#include "core/progression.h"
#include "core/uiport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace zolta {

namespace {

// Asked by bConfirmeQuitter when etat_.iModifie() reports unsaved changes.
const QString kQuestionSauvegarde = QStringLiteral("Une partie des données n'est pas sauvegardée") +
                                    sLF + QStringLiteral("Souhaitez-vous les sauvegarder ?");

// A given folder wins, cleaned (for example "/opt/z/../zolta" becomes "/opt/zolta"); without one,
// the executable's folder when a QCoreApplication exists, else the current directory.
QString dossierProgramme(const QString& given) {
    if (!given.isEmpty())
        return QDir::cleanPath(given);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

} // namespace

Application::Application(const QString& programFolder, const QProcessEnvironment& env,
                         QObject* parent)
    : QObject(parent), programFolder_(dossierProgramme(programFolder)), env_(env),
      caption_(kTitreProgramme),
      zolta_(QStringLiteral("La base Zolta"),
             QStringLiteral("Pour garder vos changements, enregistrez-la sous un autre nom "
                            "(Sauver sous...).")),
      materiel_(QStringLiteral("La base Matériel"), QString()), secours_(env) {
    // The environment takes the folder already resolved by dossierProgramme, not the raw argument.
    etat_.env.sRepertoireAppli = programFolder_;
    InitialiseCommandes(commandes_);
    // Repeating timer with no interval yet: metAJourMinuterie starts it from the preferences or
    // keeps it stopped.
    minuterie_.setSingleShot(false);
    connect(&minuterie_, &QTimer::timeout, this, &Application::SauvegardeAutomatique);
    connect(&etat_.plans, &EtatPlans::activeMenusIcone, this, &Application::ActiveMenusIcone);
    connect(&etat_.plans, &EtatPlans::activeMenusPlan, this,
            [this](bool actif) { zolta::ActiveMenusPlan(commandes_, actif); });
    connect(&etat_.plans, &EtatPlans::compteursChanges, this, &Application::infosChanged);
    connect(&etat_.plans, &EtatPlans::historiqueChange, this, &Application::ActiveMenusEditionPlan);
    connect(&etat_.plans, &EtatPlans::planCourantChange, this, [this](int slot) {
        // A negative slot means no current plan, so the active flag drops before the edit menus
        // are recomputed from it.
        if (slot < 0)
            planActif_ = false;
        ActiveMenusEditionPlan();
    });
    // A plan opens at the zoom its window had (before the window is made for it).
    connect(&etat_.plans, &EtatPlans::planCree, this, [this](int slot) {
        // Zoom is looked up by workspace name and plan title, so the same title in another
        // workspace keeps its own zoom.
        if (Plan* p = etat_.plans.plan(slot))
            p->setZoom(etat_.zooms.zoom(etat_.travail.sNomBaseZolta, p->titre()));
    });
    connect(&etat_.base, &BaseM::infoChanged, this, &Application::infosChanged);
    // infoChanged reaches both infosChanged and suitBase; suitBase returns at once when the sheet
    // count has not moved, so repeated signals cost little.
    for (auto signal : {&BaseM::infoChanged, &BaseM::baseChangee})
        connect(&etat_.base, signal, this, &Application::suitBase);
    connect(&etat_.base, &BaseM::feuilleChangee, this, &Application::suitBase);
    // Services are built after the connections; the sheet, plan and inventory services get this
    // object, the print service only the state.
    printService_ = std::make_unique<PrintService>(etat_);
    sheetService_ = std::make_unique<SheetService>(*this);
    planService_ = std::make_unique<PlanService>(*this);
    inventaireService_ = std::make_unique<InventaireService>(*this);
    // These lambdas capture this; they live in sheetService_, which this object owns, so they
    // cannot outlive it.
    sheetService_->imprimeFeuille = [this](int numero) {
        return printService_->EditeFeuilleM(numero);
    };
    sheetService_->imprimeConsultation = [this](const QString& texte1, const QString& texte2,
                                                const QString& nom) {
        printService_->ImprimeConsultation(texte1, texte2, nom);
    };
}

Application::~Application() {
    // The state's objects outlive the members their connections reach.
    etat_.plans.disconnect(this);
    etat_.base.disconnect(this);
}

// A snapshot of counts used to enable menus; it reads current state and caches nothing.
EtatMenus Application::etatMenus() const {
    EtatMenus e;
    e.baseOuverte = etat_.travail.ouvert();
    e.iNbreFeuille = etat_.travail.iNbreFeuille;
    e.iNbrePlan = etat_.plans.iNbrePlan();
    e.iNbreIcones = etat_.plans.iNbreIcones();
    return e;
}

InfosAffichees Application::infos() const {
    InfosAffichees i;
    i.nomZolta = etat_.travail.sNomBaseZolta;
    i.nomBase = etat_.base.nomBaseLabel();
    i.nbreFeuille = QString::number(etat_.travail.iNbreFeuille);
    i.nbrePlan = QString::number(etat_.plans.iNbrePlan());
    i.nbreIcones = QString::number(etat_.plans.iNbreIcones());
    return i;
}

// ---- Start-up -------------------------------------------------------------------------

void Application::InitialiseApplication() {
    try {
        // Order matters: the INI path is set before the environment is read, and abandoned stores
        // are removed before this run's store is created in the same temporary folder.
        Environnement& e = etat_.env;
        e.sFichierIni = sCheminFichierIni(programFolder_);
        InitialiseEnvironnement(e, env_);
        // The notes of runs that ended without closing their store are of no use now.
        removeAbandonedTextStores(e.sRepertoireTemp);
        // A name is generated only when the environment supplied none.
        if (e.sFichierTemp.isEmpty())
            e.sFichierTemp = sGetNomFichierTemp(QStringLiteral("ZOLTA"));
        etat_.textes.InitTextes(e.sFichierIni, e.sFichierTemp);
        // The store makes the name unique when it creates the file.
        if (etat_.textes.fileOpen())
            e.sFichierTemp = etat_.textes.filePath();
        // The preference shows the mode the store actually took, which may differ from the one
        // asked for.
        etat_.prefs.ram_textes = etat_.textes.memoryMode();
        e.sFichierAide = sResoutFichierAide(kFichierAide, programFolder_);
    } catch (const std::exception& error) {
        // Any std::exception is reported and start-up goes on with whatever was set before it.
        MsgErreur(QStringLiteral("Anomalie lors de l'initialisation de l'application ?!?"), error);
    }
}

QString Application::sGetNomFichierTemp(const QString& prefix) {
    return nomTemp_.sGetNomFichierTemp(etat_.env, prefix, env_);
}

void Application::AfficheChargement(const QString& text) {
    currentUi().setBusyPointer(true);
    emit chargementMessage(text);
}

void Application::ChargeFichiersRecents() {
    etat_.recents.vide();
    IniDocument ini;
    if (ouvreFichierIni(ini))
        etat_.recents.ChargeFichiersRecents(ini);
}

void Application::InitialiseEtatPlans() {
    fermeTousPlans();
    etat_.bChargement = true;
}

void Application::PremiereActivation() {
    // Only the first activation after InitialiseEtatPlans loads anything; later calls just clear
    // the flag and end the wait.
    if (etat_.bChargement) {
        AfficheChargement(QStringLiteral("Ouverture des préférences..."));
        ChargePreferences();
        // Runs after ChargePreferences, which skips reopening the last file when a start-up file
        // is pending, so a file named at launch takes precedence.
        ouvreFichierDemarrage();
        proposeAutresCopies();
        AfficheFichiersRecents();
        const int slot = etat_.plans.iIdPlan();
        if (slot >= 0) {
            // The plan that was current is reactivated, minimised if its window was saved reduced.
            const Plan* plan = etat_.plans.plan(slot);
            ActivePlan(slot, plan && plan->etatFenetre() == Plan::Reduit);
        }
        emit chargementTermine();
    }
    etat_.bChargement = false;
    FinAttente();
}

void Application::ChargePreferences() {
    const QString& file = etat_.env.sFichierIni;
    // With no INI file the defaults are written and nothing else is loaded: no zooms, no last-file
    // reopening.
    if (!bFichierExiste(file)) {
        SauvePreferences();
        return;
    }
    IniDocument ini;
    ini.load(file);
    etat_.zooms.charge(ini);
    Placement& p = etat_.placement;
    ChargeOptions(ini, etat_.prefs, p);
    emit afficheAideChanged(etat_.prefs.affiche_aide);
    etat_.travail.sDernierFichier =
        GetIniString(ini, kSectionOptions, QStringLiteral("defaut"), {});
    p.windowState = GetIniInt(ini, kSectionOptions, QStringLiteral("windowstate"), p.windowState);
    // The saved rectangle is read only when positions are kept and windowState is 0, the same
    // condition under which SauvePreferences writes it.
    if (etat_.prefs.position && p.windowState == 0) {
        p.left = GetIniInt(ini, kSectionOptions, QStringLiteral("left"), p.left);
        p.top = GetIniInt(ini, kSectionOptions, QStringLiteral("top"), p.top);
        p.width = GetIniInt(ini, kSectionOptions, QStringLiteral("width"), p.width);
        p.height = GetIniInt(ini, kSectionOptions, QStringLiteral("height"), p.height);
    }
    if (etat_.prefs.position) {
        p.infoHeight = GetIniInt(ini, kSectionOptions, QStringLiteral("iheight"), p.infoHeight);
        p.infoWidth = GetIniInt(ini, kSectionOptions, QStringLiteral("iwidth"), p.infoWidth);
    }
    emit placementChanged();
    etat_.dimensionnes.charge(ini);
    metAJourMinuterie();
    const QString dernier = etat_.travail.sDernierFichier.trimmed();
    // The last file reopens only with no start-up file pending, the open-at-launch option set and
    // a non-blank name.
    if (!fichierDemarrage_.isEmpty() || !etat_.prefs.open_appli || dernier.isEmpty())
        return;
    if (!bFichierExiste(dernier)) {
        oublieDernierFichier(ini, dernier);
        return;
    }
    AfficheChargement(QStringLiteral("Ouverture de la base Zolta..."));
    OuvreBase(dernier);
}

// Reports the missing file, clears the default entry, drops it from the recent list and writes the
// INI.
void Application::oublieDernierFichier(IniDocument& ini, const QString& dernier) {
    MsgInfo(QStringLiteral("La dernière base ouverte, <") + dernier +
            QStringLiteral(">, est introuvable : Zolta Micro démarre sans base et ne "
                           "cherchera plus à la rouvrir."));
    etat_.travail.sDernierFichier.clear();
    const QString& file = etat_.env.sFichierIni;
    PutIniString(ini, kSectionOptions, QStringLiteral("defaut"), QString(), file);
    // Recent entries are numbered from 1 (see AfficheFichiersRecents), so only a listed file is
    // removed and the menu redrawn.
    if (const int k = etat_.recents.iPosFichierRecent(dernier); k > 0) {
        etat_.recents.RetireFichierRecent(k);
        etat_.recents.SauveFichiersRecents(ini, file);
        AfficheFichiersRecents();
    }
    enregistreFichierIni(ini);
}

// The name written as the file to reopen: the workspace when it exists or when none is open (empty
// result).
QString Application::sFichierARouvrir() const {
    const EspaceTravail& t = etat_.travail;
    const QString espace = t.sNomBaseZolta.trimmed();
    if (espace.isEmpty() || bFichierExiste(espace))
        return espace;
    // A base opened alone whose workspace was never saved: the base opens again.
    if (!t.sNomBaseM.isEmpty() && sAvecExtension(t.sNomBaseM, QStringLiteral(".zlt")) == espace &&
        bFichierExiste(t.sNomBaseM))
        return t.sNomBaseM;
    // A workspace name whose file is missing, and which is not the unsaved workspace of an
    // existing base, leaves nothing to reopen.
    return QString();
}

void Application::PlaceParDefaut(const QRect& ecran) {
    const QRect r = PlacementParDefaut(ecran);
    Placement& p = etat_.placement;
    p.left = r.left();
    p.top = r.top();
    p.width = r.width();
    p.height = r.height();
}

// Dialogs start in the open workspace's folder if it still exists, else Documents if present, else
// the home folder.
QString Application::sDossierDialogues() const {
    if (etat_.travail.ouvert()) {
        const QFileInfo espace(etat_.travail.sNomBaseZolta);
        if (espace.absoluteDir().exists())
            return espace.absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

void Application::ouvreFichierDemarrage() {
    // std::exchange empties the member, so the start-up file is used once even if activation
    // repeats.
    const QString path = std::exchange(fichierDemarrage_, QString());
    if (path.isEmpty())
        return;
    if (!bFichierExiste(path)) {
        MsgFichier(path, -45);
        return;
    }
    AfficheChargement(QStringLiteral("Ouverture de la base Zolta..."));
    OuvreBase(path);
}

void Application::SauvePreferences() {
    const QString& file = etat_.env.sFichierIni;
    if (file.trimmed().isEmpty())
        return;
    // The existing file is loaded first, so sections this method does not write survive the save.
    MsgAttente(QStringLiteral("Sauvegarde des options..."));
    IniDocument ini;
    ini.load(file);
    const Placement& p = etat_.placement;
    EcritOptions(ini, file, etat_.prefs, p, etat_.textes.memoryMode());
    PutIniString(ini, kSectionOptions, QStringLiteral("defaut"), sFichierARouvrir(), file);
    // Coordinates are written only when windowState is 0, so another state keeps the last saved
    // rectangle on disk.
    if (p.windowState == 0) {
        PutIniInt(ini, kSectionOptions, QStringLiteral("top"), p.top);
        PutIniInt(ini, kSectionOptions, QStringLiteral("left"), p.left);
        PutIniInt(ini, kSectionOptions, QStringLiteral("width"), p.width);
        PutIniInt(ini, kSectionOptions, QStringLiteral("height"), p.height);
    }
    PutIniInt(ini, kSectionOptions, QStringLiteral("windowstate"), p.windowState);
    PutIniInt(ini, kSectionOptions, QStringLiteral("iheight"), p.infoHeight);
    PutIniInt(ini, kSectionOptions, QStringLiteral("iwidth"), p.infoWidth);
    etat_.recents.SauveFichiersRecents(ini, file);
    etat_.zooms.sauve(ini);
    etat_.dimensionnes.sauve(ini, file);
    enregistreFichierIni(ini);
    FinAttente();
}

// False for a blank path or a file that does not load; the caller then keeps its in-memory values.
bool Application::ouvreFichierIni(IniDocument& ini) const {
    const QString& file = etat_.env.sFichierIni;
    return !file.trimmed().isEmpty() && ini.load(file);
}

void Application::enregistreFichierIni(const IniDocument& ini) {
    const QString& file = etat_.env.sFichierIni;
    // Settings kept on a read-only medium: the run goes on with the values read.
    if (file.trimmed().isEmpty() || bSupportLectureSeule(file))
        return;
    // save() fills reason, which is shown with the path when writing fails.
    ZoltaError reason(0, QString());
    if (!ini.save(file, &reason))
        MsgErreur(QStringLiteral("* ERREUR ECRITURE INI *") + sCRLF + sCRLF + file, reason);
}

// ---- Shutdown -------------------------------------------------------------------------

bool Application::bConfirmeQuitter() {
    // Cancel (any answer other than yes or no) stops the quit; so does yes followed by a failed
    // save.
    if (etat_.iModifie() == 1) {
        const int answer = MsgQuestion(kQuestionSauvegarde);
        if (answer != IDYES && answer != IDNO)
            return false;
        if (answer == IDYES && !SauveTout())
            return false;
    }
    // Saved, or let go by the user: nothing is to be recovered.
    retireCopieSecours();
    SauvePreferences();
    return true;
}

void Application::QuitteApplication() {
    // Sessions close before the temporary store is removed, and the timer stops so no timed save
    // fires during shutdown.
    fermeSessions();
    SupprimeFichierTemp();
    minuterie_.stop();
    emit fermetureDemandee();
}

void Application::SupprimeFichierTemp() {
    if (!etat_.env.sFichierTemp.isEmpty())
        etat_.textes.closeAndRemove();
}

// ---- Menus ----------------------------------------------------------------------------

void Application::ActiveMenusBase(bool ouverte) {
    zolta::ActiveMenusBase(commandes_, ouverte);
    // Closing the base also closes the info window.
    if (!ouverte)
        FermeInfos();
}

void Application::ActiveMenusIcone(int mode) {
    zolta::ActiveMenusIcone(commandes_, mode, etatMenus());
}

void Application::RafraichitMenus() {
    RafraichitInfoBase();
    AfficheInfos();
    if (!etat_.travail.ouvert())
        FermeInfos();
    appliqueEtatMenus();
}

void Application::appliqueEtatMenus() {
    const EtatMenus e = etatMenus();
    zolta::RafraichitMenus(commandes_, e);
    // Plan menus are applied only when a plan is marked active and a current plan exists;
    // otherwise the general refresh is all.
    if (!planActif_ || !etat_.plans.planCourant())
        return;
    PlanActif actif;
    actif.minimise = planMinimise_;
    actif.iconeChoisie = etat_.plans.iTypeIconeChoisie() >= 0;
    actif.fondAjuste = etat_.plans.bMarqueFondAuto();
    zolta::ActivePlan(commandes_, actif, e);
}

void Application::suitBase() {
    // Keeps the workspace's sheet count in step with the base; menus are reapplied only while a
    // workspace is open.
    const int n = etat_.base.info.iNbFeuille;
    if (n == etat_.travail.iNbreFeuille)
        return;
    etat_.travail.iNbreFeuille = n;
    emit infosChanged();
    if (etat_.travail.ouvert())
        appliqueEtatMenus();
}

void Application::ActivePlan(int slot, bool minimise) {
    MsgAttente();
    // The plan is activated before the menu state is computed, since the chosen icon type and
    // background mark come from the current plan.
    etat_.plans.ActivePlan(slot);
    PlanActif actif;
    actif.minimise = minimise;
    actif.iconeChoisie = etat_.plans.iTypeIconeChoisie() >= 0;
    actif.fondAjuste = etat_.plans.bMarqueFondAuto();
    zolta::ActivePlan(commandes_, actif, etatMenus());
    planActif_ = true;
    planMinimise_ = minimise;
    ActiveMenusEditionPlan();
    FinAttente();
}

void Application::AucunPlanActif() {
    zolta::ActiveMenusPlan(commandes_, false);
    planActif_ = false;
    ActiveMenusEditionPlan();
}

void Application::ActiveMenusEditionPlan() {
    const EtatPlans& plans = etat_.plans;
    EtatEditionPlan e;
    e.planActif = planActif_ && plans.planCourant();
    const HistoriquePlan& h = plans.historique(plans.iIdPlan());
    // A deleted plan takes the undo entry ahead of the plan's own history; redo always comes from
    // that history.
    if (const Plan* supprime = plans.planSupprime()) {
        e.planSupprime = true;
        e.annuler = libelle::suppressionPlan(supprime->titre());
    } else if (const EditionPlan* annuler = h.aAnnuler()) {
        e.annuler = annuler->libelle;
    }
    if (const EditionPlan* retablir = h.aRetablir())
        e.retablir = retablir->libelle;
    zolta::ActiveMenusEditionPlan(commandes_, e);
}

bool Application::CommandeImprimerBase() {
    // False whenever the base has no sheets, even after the user agrees and links one, so the
    // print stops here.
    if (etat_.base.info.iNbFeuille != 0)
        return true;
    if (MsgQuestion(QStringLiteral("Impression impossible, aucune base Matériel ouverte. "
                                   "Souhaitez-vous en ouvrir une ?")) == IDYES)
        CommandeLierMateriel();
    return false;
}

// ---- Recent files ---------------------------------------------------------------------

void Application::AjouteFichierRecent(const QString& path) {
    // Menu and INI are touched only when the list reports a change.
    if (!etat_.recents.AjouteFichierRecent(path))
        return;
    AfficheFichiersRecents();
    sauveFichiersRecents();
}

void Application::sauveFichiersRecents() {
    const QString& file = etat_.env.sFichierIni;
    if (file.trimmed().isEmpty())
        return;
    IniDocument ini;
    ini.load(file);
    etat_.recents.SauveFichiersRecents(ini, file);
    enregistreFichierIni(ini);
}

void Application::AfficheFichiersRecents() {
    const int n = etat_.recents.nombre();
    commandes_.setVisible(kMenuSeparateurAncienFichier, n > 0);
    // Items beyond the list are hidden too, so that a removed entry does not linger.
    for (int k = 1; k <= FichiersRecents::kNombre; ++k) {
        const QString name = sNomMenuAncienFichier(k);
        if (k <= n)
            commandes_.setCaption(name, etat_.recents.sLegende(k));
        commandes_.setVisible(name, k <= n);
    }
}

void Application::OuvreFichierRecent(int k) {
    const QString path = etat_.recents.entree(k);
    if (path.isEmpty())
        return;
    // A vanished file is reported, dropped from the list, and the menu and INI updated before
    // returning.
    if (!bFichierExiste(path)) {
        MsgFichier(path, -45);
        etat_.recents.RetireFichierRecent(k);
        AfficheFichiersRecents();
        sauveFichiersRecents();
        return;
    }
    remplaceEspaceTravail(path, QStringLiteral("Ouverture du fichier : &") + QString::number(k) +
                                    QLatin1Char(' ') + path);
}

void Application::OuvreFichierDemande(const QString& path) {
    const EspaceTravail& t = etat_.travail;
    // Asking for the workspace or base already open does nothing; an empty path goes on to
    // remplaceEspaceTravail.
    if (!path.isEmpty() && (path == t.sNomBaseZolta || path == t.sNomBaseM))
        return;
    remplaceEspaceTravail(path, QStringLiteral("Ouverture du fichier : ") + path);
}

// ---- Help -----------------------------------------------------------------------------

void Application::AfficheAideFichier(const QString& keyword) {
    currentUi().setBusyPointer(true);
    QString& f = etat_.env.sFichierAide;
    if (f.isEmpty())
        f = kFichierAide;
    bool found = false;
    // The resolved path is stored back, so later calls start from it.
    const QString resolved = sResoutFichierAide(f, programFolder_, &found);
    if (!found) {
        MsgInfo(QStringLiteral("Affichage de l'aide impossible, le fichier d'aide <") + f +
                QStringLiteral("> est inaccessible"));
        return;
    }
    f = resolved;
    currentUi().setBusyPointer(false);
    const QString anchor = sAncreAide(keyword);
    // A viewer callback, when set, shows the page; otherwise the document opens with the anchor
    // appended, for example "aide.html#plans", and a result of 0 counts as shown.
    const bool shown =
        visionneur_
            ? visionneur_(f, anchor)
            : currentUi().openDocument(anchor.isEmpty() ? f : f + QLatin1Char('#') + anchor) == 0;
    if (!shown)
        MsgErreur(QStringLiteral("Impossible de lancer la visualisation du fichier d'aide <") + f +
                  QStringLiteral("> "));
}

// ---- Preferences window ---------------------------------------------------------------

void Application::setPreferences(const Preferences& prefs) {
    // The change of help display is noted before etat_.prefs is overwritten.
    const bool aide = prefs.affiche_aide != etat_.prefs.affiche_aide;
    const bool ram = prefs.ram_textes;
    etat_.prefs = prefs;
    // ram_textes is reset to the store's real mode, so the comparison below switches the store
    // only when the request differs from it.
    etat_.prefs.ram_textes = etat_.textes.memoryMode();
    etat_.prefs.minutes = sFiltreMinutes(prefs.minutes);
    if (aide)
        emit afficheAideChanged(etat_.prefs.affiche_aide);
    // Example: store on file, box ticked: ram is true, the stored flag false, so the texts move to
    // memory.
    if (ram != etat_.prefs.ram_textes)
        ChangeTexteRam(ram);
    metAJourMinuterie();
}

void Application::ActivationPreferences() {
    // The box shows the store's actual mode; setting it switches nothing.
    etat_.prefs.ram_textes = etat_.textes.memoryMode();
    FinAttente();
}

void Application::ChangeTexteRam(bool memoire) {
    if (memoire) {
        emit aidePreferences(
            QStringLiteral("Chargement des données textuelles en mémoire, patientez s.v.p...."));
        etat_.textes.TextesEnMemoire(etat_.env.sFichierIni);
    } else {
        emit aidePreferences(QStringLiteral("Enregistrement des données textuelles en memoire "
                                            "dans un fichier temporaire, patientez s.v.p...."));
        etat_.textes.TextesEnFichier();
    }
    // Records the mode the store reports after the switch, not the one asked for.
    etat_.prefs.ram_textes = etat_.textes.memoryMode();
    emit aidePreferences(QString());
}

void Application::ValidePreferences() {
    SauvePreferences();
    if (etat_.prefs.message)
        MsgInfo(QStringLiteral("Préférences enregistrées."));
}

// ---- Timed save -----------------------------------------------------------------------

void Application::metAJourMinuterie() {
    // Zero or less stops the timer; 5 minutes gives 5 × 60 × 1000 = 300000 ms.
    const int minutes = iMinutesSauvegarde(etat_.prefs);
    if (minutes <= 0) {
        minuterie_.stop();
        return;
    }
    const int interval = minutes * 60 * 1000;
    // Restarting only on a changed interval keeps an unchanged setting from resetting the
    // countdown.
    if (!minuterie_.isActive() || minuterie_.interval() != interval)
        minuterie_.start(interval);
}

void Application::SauvegardeAutomatique() {
    // A load or a save under way shows its progress and lets the timer run: the save waits
    // for the next tick rather than writing a half-read workspace.
    if (Progression::enCours())
        return;
    // Only an open workspace with unsaved changes is written.
    if (etat_.travail.ouvert() && etat_.iModifie() == 1)
        sauveTout(true);
}

} // namespace zolta
