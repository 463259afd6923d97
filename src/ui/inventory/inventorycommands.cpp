#include "ui/inventory/inventorycommands.h"

#include "app/application.h"
#include "app/inventaireservice.h"
#include "app/preferences.h"
#include "ui/inventory/importcsvform.h"
#include "ui/inventory/rechercheform.h"
#include "ui/inventory/verificationform.h"
#include "ui/plans/plancommands.h"
#include "ui/sheets/sheetcommands.h"
#include "ui/shell/mainform.h"

#include <QLineEdit>
#include <QScreen>

namespace zolta {

InventoryCommands::InventoryCommands(Application& app, SheetCommands& sheets, PlanCommands& plans,
                                     QWidget* parentWindow)
    : QObject(parentWindow), app_(app), sheets_(sheets), plans_(plans), parent_(parentWindow) {}

InventoryCommands::~InventoryCommands() {
    delete import_.data();
    delete verification_.data();
    delete recherche_.data();
}

RechercheForm* InventoryCommands::recherche() const {
    return recherche_;
}

VerificationForm* InventoryCommands::verification() const {
    return verification_;
}

ImportCsvForm* InventoryCommands::import() const {
    return import_;
}

InventaireService& InventoryCommands::service() {
    return app_.inventaireService();
}

void InventoryCommands::ouvreFeuille(int numero) {
    sheets_.ConsulteFeuilleM(numero, true, true);
}

void InventoryCommands::montreIcone(int slot, int icone, QWidget* depuis) {
    if (plans_.montreIcone(slot, icone))
        ecarte(depuis, slot, icone);
}

void InventoryCommands::montrePlan(int slot, QWidget* depuis) {
    if (plans_.montrePlan(slot))
        ecarte(depuis, slot, -1);
}

// The search and the report stay above the main window: once the plan has come forward,
// the window moves so that what it showed is not under it.
void InventoryCommands::ecarte(QWidget* fenetre, int slot, int icone) {
    if (!fenetre || !fenetre->isVisible())
        return;
    const QRect zone = plans_.zoneVisible(slot, icone);
    const QScreen* ecran = fenetre->screen();
    if (zone.isEmpty() || !ecran)
        return;
    fenetre->move(PlaceAcoteDe(fenetre->frameGeometry(), zone, ecran->availableGeometry()));
}

void InventoryCommands::CommandeRechercher() {
    if (!service().CommandeRechercher())
        return;
    if (!recherche_) {
        recherche_ = new RechercheForm(service().index(), parent_);
        connect(recherche_, &RechercheForm::ouvreFeuille, this, &InventoryCommands::ouvreFeuille);
        connect(recherche_, &RechercheForm::montreIcone, this,
                [this](int slot, int icone) { montreIcone(slot, icone, recherche_); });
        connect(recherche_, &RechercheForm::montrePlan, this,
                [this](int slot) { montrePlan(slot, recherche_); });
    }
    recherche_->show();
    recherche_->raise();
    recherche_->activateWindow();
    recherche_->champ()->setFocus();
    recherche_->champ()->selectAll();
    if (!recherche_->champ()->text().trimmed().isEmpty())
        recherche_->cherche();
}

void InventoryCommands::CommandeVerifier() {
    if (!verification_) {
        verification_ = new VerificationForm(service(), parent_);
        connect(verification_, &VerificationForm::ouvreFeuille, this,
                &InventoryCommands::ouvreFeuille);
        connect(verification_, &VerificationForm::montreIcone, this,
                [this](int slot, int icone) { montreIcone(slot, icone, verification_); });
    }
    // A check stopped before any report was shown opens nothing.
    if (!verification_->actualise() && !verification_->isVisible())
        return;
    verification_->show();
    verification_->raise();
    verification_->activateWindow();
}

void InventoryCommands::CommandeImporterFeuilles() {
    std::optional<ApercuImport> apercu = service().CommandeImporterFeuilles();
    if (!apercu)
        return;
    delete import_.data();
    import_ = new ImportCsvForm(service(), std::move(*apercu), parent_);
    import_->setAttribute(Qt::WA_DeleteOnClose);
    import_->setWindowModality(Qt::ApplicationModal);
    import_->show();
}

void InventoryCommands::installe(MainForm& main) {
    main.setCommand(QStringLiteral("MenuM_Rechercher"), [this] { CommandeRechercher(); });
    main.setCommand(QStringLiteral("MenuBaseVerifier"), [this] { CommandeVerifier(); });
    main.setCommand(QStringLiteral("MenuBaseExporterFeuilles"),
                    [this] { service().CommandeExporterFeuilles(); });
    main.setCommand(QStringLiteral("MenuBaseExporterIcones"),
                    [this] { service().CommandeExporterIcones(); });
    main.setCommand(QStringLiteral("MenuBaseExporterServeur"),
                    [this] { service().CommandeExporterServeur(); });
    main.setCommand(QStringLiteral("MenuBaseImporterFeuilles"),
                    [this] { CommandeImporterFeuilles(); });
}

} // namespace zolta
