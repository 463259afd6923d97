/*
 * Runs the application's print commands, each on a QtPrintTarget of its own. The target sits over
 * the printer the print dialog set up when a QtUi is installed, or over a printer owned here
 * otherwise. imprime wraps each command: it makes the target, lets the printout draw all its jobs
 * on it, then tells the user which PDF files were written, if any. The target is destroyed as
 * imprime returns, after that message.
 */
#include "ui/printcommands.h"

#include "app/appstate.h"
#include "core/messages.h"
#include "print/impressionbase.h"
#include "print/impressionfeuille.h"
#include "print/impressionplan.h"
#include "ui/m_imprimerform.h"
#include "ui/qtprinttarget.h"
#include "ui/qtui.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zolta {

// No text for no file, so imprime shows nothing; one file and several files have their own
// wording, several being joined as <a>, <b>.
QString sMessageFichiersPdf(const QStringList& files) {
    if (files.isEmpty())
        return QString();
    if (files.size() == 1)
        return QStringLiteral("L'impression a été enregistrée dans le fichier <") + files.first() +
               QStringLiteral(">.");
    return QStringLiteral("L'impression a été enregistrée dans les fichiers <") +
           files.join(QStringLiteral(">, <")) + QStringLiteral(">.");
}

PrintCommands::PrintCommands(AppState& etat, QObject* parent) : QObject(parent), etat_(etat) {}

PrintCommands::~PrintCommands() = default;

QPrinter& PrintCommands::printer() {
    // A printer set in printer_ comes before any other.
    if (printer_)
        return *printer_;
    // The print dialog set this printer up: the printout goes where the user chose.
    if (auto* qtUi = dynamic_cast<QtUi*>(&currentUi()))
        return qtUi->printer();
    // Without a QtUi, a printer is made once and kept; on a machine without printers it writes to
    // defaultPdfPath.
    if (!ownPrinter_) {
        ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            ownPrinter_->setOutputFormat(QPrinter::PdfFormat);
            ownPrinter_->setOutputFileName(defaultPdfPath());
        }
    }
    return *ownPrinter_;
}

void PrintCommands::imprime(const std::function<void(PrintTarget&)>& printout) {
    QtPrintTarget target(printer());
    // An exception from the printout leaves through here and skips the message, while the target's
    // destructor still runs.
    printout(target);
    const QString message = sMessageFichiersPdf(target.pdfFiles());
    if (!message.isEmpty())
        MsgInfo(message);
}

bool PrintCommands::EditeFeuilleM(int numero) {
    bool ok = true;
    // ok carries the result of zolta::EditeFeuilleM out of the lambda.
    imprime([&](PrintTarget& p) { ok = zolta::EditeFeuilleM(etat_.base, numero, p); });
    return ok;
}

void PrintCommands::ImprimeConsultation(const QString& texte1, const QString& texte2) {
    imprime([&](PrintTarget& p) { ImprimeConsultationFeuilleM(texte1, texte2, p); });
}

void PrintCommands::CommandeImprimerIcone() {
    imprime(
        [&](PrintTarget& p) { zolta::CommandeImprimerIcone(etat_.plans, p, etat_.prefs.message); });
}

void PrintCommands::CommandeImprimerPlan() {
    imprime(
        [&](PrintTarget& p) { zolta::CommandeImprimerPlan(etat_.plans, p, etat_.prefs.message); });
}

void PrintCommands::ImprimeCopiePlan(QWidget* fenetre, int slot) {
    imprime([&](PrintTarget& p) { zolta::ImprimeCopiePlan(etat_.plans, slot, fenetre, p); });
}

void PrintCommands::OuvreImpressionBase(QWidget* parent) {
    M_ImprimerForm form(
        [this](ChoixImpressionBase choix) {
            // Each choice the form passes to the callback prints on a target of its own.
            imprime(
                [&](PrintTarget& p) { ImprimeBaseM(etat_.base, p, choix, etat_.prefs.message); });
        },
        parent);
    form.exec();
}

} // namespace zolta
