#pragma once

#include <QString>

namespace zolta {

// Everything the logic needs from the screen: boxes, the wait notice, the one-line
// prompt, the shared file and print dialogs, the beep and the desktop's document
// opener. The windows implement it with Qt; tests implement it with a script.
class Ui {
public:
    virtual ~Ui() = default;

    // QuestionNon: a question whose default answer is Non, with Oui and Non only.
    enum class Box { Error, Question, Info, QuestionNon };
    // Shows a modal box. For a question: 6 = Oui, 7 = Non, 2 = Annuler, 0 = failure.
    virtual int showBox(Box kind, const QString& title, const QString& text) = 0;
    virtual void setBusyPointer(bool busy) = 0;
    virtual void setHelpText(const QString& text) = 0;
    virtual QString helpText() const = 0;

    // The prompt window: returns the answer code (true for Valider) and the text typed.
    virtual bool promptText(const QString& question, QString& answer) = 0;

    virtual QString openFileDialog(const QString& fileName, const QString& title,
                                   const QString& filter, const QString& extension) = 0;
    // The open dialog for a file the program only reads (a table to import, a picture): a
    // file without the right to write is taken, where the other open dialogs, whose files
    // the program writes back, refuse it.
    virtual QString readFileDialog(const QString& fileName, const QString& title,
                                   const QString& filter, const QString& extension) {
        return openFileDialog(fileName, title, filter, extension);
    }
    // The open dialog that also takes the name of a file that does not exist yet, for a
    // file the caller will create; the other open dialogs take existing files only.
    virtual QString openOrNewFileDialog(const QString& fileName, const QString& title,
                                        const QString& filter, const QString& extension) = 0;
    virtual QString saveFileDialog(const QString& fileName, const QString& title,
                                   const QString& filter, const QString& extension) = 0;
    // The save dialog that also tells which of the filter's file types the user chose:
    // `choix` is the one shown first (counted from 0) and, on return, the one chosen.
    // Without a choice of its own, the plain save dialog with `choix` left as it is.
    virtual QString saveFileDialogChoice(const QString& fileName, const QString& title,
                                         const QString& filter, const QString& extension,
                                         int& choix) {
        (void)choix;
        return saveFileDialog(fileName, title, filter, extension);
    }
    // The print dialog on the default printer; copies is the count chosen.
    virtual bool printDialog(const QString& title, int& copies) = 0;

    virtual void beep() = 0;

    // Long work (through Progression): a window with the text and a percentage, shown once
    // the work lasts, that keeps the windows painted; cancellable adds an Annuler button.
    // progress gets the percent done, and returns false once the user asked to stop.
    // Nothing shows by default.
    virtual void beginProgress(const QString& text, bool cancellable) {
        Q_UNUSED(text);
        Q_UNUSED(cancellable);
    }
    virtual bool progress(int percent) {
        Q_UNUSED(percent);
        return true;
    }
    virtual void endProgress() {}

    // Opens a local file or a web address with the desktop's associated program.
    // Returns 0 on success, otherwise one of the document-opening error codes
    // (2 file not found, 31 no associated program, anything else unknown).
    virtual int openDocument(const QString& pathOrAddress) = 0;
};

// Consents to nothing: every question is answered Annuler (2) and every dialog is
// cancelled. The default before the windows exist and for command-line tools, which say
// each box on stderr; silent for tools that must not (fuzzing).
class RefusingUi final : public Ui {
public:
    explicit RefusingUi(bool sayBoxes = true);

    int showBox(Box kind, const QString& title, const QString& text) override;
    void setBusyPointer(bool) override {}
    void setHelpText(const QString& text) override { help_ = text; }
    QString helpText() const override { return help_; }
    bool promptText(const QString&, QString&) override { return false; }
    QString openFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        return {};
    }
    QString openOrNewFileDialog(const QString&, const QString&, const QString&,
                                const QString&) override {
        return {};
    }
    QString saveFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        return {};
    }
    bool printDialog(const QString& title, int& copies) override;
    void beep() override {}
    int openDocument(const QString&) override { return 31; }

private:
    bool sayBoxes_;
    QString help_;
};

// The one process-wide hook. With nothing installed, a quiet default answers every
// question with Annuler and every dialog with a cancel, and prints boxes on stderr.
void installUi(Ui* ui);
Ui& currentUi();

} // namespace zolta
