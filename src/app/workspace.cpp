#include "app/application.h"

#include "app/menuspec.h"
#include "app/ouverture.h"
#include "app/version.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"
#include "materiel/feuilleops.h"
#include "plans/planstorage.h"

#include <QFile>
#include <QFileInfo>

namespace zolta {

namespace {

const QString kFiltreZolta = QStringLiteral("Fichiers Zolta (*.ZLT)|*.zlt");
const QString kFiltreBaseM = QStringLiteral("Base M (*.mkb)|*.mkb");

QString sPasUneBaseZolta(const QString& path) {
    return QStringLiteral("Le fichier <") + path +
           QStringLiteral("> n'est pas une base Zolta micro : il n'est ni ouvert ni modifié.");
}

QString sPasUneBaseM(const QString& path) {
    return QStringLiteral("Le fichier <") + path +
           QStringLiteral("> n'est pas une base Matériel micro : il n'est ni ouvert ni modifié.");
}

} // namespace

// ---- Files shared with others ---------------------------------------------------------

bool Application::ouvreSessions(const QString& path) {
    if (bMemeExtension(path, QStringLiteral(".zlt")))
        return zolta_.ouvre(path) != SessionFichier::Ouverture::Refusee;
    if (materiel_.ouvre(path) == SessionFichier::Ouverture::Refusee)
        return false;
    // The base opened alone takes the workspace of its name, which its saves write.
    if (zolta_.ouvreAvec(sAvecExtension(path, QStringLiteral(".zlt")), materiel_) !=
        SessionFichier::Ouverture::Refusee)
        return true;
    materiel_.ferme();
    return false;
}

void Application::fermeSessions() {
    zolta_.ferme();
    materiel_.ferme();
}

QString Application::caption() const {
    if (zolta_.lectureSeule())
        return caption_ + QStringLiteral(" (lecture seule)");
    if (materiel_.lectureSeule())
        return caption_ + QStringLiteral(" (base Matériel en lecture seule)");
    return caption_;
}

QString Application::sLectureSeule() const {
    if (!zolta_.lectureSeule() && !materiel_.lectureSeule())
        return QString();
    const auto connu = [](const LockOwner& o) {
        return !o.login.isEmpty() || !o.name.isEmpty() || !o.host.isEmpty();
    };
    const LockOwner& z = zolta_.detenteur();
    const LockOwner& m = materiel_.detenteur();
    const QString texte = zolta_.lectureSeule() ? QStringLiteral("Lecture seule")
                                                : QStringLiteral("Base Matériel en lecture seule");
    // A workspace and its base held by two people: each is named.
    if (connu(z) && connu(m) && (z.login != m.login || z.host != m.host || z.name != m.name))
        return texte + QStringLiteral(" : base Zolta ouverte par ") + z.describe() +
               QStringLiteral(" ; base Matériel ouverte par ") + m.describe();
    const LockOwner& qui = connu(z) ? z : m;
    return connu(qui) ? texte + QStringLiteral(" : ouverte par ") + qui.describe() : texte;
}

void Application::majLectureSeule() {
    zolta::ActiveMenusLectureSeule(commandes_, zolta_.lectureSeule());
    emit captionChanged(caption());
    emit lectureSeuleChanged(sLectureSeule());
}

// ---- Recognition ----------------------------------------------------------------------

// Only a workspace or a base of ours (or an empty file) is opened: any other file would
// be overwritten by the next save. Checked before anything changes, so that a refused
// file leaves the current state as it was.
bool Application::bFichierOuvrable(const QString& path) {
    if (bMemeExtension(path, QStringLiteral(".zlt"))) {
        switch (workspaceFileKind(path)) {
        case FileKind::Ours:
        case FileKind::Empty:
            return true;
        case FileKind::Foreign:
            MsgErreur(sPasUneBaseZolta(path));
            return false;
        case FileKind::Missing:
        case FileKind::Unreadable:
            MsgFichier(path, -45);
            return false;
        }
    }
    if (!bMemeExtension(path, QStringLiteral(".mkb"))) {
        MsgFichier(path, -45);
        return false;
    }
    switch (baseFileKind(path)) {
    case FileKind::Ours:
    case FileKind::Empty:
    case FileKind::Unreadable: // the reader says why
        break;
    case FileKind::Foreign:
        MsgErreur(sPasUneBaseM(path));
        return false;
    case FileKind::Missing:
        MsgFichier(path, -45);
        return false;
    }
    // The base opened alone takes the workspace of its name, which its save writes.
    const QString w = sAvecExtension(path, QStringLiteral(".zlt"));
    if (workspaceFileKind(w) != FileKind::Foreign)
        return true;
    MsgErreur(QStringLiteral("Le fichier <") + w +
              QStringLiteral("> n'est pas une base Zolta micro : la base Matériel <") + path +
              QStringLiteral("> ne peut pas être ouverte seule sans le remplacer. Créez une "
                             "nouvelle base Zolta, puis liez-lui cette base Matériel."));
    return false;
}

// ---- Plans in the workspace file -------------------------------------------------------

QString Application::chargePlans(const QString& path) {
    IniDocument doc;
    if (!doc.load(path))
        return QString();
    return chargePlans(path, doc);
}

QString Application::chargePlans(const QString& path, const IniDocument& doc) {
    const QString base = ChargePlans(etat_.plans, doc, path);
    etat_.dimensionnes.appliqueEspace(path, etat_.plans);
    return base;
}

bool Application::ecritEspaceTravail(const QString& path, const QString& basePath) {
    const std::unique_ptr<SafeFile> file = prepareEspaceTravail(path, basePath);
    return file && valideEspaceTravail(*file);
}

std::unique_ptr<SafeFile> Application::prepareEspaceTravail(const QString& path,
                                                            const QString& basePath) {
    return EcritPlans(etat_.plans, path, basePath, etat_.travail.bFichierNeuf);
}

bool Application::valideEspaceTravail(SafeFile& file) {
    if (!file.commit()) {
        MsgErreur(QStringLiteral("Enregistrement de la base Zolta <") + file.path() +
                      QStringLiteral("> impossible, le fichier précédent est conservé"),
                  file.erreur());
        return false;
    }
    etat_.travail.bFichierNeuf = false;
    etat_.dimensionnes.noteEspace(file.path(), etat_.plans);
    return true;
}

void Application::fermeTousPlans() {
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (etat_.plans.tSlotPlan()[slot] != -1)
            etat_.plans.DetruitPlan(slot);
}

// ---- Commands -------------------------------------------------------------------------

void Application::NouvelleBaseZolta() {
    const QString n = sDialogueEnregistrer(QStringLiteral("Fichier.zlt"),
                                           QStringLiteral("Nouvelle Base Zolta micro"),
                                           kFiltreZolta, QStringLiteral(".zlt"));
    if (n.isEmpty() || !zolta_.prendNouveau(n))
        return;
    MsgAttente();
    EspaceTravail& t = etat_.travail;
    etat_.base.info.iNbFeuille = 0;
    t.noteModification();
    // A file of that name is replaced at the first save, not destroyed now.
    t.bFichierNeuf = true;
    t.sNomBaseZolta = n;
    t.sNomBaseM.clear();
    t.sBaseNonChargee.clear();
    t.iNbreFeuille = 0;
    ActiveMenusBase(true);
    for (const char* name : {"MenuBaseSauver", "MenuBaseSauverSous", "MenuBaseImprimer"})
        commandes_.setEnabled(QString::fromLatin1(name), false);
    majLectureSeule();
    for (const char* name :
         {"MenuBaseLierM", "MenuPlanNouveau", "MenuMaterielNouveau", "MenuM_NouveauFeuille"})
        commandes_.setEnabled(QString::fromLatin1(name), true);
    emit infosChanged();
    AfficheInfos();
    FinAttente();
}

void Application::CommandeOuvrir() {
    const QString& dernier = etat_.travail.sDernierFichier;
    const QString p =
        sDialogueOuvrir(dernier.isEmpty() ? QStringLiteral("Fichier.zlt") : dernier,
                        QStringLiteral("Ouvrir une Base Zolta micro"),
                        kFiltreZolta + QLatin1Char('|') + kFiltreBaseM, QStringLiteral(".zlt"));
    if (p.isEmpty())
        return;
    MsgAttente();
    OuvreBase(p);
    FinAttente();
}

std::unique_ptr<Application::Ouverture> Application::prepareOuverture(const QString& path) {
    auto o = std::make_unique<Ouverture>(etat_.textes);
    if (bMemeExtension(path, QStringLiteral(".zlt"))) {
        MsgAttente(QStringLiteral("Lecture du fichier Zolta en cours..."));
        o->plans.load(path);
        o->base = GetIniString(o->plans, QStringLiteral("Infos Plans"), QStringLiteral("DataPlan"),
                               QString());
    } else {
        o->base = path;
    }
    if (o->base.isEmpty())
        return o;
    MsgAttente(QStringLiteral("Lecture du fichier Matériel micro..."));
    if (!litBase(*o))
        return nullptr;
    return o;
}

bool Application::litBase(Ouverture& o) {
    o.genre = baseFileKind(o.base);
    if (o.genre == FileKind::Foreign) {
        MsgErreur(sPasUneBaseM(o.base));
        return true;
    }
    if (o.genre == FileKind::Missing)
        return true;
    o.chargement = ChargeBaseMInterruptible(*o.lue, o.base);
    return o.chargement != Chargement::Arrete;
}

bool Application::installeBase(Ouverture& o) {
    if (o.chargement != Chargement::Fait || !o.lue)
        return false;
    VideBaseM(etat_.base);
    etat_.base.grilles = std::move(o.lue->grilles);
    etat_.base.info = o.lue->info;
    o.lue.reset();
    // An empty file has no header to name the base: it becomes a new empty base.
    if (o.genre == FileKind::Empty)
        NouvelleBaseM(o.base);
    etat_.travail.sNomBaseM = o.base;
    etat_.travail.sBaseNonChargee.clear();
    RafraichitInfoBase();
    return true;
}

void Application::OuvreBase(const QString& path) {
    if (!bFichierOuvrable(path) || !ouvreSessions(path))
        return;
    const std::unique_ptr<Ouverture> o = prepareOuverture(path);
    if (o)
        ouvre(path, *o);
}

void Application::ouvre(const QString& path, Ouverture& o) {
    if (bMemeExtension(path, QStringLiteral(".zlt")))
        LitBaseZolta(path, o);
    else
        OuvreBaseMSeule(path, o);
    etat_.ClearModifie();
    MsgAttente(QStringLiteral("Initialisation..."));
    RafraichitMenus();
    majLectureSeule();
    AjouteFichierRecent(path);
    proposeCopieSecours();
}

void Application::LitBaseZolta(const QString& path, Ouverture& o) {
    MsgAttente(QStringLiteral("Lecture du fichier Zolta en cours..."));
    EspaceTravail& t = etat_.travail;
    t.sNomBaseZolta = path;
    t.bFichierNeuf = false;
    emit infosChanged();
    const QString b = chargePlans(path, o.plans);
    if (b.isEmpty())
        return;
    MsgAttente(QStringLiteral("Lecture du fichier Matériel micro..."));
    if (materiel_.ouvreAvec(b, zolta_) != SessionFichier::Ouverture::Refusee && installeBase(o))
        return;
    materiel_.ferme();
    // The link is kept, so that a base out of reach today is not unlinked by a save.
    t.sBaseNonChargee = b;
    if (!bFichierExiste(b))
        MsgErreur(QStringLiteral("La base Matériel <") + b +
                  QStringLiteral("> est introuvable : la base Zolta est ouverte sans base "
                                 "Matériel."));
}

void Application::OuvreBaseMSeule(const QString& path, Ouverture& o) {
    MsgAttente();
    EspaceTravail& t = etat_.travail;
    const QString w = sAvecExtension(path, QStringLiteral(".zlt"));
    t.sNomBaseZolta = w;
    t.bFichierNeuf = false;
    QString enregistree;
    if (bFichierExiste(w)) {
        // Another program has it open: it is read, never deleted.
        const int answer =
            zolta_.lectureSeule()
                ? IDNO
                : MsgQuestion(QStringLiteral("Le fichier Zolta <") + w +
                              QStringLiteral("> existe déjà, souhaitez-vous le supprimer ?"));
        if (answer == IDYES) {
            bSupprimeFichier(w);
            zolta_.memorise();
        } else {
            enregistree = chargePlans(w);
            emit infosChanged();
        }
    }
    MsgAttente(QStringLiteral("Lecture du fichier Matériel micro..."));
    if (installeBase(o)) {
        MsgAttente();
    } else {
        materiel_.ferme();
        t.sBaseNonChargee = enregistree;
    }
    etat_.ClearModifie();
}

void Application::remplaceEspaceTravail(const QString& path, const QString& texteAttente) {
    // Checked before the open workspace is closed for it: a file that is missing, or that
    // is neither a workspace nor a base of ours, is refused.
    if (!bFichierOuvrable(path))
        return;
    if (etat_.iModifie() == 1) {
        const int answer =
            MsgQuestion(QStringLiteral("Une partie des données n'est pas sauvegardée.") + sLF +
                        QStringLiteral("Etes-vous sûr de vouloir fermer la Base?"));
        if (answer != IDYES && answer != IDNO)
            return;
        if (answer == IDYES && !SauveTout())
            return;
    }
    // Read before the open workspace is closed: stopping the read of a large base leaves
    // the open workspace as it is.
    MsgAttente(texteAttente);
    const std::unique_ptr<Ouverture> o = prepareOuverture(path);
    if (!o) {
        FinAttente();
        return;
    }
    MsgAttente(QStringLiteral("Fermeture de la base courante..."));
    if (!FermeBaseZolta() || !ouvreSessions(path)) {
        FinAttente();
        return;
    }
    MsgAttente(texteAttente);
    ouvre(path, *o);
    FinAttente();
}

bool Application::SauveTout() {
    return sauveTout(false);
}

bool Application::sauveTout(bool automatique) {
    MsgAttente(QStringLiteral("Sauvegarde de la base Zolta en cours..."));
    EspaceTravail& t = etat_.travail;
    const QString w = t.sNomBaseZolta.trimmed();
    const QString b = t.sNomBaseM;
    // A timed save asks nothing about a file opened read-only: it leaves it alone.
    const auto zolta = automatique && zolta_.lectureSeule() ? SessionFichier::Ecriture::Inutile
                                                            : zolta_.autoriseEcriture(t.bModifie);
    const auto materiel =
        b.isEmpty() ? SessionFichier::Ecriture::Inutile : autoriseBase(automatique);
    // Both files are written whole beside their names before either takes its place: a
    // base that cannot be written (a full disk, a size limit) leaves the workspace as it
    // was too, so that the two never disagree on disk.
    std::unique_ptr<SafeFile> espace;
    if (zolta == SessionFichier::Ecriture::Permise) {
        if (etat_.prefs.bak_file)
            CopieSauvegarde(w);
        espace = prepareEspaceTravail(w, b.isEmpty() ? t.sBaseNonChargee : b);
        if (!espace) {
            FinAttente();
            return false;
        }
    }
    std::unique_ptr<SafeFile> base;
    if (materiel == SessionFichier::Ecriture::Permise) {
        base = prepareBase(b, w);
        if (!base) {
            if (espace) {
                espace->cancel();
                MsgInfo(QStringLiteral("La base Zolta <") + w +
                        QStringLiteral("> n'a pas été enregistrée non plus : elle reste telle "
                                       "qu'elle était, avec sa base Matériel."));
            }
            FinAttente();
            return false;
        }
    }
    if (espace) {
        if (!valideEspaceTravail(*espace)) {
            if (base)
                base->cancel();
            FinAttente();
            return false;
        }
        zolta_.memorise();
        t.noteEnregistre();
    }
    if (base && !valideBase(*base)) {
        if (espace)
            MsgInfo(QStringLiteral("La base Zolta <") + w +
                    QStringLiteral("> a été enregistrée ; la base Matériel <") + b +
                    QStringLiteral("> ne l'a pas été : elle reste telle qu'elle était sur le "
                                   "disque, et ses modifications restent à enregistrer."));
        FinAttente();
        return false;
    }
    FinAttente();
    if (etat_.iModifie() == 0)
        retireCopieSecours();
    return zolta != SessionFichier::Ecriture::Refusee &&
           materiel != SessionFichier::Ecriture::Refusee;
}

bool Application::SauveBaseSeule() {
    const QString b = etat_.travail.sNomBaseM;
    if (b.isEmpty())
        return true;
    const auto ecriture = autoriseBase(false);
    if (ecriture != SessionFichier::Ecriture::Permise)
        return ecriture == SessionFichier::Ecriture::Inutile;
    const std::unique_ptr<SafeFile> file = prepareBase(b, etat_.travail.sNomBaseZolta);
    if (!file || !valideBase(*file))
        return false;
    if (etat_.iModifie() == 0)
        retireCopieSecours();
    return true;
}

SessionFichier::Ecriture Application::autoriseBase(bool automatique) {
    return automatique && materiel_.lectureSeule()
               ? SessionFichier::Ecriture::Inutile
               : materiel_.autoriseEcriture(etat_.base.info.iModifie != 0);
}

std::unique_ptr<SafeFile> Application::prepareBase(const QString& b, const QString& w) {
    AfficheAide(QStringLiteral("Sauvegarde de la base Matériel en cours..."));
    const bool bak = etat_.prefs.bak_file;
    if (bak)
        CopieSauvegarde(b, true);
    BaseSaveOptions options;
    options.backup = bak;
    options.workspacePath = w;
    return EcritBaseM(etat_.base, b, options);
}

bool Application::valideBase(SafeFile& file) {
    if (!ValideBaseM(etat_.base, file))
        return false;
    materiel_.memorise();
    AfficheAide(QStringLiteral("Sauvegarde de la base Matériel micro terminée."));
    return true;
}

QString Application::sCopieBase(const QString& w) const {
    const QFileInfo espace(w);
    return sCheminLibre(espace.absolutePath(), espace.completeBaseName(), QStringLiteral(".mkb"));
}

void Application::SauveSous() {
    const QString n = sDialogueEnregistrer(QStringLiteral("Fichier.zlt"),
                                           QStringLiteral("Sauver la Base Zolta micro sous..."),
                                           kFiltreZolta, QStringLiteral(".zlt"));
    if (n.isEmpty())
        return;
    EspaceTravail& t = etat_.travail;
    // A base opened read-only goes with the workspace under a name of its own, so that the
    // user keeps the changes made to both; an existing file is never replaced for it.
    const QString copie =
        materiel_.lectureSeule() && !t.sNomBaseM.isEmpty() ? sCopieBase(n) : QString();
    if (!copie.isEmpty() && !SessionFichier::bRemplacable(copie))
        return;
    if (!zolta_.prendNouveau(n))
        return;
    if (!copie.isEmpty() && materiel_.prendNouveau(copie)) {
        InfoBaseM& info = etat_.base.info;
        info.sChemin = copie;
        info.sNomCourt = sNomFichierDe(copie).toUpper();
        info.iModifie = 1;
        t.sNomBaseM = copie;
        RafraichitInfoBase();
    }
    // The plans keep their zoom under the workspace's new name.
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (const Plan* p = etat_.plans.plan(slot))
            etat_.zooms.retiens(n, p->titre(), p->zoom());
    t.sNomBaseZolta = n;
    // The user agreed to replace that file: it is written from scratch.
    t.bFichierNeuf = true;
    emit infosChanged();
    SauveTout();
    AjouteFichierRecent(n);
    majLectureSeule();
}

bool Application::FermeBaseZolta() {
    if (etat_.iModifie() == 1 &&
        MsgQuestion(QStringLiteral("Une partie des données n'est pas sauvegardée.") + sLF +
                    QStringLiteral("Etes-vous sûr de vouloir fermer la Base?")) != IDYES)
        return false;
    MsgAttente();
    // Nothing unsaved, or the user agreed to let it go.
    retireCopieSecours();
    fermeSessions();
    fermeTousPlans();
    if (VideBaseM(etat_.base))
        RafraichitInfoBase();
    caption_ = kTagFenetrePrincipale;
    majLectureSeule();
    EspaceTravail& t = etat_.travail;
    t.sNomBaseZolta.clear();
    t.sNomBaseM.clear();
    t.sBaseNonChargee.clear();
    t.iNbreFeuille = 0;
    t.noteEnregistre();
    t.bFichierNeuf = false;
    // The sheet rule opens the link item, which needs a workspace: the workspace rule
    // comes last.
    zolta::ActiveMenusPlan(commandes_, false);
    planActif_ = false;
    ActiveMenusEditionPlan();
    zolta::ActiveMenusMateriel(commandes_, false);
    zolta::ActiveMenusFeuille(commandes_, false);
    ActiveMenusIcone(0);
    ActiveMenusBase(false);
    emit infosChanged();
    FermeInfos();
    FinAttente();
    return true;
}

void Application::CommandeLierMateriel() {
    MsgAttente();
    LieBaseM();
    FinAttente();
}

void Application::LieBaseM() {
    EspaceTravail& t = etat_.travail;
    if (t.iNbreFeuille > 0 &&
        MsgQuestion(QStringLiteral("Attention une base Matériel est déjà liée à votre base Zolta, "
                                   "souhaitez-vous continuer et supprimer la base courante ?")) !=
            IDYES)
        return;
    const QString b = sDialogueOuvrirOuCreer(
        QStringLiteral("Fichier.mkb"), QStringLiteral("Lier ou Créer une Base Matériel micro."),
        kFiltreBaseM, QStringLiteral(".mkb"));
    if (b.isEmpty() || !bBaseLiable(b))
        return;
    const bool existe = bFichierExiste(b);
    // The chosen base is read before the current one goes: a read the user stops, or that
    // fails (reported by the reader), leaves the current base and its link as they are.
    Ouverture o(etat_.textes);
    o.base = b;
    if (existe) {
        MsgAttente();
        if (!litBase(o) || o.chargement != Chargement::Fait) {
            FinAttente();
            return;
        }
    }
    // Another program's base is linked read-only, or not at all; a new one takes its name.
    if (existe ? materiel_.ouvre(b) == SessionFichier::Ouverture::Refusee
               : !materiel_.prendNouveau(b)) {
        FinAttente();
        return;
    }
    VideBaseM(etat_.base);
    t.iNbreFeuille = 0;
    t.sNomBaseM.clear();
    t.sBaseNonChargee.clear();
    zolta::ActiveMenusFeuille(commandes_, false);
    RafraichitInfoBase();

    MsgAttente();
    if (!existe) {
        // A new base: its menus follow as for a loaded one (a first sheet may be made).
        t.sNomBaseM = b;
        NouvelleBaseM(b);
    } else {
        installeBase(o);
        MsgAttente();
    }
    RafraichitMenus();
    if (etat_.plans.iNbrePlan() > 0 &&
        zolta_.autoriseEcriture(true) == SessionFichier::Ecriture::Permise &&
        ecritEspaceTravail(t.sNomBaseZolta, b))
        zolta_.memorise();
    t.noteModification();
    majLectureSeule();
    FinAttente();
}

// The chosen file may become the linked base: a base, an empty file, or a new name in an
// existing folder, once the user has agreed to create it. Anything else is refused
// before the current base is dropped.
bool Application::bBaseLiable(const QString& path) {
    switch (baseFileKind(path)) {
    case FileKind::Ours:
    case FileKind::Empty:
        return true;
    case FileKind::Unreadable:
        MsgFichier(path, -45);
        return false;
    case FileKind::Foreign:
        MsgErreur(QStringLiteral("Le fichier <") + path +
                  QStringLiteral("> n'est pas une base Matériel micro, liaison impossible."));
        return false;
    case FileKind::Missing:
        break;
    }
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir()) {
        MsgErreur(QStringLiteral("Le dossier <") + info.absolutePath() +
                  QStringLiteral("> n'existe pas : création de la base Matériel <") + path +
                  QStringLiteral("> impossible."));
        return false;
    }
    return MsgQuestion(
               QStringLiteral("Le fichier <") + path + QStringLiteral("> n'existe pas.") + sLF +
               QStringLiteral("Voulez-vous créer une nouvelle base Matériel micro ?")) == IDYES;
}

void Application::NouvelleBaseM(const QString& path) {
    InfoBaseM& info = etat_.base.info;
    info.sChemin = path;
    info.sNomCourt = sNomFichierDe(path).toUpper();
    info.iNbFeuille = 0;
    info.iModifie = 1;
    info.codage = CodageBase::Windows1252;
    RafraichitInfoBase();
}

void Application::RafraichitInfoBase() {
    etat_.base.UpdateInfoBaseM();
    etat_.travail.iNbreFeuille = etat_.base.info.iNbFeuille;
}

void Application::AfficheInfos() {
    infosVisibles_ = true;
    emit afficheInfosDemande();
}

void Application::FermeInfos() {
    if (!infosVisibles_)
        return;
    infosVisibles_ = false;
    emit fermeInfosDemande();
}

} // namespace zolta
