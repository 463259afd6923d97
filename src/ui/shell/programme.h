#pragma once

#include "app/commandline.h"

#include <span>

class QApplication;
class QString;

namespace zolta {

class InstanceUnique;

// The program's commands: the information ones, then the printouts into PDF files.
std::span<const CommandeLigne> commandesProgramme();

// The process: reads the command line, runs the command of the table it names (an
// information one without a window system, a batch one offscreen), hands a file to the
// copy that already runs, or starts the windows. Returns the process's exit code.
int lanceZolta(int argc, char* argv[], std::span<const CommandeLigne> table = commandesProgramme());

// The windows: the start-up window, the application, the main window, and the run until
// the user quits. fichier, when not empty, is opened at start in place of the last
// workspace; the files later launches hand to instance are opened as they come.
int lanceProgramme(QApplication& app, const QString& fichier, InstanceUnique& instance);

} // namespace zolta
