#include "platform/system_error.h"

#include <QCoreApplication>

#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString errno_text(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

#ifdef Q_OS_WIN

QString windows_error_text(unsigned long code, const QString& file)
{
    // The inserts stay unfilled when the text is fetched, because a message may name more of them than we could
    // give.
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text = length > 0 ? QString::fromWCharArray(buffer, int(length)).trimmed() : QString();
    if (buffer)
        LocalFree(buffer);
    if (text.isEmpty())
        return QCoreApplication::translate("ReadingFiles", "Windows error %1").arg(code);
    return text.replace(QLatin1String("%1"), file);
}

#endif
