#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zolta {

class Application;
class ImportCsvForm;
class InventaireService;
class MainForm;
class PlanCommands;
class RechercheForm;
class SheetCommands;
class VerificationForm;

// The windows of the inventory commands: the search, the check's report and the import
// preview, and the export items. The steps are the inventory service's; a result of the
// search or a line of the report opens its sheet (consultation window) or shows its icon
// on its plan. The search and the report stay open beside the plans; the import preview
// is modal, shown without waiting as the sheet windows are.
class InventoryCommands : public QObject {
    Q_OBJECT
public:
    InventoryCommands(Application& app, SheetCommands& sheets, PlanCommands& plans,
                      QWidget* parentWindow);
    ~InventoryCommands() override;

    InventaireService& service();

    // Matériel › Rechercher...
    void CommandeRechercher();
    // Base › Vérifier l'inventaire...
    void CommandeVerifier();
    // Base › Importer › Feuilles (CSV)...
    void CommandeImporterFeuilles();

    // Where a result or a line of the report leads. The window it comes from moves aside
    // from the icon (or the plan) it brought forward.
    void ouvreFeuille(int numero);
    void montreIcone(int slot, int icone, QWidget* depuis = nullptr);
    void montrePlan(int slot, QWidget* depuis = nullptr);

    // Plugs the search, the check, the exports and the import into the main window.
    void installe(MainForm& main);

    RechercheForm* recherche() const;
    VerificationForm* verification() const;
    ImportCsvForm* import() const;

private:
    void ecarte(QWidget* fenetre, int slot, int icone);

    Application& app_;
    SheetCommands& sheets_;
    PlanCommands& plans_;
    QPointer<QWidget> parent_;
    QPointer<RechercheForm> recherche_;
    QPointer<VerificationForm> verification_;
    QPointer<ImportCsvForm> import_;
};

} // namespace zolta
