#pragma once

#include <QString>

// Starting other programs. Every path here is in the platform's form (see native_path()), and nothing a path
// holds ever passes through a shell: each one reaches the new process as one whole argument.

// Starts `program` by its full path with no arguments, `working_folder` as its working folder (the caller's own
// when empty) and this process's environment, and does not wait for it: the program outlives the window and
// leaves no zombie behind. On Linux a Windows program ("MZ" at its start) that the system cannot execute runs
// through `wine` when wine is on PATH. On failure returns false and sets `error` to the system's description.
bool start_program_detached(const QString& program, const QString& working_folder, QString* error);

// Opens `folder` in the system's file manager (Explorer on Windows, xdg-open elsewhere), not waited for.
// On failure to start it returns false and sets `error`.
bool open_folder_in_file_manager(const QString& folder, QString* error);

// The absolute path of an existing `folder` in the platform's form; an absolute path never begins with '-', so no
// program can take it for a switch. Elsewhere than on Windows every link in it is resolved, and a folder that is
// gone by now gives its absolute path unresolved; on Windows it keeps each name as it stands, and backslashes.
QString final_folder_path(const QString& folder);

// Explorer's command line after "explorer.exe ": the folder quoted as one argument. QProcess only quotes an
// argument that holds blanks, but Explorer splits its own command line at commas too.
QString explorer_native_arguments(const QString& folder);

// CreateProcessW's command line for a program started without arguments: its path quoted, so that the program's
// own argument parsing reads it back as its name whatever blanks it holds.
QString create_process_command_line(const QString& program);
