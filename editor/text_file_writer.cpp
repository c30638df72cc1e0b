#include "editor/text_file_writer.h"

#include "platform/file_space.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Unbuffered, each write reaches the system at once. Qt 5.15 buffers otherwise and lets QSaveFile::commit() report
// success after the buffer's flush wrote only part of the data, and a short write carries no error of its own: the
// system names the reason only when the rest is tried again, which the loop does.
bool write_all(QFileDevice& file, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return file.flush();
}

// Whether the target may be rewritten in place: it exists, may be written, and its folder (that of the file a link
// leads to, where the temporary file would go) takes no new file.
bool only_in_place_works(const QString& path)
{
    const QFileInfo target(path);
    if (!target.isFile() || !target.isWritable())
        return false;
    return !QFileInfo(QFileInfo(target.canonicalFilePath()).absolutePath()).isWritable();
}

// Takes the room for the new contents before the first old byte is overwritten: a disk that has too little of it,
// or a file size limit, fails the save while the old file is still whole (cut back to its old length). What the
// old file already has is reused, so a full disk can still take a text no longer than the old one; the file is
// cut to the new length last.
bool rewrite_in_place(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 old_size = file.size();
    QString reason;
    if (!reserve_file_space(file, bytes.size(), &reason)) {
        file.resize(old_size);
        if (error)
            *error = reason;
        return false;
    }
    if (write_all(file, bytes) && file.resize(bytes.size())) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace

bool replace_file_contents(const QString& path, const QByteArray& bytes, QString* error)
{
    // QSaveFile follows symbolic links to the final file and gives the temporary file the permissions of the file
    // it replaces. Its own direct-write fallback stays off: it also writes in place when the target is missing or
    // read-only, and truncates the old file before writing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (only_in_place_works(path))
            return rewrite_in_place(path, bytes, error);
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!write_all(file, bytes) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
