#pragma once

#include <QString>

// How a path reaches the file system. A path the user gave (a dialog's answer, the folder label, the settings
// file) is native as it stands and passes unchanged: on Linux a backslash in it is part of a name. The separators
// the program puts in itself, the backslash that joins a folder and a relative part and those between the
// components of entry paths, are native on Windows only; elsewhere they become slashes.

// `relative`, a path the program built with backslash separators, in the platform's form.
QString native_relative_path(const QString& relative);

// `folder`, unchanged, joined with `relative` in the platform's form. On Windows this is join_path(); elsewhere a
// slash goes between them unless `folder` is empty (the working folder) or already ends in one.
QString native_join(const QString& folder, const QString& relative);

// folder_part() of a native path: on Windows a slash or a backslash separates, elsewhere only a slash.
QString native_folder_part(const QString& path);

// The folder that holds config.ini: the program's own folder, as on Windows. On other systems a copy put in place
// by the install (is_installed_copy) keeps its settings in the per-user configuration folder (created on demand),
// whoever runs it, root included, who may write into /usr/bin; so does a built copy whose folder is not writable.
// A copy whose folder already holds a config.ini, a portable one, always uses that file.
QString settings_folder(const QString& app_dir);

// Whether the program in `app_dir` was put there by the install: its menu entry lies where the install puts it,
// relative to the binary (installed_copy_marker()). Never on Windows, where every copy keeps config.ini beside it.
bool is_installed_copy(const QString& app_dir);

// That menu entry's path relative to the binary's folder; empty where the build installs none.
QString installed_copy_marker();

// The folder that holds Qt's own translations (qtbase_ja.qm and the others): the system's Qt folder, or on Windows
// the folder "translations" beside the program, where the program's Qt comes from.
QString qt_translations_folder();
