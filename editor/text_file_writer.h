#pragma once

#include <QByteArray>
#include <QString>

// The editor pane's text in the game's own file format: UTF-8 with every LF written as CR LF. Nothing is added: no
// byte-order mark (a U+FEFF that the text begins with is written like any other character) and no line break at
// the end that the text does not hold.
QByteArray encode_crlf_utf8(const QString& text);

// Replaces the contents of the file at `path` (a native path) with `bytes`, all or nothing: the bytes go to a
// temporary file beside the target, which then takes the target's place, so a failed write leaves the old file as
// it was. A symbolic link is written through to the file it points to, and an existing file keeps its permissions.
// On failure `error` receives the system's description.
bool write_file_atomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
