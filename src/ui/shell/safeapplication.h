#pragma once

#include <QApplication>

namespace zolta {

// The program's QApplication: every command runs inside an event it delivers, so that an
// error a command lets through ends there, told in French, instead of ending the program.
// Running out of memory (a huge file, a huge picture) abandons the command and keeps
// what is open.
class SafeApplication final : public QApplication {
public:
    SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace zolta
