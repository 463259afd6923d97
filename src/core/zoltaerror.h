#pragma once

#include <QString>
#include <stdexcept>

namespace zolta {

// The error an operation traps and hands to MsgErreur: a number, a description,
// optionally the line where it happened and the errno of a failed system call.
class ZoltaError : public std::runtime_error {
public:
    ZoltaError(int code, const QString& description, int line = 0, int systemError = 0);

    int code() const { return code_; }
    const QString& description() const { return description_; }
    int line() const { return line_; }
    int systemError() const { return systemError_; }

private:
    int code_;
    QString description_;
    int line_;
    int systemError_;
};

// Common error numbers, kept close to the historical ones so that reports read alike.
namespace err {
constexpr int OutOfMemory = 7;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int BadFileMode = 54;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int DeviceIo = 57;
constexpr int PermissionDenied = 70;
constexpr int PathAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidData = 13;
constexpr int Subscript = 9;
} // namespace err

} // namespace zolta
