#include "ui/ports/qtui.h"

#include "ui/widgets/saisiedlg.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace zolta {

QtUi::QtUi() = default;

QtUi::~QtUi() {
    if (busy_)
        QApplication::restoreOverrideCursor();
}

void QtUi::setHelpPanel(QLabel* panel) {
    helpPanel_ = panel;
    if (panel)
        panel->setText(help_);
}

QPrinter& QtUi::printer() {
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
    const QMessageBox::Icon icon = kind == Box::Error      ? QMessageBox::Critical
                                   : kind == Box::Question ? QMessageBox::Question
                                                           : QMessageBox::Information;
    QMessageBox box(icon, title, text, QMessageBox::NoButton, dialogParent());
    box.setWindowModality(Qt::ApplicationModal);
    if (kind != Box::Question) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return 1;
    }
    QPushButton* oui = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* non = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    QPushButton* annuler = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(oui);
    box.setEscapeButton(annuler);
    box.exec();
    if (box.clickedButton() == oui)
        return 6;
    if (box.clickedButton() == non)
        return 7;
    return 2;
}

void QtUi::setBusyPointer(bool busy) {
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
    helpPanel_->setText(text);
    helpPanel_->repaint();
}

QString QtUi::helpText() const {
    return helpPanel_ ? helpPanel_->text() : help_;
}

bool QtUi::promptText(const QString& question, QString& answer) {
    setBusyPointer(false);
    return SaisieDlg::ask(dialogParent(), question, answer);
}

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description usually repeats its patterns between brackets; Qt reads the
        // patterns from the last brackets, so ours replace them.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        QStringList patterns;
        for (const QString& raw : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = raw.trimmed();
            if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            for (const QString& variant : {pattern.toLower(), pattern.toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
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
    dialog.setFileMode(mode == FileDialogMode::Open ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (choix && *choix >= 0 && *choix < filters.size())
        dialog.selectNameFilter(filters[*choix]);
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
    if (!start.fileName().isEmpty())
        dialog.selectFile(start.fileName());
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().constFirst().trimmed();
        const QFileInfo info(chosen);
        if (!save && info.exists() && !info.isWritable()) {
            QMessageBox::warning(&dialog, title,
                                 QStringLiteral("Le fichier <") + chosen +
                                     QStringLiteral("> est en lecture seule.\n"
                                                    "Choisissez un autre fichier."));
            continue;
        }
        if (save && !info.exists()) {
            const auto reply = QMessageBox::question(
                &dialog, title,
                QStringLiteral("Le fichier <") + chosen +
                    QStringLiteral("> n'existe pas.\nVoulez-vous le créer ?"));
            if (reply != QMessageBox::Yes)
                continue;
        }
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

QString defaultPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Zolta-impression-") +
                                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                 QStringLiteral(".pdf"));
}

bool QtUi::printDialog(const QString& title, int& copies) {
    setBusyPointer(false);
    copies = 0;
    QPrinter& target = printer();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        target.setOutputFormat(QPrinter::PdfFormat);
        if (target.outputFileName().isEmpty())
            target.setOutputFileName(defaultPdfPath());
    }
    target.setCopyCount(1);
    QPrintDialog dialog(&target, dialogParent());
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The program prints one job per copy; a printer that also made the copies
    // would give the square of the count.
    copies = target.copyCount();
    target.setCopyCount(1);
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
        if (target.isEmpty() || !info.exists())
            return 2;
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    return QDesktopServices::openUrl(url) ? 0 : 31;
}

} // namespace zolta
