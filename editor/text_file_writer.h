#pragma once

#include <QByteArray>
#include <QString>

// Replaces the contents of the file at `path` (a native path) with `bytes`, all or nothing: the bytes go to a
// temporary file beside the target, which then takes the target's place, so a failed write leaves the old file as
// it was. A symbolic link is written through to the file it points to, and an existing file keeps its permissions;
// other hard links to the old file keep the old contents, since the target becomes a new file.
//
// Only where the folder takes no new file while the target exists and may be written (a shared folder holding a
// file of the user's) is the target rewritten in place instead: every link to it then sees the new contents. The
// room for them is taken first, so a full disk or a file size limit fails the save with the old file intact; only
// a write that fails after that (a failing device) leaves the file damaged, which is reported.
//
// On failure `error` receives the system's description.
bool replace_file_contents(const QString& path, const QByteArray& bytes, QString* error = nullptr);
