#include "support/fakeui.h"

namespace zolta::test {

FakeUi::FakeUi() : previous_(&currentUi()) {
    installUi(this);
}

FakeUi::~FakeUi() {
    installUi(previous_);
}

FakeUi& FakeUi::answer(int reply) {
    answers_.push_back(reply);
    return *this;
}

FakeUi& FakeUi::prompt(bool valider, const QString& text) {
    prompts_.emplace_back(valider, text);
    return *this;
}

FakeUi& FakeUi::openFile(const QString& path) {
    opens_.push_back(path);
    return *this;
}

FakeUi& FakeUi::saveFile(const QString& path) {
    saves_.push_back(path);
    return *this;
}

FakeUi& FakeUi::print(bool ok, int copies) {
    prints_.emplace_back(ok, copies);
    return *this;
}

FakeUi& FakeUi::documentResult(int code) {
    documents_.push_back(code);
    return *this;
}

int FakeUi::count(Box kind) const {
    int n = 0;
    for (const auto& m : messages)
        n += m.kind == kind ? 1 : 0;
    return n;
}

QStringList FakeUi::texts(Box kind) const {
    QStringList list;
    for (const auto& m : messages)
        if (m.kind == kind)
            list << m.text;
    return list;
}

bool FakeUi::allAnswersUsed() const {
    return answers_.empty() && prompts_.empty() && opens_.empty() && saves_.empty() &&
           prints_.empty();
}

void FakeUi::clear() {
    messages.clear();
    dialogTitles.clear();
    dialogFilters.clear();
    openedDocuments.clear();
    beeps = 0;
    unexpected = 0;
}

int FakeUi::showBox(Box kind, const QString& title, const QString& text) {
    messages.push_back({kind, title, text});
    if (kind != Box::Question)
        return 1;
    if (answers_.empty()) {
        ++unexpected;
        return 2;
    }
    const int reply = answers_.front();
    answers_.pop_front();
    return reply;
}

bool FakeUi::promptText(const QString&, QString& answer) {
    if (prompts_.empty()) {
        ++unexpected;
        return false;
    }
    const auto [valider, text] = prompts_.front();
    prompts_.pop_front();
    answer = text;
    return valider;
}

QString FakeUi::openFileDialog(const QString&, const QString& title, const QString& filter,
                               const QString&) {
    dialogTitles << title;
    dialogFilters << filter;
    if (opens_.empty()) {
        ++unexpected;
        return {};
    }
    const QString path = opens_.front();
    opens_.pop_front();
    return path;
}

QString FakeUi::openOrNewFileDialog(const QString& fileName, const QString& title,
                                    const QString& filter, const QString& extension) {
    return openFileDialog(fileName, title, filter, extension);
}

QString FakeUi::saveFileDialog(const QString&, const QString& title, const QString& filter,
                               const QString&) {
    dialogTitles << title;
    dialogFilters << filter;
    if (saves_.empty()) {
        ++unexpected;
        return {};
    }
    const QString path = saves_.front();
    saves_.pop_front();
    return path;
}

bool FakeUi::printDialog(const QString& title, int& copies) {
    dialogTitles << title;
    if (prints_.empty()) {
        ++unexpected;
        copies = 0;
        return false;
    }
    const auto [ok, n] = prints_.front();
    prints_.pop_front();
    copies = n;
    return ok;
}

int FakeUi::openDocument(const QString& pathOrAddress) {
    openedDocuments << pathOrAddress;
    if (documents_.empty())
        return 0;
    const int code = documents_.front();
    documents_.pop_front();
    return code;
}

} // namespace zolta::test
