#pragma once

#include "print/impressionbase.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

namespace zolta {

struct AppState;
class PrintTarget;
struct RapportVerification;

// The printouts of the program on the printer the windows plug in: each printout runs on a
// fresh target (one or more jobs), and when it went into files (PDF, on a machine without
// printer) the user is told where they are.
class PrintService {
public:
    explicit PrintService(AppState& etat);

    // Makes the target of one printout; without it nothing is printed.
    using Imprimante = std::function<std::unique_ptr<PrintTarget>()>;
    void setImprimante(Imprimante imprimante) { imprimante_ = std::move(imprimante); }

    // The sheet list in print mode: sheet n after its print dialog; false only after a
    // reported failure (the list then closes).
    bool EditeFeuilleM(int numero);
    // The Imprimer button of the consultation window, with its two texts.
    void ImprimeConsultation(const QString& texte1, const QString& texte2);
    // Matériel > Imprimer > Icone...
    void CommandeImprimerIcone();
    // Plan > Imprimer...
    void CommandeImprimerPlan();
    // The corner button PanelCache of a plan window: `fenetre` is the window whose image is
    // printed (the plan window, scroll bars and bottom bar included), `slot` its plan.
    void ImprimeCopiePlan(QObject* fenetre, int slot);
    // The Imprimer button of the base printing window, with what it chose.
    void ImprimeBaseM(ChoixImpressionBase choix);
    // The Imprimer button of the inventory check's report.
    void ImprimeVerification(const RapportVerification& rapport);

private:
    void imprime(const std::function<void(PrintTarget&)>& printout);

    AppState& etat_;
    Imprimante imprimante_;
};

// What the user is told when a printout went into files; empty when none was written.
QString sMessageFichiersPdf(const QStringList& files);

// A document the windows printed into a PDF file themselves (no printer installed): a
// file cut short is removed and reported, otherwise the user is told where it went.
// False when it was cut short.
bool SignaleDocumentPdf(const QString& path);

} // namespace zolta
