#include "editor/text_file_writer.h"

#include <QSaveFile>

QByteArray encode_crlf_utf8(const QString& text)
{
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return crlf.toUtf8();
}

bool write_file_atomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    // QSaveFile follows symbolic links to the final file and gives the temporary file the permissions of the file
    // it replaces. The direct-write fallback stays off: it would write the target in place, and a failure there
    // would leave it half-written.
    QSaveFile file(path);
    // Unbuffered, each write reaches the system at once. Qt 5.15 buffers otherwise and lets commit() report success
    // after the buffer's flush wrote only part of the data, and a short write carries no error of its own: the
    // system names the reason only when the rest is tried again, which the loop below does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return fail(file.errorString());
        written += count;
    }
    if (!file.flush() || !file.commit())
        return fail(file.errorString());
    return true;
}
