#pragma once

#include "editor/roster.h"

#include <QString>
#include <QVector>

#include <vector>

// Which lines of a roster, as read_roster() read them, name a list entry's file. A line names a file in whatever form
// the reading resolved to it (a folder name, a path with either separator or case, with a stage and options after
// it): the path it found, or each path it looked for when none was found, compared by roster_key().

// The lines that taking the entry out of the roster removes, in order: for a character, the lines whose character
// it is; for a stage, the [ExtraStages] lines naming it. A character line naming the stage after its comma is the
// character's line and stays.
QVector<int> roster_lines_to_remove(const std::vector<RosterLine>& lines, const QString& entry_path, bool is_stage);

// The first line naming the entry's file in any of its places, a character line's stage included; -1 when none
// does.
int first_roster_line_naming(const std::vector<RosterLine>& lines, const QString& entry_path);
