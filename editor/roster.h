#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class GameFolder;

// The editor pane's text read as the game reads a roster: which lines name character and stage files, and which
// of those files exist. Only [Characters] and [ExtraStages] name files; a ";" starts a comment; section names are
// compared ignoring case, fields are split at commas and trimmed, and paths are compared with both separators
// alike and case ignored, as on Windows.

enum class RosterSection { none, characters, extra_stages, other };

enum class RosterLineKind {
    blank,         // nothing but blanks or a comment
    section,       // a section header
    slot_start,    // "slot = {", which opens a block holding one select-screen cell
    slot_end,      // "}", which closes it
    character,     // a character in [Characters], perhaps with a stage
    random_select, // "randomselect" in [Characters]
    stage,         // a stage in [ExtraStages]
    other,         // any other line: outside those sections, or one that names nothing
};

// A file that a roster line names.
struct RosterFile
{
    bool is_stage = false;
    // The field as written, trimmed.
    QString field;
    // The paths tried, relative to the game folder with backslash separators, in the order the game tries them.
    QStringList looked_for;
    // The one of them that exists, or empty.
    QString found;
    // None of them exists (false when they were not looked for).
    bool missing = false;
};

struct RosterLine
{
    RosterSection section = RosterSection::none;
    RosterLineKind kind = RosterLineKind::blank;
    // The character first, then the stage; none, one or two.
    std::vector<RosterFile> files;
    // Why the line names no file, when it names none.
    QString no_file;
};

// Every line of `text` (LF line ends), in order. Files are looked for in `game` only when `check_files` is set;
// otherwise none is found and none is missing.
std::vector<RosterLine> read_roster(const QString& text, GameFolder& game, bool check_files = true);

// A path relative to the game folder as roster paths and entry paths are compared: lower case, backslashes.
QString roster_key(const QString& relative_path);

// What the status bar says of a roster.
struct RosterSummary
{
    // The distinct character and stage files named.
    int characters = 0;
    int stages = 0;
    // The lines naming a file that does not exist.
    int lines_with_missing_files = 0;
    // roster_key() of every file named: the path found, or each path looked for when none was.
    QSet<QString> named;
};
RosterSummary summarize_roster(const std::vector<RosterLine>& lines);

// "Roster: 212 characters, 41 stages, 3 lines name missing files".
QString roster_status_text(const RosterSummary& summary);

// The longest text that is read as a roster, in lines; a line break at the text's end ends its last line and starts
// none. Real rosters have a few hundred; a text of many thousands is no roster, and reading it at every pause in
// typing would hold the window.
constexpr int max_roster_lines = 10000;

// What the status bar says of a text longer than that.
QString roster_too_long_text();

// The tool tip of a line that names a missing file: which paths were looked for. Empty when none is missing.
QString missing_files_tip(const RosterLine& line);
