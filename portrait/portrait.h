#pragma once

#include "portrait/sprite_archive.h"

#include <QString>

#include <optional>

// A character's portrait from its definition file: the archive that `[Files]` names, then the sprite.

// The archive's name as the `sprite` key of the definition's `[Files]` section gives it, or the empty text when
// the definition names none. `text` is the definition, decoded.
QString sprite_archive_name(const QString& text);

// The native path of the file that `relative` (a name as a definition gives it, with slashes or backslashes)
// names below `folder` (native), each component found as Windows finds it, whatever the case of its letters; the
// empty text when there is no such file.
QString find_file_ignoring_case(const QString& folder, const QString& relative);

// The largest definition file read for its archive's name: real ones are below 60 KB.
constexpr qint64 max_definition_bytes = 1024 * 1024;

// The definition file at `path` (native), decoded, or nothing with the reason in `error`; at most
// max_definition_bytes are read.
std::optional<QString> read_definition(const QString& path, QString* error);

// The portrait of the character whose definition file is at `definition_path` (native), or the reason why there
// is none.
Portrait read_portrait(const QString& definition_path, const PortraitRequest& request);

// The same, for a definition already read: `text` is the file at `definition_path`, decoded.
Portrait portrait_from_definition(const QString& definition_path, const QString& text, const PortraitRequest& request);
