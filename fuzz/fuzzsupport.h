#pragma once

#include "core/inifile.h"
#include "core/uiport.h"

#include <QByteArray>

namespace zolta::fuzz {

// Boxes shown to nobody, questions answered Annuler, dialogs cancelled, for the whole
// run (installed by LLVMFuzzerInitialize, in this file's object, which every target links
// for fail()): the reports an input makes cost nothing and stop nothing.
void installSilentUi();

// The INI document that bytes make.
IniDocument documentOf(const QByteArray& bytes);

// Stops the run with the input saved by the fuzzer: a fixed-point failure is a finding
// like a crash.
[[noreturn]] void fail(const char* what, const QByteArray& first, const QByteArray& second);

} // namespace zolta::fuzz
