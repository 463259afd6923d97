#pragma once

class QApplication;

namespace zolta {

// The program entry: the start-up window, the application, the main window, and the
// run until the user quits. Returns the process's exit code.
int lanceProgramme(QApplication& app);

} // namespace zolta
