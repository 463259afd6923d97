#pragma once

#include "core/uiport.h"

#include <QString>

namespace zolta::fuzz {

// Boxes shown to nobody, questions answered Annuler, dialogs cancelled: the reports an
// input makes cost nothing and stop nothing.
class SilentUi final : public Ui {
public:
    SilentUi() { installUi(this); }
    ~SilentUi() override { installUi(nullptr); }

    int showBox(Box, const QString&, const QString&) override { return 2; }
    void setBusyPointer(bool) override {}
    void setHelpText(const QString&) override {}
    QString helpText() const override { return {}; }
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
    bool printDialog(const QString&, int&) override { return false; }
    void beep() override {}
    int openDocument(const QString&) override { return 31; }
};

// Stops the run with the input saved by the fuzzer: a fixed-point failure is a finding
// like a crash.
[[noreturn]] void fail(const char* what, const QByteArray& first, const QByteArray& second);

} // namespace zolta::fuzz
