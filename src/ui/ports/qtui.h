#pragma once

#include "core/uiport.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QWidget;

namespace zolta {

// The Ui of the running program: Qt message boxes, the busy pointer, the main window's
// help panel, the prompt window and the shared file and print dialogs.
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

    int showBox(Box kind, const QString& title, const QString& text) override;
    void setBusyPointer(bool busy) override;
    void setHelpText(const QString& text) override;
    QString helpText() const override;
    bool promptText(const QString& question, QString& answer) override;
    QString openFileDialog(const QString& fileName, const QString& title, const QString& filter,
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

private:
    QWidget* dialogParent() const;
    enum class FileDialogMode { Open, OpenOrNew, Save };
    // choix: the file type shown first, and the one chosen (nullptr: no choice to tell).
    QString runFileDialog(FileDialogMode mode, const QString& fileName, const QString& title,
                          const QString& filter, const QString& extension, int* choix = nullptr);

    QPointer<QLabel> helpPanel_;
    QString help_;
    bool busy_ = false;
    std::unique_ptr<QPrinter> printer_;
    std::function<QString()> dossierDepart_;
};

// "Zoltas (*.zlt)|*.zlt|Tous (*.*)|*.*" as Qt name filters, each pattern in both
// cases ("Zoltas (*.zlt) (*.zlt *.ZLT)"), "*.*" meaning every file.
QStringList qtNameFilters(const QString& filter);

// Where a printout goes when the machine has no printer.
QString defaultPdfPath();

} // namespace zolta
