#include "ui/printing/printcommands.h"

#include "app/printservice.h"
#include "ui/ports/qtprinttarget.h"
#include "ui/ports/qtui.h"
#include "ui/printing/m_imprimerform.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zolta {

PrintCommands::PrintCommands(PrintService& service, QObject* parent)
    : QObject(parent), service_(service) {
    service_.setImprimante([this] { return imprimante(); });
}

PrintCommands::~PrintCommands() {
    service_.setImprimante({});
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

std::unique_ptr<PrintTarget> PrintCommands::imprimante() {
    return std::make_unique<QtPrintTarget>(printer());
}

void PrintCommands::OuvreImpressionBase(QWidget* parent) {
    M_ImprimerForm form([this](ChoixImpressionBase choix) { service_.ImprimeBaseM(choix); },
                        parent);
    form.exec();
}

} // namespace zolta
