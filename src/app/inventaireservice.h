#pragma once

#include "app/echangecsv.h"
#include "app/indexrecherche.h"
#include "plans/placements.h"
#include "plans/verification.h"

#include <QChar>
#include <QString>
#include <memory>
#include <optional>

class QTextStream;

namespace zolta {

class Application;

// The inventory commands without their windows: the search over the sheets and the
// labels, the inventory check, the exports to spreadsheets and inventory servers and the
// import of sheets from a spreadsheet. Each step that needs a window returns what the
// window is to show; the window opens, shows and hands the user's answers back.
class InventaireService {
public:
    explicit InventaireService(Application& app);
    ~InventaireService();
    InventaireService(const InventaireService&) = delete;
    InventaireService& operator=(const InventaireService&) = delete;

    IndexRecherche& index() { return *index_; }

    // Matériel › Rechercher...: the index read under the wait notice; true when the search
    // window is to open (a workspace is open).
    bool CommandeRechercher();

    // Base › Vérifier l'inventaire...: the report; nothing when the user stopped the check
    // in its progress window.
    std::optional<RapportVerification> CommandeVerifier();
    // The report's button on a label that differs from its sheet: the label reads the
    // sheet again. False when the icon or its sheet is gone.
    bool RafraichitLabel(const LieuAnomalie& icone);
    // Every label of the report that differs from its sheet; how many were refreshed.
    int RafraichitLabels(const RapportVerification& rapport);
    void ImprimeRapport(const RapportVerification& rapport);
    bool ExporteRapport(const RapportVerification& rapport);

    // Base › Exporter › Feuilles (CSV)..., Icônes des plans (CSV)..., Export pour serveur
    // d'inventaire...: the save dialog (with the separator as its file type), then the file.
    // True when a file was written.
    bool CommandeExporterFeuilles();
    bool CommandeExporterIcones();
    bool CommandeExporterServeur();
    // The separator of the next export: ";" at first, then the last one chosen.
    QChar separateur() const { return separateur_; }

    // Base › Importer › Feuilles (CSV)...: with no base linked, the user is sent to link
    // one; then the open dialog and the file read and checked. Nothing when there is nothing
    // to show (cancelled, the reading stopped, or the file could not be read: reported).
    std::optional<ApercuImport> CommandeImporterFeuilles();
    // The preview's Importer: rejected rows are skipped only after the user agreed. True
    // when the sheets were added and the preview is to close; stopped in its progress
    // window, the import adds nothing and the preview stays.
    bool ValideImport(const ApercuImport& apercu);

    // The icons that stand for a sheet on the plans.
    std::vector<PlacementIcone> placements(int numero) const;

private:
    bool exporte(const QString& suffixe, const QString& titre,
                 const std::function<bool(EcrivainCsv&)>& table);
    QString nomParDefaut(const QString& suffixe) const;

    Application& app_;
    std::unique_ptr<IndexRecherche> index_;
    QChar separateur_ = kSeparateurPointVirgule;
};

// The command line's export: the sheets of a base file into a CSV file, ";" as separator.
// False when it failed, which is told in French on `erreurs` (or by the logic's own reports).
bool ExporteBaseEnCsv(const QString& base, const QString& sortie, QTextStream& erreurs);
// The command line's import: the rows of a CSV file added to a base file (made when the
// name is new) as Base › Importer › Feuilles (CSV) adds them, but all or nothing: a file
// with a rejected row adds nothing. The problems are told on `erreurs`, the sheets added
// on `sortie`. False when nothing was imported.
bool ImporteCsvDansBase(const QString& base, const QString& fichier, QTextStream& sortie,
                        QTextStream& erreurs);

} // namespace zolta
