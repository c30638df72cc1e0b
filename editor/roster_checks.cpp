#include "editor/roster_checks.h"

#include "scan/text_decoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// The file a line names for the duplicate test: the character of a [Characters] line (its stage is shared by many
// characters on purpose) or the stage of an [ExtraStages] line. A file found is known by its path; one that is
// missing by every path it was looked for at, so that two lines look alike only when the game would look at the
// same places for them.
QString duplicate_key(const RosterLine& line)
{
    if ((line.kind != RosterLineKind::character && line.kind != RosterLineKind::stage) || line.files.empty())
        return QString();
    const RosterFile& file = line.files.front();
    if (!file.found.isEmpty())
        return roster_key(file.found);
    QStringList keys;
    keys.reserve(file.looked_for.size());
    for (const QString& path : file.looked_for)
        keys.append(roster_key(path));
    return keys.join(QLatin1Char('|'));
}

QString comparable_path(const QString& path)
{
    QString text = path;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return unicode_lower(QDir::cleanPath(QFileInfo(text).absoluteFilePath()));
}

} // namespace

RosterChecks check_roster(const std::vector<RosterLine>& lines, int cells)
{
    RosterChecks checks;
    checks.duplicate_of.assign(lines.size(), -1);
    checks.beyond_slots.assign(lines.size(), false);
    QHash<QString, int> first_lines;
    bool in_slot = false;
    bool slot_beyond = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RosterLine& line = lines[i];
        if (line.kind == RosterLineKind::section) {
            // Each section as written is its own list: the same character in two [Characters] sections is the
            // user's business, and a block left open ends with its section.
            first_lines.clear();
            in_slot = false;
            continue;
        }
        const QString key = duplicate_key(line);
        if (!key.isEmpty()) {
            const auto first = first_lines.constFind(key);
            if (first == first_lines.constEnd()) {
                first_lines.insert(key, int(i));
            } else {
                checks.duplicate_of[i] = *first;
                ++checks.duplicates;
            }
        }
        if (line.section != RosterSection::characters || line.kind == RosterLineKind::blank)
            continue;
        if (in_slot) {
            // The lines of a block share its cell, and its closing brace with it.
            checks.beyond_slots[i] = slot_beyond;
            if (line.kind == RosterLineKind::slot_end)
                in_slot = false;
            continue;
        }
        const bool takes_cell = line.kind == RosterLineKind::character || line.kind == RosterLineKind::random_select ||
                                line.kind == RosterLineKind::slot_start;
        if (!takes_cell)
            continue;
        ++checks.slots_used;
        checks.beyond_slots[i] = cells > 0 && checks.slots_used > cells;
        if (line.kind == RosterLineKind::slot_start) {
            in_slot = true;
            slot_beyond = checks.beyond_slots[i];
        }
    }
    return checks;
}

QString roster_checks_status_text(const QString& roster_text, const RosterChecks& checks, int cells)
{
    QString text = roster_text;
    if (checks.duplicates > 0) {
        //: %1 is the roster's counts, %2 the count of duplicate lines that follows them.
        text =
            QCoreApplication::translate("Roster", "%1, %2")
                .arg(text, QCoreApplication::translate("Roster", "%n duplicate line(s)", nullptr, checks.duplicates));
    }
    if (cells <= 0)
        return text;
    //: %1 is the number of select-screen cells the roster takes, %n the number the screen has.
    QString taken = QCoreApplication::translate("Roster", "%1 of %n slot(s)", nullptr, cells).arg(checks.slots_used);
    if (checks.slots_used > cells) {
        //: %1 is the slot count before it, %2 the count of characters beyond the select screen's last cell.
        taken = QCoreApplication::translate("Roster", "%1: %2 will not show")
                    .arg(taken,
                         QCoreApplication::translate("Roster", "%n character(s)", nullptr, checks.slots_used - cells));
    }
    //: %1 is the roster's counts, %2 the select screen's slots taken.
    return QCoreApplication::translate("Roster", "%1; %2").arg(text, taken);
}

QString duplicate_tip(int first_line)
{
    //: %1 is the number of the earlier line naming the same file, counted from 1.
    return QCoreApplication::translate("Roster", "Also on line %1").arg(first_line + 1);
}

QString beyond_slots_tip(int cells)
{
    return QCoreApplication::translate("Roster", "Not shown: the select screen has %n slot(s)", nullptr, cells);
}

QString game_reads_text(const QString& roster_path)
{
    //: %1 is the path of the roster file the game reads, relative to the game folder.
    return QCoreApplication::translate("Roster", "The game reads %1").arg(roster_path);
}

bool same_file_path(const QString& first, const QString& second)
{
    return comparable_path(first) == comparable_path(second);
}
