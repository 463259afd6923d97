/*
 * Implements the scripted Ui. Each scripting call pushes onto a queue of its own kind, and each Ui
 * override pops the front of the matching queue and records what was shown; when that queue is
 * empty, the override reports through fail() and refuses. Boxes go to messages_, with a parallel
 * vus_ flag that the reading accessors set. The destructor puts the previous Ui back, then reports
 * every unseen non-question box and every scripted entry still queued. Failures go through
 * report_, which starts as reportTestFailure and can be replaced by setFailureReport.
 */
#include "support/fakeui.h"

namespace zolta::test {

namespace {

// Gives the name used in the destructor's "never looked at" failure; both question kinds read as
// "question".
QString kindName(Ui::Box kind) {
    switch (kind) {
    case Ui::Box::Error:
        return QStringLiteral("error box");
    case Ui::Box::Question:
    case Ui::Box::QuestionNon:
        return QStringLiteral("question");
    case Ui::Box::Info:
        return QStringLiteral("information box");
    }
    // Reached only for a value that no case lists.
    return {};
}

// Questions skip the destructor's unseen check, because answering one from the script already
// counts as expecting it.
bool estQuestion(Ui::Box kind) {
    return kind == Ui::Box::Question || kind == Ui::Box::QuestionNon;
}

} // namespace

// The current Ui is captured before installUi replaces it, so nested fakes restore their
// predecessors in reverse order.
FakeUi::FakeUi() : previous_(&currentUi()), report_(reportTestFailure) {
    installUi(this);
}

// The previous Ui is reinstalled before any failure is reported.
FakeUi::~FakeUi() {
    installUi(previous_);
    // vus_ and messages_ always have the same size, because showBox pushes to both and clear()
    // empties both.
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        const Message& m = messages_[i];
        if (!vus_[i] && !estQuestion(m.kind))
            fail(QStringLiteral("FakeUi: %1 never looked at by the test: \"%2\"")
                     .arg(kindName(m.kind), m.text.trimmed()));
    }
    // leftovers() lists every queued entry still unused, of every kind, so one failure names them
    // all.
    const QStringList left = leftovers();
    if (!left.isEmpty())
        fail(QStringLiteral("FakeUi: scripted answers left unused: ") + left.join(u", "));
}

// An empty report_, set through setFailureReport, makes failures vanish silently.
void FakeUi::fail(const QString& failure) const {
    if (report_)
        report_(failure);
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
    // The -1 marks "no type chosen", so saveFileDialogChoice leaves the caller's choix untouched.
    saves_.emplace_back(path, -1);
    return *this;
}

FakeUi& FakeUi::saveFile(const QString& path, int choix) {
    saves_.emplace_back(path, choix);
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

FakeUi& FakeUi::stopProgressAt(int percent) {
    stops_.push_back(percent);
    return *this;
}

// This marks every box seen at once; it can do so in a const method because vus_ is mutable.
const std::vector<FakeUi::Message>& FakeUi::messages() const {
    vus_.assign(messages_.size(), true);
    return messages_;
}

// The count goes through texts(), so counting also marks those boxes as seen.
int FakeUi::count(Box kind) const {
    return static_cast<int>(texts(kind).size());
}

// Both question kinds are collected here; texts(Box::QuestionNon) would give only the ones whose
// default is Non.
QStringList FakeUi::questions() const {
    QStringList list;
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        if (!estQuestion(messages_[i].kind))
            continue;
        vus_[i] = true;
        list << messages_[i].text;
    }
    return list;
}

QStringList FakeUi::texts(Box kind) const {
    QStringList list;
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        if (messages_[i].kind != kind)
            continue;
        vus_[i] = true;
        list << messages_[i].text;
    }
    return list;
}

bool FakeUi::allAnswersUsed() const {
    return leftovers().isEmpty();
}

// A refused print lists as 0 whatever its copies, so print(false, 3) left over reads "print 0".
QStringList FakeUi::leftovers() const {
    QStringList left;
    for (const int reply : answers_)
        left << QStringLiteral("answer %1").arg(reply);
    for (const auto& [valider, text] : prompts_)
        left << QStringLiteral("prompt \"%1\"").arg(text);
    for (const QString& path : opens_)
        left << QStringLiteral("open file \"%1\"").arg(path);
    for (const auto& [path, choix] : saves_)
        left << QStringLiteral("save file \"%1\"").arg(path);
    for (const auto& [ok, copies] : prints_)
        left << QStringLiteral("print %1").arg(ok ? copies : 0);
    for (const int code : documents_)
        left << QStringLiteral("document result %1").arg(code);
    for (const int percent : stops_)
        left << QStringLiteral("stop progress at %1 %").arg(percent);
    return left;
}

// The queues stay. The dropped boxes are never checked, so they count as looked at.
void FakeUi::clear() {
    messages_.clear();
    vus_.clear();
    dialogTitles.clear();
    dialogFilters.clear();
    openedDocuments.clear();
    beeps = 0;
    unexpected = 0;
    progressRuns.clear();
}

// unexpected still counts when report_ swallows the failure, which lets the fake's own tests check
// it.
void FakeUi::unscripted(const QString& what) {
    ++unexpected;
    fail(QStringLiteral("FakeUi: nothing scripted for ") + what);
}

int FakeUi::showBox(Box kind, const QString& title, const QString& text) {
    // The default button is recorded as 7 for QuestionNon and 6 otherwise, matching
    // Message::defaut.
    messages_.push_back({kind, title, text, kind == Box::QuestionNon ? 7 : 6});
    vus_.push_back(false);
    // Error and information boxes return 1 without touching the answers queue.
    if (!estQuestion(kind))
        return 1;
    if (answers_.empty()) {
        unscripted(QStringLiteral("the question \"") + text + QStringLiteral("\""));
        // 2 is the refusal that the header's script values list beside 6 and 7.
        return 2;
    }
    const int reply = answers_.front();
    answers_.pop_front();
    return reply;
}

bool FakeUi::promptText(const QString& question, QString& answer) {
    if (prompts_.empty()) {
        unscripted(QStringLiteral("the prompt \"") + question + QStringLiteral("\""));
        return false;
    }
    const auto [valider, text] = prompts_.front();
    prompts_.pop_front();
    answer = text;
    return valider;
}

QString FakeUi::openFileDialog(const QString&, const QString& title, const QString& filter,
                               const QString&) {
    // The title and filter are recorded before the queue check, so an unscripted dialog still
    // appears in dialogTitles.
    dialogTitles << title;
    dialogFilters << filter;
    if (opens_.empty()) {
        unscripted(QStringLiteral("the file dialog \"") + title + QStringLiteral("\""));
        return {};
    }
    const QString path = opens_.front();
    opens_.pop_front();
    return path;
}

QString FakeUi::openOrNewFileDialog(const QString& fileName, const QString& title,
                                    const QString& filter, const QString& extension) {
    // This shares the openFile() queue and the recorded titles with the plain open dialog.
    return openFileDialog(fileName, title, filter, extension);
}

QString FakeUi::saveFileDialog(const QString&, const QString& title, const QString& filter,
                               const QString&) {
    dialogTitles << title;
    dialogFilters << filter;
    if (saves_.empty()) {
        unscripted(QStringLiteral("the file dialog \"") + title + QStringLiteral("\""));
        return {};
    }
    const QString path = saves_.front().first;
    saves_.pop_front();
    return path;
}

QString FakeUi::saveFileDialogChoice(const QString& fileName, const QString& title,
                                     const QString& filter, const QString& extension, int& choix) {
    // choix is set only when the front entry carries a type (>= 0); saveFileDialog then pops that
    // same entry.
    if (!saves_.empty() && saves_.front().second >= 0)
        choix = saves_.front().second;
    return saveFileDialog(fileName, title, filter, extension);
}

bool FakeUi::printDialog(const QString& title, int& copies) {
    dialogTitles << title;
    if (prints_.empty()) {
        unscripted(QStringLiteral("the print dialog \"") + title + QStringLiteral("\""));
        // On refusal, copies is zeroed so the caller never reads a stale count.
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
    // Unlike the dialogs, an unscripted openDocument is no failure: it returns 0 and is still
    // recorded.
    if (documents_.empty())
        return 0;
    const int code = documents_.front();
    documents_.pop_front();
    return code;
}

void FakeUi::beginProgress(const QString& text, bool cancellable) {
    // A new run is appended; progress() and endProgress() only ever touch the last run.
    progressRuns.push_back(ProgressRun{text, cancellable, {}, false});
}

bool FakeUi::progress(int percent) {
    // Progress with no open run is reported and answered with true, so the caller carries on.
    if (progressRuns.empty() || progressRuns.back().ended) {
        fail(QStringLiteral("FakeUi: progress %1 % outside a progress window").arg(percent));
        return true;
    }
    ProgressRun& run = progressRuns.back();
    run.percents.push_back(percent);
    // Only cancellable runs consume stops. For example, after stopProgressAt(50), progress(40)
    // returns true, while progress(60) pops the 50 and returns false. A non-cancellable run leaves
    // the stop for the next cancellable one.
    if (!run.cancellable || stops_.empty() || percent < stops_.front())
        return true;
    stops_.pop_front();
    return false;
}

void FakeUi::endProgress() {
    // The ended flag catches a second end; it also makes any later progress() on this run fail.
    if (progressRuns.empty() || progressRuns.back().ended) {
        fail(QStringLiteral("FakeUi: a progress window ended twice"));
        return;
    }
    progressRuns.back().ended = true;
}

} // namespace zolta::test
