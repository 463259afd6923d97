#pragma once

#include <QObject>

#include <memory>

class QPrinter;
class QWidget;

namespace zolta {

class PrintService;
class PrintTarget;

// The printer of the printouts, and the base printing window. Each printout of the print
// service runs on the printer the print dialog set up (the system's default printer, or
// PDF files when the machine has none).
class PrintCommands : public QObject {
    Q_OBJECT
public:
    // Plugs the printer into the service for as long as these commands live.
    explicit PrintCommands(PrintService& service, QObject* parent = nullptr);
    ~PrintCommands() override;

    PrintService& service() { return service_; }
    // The printer to print on instead of the print dialog's (tests print into PDF files).
    void setPrinter(QPrinter* printer) { printer_ = printer; }

    // Base > Imprimer la Base > Matériel..., once the application agreed: the base
    // printing window, modal.
    void OuvreImpressionBase(QWidget* parent);

private:
    std::unique_ptr<PrintTarget> imprimante();
    QPrinter& printer();

    PrintService& service_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
};

} // namespace zolta
