#pragma once

#include "core/uiport.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace zolta::test {

// A scripted Ui: records every box and answers questions, prompts and dialogs from
// queues. Installed for its lifetime; the previous Ui comes back when it goes.
// An unexpected question (empty queue) is recorded and answered Annuler (2).
class FakeUi final : public Ui {
public:
    struct Message {
        Box kind;
        QString title;
        QString text;
    };

    FakeUi();
    ~FakeUi() override;

    // Scripting.
    FakeUi& answer(int reply); // next question: 6, 7 or 2
    FakeUi& prompt(bool valider, const QString& text);
    FakeUi& openFile(const QString& path); // "" = cancel
    FakeUi& saveFile(const QString& path); // "" = cancel
    FakeUi& print(bool ok, int copies = 1);
    FakeUi& documentResult(int code); // result of the next openDocument

    // What happened.
    std::vector<Message> messages;
    QStringList dialogTitles; // titles of the file dialogs shown, in order
    QStringList dialogFilters;
    QStringList openedDocuments;
    int beeps = 0;
    bool busy = false;
    int unexpected = 0; // questions or dialogs asked with nothing scripted

    int count(Box kind) const;
    QStringList texts(Box kind) const;
    QStringList errors() const { return texts(Box::Error); }
    QStringList questions() const { return texts(Box::Question); }
    QStringList infos() const { return texts(Box::Info); }
    bool allAnswersUsed() const;
    void clear();

    // Ui
    int showBox(Box kind, const QString& title, const QString& text) override;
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
    bool printDialog(const QString& title, int& copies) override;
    void beep() override { ++beeps; }
    int openDocument(const QString& pathOrAddress) override;

private:
    Ui* previous_;
    QString help_;
    std::deque<int> answers_;
    std::deque<std::pair<bool, QString>> prompts_;
    std::deque<QString> opens_;
    std::deque<QString> saves_;
    std::deque<std::pair<bool, int>> prints_;
    std::deque<int> documents_;
};

} // namespace zolta::test
