#pragma once

#include <QString>

#ifdef Q_OS_WIN
#include <string>
#endif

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

#ifdef Q_OS_WIN
// The native `path` as every file system call is given it on Windows: absolute, with "." and ".." resolved and
// backslashes, behind the \\?\ prefix (\\?\UNC\ for a share). The plain form drops a name's trailing dots and blanks,
// so that the folder "pack." reads as "pack", takes reserved names such as CON for devices, and ends at MAX_PATH
// characters; the \\?\ form takes every name as it stands and paths of any length the system takes at all.
std::wstring win32_path(const QString& path);

// A path in the \\?\ form as the plain one that Explorer and other programs are given.
QString without_long_prefix(const QString& path);
#endif

// Path lengths as the file system counts them. On Linux a path of PATH_MAX bytes or more, its closing NUL counted,
// fails with ENAMETOOLONG wherever it leads, though a walk that opens each folder by name in the one above it goes on
// below that depth; on Windows the \\?\ form of a path holds at most 32,767 UTF-16 units.

// The size of the native `path` as the file system receives it: on Linux its bytes in the file name encoding, on
// Windows the UTF-16 units of its absolute \\?\ form.
int native_path_size(const QString& path);

// What native_join() of a folder's path and `name` adds to the folder's size: the name and one separator.
int native_name_size(const QString& name);

// The most that a name from a folder listing can add: 255 bytes or UTF-16 units, and the separator.
constexpr int longest_native_name_size = 256;

// Whether the file system takes a path of `size` whole.
bool native_path_fits(int size);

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
