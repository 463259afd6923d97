/*
 * Implements the program's Ui on Qt widgets: message boxes, the wait cursor, the help panel, text
 * prompts, file dialogs, a delayed progress window, and the print dialog with its optional
 * preview. Progress follows a fixed order: beginProgress, any number of progress calls, then
 * endProgress. The window appears only when a progress call comes after progressDelay_ has passed.
 * Printing goes prepareImpression, printDialog (which stores the chosen PDF file and the copy
 * count), prendFichierPdfChoisi for the printout, then finImpression. The QPrinter, made on first
 * use, keeps the dialog's settings from one printout to the next. Dialogs are parented to the
 * active modal widget, else to the active window.
 */
#include "ui/ports/qtui.h"

#include "ui/ports/qtprinttarget.h"
#include "ui/printing/apercuimpression.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/saisiedlg.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace zolta {

namespace {

// The last page the print dialog offers to print.
constexpr int kDernierePage = 9999;

} // namespace

QtUi::QtUi() : plainBoxes_(std::make_unique<PlainMessageBoxes>()) {}

// A wait cursor still pushed by setBusyPointer is popped, so the application does not keep it
// after the Ui goes.
QtUi::~QtUi() {
    closeProgress();
    if (busy_)
        QApplication::restoreOverrideCursor();
}

QProgressDialog* QtUi::progressDialog() const {
    return progress_.data();
}

// Deleting through the QPointer does nothing when the window is already gone: the pointer then
// reads null, and deleting null is a no-op.
void QtUi::closeProgress() {
    delete progress_.data();
}

void QtUi::beginProgress(const QString& text, bool cancellable) {
    // Work that ends soon shows nothing: the window is made once the work has lasted.
    closeProgress();
    progressText_ = text;
    cancellable_ = cancellable;
    // progress compares the time elapsed since here with progressDelay_; endProgress invalidates
    // the clock.
    progressClock_.start();
}

void QtUi::showProgress() {
    // Made on the first progress call past the delay. Its parent is the modal widget or active
    // window of that moment, which may destroy it, hence the QPointer.
    progress_ = new QProgressDialog(dialogParent());
    QProgressDialog& d = *progress_;
    d.setObjectName(QStringLiteral("ProgressionForm"));
    d.setWindowTitle(QStringLiteral("Zolta Micro"));
    if (auto* label = d.findChild<QLabel*>())
        plainLabel(label);
    d.setLabelText(progressText_);
    // The range matches the percent that progress receives.
    d.setRange(0, 100);
    // Modal: the windows behind it are painted while it runs, and take no command.
    d.setWindowModality(Qt::ApplicationModal);
    // Reaching 100 leaves the window up until endProgress. A minimum duration of 0 shows it at
    // once, since progressClock_ already kept the delay.
    d.setAutoClose(false);
    d.setAutoReset(false);
    d.setMinimumDuration(0);
    // Wide enough for about 60 average characters in the dialog's font.
    d.setMinimumWidth(d.fontMetrics().averageCharWidth() * 60);
    if (cancellable_) {
        auto* annuler = new QPushButton(QStringLiteral("Annuler"), &d);
        annuler->setObjectName(QStringLiteral("AnnulerComm"));
        d.setCancelButton(annuler);
    } else {
        // A null button removes Qt's default cancel button, so work that cannot stop offers no way
        // to stop it.
        d.setCancelButton(nullptr);
    }
    d.show();
    // One pass of the event loop lets the window paint before the work goes on.
    QCoreApplication::processEvents();
}

bool QtUi::progress(int percent) {
    if (!progress_) {
        // Before beginProgress, after endProgress, or within the delay, nothing shows and true
        // lets the work continue.
        if (!progressClock_.isValid() || progressClock_.elapsed() < progressDelay_)
            return true;
        showProgress();
    }
    // A modal progress dialog shown handles the pending events as its value changes.
    progress_->setValue(percent);
    // Cancel counts only for cancellable work; false tells the caller to stop.
    return !(cancellable_ && progress_->wasCanceled());
}

void QtUi::endProgress() {
    closeProgress();
    // With the clock invalid, a stray progress call after the work cannot reopen a window.
    progressClock_.invalidate();
    cancellable_ = false;
}

void QtUi::setHelpPanel(QLabel* panel) {
    helpPanel_ = panel;
    // A panel set late shows at once the help text stored while none was there.
    if (panel)
        plainLabel(panel)->setText(help_);
}

QPrinter& QtUi::printer() {
    // Made once and kept, so the settings the print dialog applies last for every later printout.
    // HighResolution paints at the printer's own resolution.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

QWidget* QtUi::dialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int QtUi::showBox(Box kind, const QString& title, const QString& text) {
    // Errors get the critical icon, both question kinds the question icon, and every other kind
    // the information icon.
    const bool question = kind == Box::Question || kind == Box::QuestionNon;
    const QMessageBox::Icon icon = kind == Box::Error ? QMessageBox::Critical
                                   : question         ? QMessageBox::Question
                                                      : QMessageBox::Information;
    QMessageBox box(icon, title, QString(), QMessageBox::NoButton, dialogParent());
    plainMessageBox(&box);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    if (!question) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        // A box with only OK always answers 1.
        return 1;
    }
    QPushButton* oui = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* non = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    if (kind == Box::QuestionNon) {
        // Enter and Escape keep what is there: the answer Non.
        box.setDefaultButton(non);
        box.setEscapeButton(non);
    } else {
        QPushButton* annuler = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setDefaultButton(oui);
        box.setEscapeButton(annuler);
    }
    box.exec();
    // The answer is 6 for Oui and 7 for Non; Annuler, or closing the box any other way, gives 2.
    if (box.clickedButton() == oui)
        return 6;
    if (box.clickedButton() == non)
        return 7;
    return 2;
}

void QtUi::setBusyPointer(bool busy) {
    // Only a change pushes or pops the override cursor, so at most one wait cursor sits on Qt's
    // stack and restore never pops one this did not push.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUi::setHelpText(const QString& text) {
    help_ = text;
    if (!helpPanel_)
        return;
    // repaint, not update: the new text paints at once, even while long work keeps the event loop
    // from running.
    helpPanel_->setText(text);
    helpPanel_->repaint();
}

QString QtUi::helpText() const {
    // With no panel, or once it has been destroyed and the QPointer reads null, the stored text
    // answers.
    return helpPanel_ ? helpPanel_->text() : help_;
}

bool QtUi::promptText(const QString& question, QString& answer) {
    // The wait cursor is dropped before any dialog the user must answer; runFileDialog and
    // printDialog do the same.
    setBusyPointer(false);
    return SaisieDlg::ask(dialogParent(), question, answer);
}

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts go in pairs, a description then its patterns; a last description with no patterns
    // after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description usually repeats its patterns between brackets; Qt reads the
        // patterns from the last brackets, so ours replace them.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        QStringList patterns;
        for (const QString& raw : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = raw.trimmed();
            // Both spellings of every file become Qt's "*", which needs no case variants.
            if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            // Each pattern is added in lower and in upper case. A pattern with no letters, such as
            // "*.1", gives the same text twice and is kept once.
            for (const QString& variant : {pattern.toLower(), pattern.toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        // A pair whose pattern part is empty gives no filter at all.
        if (!patterns.isEmpty())
            result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                          QLatin1Char(')');
    }
    return result;
}

QString QtUi::runFileDialog(FileDialogMode mode, const QString& fileName, const QString& title,
                            const QString& filter, const QString& extension, int* choix) {
    setBusyPointer(false);
    const bool save = mode == FileDialogMode::Save;
    QFileDialog dialog(dialogParent(), title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open and Read need a file that exists; OpenOrNew and Save accept any name.
    dialog.setFileMode(mode == FileDialogMode::Open || mode == FileDialogMode::Read
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // A negative index, or one past the filters, leaves Qt's first filter selected.
    if (choix && *choix >= 0 && *choix < filters.size())
        dialog.selectNameFilter(filters[*choix]);
    // Given ".zlt" or "zlt", the default suffix is "zlt", which the dialog adds to a name typed
    // without one.
    QString suffix = extension.trimmed();
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    // A bare name, or one in a folder gone since, opens where the user works, never in
    // the folder the program happens to run from.
    const QFileInfo start(fileName.trimmed());
    if (!start.filePath().isEmpty() && !start.isRelative() && start.dir().exists())
        dialog.setDirectory(start.absolutePath());
    else if (const QString dossier = dossierDepart_ ? dossierDepart_() : QString();
             !dossier.isEmpty())
        dialog.setDirectory(dossier);
    // Only the name part is preselected, in whichever folder was chosen above.
    if (!start.fileName().isEmpty())
        dialog.selectFile(start.fileName());
    // Each refused choice loops back to the same dialog, keeping its folder and filter; Cancel or
    // an empty selection ends with an empty string.
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().constFirst().trimmed();
        const QFileInfo info(chosen);
        // Only a file the program will write needs the right to write it.
        if (!save && mode != FileDialogMode::Read && info.exists() && !info.isWritable()) {
            QMessageBox::warning(&dialog, title,
                                 QStringLiteral("Le fichier <") + chosen +
                                     QStringLiteral("> est en lecture seule.\n"
                                                    "Choisissez un autre fichier."));
            continue;
        }
        // Saving to a new file asks first; any answer but Yes goes back to the dialog.
        if (save && !info.exists()) {
            const auto reply = QMessageBox::question(
                &dialog, title,
                QStringLiteral("Le fichier <") + chosen +
                    QStringLiteral("> n'existe pas.\nVoulez-vous le créer ?"));
            if (reply != QMessageBox::Yes)
                continue;
        }
        // The filter in use when the user accepted is written back to choix, as an index into the
        // same list that set it.
        if (choix && filters.contains(dialog.selectedNameFilter()))
            *choix = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
        return chosen;
    }
    return {};
}

QString QtUi::openFileDialog(const QString& fileName, const QString& title, const QString& filter,
                             const QString& extension) {
    return runFileDialog(FileDialogMode::Open, fileName, title, filter, extension);
}

QString QtUi::readFileDialog(const QString& fileName, const QString& title, const QString& filter,
                             const QString& extension) {
    return runFileDialog(FileDialogMode::Read, fileName, title, filter, extension);
}

QString QtUi::openOrNewFileDialog(const QString& fileName, const QString& title,
                                  const QString& filter, const QString& extension) {
    return runFileDialog(FileDialogMode::OpenOrNew, fileName, title, filter, extension);
}

QString QtUi::saveFileDialog(const QString& fileName, const QString& title, const QString& filter,
                             const QString& extension) {
    return runFileDialog(FileDialogMode::Save, fileName, title, filter, extension);
}

QString QtUi::saveFileDialogChoice(const QString& fileName, const QString& title,
                                   const QString& filter, const QString& extension, int& choix) {
    return runFileDialog(FileDialogMode::Save, fileName, title, filter, extension, &choix);
}

// The Documents folder when Qt knows one that exists, else the home folder; the name carries the
// day, as Zolta-impression-yyyy-MM-dd.pdf.
QString defaultPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Zolta-impression-") +
                                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                 QStringLiteral(".pdf"));
}

// Each printout starts with no chosen PDF file, so prendFichierPdfChoisi cannot hand over one left
// from an earlier printout.
void QtUi::prepareImpression(const QString& nom, Apercu apercu) {
    nomImpression_ = nom;
    apercu_ = std::move(apercu);
    fichierPdfChoisi_.clear();
}

void QtUi::finImpression() {
    nomImpression_.clear();
    apercu_ = {};
    fichierPdfChoisi_.clear();
}

// Hands the file over and empties it, so a second call in the same printout returns an empty
// string.
QString QtUi::prendFichierPdfChoisi() {
    return std::exchange(fichierPdfChoisi_, QString());
}

// The folder is where the user last put a PDF file, else the default PDF folder. The name is the
// prepared printout name, else the dialog title, else "Imprimer".
QString QtUi::propositionPdf(const QString& title) const {
    const QString dossier =
        dossierPdf_.isEmpty() ? QFileInfo(defaultPdfPath()).absolutePath() : dossierPdf_;
    const QString nom = nomImpression_.isEmpty() ? title.trimmed() : nomImpression_;
    return QtPrintTarget::pdfFileName(dossier, nom.isEmpty() ? QStringLiteral("Imprimer") : nom,
                                      QDate::currentDate());
}

bool QtUi::montreApercu() {
    // The preview draws through apercu_ on the printer as the dialog left it.
    ApercuImpression apercu(printer(), apercu_, dialogParent());
    return apercu.exec() == QDialog::Accepted;
}

bool QtUi::printDialog(const QString& title, int& copies) {
    setBusyPointer(false);
    // copies stays 0 on every path that returns false.
    copies = 0;
    QPrinter& target = printer();
    // With no printer installed, the dialog can only offer a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty())
        target.setOutputFormat(QPrinter::PdfFormat);
    // A file of its own for each printout, named after it: nothing earlier is replaced
    // unless the user says so.
    if (target.outputFormat() == QPrinter::PdfFormat)
        target.setOutputFileName(propositionPdf(title));
    // Every printout opens the dialog with one copy and all pages, whatever the last printout
    // chose.
    target.setCopyCount(1);
    target.setPrintRange(QPrinter::AllPages);
    target.setPageRanges(QPageRanges());
    fichierPdfChoisi_.clear();
    // The dialog reopens each time the preview is closed without printing.
    for (;;) {
        QPrintDialog dialog(&target, dialogParent());
        dialog.setWindowTitle(title.trimmed().isEmpty() ? QStringLiteral("Imprimer")
                                                        : title.trimmed());
        // The pages chosen are the ones printed, on a printer as in a PDF file.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // The page range offered runs from 1 to kDernierePage.
        dialog.setMinMax(1, kDernierePage);
        bool apercu = false;
        if (apercu_) {
            // The button goes into the dialog's own button box when one is found; without one, no
            // preview is offered.
            if (auto* boutons = dialog.findChild<QDialogButtonBox*>()) {
                QPushButton* bouton =
                    boutons->addButton(QStringLiteral("Aperçu"), QDialogButtonBox::ActionRole);
                bouton->setObjectName(QStringLiteral("ApercuComm"));
                // The dialog applies what was chosen (printer, paper, pages) as it closes.
                QObject::connect(bouton, &QPushButton::clicked, &dialog, [&dialog, &apercu] {
                    apercu = true;
                    dialog.accept();
                });
            }
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Closing the preview goes back to the dialog; its Imprimer prints.
        if (apercu && !montreApercu())
            continue;
        break;
    }
    // The program prints one job per copy; a printer that also made the copies
    // would give the square of the count.
    copies = target.copyCount();
    target.setCopyCount(1);
    if (target.outputFormat() == QPrinter::PdfFormat) {
        // The file the dialog ended on is kept for the printout, and its folder for the next
        // proposal.
        fichierPdfChoisi_ = target.outputFileName();
        dossierPdf_ = QFileInfo(fichierPdfChoisi_).absolutePath();
    }
    // A copy count of 0 counts as no printout.
    return copies > 0;
}

void QtUi::beep() {
    QApplication::beep();
}

int QtUi::openDocument(const QString& pathOrAddress) {
    const QString target = pathOrAddress.trimmed();
    const bool web = target.contains(QLatin1String("://")) ||
                     target.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
                     target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    QUrl url;
    if (web) {
        url = QUrl::fromUserInput(target);
    } else {
        const QFileInfo info(target);
        // An empty or missing path returns 2 without trying to open it.
        if (target.isEmpty() || !info.exists())
            return 2;
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    // 0 when the desktop opened it, 31 when it refused.
    return QDesktopServices::openUrl(url) ? 0 : 31;
}

} // namespace zolta
