/*
 * Defines the error's constructor; the description also becomes the std::runtime_error message,
 * converted to a standard string.
 */
#include "core/zoltaerror.h"

namespace zolta {

ZoltaError::ZoltaError(int code, const QString& description, int line, int systemError)
    : std::runtime_error(description.toStdString()), code_(code), description_(description),
      line_(line), systemError_(systemError) {}

} // namespace zolta
