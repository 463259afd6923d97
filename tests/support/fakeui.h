#pragma once

#include "core/uiport.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace zolta::test {

// A scripted Ui: records every box and answers questions, prompts and dialogs from
// queues. Installed for its lifetime; the previous Ui comes back when it goes.
//
// It is strict, so that a test cannot pass while the program says or asks something
// nobody expected. The test fails when:
// - a question, prompt, file dialog or print dialog comes with nothing scripted for it (it
//   is then refused: Annuler, an empty answer, a cancelled dialog); a question answered
//   from the script was expected, whether or not the test reads it;
// - a scripted answer is left unused when the fake goes;
// - an error or information box was shown that the test never looked at (through
//   messages(), errors(), infos(), texts(), count() or clear()) before the fake goes.
class FakeUi final : public Ui {
public:
    struct Message {
        Box kind;
        QString title;
        QString text;
        int defaut = 6; // a question's default button: 6 Oui, 7 Non
    };

    FakeUi();
    ~FakeUi() override;
    FakeUi(const FakeUi&) = delete;
    FakeUi& operator=(const FakeUi&) = delete;

    // Scripting.
    FakeUi& answer(int reply); // next question: 6, 7 or 2
    FakeUi& prompt(bool valider, const QString& text);
    FakeUi& openFile(const QString& path); // "" = cancel
    FakeUi& saveFile(const QString& path); // "" = cancel
    // The save dialog with a choice of file types: the path and the type chosen.
    FakeUi& saveFile(const QString& path, int choix);
    FakeUi& print(bool ok, int copies = 1);
    FakeUi& documentResult(int code); // result of the next openDocument
    // The next progress that may be stopped is stopped (Annuler) once it reaches percent.
    FakeUi& stopProgressAt(int percent);

    // What happened. Reading the boxes counts as having looked at them.
    const std::vector<Message>& messages() const;
    QStringList dialogTitles; // titles of the file dialogs shown, in order
    QStringList dialogFilters;
    QStringList openedDocuments;
    int beeps = 0;
    // Every progress window asked for, in order, with the percents it was told.
    struct ProgressRun {
        QString text;
        bool cancellable = false;
        std::vector<int> percents;
        bool ended = false;
    };
    std::vector<ProgressRun> progressRuns;
    bool busy = false;
    int unexpected = 0; // questions or dialogs asked with nothing scripted

    int count(Box kind) const;
    QStringList texts(Box kind) const;
    QStringList errors() const { return texts(Box::Error); }
    // Every question, whatever its default answer; texts(Box::QuestionNon) those whose
    // default is Non.
    QStringList questions() const;
    QStringList infos() const { return texts(Box::Info); }
    bool allAnswersUsed() const;
    // Forgets what happened so far (the boxes count as looked at); the script stays.
    void clear();

    // Where the failures go: the test framework, which fails the running test. The fake's
    // own tests catch them instead.
    using Report = std::function<void(const QString& failure)>;
    void setFailureReport(Report report) { report_ = std::move(report); }

    // Ui
    int showBox(Box kind, const QString& title, const QString& text) override;
    // Answered from the same queue; the default button is recorded with the question.
    void setBusyPointer(bool b) override { busy = b; }
    void setHelpText(const QString& text) override { help_ = text; }
    QString helpText() const override { return help_; }
    bool promptText(const QString& question, QString& answer) override;
    QString openFileDialog(const QString& fileName, const QString& title, const QString& filter,
                           const QString& extension) override;
    // Answered from the openFile() queue, like the open dialog.
    QString openOrNewFileDialog(const QString& fileName, const QString& title,
                                const QString& filter, const QString& extension) override;
    QString saveFileDialog(const QString& fileName, const QString& title, const QString& filter,
                           const QString& extension) override;
    // Answered from the saveFile() queue; a choice scripted with the path is handed back.
    QString saveFileDialogChoice(const QString& fileName, const QString& title,
                                 const QString& filter, const QString& extension,
                                 int& choix) override;
    bool printDialog(const QString& title, int& copies) override;
    void beep() override { ++beeps; }
    int openDocument(const QString& pathOrAddress) override;
    void beginProgress(const QString& text, bool cancellable) override;
    bool progress(int percent) override;
    void endProgress() override;

private:
    void unscripted(const QString& what);
    void fail(const QString& failure) const;
    QStringList leftovers() const;

    Ui* previous_;
    QString help_;
    std::vector<Message> messages_;
    mutable std::vector<bool> vus_; // which boxes the test looked at
    std::deque<int> answers_;
    std::deque<std::pair<bool, QString>> prompts_;
    std::deque<QString> opens_;
    std::deque<std::pair<QString, int>> saves_; // the type chosen, -1 when not scripted
    std::deque<std::pair<bool, int>> prints_;
    std::deque<int> documents_;
    std::deque<int> stops_;
    Report report_;
};

// Fails the running test with a text: defined once for GoogleTest and once for Qt Test,
// each test program linking the one of its framework.
void reportTestFailure(const QString& failure);

} // namespace zolta::test
