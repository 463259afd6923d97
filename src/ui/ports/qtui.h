#pragma once

#include "core/uiport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QProgressDialog;
class QWidget;

namespace zolta {

class PlainMessageBoxes;

// The Ui of the running program: Qt message boxes, the busy pointer, the main window's
// help panel, the prompt window and the shared file and print dialogs.
// Every box it shows, and every box of Qt's own dialogs while it is installed, shows its text as
// plain text: the messages name files, sheets and plans.
class QtUi final : public Ui {
public:
    QtUi();
    ~QtUi() override;

    // The line that shows wait notices and help texts (the main window's PanelAide).
    void setHelpPanel(QLabel* panel);
    // The printer the print dialog set up; the printouts print on it.
    QPrinter& printer();
    // The folder a file dialog opens in when it is given a bare file name.
    void setDossierDepart(std::function<QString()> dossier) { dossierDepart_ = std::move(dossier); }

    // The printout that comes: the name the PDF file the print dialog proposes takes after
    // (the printout and its object, and the day), and how its pages are drawn for the
    // dialog's preview (nothing: the dialog offers no preview). finImpression() forgets it.
    using Apercu = std::function<void(QPrinter& printer)>;
    void prepareImpression(const QString& nom, Apercu apercu);
    void finImpression();
    // The PDF file the user chose in the print dialog of the printout, given once.
    QString prendFichierPdfChoisi();

    int showBox(Box kind, const QString& title, const QString& text) override;
    void setBusyPointer(bool busy) override;
    void setHelpText(const QString& text) override;
    QString helpText() const override;
    bool promptText(const QString& question, QString& answer) override;
    QString openFileDialog(const QString& fileName, const QString& title, const QString& filter,
                           const QString& extension) override;
    QString readFileDialog(const QString& fileName, const QString& title, const QString& filter,
                           const QString& extension) override;
    QString openOrNewFileDialog(const QString& fileName, const QString& title,
                                const QString& filter, const QString& extension) override;
    QString saveFileDialog(const QString& fileName, const QString& title, const QString& filter,
                           const QString& extension) override;
    QString saveFileDialogChoice(const QString& fileName, const QString& title,
                                 const QString& filter, const QString& extension,
                                 int& choix) override;
    bool printDialog(const QString& title, int& copies) override;
    void beep() override;
    int openDocument(const QString& pathOrAddress) override;
    void beginProgress(const QString& text, bool cancellable) override;
    bool progress(int percent) override;
    void endProgress() override;

    // How long work runs before its progress window shows (tests show it at once).
    void setProgressDelay(int ms) { progressDelay_ = ms; }
    // The progress window of the work under way, null when none runs.
    QProgressDialog* progressDialog() const;

private:
    QWidget* dialogParent() const;
    enum class FileDialogMode { Open, Read, OpenOrNew, Save };
    // choix: the file type shown first, and the one chosen (nullptr: no choice to tell).
    QString runFileDialog(FileDialogMode mode, const QString& fileName, const QString& title,
                          const QString& filter, const QString& extension, int* choix = nullptr);

    QString propositionPdf(const QString& title) const;
    bool montreApercu();

    std::unique_ptr<PlainMessageBoxes> plainBoxes_;
    QPointer<QLabel> helpPanel_;
    QString help_;
    bool busy_ = false;
    std::unique_ptr<QPrinter> printer_;
    QString nomImpression_;
    Apercu apercu_;
    QString fichierPdfChoisi_;
    QString dossierPdf_; // where the user last put a PDF file
    std::function<QString()> dossierDepart_;
    void showProgress();
    // The window it stands over may close first and take it along: watched, not owned
    // alone.
    QPointer<QProgressDialog> progress_;
    void closeProgress();
    QString progressText_;
    QElapsedTimer progressClock_;
    bool cancellable_ = false;
    int progressDelay_ = 500;
};

// "Zoltas (*.zlt)|*.zlt|Tous (*.*)|*.*" as Qt name filters, each pattern in both
// cases ("Zoltas (*.zlt) (*.zlt *.ZLT)"), "*.*" meaning every file.
QStringList qtNameFilters(const QString& filter);

// Where a printout goes when the machine has no printer.
QString defaultPdfPath();

} // namespace zolta
