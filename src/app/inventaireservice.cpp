/*
 * Runs the inventory commands against the application state: the search index, the inventory check
 * and its report, the CSV exports, and the two-step import of sheets (a preview first, applied
 * only once accepted). Every export goes through exporte, which shows one save dialog, remembers
 * the separator chosen in separateur_ for the next export, and hands the table-writing callback to
 * ExporteCsv. The two command-line functions check the base file named on the command line and
 * load it into a separate BaseM with its own TextStore. Then they either write its sheets as CSV,
 * or import a CSV all or nothing while holding a lock on the base file until it is saved.
 */
#include "app/inventaireservice.h"

#include "app/application.h"
#include "app/printservice.h"
#include "core/filelock.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/progression.h"
#include "core/strings.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace zolta {

namespace {

// The position of the chosen entry decides the separator in exporte: entry 0 is ";", entry 1 is
// ",", so the two entries must stay in this order.
const QString kFiltreExport =
    QStringLiteral("Fichiers CSV séparés par des points-virgules (*.csv)|*.csv|"
                   "Fichiers CSV séparés par des virgules (*.csv)|*.csv");
const QString kFiltreImport = QStringLiteral(
    "Fichiers CSV (*.csv)|*.csv|Fichiers texte (*.txt)|*.txt|Tous les fichiers (*.*)|*.*");

// Only counts above 1 take the plural, so 0 and 1 read in the singular: pluriel(0, "feuille",
// "feuilles") gives "0 feuille".
QString pluriel(int n, const QString& singulier, const QString& pluriel) {
    return QString::number(n) + QLatin1Char(' ') + (n > 1 ? pluriel : singulier);
}

const QString kAucuneLigneImportable =
    QStringLiteral("Aucune ligne du fichier ne peut être importée : corrigez les erreurs "
                   "signalées dans le fichier, puis importez-le de nouveau.");

// The last number is premier + nombre - 1: premier 41 and nombre 3 give "3 feuilles importées,
// numéros 41 à 43.", while a single sheet gives only "numéro 41.".
QString texteImportees(const ResultatImport& r) {
    const int dernier = r.premier + r.nombre - 1;
    return pluriel(r.nombre, QStringLiteral("feuille importée"),
                   QStringLiteral("feuilles importées")) +
           (r.nombre > 1 ? QStringLiteral(", numéros %1 à %2.").arg(r.premier).arg(dernier)
                         : QStringLiteral(", numéro %1.").arg(r.premier));
}

QString texteRejetees(int rejetees) {
    return pluriel(rejetees, QStringLiteral("ligne comporte des erreurs et ne sera pas importée."),
                   QStringLiteral("lignes comportent des erreurs et ne seront pas importées."));
}

} // namespace

// The index keeps references to the base and the plans of the application state, so that state
// must outlive the service.
InventaireService::InventaireService(Application& app)
    : app_(app), index_(std::make_unique<IndexRecherche>(app.etat().base, app.etat().plans)) {}

InventaireService::~InventaireService() = default;

// With no workspace open, nothing is prepared and the search window is not to open; otherwise the
// index is read under the wait notice, because the first read covers every sheet.
bool InventaireService::CommandeRechercher() {
    if (!app_.etat().travail.ouvert())
        return false;
    MsgAttente(QStringLiteral("Préparation de la recherche..."));
    index_->prepare();
    FinAttente();
    return true;
}

// The check throws TravailInterrompu when stopped from its progress window; that becomes an empty
// result rather than a partial report.
std::optional<RapportVerification> InventaireService::CommandeVerifier() {
    try {
        return VerifieInventaire(app_.etat().base, app_.etat().plans);
    } catch (const TravailInterrompu&) {
        return std::nullopt;
    }
}

// Only icon places can be refreshed; a place of any other genre gives false without touching the
// plans.
bool InventaireService::RafraichitLabel(const LieuAnomalie& icone) {
    if (icone.genre != LieuAnomalie::Genre::Icone)
        return false;
    return app_.etat().plans.RafraichitLabel(icone.slot, icone.icone);
}

// Only LabelDifferent anomalies are counted, and only through their first place; one with no place
// is skipped, and one whose refresh fails is not counted.
int InventaireService::RafraichitLabels(const RapportVerification& rapport) {
    int n = 0;
    for (const Anomalie& a : rapport.anomalies)
        if (a.genre == GenreAnomalie::LabelDifferent && !a.lieux.empty() &&
            RafraichitLabel(a.lieux.front()))
            ++n;
    return n;
}

void InventaireService::ImprimeRapport(const RapportVerification& rapport) {
    app_.printService().ImprimeVerification(rapport);
}

// The file goes next to the Zolta base, or next to the Matériel base when no Zolta name is set,
// and is named after it: "/data/parc.zlt" with suffix "feuilles" gives "/data/parc-feuilles.csv";
// an empty base name falls back to "Zolta".
QString InventaireService::nomParDefaut(const QString& suffixe) const {
    const EspaceTravail& t = app_.etat().travail;
    const QString reference = t.sNomBaseZolta.isEmpty() ? t.sNomBaseM : t.sNomBaseZolta;
    const QFileInfo info(reference);
    const QString nom =
        info.completeBaseName().isEmpty() ? QStringLiteral("Zolta") : info.completeBaseName();
    return info.absoluteDir().filePath(nom + QLatin1Char('-') + suffixe + QStringLiteral(".csv"));
}

bool InventaireService::exporte(const QString& suffixe, const QString& titre,
                                const std::function<bool(EcrivainCsv&)>& table) {
    // choix goes in as the entry to preselect and comes back as the entry picked; the separator is
    // stored only after the dialog was not cancelled, so a cancel keeps the previous one.
    int choix = separateur_ == kSeparateurVirgule ? 1 : 0;
    const QString chemin = sDialogueEnregistrer(nomParDefaut(suffixe), titre, kFiltreExport,
                                                QStringLiteral(".csv"), choix);
    if (chemin.isEmpty())
        return false;
    separateur_ = choix == 1 ? kSeparateurVirgule : kSeparateurPointVirgule;
    // A failed write returns false with no confirmation; the confirmation is shown only when the
    // preference asks for messages.
    if (!ExporteCsv(chemin, separateur_, table))
        return false;
    if (app_.etat().prefs.message)
        MsgInfo(QStringLiteral("Exportation terminée dans le fichier <") + chemin +
                QStringLiteral(">."));
    return true;
}

bool InventaireService::ExporteRapport(const RapportVerification& rapport) {
    return exporte(QStringLiteral("verification"),
                   QStringLiteral("Exporter la vérification de l'inventaire"),
                   [&rapport](EcrivainCsv& csv) {
                       // The writing stops at the first line the CSV writer refuses, and that
                       // failure is passed on to exporte.
                       for (const QStringList& ligne : lignesRapport(rapport))
                           if (!csv.ecritLigne(ligne))
                               return false;
                       return true;
                   });
}

bool InventaireService::CommandeExporterFeuilles() {
    const BaseM& base = app_.etat().base;
    return exporte(QStringLiteral("feuilles"), QStringLiteral("Exporter les feuilles (CSV)"),
                   [&base](EcrivainCsv& csv) { return ecritTableFeuilles(csv, base); });
}

bool InventaireService::CommandeExporterIcones() {
    const EtatPlans& plans = app_.etat().plans;
    return exporte(QStringLiteral("icones"), QStringLiteral("Exporter les icônes des plans (CSV)"),
                   [&plans](EcrivainCsv& csv) { return ecritTableIcones(csv, plans); });
}

bool InventaireService::CommandeExporterServeur() {
    const AppState& e = app_.etat();
    return exporte(QStringLiteral("serveur"), QStringLiteral("Export pour serveur d'inventaire"),
                   [&e](EcrivainCsv& csv) { return ecritTableServeur(csv, e.base, e.plans); });
}

std::optional<ApercuImport> InventaireService::CommandeImporterFeuilles() {
    // A blank short name means no Matériel base is linked: the user is sent to link one, and the
    // name is checked again, because the user may cancel the link.
    if (sTrim(app_.etat().base.info.sNomCourt).isEmpty()) {
        MsgInfo(QStringLiteral("Vous devez Lier ou ouvrir une base Matériel."));
        app_.LieBaseM();
        if (sTrim(app_.etat().base.info.sNomCourt).isEmpty())
            return std::nullopt;
    }
    const QString chemin = sDialogueLire(QString(), QStringLiteral("Importer des feuilles (CSV)"),
                                         kFiltreImport, QStringLiteral(".csv"));
    if (chemin.isEmpty())
        return std::nullopt;
    ApercuImport apercu;
    // Stopping the read in its progress window throws TravailInterrompu, which ends the command
    // quietly with no preview.
    try {
        apercu = LitImportCsv(chemin, app_.etat().base);
    } catch (const TravailInterrompu&) {
        return std::nullopt;
    }
    // An error on the preview means the file as a whole could not be used, as opposed to rejected
    // rows, which the preview shows; it is reported with the path and nothing is shown.
    if (!apercu.erreur.isEmpty()) {
        MsgErreur(QStringLiteral("Importation impossible du fichier <") + chemin +
                  QStringLiteral(">.") + sLF + sLF + apercu.erreur);
        return std::nullopt;
    }
    return apercu;
}

bool InventaireService::ValideImport(const ApercuImport& apercu) {
    const int aImporter = apercu.nbAImporter();
    const int rejetees = apercu.nbRejetees();
    // Nothing importable stops here. Rejected rows need a yes, and any other answer keeps the
    // preview open; a nullopt from AppliqueImport (stopped) adds nothing.
    if (aImporter == 0) {
        MsgInfo(kAucuneLigneImportable);
        return false;
    }
    if (rejetees > 0 &&
        MsgQuestion(texteRejetees(rejetees) + sLF +
                    QStringLiteral("Importer les autres feuilles (%1) ?").arg(aImporter)) != IDYES)
        return false;
    const std::optional<ResultatImport> r = AppliqueImport(app_.etat().base, apercu);
    if (!r)
        return false;
    // The menus are refreshed because the rules that enable sheet items look at the number of
    // sheets, which the import has just changed.
    app_.RafraichitMenus();
    MsgInfo(texteImportees(*r));
    return true;
}

std::vector<PlacementIcone> InventaireService::placements(int numero) const {
    return placementsFeuille(app_.etat().plans, numero);
}

namespace {

// A base file named on the command line: false, with the reason on `erreurs`, when it is
// missing (unless a new one may be made) or is not a hardware base.
bool baseDeCommande(const QString& base, bool nouvellePermise, QTextStream& erreurs) {
    // A missing file passes only when a new base may be made and the name ends in ".mkb", in any
    // case; for the same reason an existing empty file passes only on import.
    if (!bFichierExiste(base)) {
        if (nouvellePermise && base.endsWith(QStringLiteral(".mkb"), Qt::CaseInsensitive))
            return true;
        erreurs << "la base <" << base << "> n'existe pas.\n";
        return false;
    }
    const FileKind kind = baseFileKind(base);
    if (kind == FileKind::Ours || (nouvellePermise && kind == FileKind::Empty))
        return true;
    erreurs << "le fichier <" << base << "> n'est pas une base Matériel (.mkb).\n";
    return false;
}

} // namespace

bool ExporteBaseEnCsv(const QString& base, const QString& sortie, QTextStream& erreurs) {
    if (!baseDeCommande(base, false, erreurs))
        return false;
    // A separate BaseM is loaded, not the workspace's; FinAttente closes the wait notice that
    // loading may have left, and the CSV is written only when the load succeeded.
    TextStore textes;
    BaseM b(textes);
    const bool lue = ChargeBaseM(b, base);
    FinAttente();
    return lue && ExporteCsv(sortie, kSeparateurPointVirgule,
                             [&b](EcrivainCsv& csv) { return ecritTableFeuilles(csv, b); });
}

bool ImporteCsvDansBase(const QString& base, const QString& fichier, QTextStream& sortie,
                        QTextStream& erreurs) {
    if (!baseDeCommande(base, true, erreurs))
        return false;
    LockOwner autre;
    // The lock is only checked here, so a base held by someone else is refused before anything is
    // taken, with the holder described.
    if (FileLock::status(base, &autre) == FileLock::Status::Taken) {
        erreurs << "la base <" << base << "> est ouverte par " << autre.describe()
                << " : elle n'est pas modifiée.\n";
        return false;
    }
    // Held while the base is read and written, so that nobody opens it in between.
    FileLock verrou;
    verrou.acquire(base);
    TextStore textes;
    BaseM b(textes);
    // A missing or empty file is a new base with nothing to load; only an existing base is read.
    const bool lue =
        !bFichierExiste(base) || baseFileKind(base) == FileKind::Empty || ChargeBaseM(b, base);
    FinAttente();
    if (!lue)
        return false;
    // Every problem is told as the file is read: the preview keeps only the first ones.
    const ApercuImport apercu = LitImportCsv(fichier, b, [&erreurs](const ProblemeImport& p) {
        // Blocking problems are written as "erreur", the others as "attention", one per line, as
        // each is met.
        erreurs << (p.bloquant ? "erreur : " : "attention : ") << p.texte << '\n';
    });
    if (!apercu.erreur.isEmpty()) {
        erreurs << "importation impossible du fichier <" << fichier << ">. " << apercu.erreur
                << '\n';
        return false;
    }
    // All or nothing: a script cannot answer the question of the import window.
    if (apercu.nbRejetees() > 0) {
        erreurs << pluriel(apercu.nbRejetees(), QStringLiteral("ligne comporte"),
                           QStringLiteral("lignes comportent"))
                << " des erreurs : aucune feuille n'est importée (corrigez le fichier, puis "
                   "relancez l'importation).\n";
        return false;
    }
    // Even with no rejected row, a file may hold nothing to add, and that also fails.
    if (apercu.nbAImporter() == 0) {
        erreurs << kAucuneLigneImportable << '\n';
        return false;
    }
    // The base file is written only after the import was applied; a failure of either step returns
    // false without printing the count.
    const std::optional<ResultatImport> r = AppliqueImport(b, apercu);
    if (!r || !SauveBaseM(b, base))
        return false;
    FinAttente();
    sortie << texteImportees(*r) << '\n';
    return true;
}

} // namespace zolta
