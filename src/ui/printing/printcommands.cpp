#include "ui/printing/printcommands.h"

#include "app/printservice.h"
#include "plans/plan.h"
#include "print/dessinplan.h"
#include "ui/ports/documenttarget.h"
#include "ui/ports/qtprinttarget.h"
#include "ui/ports/qtui.h"
#include "ui/printing/apercuimpression.h"
#include "ui/printing/dessinplanform.h"
#include "ui/printing/m_imprimerform.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zolta {

bool ExporteDessinPlan(const Plan& plan, const OptionsDessinPlan& options, const QString& chemin,
                       FormatExport format) {
    const DocumentTarget::Format genre = format == FormatExport::Svg ? DocumentTarget::Format::Svg
                                         : format == FormatExport::Png
                                             ? DocumentTarget::Format::Png
                                             : DocumentTarget::Format::Pdf;
    DocumentTarget document(chemin, genre);
    if (genre != DocumentTarget::Format::Pdf)
        document.setTaillePage(TailleImageDessin(plan, document));
    if (!ImprimeDessinPlan(plan, options, document))
        return false;
    document.finDocument();
    return true;
}

PrintCommands::PrintCommands(PrintService& service, QObject* parent)
    : QObject(parent), service_(service) {
    service_.setImprimante([this](const Impression& impression) { return imprimante(impression); });
    service_.setExporteur(&ExporteDessinPlan);
}

PrintCommands::~PrintCommands() {
    service_.setImprimante({});
    service_.setExporteur({});
}

QPrinter& PrintCommands::printer() {
    if (printer_)
        return *printer_;
    // The print dialog set this printer up: the printout goes where the user chose.
    if (auto* qtUi = dynamic_cast<QtUi*>(&currentUi()))
        return qtUi->printer();
    if (!ownPrinter_) {
        ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            ownPrinter_->setOutputFormat(QPrinter::PdfFormat);
            ownPrinter_->setOutputFileName(defaultPdfPath());
        }
    }
    return *ownPrinter_;
}

std::unique_ptr<PrintTarget> PrintCommands::imprimante(const Impression& impression) {
    auto target = std::make_unique<QtPrintTarget>(printer());
    if (auto* qtUi = dynamic_cast<QtUi*>(&currentUi())) {
        // The print dialog of this printout proposes its file and previews its pages.
        qtUi->prepareImpression(impression.nom,
                                [impression](QPrinter& p) { peintApercu(impression, p); });
        target->setFichierChoisi([qtUi] { return qtUi->prendFichierPdfChoisi(); });
        target->setFin([qtUi] { qtUi->finImpression(); });
    }
    return target;
}

int PrintCommands::lance(QDialog& dialogue) {
    if (lanceDialogue_)
        return lanceDialogue_(dialogue);
    return dialogue.exec();
}

void PrintCommands::OuvreImpressionBase(QWidget* parent) {
    M_ImprimerForm form([this](ChoixImpressionBase choix) { service_.ImprimeBaseM(choix); },
                        parent);
    lance(form);
}

void PrintCommands::CommandeImprimerDessinPlan(QWidget* parent) {
    const Plan* plan = service_.planCourant();
    if (!plan)
        return;
    QPrinter& p = printer();
    DessinPlanForm form(
        plan->titre(),
        [&p, plan](const OptionsDessinPlan& options) {
            QtPrintTarget mesure(p);
            return MetEnPageDessin(*plan, options, mesure);
        },
        parent);
    if (lance(form) != QDialog::Accepted)
        return;
    service_.ImprimeDessinPlan(form.options());
}

void PrintCommands::CommandeExporterPlan() {
    service_.CommandeExporterPlan();
}

} // namespace zolta
