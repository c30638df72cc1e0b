#pragma once

#include "editor/roster.h"

#include <QString>

#include <vector>

// What a roster holds that the game reads without complaint but the user most likely did not mean: lines naming a
// file that an earlier line of their section already names, and cells beyond those the select screen has.

struct RosterChecks
{
    // For each line, the number (from 0) of the first earlier line of its section that names the same file, or -1.
    std::vector<int> duplicate_of;
    int duplicates = 0;
    // The select-screen cells the [Characters] lines take, and for each line whether it takes (or lies in a slot
    // block that takes) a cell beyond the screen's last; nothing is beyond when the screen's cells are unknown.
    int slots_used = 0;
    std::vector<bool> beyond_slots;
};

// `cells` is the select screen's number of cells, or 0 when unknown.
RosterChecks check_roster(const std::vector<RosterLine>& lines, int cells);

// The status bar's roster text `roster_text` with what the checks found: the duplicate lines when there are any, and
// the slots taken when `cells` is known.
QString roster_checks_status_text(const QString& roster_text, const RosterChecks& checks, int cells);

// The tool tip of a duplicate line of the first line naming its file, `first_line` counted from 0.
QString duplicate_tip(int first_line);

// The tool tip of a line beyond the select screen's `cells`.
QString beyond_slots_tip(int cells);

// What the status bar says when the editor pane holds another file than the roster the game reads, at
// `roster_path`, relative to the game folder.
QString game_reads_text(const QString& roster_path);

// Whether two native paths name the same file as Windows compares them: made absolute, "." and ".." resolved by the
// text, either separator, letter case ignored. Links are not followed.
bool same_file_path(const QString& first, const QString& second);
