#include "core/uiport.h"

#include <cstdio>

namespace zolta {
namespace {

// Used before the windows exist and by command-line tools: says everything on stderr
// and consents to nothing.
class QuietUi final : public Ui {
public:
    int showBox(Box, const QString& title, const QString& text) override {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(title), qPrintable(text));
        return 2;
    }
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
    bool printDialog(const QString&, int& copies) override {
        copies = 0;
        return false;
    }
    void beep() override {}
    int openDocument(const QString&) override { return 31; }

private:
    QString help_;
};

QuietUi quietUi;
Ui* installed = nullptr;

} // namespace

void installUi(Ui* ui) {
    installed = ui;
}

Ui& currentUi() {
    return installed ? *installed : quietUi;
}

} // namespace zolta
