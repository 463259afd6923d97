#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace zolta {

struct AppState;
class PrintTarget;
class QtPrintTarget;

// The printouts the windows ask for. Each runs on the printer the print dialog set up
// (the system's default printer, or PDF files when the machine has none); when the
// printout went into PDF files, the user is told where they are.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    explicit PrintCommands(AppState& etat, QObject* parent = nullptr);
    ~PrintCommands() override;

    // The printer to print on instead of the print dialog's (tests print into PDF files).
    void setPrinter(QPrinter* printer) { printer_ = printer; }

    // The sheet list in print mode: sheet n after its print dialog; false only after a
    // reported failure (the list then closes).
    bool EditeFeuilleM(int numero);
    // The Imprimer button of the consultation window, with its two texts.
    void ImprimeConsultation(const QString& texte1, const QString& texte2);
    // Matériel > Imprimer > Icone...
    void CommandeImprimerIcone();
    // Plan > Imprimer...
    void CommandeImprimerPlan();
    // The corner button PanelCache of a plan window: `fenetre` is the window whose image
    // is printed (the plan window, scroll bars and bottom bar included), `slot` its plan.
    void ImprimeCopiePlan(QWidget* fenetre, int slot);
    // Base > Imprimer la Base > Matériel..., once the application agreed: the base
    // printing window, modal.
    void OuvreImpressionBase(QWidget* parent);

private:
    // Runs a printout on a fresh target, then tells where its PDF files went.
    void imprime(const std::function<void(PrintTarget&)>& printout);
    QPrinter& printer();

    AppState& etat_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
};

// What the user is told when a printout went into PDF files; empty when none was written.
QString sMessageFichiersPdf(const QStringList& files);

} // namespace zolta
