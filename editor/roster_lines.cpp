/*
 * Matches roster lines to a list entry by comparing roster_key() of the entry's path with that of
 * each file a line names. Removal looks only at a line's first file and needs its line kind to fit
 * the entry; the search for a first line looks at every file of every line.
 */
#include "editor/roster_lines.h"

namespace {

bool names(const RosterFile& file, const QString& key)
{
    // Once a file was found, only its found path matches; the other paths it was looked for at no
    // longer count.
    if (!file.found.isEmpty())
        return roster_key(file.found) == key;
    for (const QString& path : file.looked_for) {
        if (roster_key(path) == key)
            return true;
    }
    return false;
}

} // namespace

QVector<int> roster_lines_to_remove(const std::vector<RosterLine>& lines, const QString& entry_path, bool is_stage)
{
    const QString key = roster_key(entry_path);
    const RosterLineKind kind = is_stage ? RosterLineKind::stage : RosterLineKind::character;
    QVector<int> chosen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RosterLine& line = lines[i];
        // The line's own file comes first: the character of a character line, the stage of a stage line.
        if (line.kind == kind && !line.files.empty() && line.files.front().is_stage == is_stage &&
            names(line.files.front(), key))
            chosen.append(int(i));
    }
    return chosen;
}

int first_roster_line_naming(const std::vector<RosterLine>& lines, const QString& entry_path)
{
    const QString key = roster_key(entry_path);
    // Lines are scanned in order, so the earliest naming line wins.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const RosterFile& file : lines[i].files) {
            if (names(file, key))
                return int(i);
        }
    }
    return -1;
}
