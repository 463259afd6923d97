#pragma once

#include "print/dessinplan.h"
#include "print/impressionbase.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace zolta {

struct AppState;
class Plan;
class PrintTarget;
struct RapportVerification;

// One printout: the name its document is known by (the PDF file proposed for it, the
// printer's queue) and what it prints on a target, print dialog included.
struct Impression {
    QString nom;
    std::function<void(PrintTarget&)> imprime;
};

// The formats Plan › Exporter le plan... writes, told by the file's extension.
enum class FormatExport { Pdf, Svg, Png };
std::optional<FormatExport> formatExport(const QString& chemin);

// The printouts of the program on the printer the windows plug in: each printout runs on a
// fresh target (one or more jobs), and when it went into files (PDF, on a machine without
// printer) the user is told where they are.
class PrintService {
public:
    explicit PrintService(AppState& etat);

    // Makes the target of one printout; without it nothing is printed.
    using Imprimante = std::function<std::unique_ptr<PrintTarget>(const Impression&)>;
    void setImprimante(Imprimante imprimante) { imprimante_ = std::move(imprimante); }
    // Writes the drawing of a plan into a file of a format: false after a failure it
    // reported, ZoltaError when the file cannot be written.
    using Exporteur = std::function<bool(const Plan& plan, const OptionsDessinPlan& options,
                                         const QString& chemin, FormatExport format)>;
    void setExporteur(Exporteur exporteur) { exporteur_ = std::move(exporteur); }

    // The sheet list in print mode: sheet n after its print dialog; false only after a
    // reported failure (the list then closes).
    bool EditeFeuilleM(int numero);
    // The Imprimer button of the consultation window, with its two texts and the sheet's
    // name.
    void ImprimeConsultation(const QString& texte1, const QString& texte2,
                             const QString& nom = QString());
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
    // Plan › Imprimer le dessin du plan..., with what its window chose.
    void ImprimeDessinPlan(OptionsDessinPlan options);
    // Plan › Exporter le plan...: the save dialog, then the drawing of the current plan
    // fitted to one page, in the format of the file's extension (a PDF also holds the table
    // of the machines). True when the file was written.
    bool CommandeExporterPlan();
    // A text of the help windows, as one block on the default printer, without dialog.
    void ImprimeTexte(const QString& titre, const QString& texte);

    // The workspace's file name, for the title blocks of the plan drawings.
    QString nomEspaceTravail() const;
    // The plan the Plan menu acts on; null when none.
    const Plan* planCourant() const;

private:
    void imprime(const QString& nom, const std::function<void(PrintTarget&)>& printout);

    AppState& etat_;
    Imprimante imprimante_;
    Exporteur exporteur_;
};

// What the user is told when a printout went into files; empty when none was written.
QString sMessageFichiersPdf(const QStringList& files);

// The file name an export of a plan proposes: the plan's title in the workspace's folder,
// its characters that a file name cannot hold replaced.
QString sNomFichierExport(const QString& dossier, const QString& titre);

} // namespace zolta
