#pragma once

#include "app/printservice.h"

#include <QObject>

#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

namespace zolta {

// The printer of the printouts, the base printing window and the plan drawing's window.
// Each printout of the print service runs on the printer the print dialog set up (the
// system's default printer, or PDF files when the machine has none); the print dialog
// proposes a PDF file named after the printout and previews its pages. The plan's exports
// are written by the same drawing into PDF, SVG or PNG files.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    // Plugs the printer and the exports into the service for as long as these commands
    // live.
    explicit PrintCommands(PrintService& service, QObject* parent = nullptr);
    ~PrintCommands() override;

    PrintService& service() { return service_; }
    // The printer to print on instead of the print dialog's (tests print into PDF files).
    void setPrinter(QPrinter* printer) { printer_ = printer; }
    // How a modal window is run: exec() unless replaced (the tests drive the windows
    // without waiting on them). Returns the window's result.
    using LanceDialogue = std::function<int(QDialog&)>;
    void setLanceDialogue(LanceDialogue lance) { lanceDialogue_ = std::move(lance); }

    // Base > Imprimer la Base > Matériel..., once the application agreed: the base
    // printing window, modal.
    void OuvreImpressionBase(QWidget* parent);
    // Plan > Imprimer le dessin du plan...: its window, then the printout.
    void CommandeImprimerDessinPlan(QWidget* parent);
    // Plan > Exporter le plan...
    void CommandeExporterPlan();

private:
    std::unique_ptr<PrintTarget> imprimante(const Impression& impression);
    QPrinter& printer();
    int lance(QDialog& dialogue);

    PrintService& service_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
    LanceDialogue lanceDialogue_;
};

// Writes the drawing of a plan into a PDF, SVG or PNG file (fitted to one page; a picture
// is as large as the plan at its real size): false after a failure the drawing reported,
// ZoltaError when the file cannot be written.
bool ExporteDessinPlan(const Plan& plan, const OptionsDessinPlan& options, const QString& chemin,
                       FormatExport format);

} // namespace zolta
