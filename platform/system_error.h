#pragma once

#include <QString>

// The system's own description of a failure, for messages that name the reason.

// The text of an errno value.
QString errno_text(int error);

#ifdef Q_OS_WIN
// The text that FormatMessageW gives for a Windows error code, or "Windows error N" when it has none. Several
// messages name the file they are about as %1 (ERROR_BAD_EXE_FORMAT: "%1 is not a valid Win32 application.");
// `file` takes that place.
QString windows_error_text(unsigned long code, const QString& file);
#endif
