#include "editor/screen_layout.h"

#include "app/ini_file.h"
#include "lists/sort_keys.h"
#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "platform/regular_file.h"
#include "scan/game_folder.h"
#include "scan/text_decoding.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QVector>

#include <algorithm>
#include <new>
#include <utility>

namespace {

// A file's bytes, or nothing when it is no regular file, cannot be read or holds more than max_layout_file_bytes.
std::optional<QByteArray> read_small_file(const QString& native_path)
{
    WholeFileBytes bytes;
    if (!bytes.read(native_path, nullptr, max_layout_file_bytes))
        return std::nullopt;
    try {
        return QByteArray(bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// The components of `path`, a path the game's files give relative to the game folder, with "." and ".." resolved;
// nothing when it is empty, absolute, or leaves the game folder. A pair of double quotes around it is dropped, as
// some hand-written files quote their paths.
std::optional<QStringList> relative_components(QString path, QStringList base = {})
{
    path = path.trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2).trimmed();
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) ||
        (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return std::nullopt;
    QString unified = path;
    unified.replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (const QString& component : unified.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            if (base.isEmpty())
                return std::nullopt;
            base.removeLast();
            continue;
        }
        base.append(component);
    }
    if (base.isEmpty())
        return std::nullopt;
    return base;
}

// The game's own settings dialect read through the program's one: the game takes ";" as a comment anywhere on a
// line and knows no continuation lines, so each line loses its comment and its indentation first. An indented key
// would otherwise join the value above it.
IniSettings parse_game_ini(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const int comment = line.indexOf(QLatin1Char(';'));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
    }
    return IniSettings::parse(lines.join(QLatin1Char('\n')));
}

// The value of `key` in the first section named `section` ignoring case that has it. The program's dialect keeps
// section names as written; the game compares them ignoring case.
const QString* game_value(const IniSettings& ini, const QString& section, const QString& key)
{
    for (const IniSection& candidate : ini.sections()) {
        if (unicode_lower(candidate.name.trimmed()) != section)
            continue;
        if (const QString* value = candidate.value(key))
            return value;
    }
    return nullptr;
}

std::optional<IniSettings> read_game_ini(const QString& native_path)
{
    const std::optional<QString> text = read_text_file(native_path, nullptr, nullptr, max_layout_file_bytes);
    if (!text)
        return std::nullopt;
    try {
        return parse_game_ini(*text);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// A layout named by a configuration file.
struct Named
{
    QString config_path;
    QStringList layout;
};

std::optional<Named> named_by_json(const QString& game_folder)
{
    const auto found = find_ignoring_case(game_folder, {QStringLiteral("save"), QStringLiteral("config.json")});
    if (!found)
        return std::nullopt;
    const auto bytes = read_small_file(found->native);
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // Keys are matched as written first, then ignoring case, as the section keys of the game's other files are.
    QJsonValue motif = object.value(QLatin1String("Motif"));
    if (motif.isUndefined()) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (unicode_lower(it.key()) == QLatin1String("motif")) {
                motif = it.value();
                break;
            }
        }
    }
    if (!motif.isString())
        return std::nullopt;
    const auto layout = relative_components(motif.toString());
    if (!layout)
        return std::nullopt;
    return Named{found->relative(), *layout};
}

std::optional<Named> named_by_cfg(const QString& game_folder)
{
    const auto data = find_ignoring_case(game_folder, {QStringLiteral("data")});
    if (!data)
        return std::nullopt;
    const auto entries = list_folder(data->native);
    if (!entries)
        return std::nullopt;
    QVector<QString> names;
    for (const DirEntry& entry : *entries) {
        if (!entry.is_folder && !entry.is_link_to_folder && unicode_lower(entry.name).endsWith(QLatin1String(".cfg")))
            names.append(entry.name);
    }
    // By lowercase name, so that the choice is the same whatever case a download gave the names; names that differ
    // only in case (possible off Windows) by the names themselves, so that listing order never decides.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int by_lower = compare_code_points(unicode_lower(a), unicode_lower(b));
        return by_lower != 0 ? by_lower < 0 : compare_code_points(a, b) < 0;
    });
    for (const QString& name : std::as_const(names)) {
        const auto ini = read_game_ini(native_join(data->native, name));
        if (!ini)
            continue;
        const QString* motif = game_value(*ini, QStringLiteral("options"), QStringLiteral("motif"));
        if (!motif)
            continue;
        if (const auto layout = relative_components(*motif))
            return Named{data->relative() + QLatin1Char('\\') + name, *layout};
    }
    return std::nullopt;
}

std::optional<int> whole_number(const QString* text, int low, int high)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text->trimmed().toLongLong(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return int(value);
}

std::optional<SelectGrid> select_grid(const IniSettings& layout)
{
    const QString section = QStringLiteral("select info");
    const auto rows = whole_number(game_value(layout, section, QStringLiteral("rows")), 1, max_select_cells);
    const auto columns = whole_number(game_value(layout, section, QStringLiteral("columns")), 1, max_select_cells);
    if (!rows || !columns || qint64(*rows) * *columns > max_select_cells)
        return std::nullopt;
    return SelectGrid{*rows, *columns};
}

// "group, item": two numbers that fit the archive's 16-bit fields.
std::optional<SpriteNumber> sprite_number(const QString* text)
{
    if (!text)
        return std::nullopt;
    const QStringList fields = text->split(QLatin1Char(','));
    if (fields.size() != 2)
        return std::nullopt;
    const auto group = whole_number(&fields.at(0), 0, 65535);
    const auto item = whole_number(&fields.at(1), 0, 65535);
    if (!group || !item)
        return std::nullopt;
    return SpriteNumber{*group, *item};
}

} // namespace

std::optional<ScreenLayout> find_screen_layout(const QString& game_folder)
{
    auto named = named_by_json(game_folder);
    if (!named)
        named = named_by_cfg(game_folder);
    if (!named)
        return std::nullopt;
    const auto layout_file = find_ignoring_case(game_folder, named->layout);
    if (!layout_file)
        return std::nullopt;
    const auto layout = read_game_ini(layout_file->native);
    if (!layout)
        return std::nullopt;

    ScreenLayout result;
    result.config_path = named->config_path;
    result.layout_path = layout_file->relative();
    result.grid = select_grid(*layout);
    const QString select_info = QStringLiteral("select info");
    result.portrait_sprite = sprite_number(game_value(*layout, select_info, QStringLiteral("portrait.spr")));
    result.face_sprite = sprite_number(game_value(*layout, select_info, QStringLiteral("p1.face.spr")));

    if (const QString* select = game_value(*layout, QStringLiteral("files"), QStringLiteral("select"))) {
        const QStringList layout_folder = layout_file->components.mid(0, layout_file->components.size() - 1);
        const QVector<QStringList> bases{layout_folder, {QStringLiteral("data")}};
        for (const QStringList& base : bases) {
            const auto candidate = relative_components(*select, base);
            if (!candidate)
                continue;
            const QString relative = candidate->join(QLatin1Char('\\'));
            if (result.roster_looked_for.contains(relative))
                continue;
            result.roster_looked_for.append(relative);
            if (!result.roster_path.isEmpty())
                continue;
            // Opened rather than tested for existence: only a regular file counts as a roster, as only one can be
            // loaded, and opening takes no more than the test would.
            const auto roster = find_ignoring_case(game_folder, *candidate);
            RegularFile file;
            if (roster && file.open(roster->native))
                result.roster_path = roster->relative();
        }
    }
    return result;
}
