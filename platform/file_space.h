#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

// Makes the open `file` at least `size` bytes long, with disk space taken for all of them, so that writing that
// many bytes over it afterwards cannot run out of room. Bytes already in the file keep their values; the file's
// new part reads as zeros. On failure, with the system's description in `error`, the file may have grown (the
// caller cuts it back) but no byte it held has changed.
bool reserve_file_space(QFile& file, qint64 size, QString* error = nullptr);
