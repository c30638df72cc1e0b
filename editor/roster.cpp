#include "editor/roster.h"

#include "scan/game_folder.h"
#include "scan/text_decoding.h"

#include <QCoreApplication>

namespace {

bool is_separator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The components of a path written with either separator, empty ones left out.
QStringList components(const QString& path)
{
    QStringList parts;
    int start = 0;
    for (int i = 0; i <= path.size(); ++i) {
        if (i == path.size() || is_separator(path.at(i))) {
            if (i > start)
                parts.append(path.mid(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool equals_ignoring_case(const QString& text, const char* word)
{
    return unicode_lower(text) == QLatin1String(word);
}

// `parts` joined with backslashes, "." and ".." resolved as Windows resolves them before the file system sees a
// path: by the text alone, each ".." taking away the name before it, whether that name exists or not. A ".." with
// nothing before it stays, so that a path leaving the game folder reads as one, names no file in it and matches no
// entry. A path that resolves to nothing names the game folder itself, ".".
QString resolved(const QStringList& parts)
{
    QStringList kept;
    kept.reserve(parts.size());
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..") && !kept.isEmpty() && kept.last() != QLatin1String(".."))
            kept.removeLast();
        else
            kept.append(part);
    }
    return kept.isEmpty() ? QStringLiteral(".") : kept.join(QLatin1Char('\\'));
}

// The paths the game tries for a character field: a .def relative to chars, and when it leads to chars\ from the
// game folder that same path relative to the game folder; any other name is a folder in chars holding the
// definition of its name.
QStringList character_candidates(const QString& field)
{
    QStringList parts = components(field);
    if (parts.isEmpty())
        return {};
    const QString last = parts.last();
    parts.prepend(QStringLiteral("chars"));
    if (unicode_lower(field).endsWith(QLatin1String(".def"))) {
        QStringList candidates{resolved(parts)};
        parts.removeFirst();
        const QString direct = resolved(parts);
        const int separator = direct.indexOf(QLatin1Char('\\'));
        if (separator > 0 && equals_ignoring_case(direct.left(separator), "chars"))
            candidates.append(direct);
        return candidates;
    }
    parts.append(last + QStringLiteral(".def"));
    return {resolved(parts)};
}

RosterFile look_up(bool is_stage, const QString& field, const QStringList& candidates, GameFolder& game,
                   bool check_files)
{
    RosterFile file{is_stage, field, candidates, QString(), false};
    if (!check_files)
        return file;
    for (const QString& candidate : candidates) {
        if (game.has_file(candidate)) {
            file.found = candidate;
            return file;
        }
    }
    file.missing = true;
    return file;
}

RosterSection section_named(const QString& name)
{
    if (equals_ignoring_case(name, "characters"))
        return RosterSection::characters;
    if (equals_ignoring_case(name, "extrastages"))
        return RosterSection::extra_stages;
    return RosterSection::other;
}

// The stage a field names: a path relative to the game folder, or nothing for "random" or an empty field.
void add_stage(RosterLine& line, const QString& field, GameFolder& game, bool check_files)
{
    if (field.isEmpty() || equals_ignoring_case(field, "random"))
        return;
    const QStringList parts = components(field);
    if (!parts.isEmpty())
        line.files.push_back(look_up(true, field, {resolved(parts)}, game, check_files));
}

// "slot = {", blanks or none around its parts.
bool is_slot_start(const QString& text)
{
    if (!equals_ignoring_case(text.left(4), "slot"))
        return false;
    const QString rest = text.mid(4).trimmed();
    return rest.startsWith(QLatin1Char('=')) && rest.mid(1).trimmed() == QLatin1String("{");
}

RosterLine read_line(const QString& raw, RosterSection section, GameFolder& game, bool check_files)
{
    RosterLine line;
    line.section = section;
    const int comment = raw.indexOf(QLatin1Char(';'));
    const QString text = (comment < 0 ? raw : raw.left(comment)).trimmed();
    if (text.isEmpty()) {
        line.no_file = QStringLiteral("blank or comment");
        return line;
    }
    if (text.startsWith(QLatin1Char('['))) {
        const int end = text.indexOf(QLatin1Char(']'));
        line.kind = RosterLineKind::section;
        line.section = section_named(text.mid(1, end < 0 ? -1 : end - 1).trimmed());
        line.no_file = QStringLiteral("section header");
        return line;
    }
    // A block that holds one select-screen cell; its lines may stand in any section, and never name a file.
    if (is_slot_start(text)) {
        line.kind = RosterLineKind::slot_start;
        line.no_file = QStringLiteral("slot start");
        return line;
    }
    if (text == QLatin1String("}")) {
        line.kind = RosterLineKind::slot_end;
        line.no_file = QStringLiteral("slot end");
        return line;
    }
    line.kind = RosterLineKind::other;
    if (section != RosterSection::characters && section != RosterSection::extra_stages) {
        line.no_file = QStringLiteral("outside [Characters] and [ExtraStages]");
        return line;
    }
    QStringList fields = text.split(QLatin1Char(','));
    for (QString& field : fields)
        field = field.trimmed();
    const QString& first = fields.first();
    if (section == RosterSection::extra_stages) {
        line.kind = RosterLineKind::stage;
        add_stage(line, first, game, check_files);
        if (line.files.empty())
            line.no_file = QStringLiteral("no stage file");
        return line;
    }
    if (equals_ignoring_case(first, "randomselect")) {
        line.kind = RosterLineKind::random_select;
        line.no_file = QStringLiteral("randomselect");
        return line;
    }
    const QStringList candidates = character_candidates(first);
    if (candidates.isEmpty()) {
        line.no_file = QStringLiteral("no character");
        return line;
    }
    line.kind = RosterLineKind::character;
    line.files.push_back(look_up(false, first, candidates, game, check_files));
    // The second field is a stage unless it is an option.
    if (fields.size() > 1 && !fields.at(1).contains(QLatin1Char('=')))
        add_stage(line, fields.at(1), game, check_files);
    return line;
}

} // namespace

std::vector<RosterLine> read_roster(const QString& text, GameFolder& game, bool check_files)
{
    std::vector<RosterLine> lines;
    RosterSection section = RosterSection::none;
    // The decoder keeps a byte-order mark as the text's first character; the game skips it.
    int start = text.startsWith(QChar(QChar::ByteOrderMark)) ? 1 : 0;
    for (;;) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        lines.push_back(read_line(text.mid(start, end - start), section, game, check_files));
        if (lines.back().kind == RosterLineKind::section)
            section = lines.back().section;
        if (end == text.size())
            return lines;
        start = end + 1;
    }
}

QString roster_key(const QString& relative_path)
{
    QString key = unicode_lower(relative_path);
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return key;
}

RosterSummary summarize_roster(const std::vector<RosterLine>& lines)
{
    RosterSummary summary;
    QSet<QString> characters;
    QSet<QString> stages;
    for (const RosterLine& line : lines) {
        bool missing = false;
        for (const RosterFile& file : line.files) {
            const QStringList paths = file.found.isEmpty() ? file.looked_for : QStringList{file.found};
            for (const QString& path : paths)
                summary.named.insert(roster_key(path));
            // One file however many paths it was looked for at.
            (file.is_stage ? stages : characters).insert(roster_key(paths.first()));
            missing = missing || file.missing;
        }
        if (missing)
            ++summary.lines_with_missing_files;
    }
    summary.characters = characters.size();
    summary.stages = stages.size();
    return summary;
}

QString roster_status_text(const RosterSummary& summary)
{
    // The counts' plural forms, English ones included, come from the translations.
    //: %1, %2 and %3 are the three counts that follow.
    return QCoreApplication::translate("Roster", "Roster: %1, %2, %3")
        .arg(QCoreApplication::translate("Roster", "%n character(s)", nullptr, summary.characters),
             QCoreApplication::translate("Roster", "%n stage(s)", nullptr, summary.stages),
             QCoreApplication::translate("Roster", "%n line(s) name missing files", nullptr,
                                         summary.lines_with_missing_files));
}

QString roster_too_long_text()
{
    return QCoreApplication::translate("Roster", "Roster: not read, the text has more than %1 lines")
        .arg(max_roster_lines);
}

QString missing_files_tip(const RosterLine& line)
{
    QStringList tips;
    for (const RosterFile& file : line.files) {
        if (file.missing) {
            //: %1 is the path looked for, or several joined by " or ".
            tips.append((file.is_stage ? QCoreApplication::translate("Roster", "Stage file not found: %1")
                                       : QCoreApplication::translate("Roster", "Character file not found: %1"))
                            .arg(file.looked_for.join(QCoreApplication::translate("Roster", " or "))));
        }
    }
    return tips.join(QLatin1Char('\n'));
}
