#pragma once

#include <QString>

// The program keeps paths in its Windows form (backslash separators). This turns one into the form the platform's
// file system and dialogs take: unchanged on Windows; on other systems every backslash becomes a slash. Call it
// exactly where a path reaches the file system or a dialog, nowhere else.
QString native_path(const QString& path);

// The folder that holds config.ini: the program's own folder, as on Windows. On other systems an installed copy
// sits in a folder the user cannot write; when that folder is not writable and holds no config.ini yet, the
// per-user configuration folder (created on demand) stands in for it.
QString settings_folder(const QString& app_dir);
