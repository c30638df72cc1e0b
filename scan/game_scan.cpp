#include "scan/game_scan.h"

#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "platform/regular_file.h"
#include "scan/displayname_probe.h"
#include "scan/game_folder.h"

#include <algorithm>
#include <vector>

QString tree_folder_name(ScanTree tree)
{
    return tree == ScanTree::Chars ? QStringLiteral("chars") : QStringLiteral("stages");
}

void walk_tree(const QString& root, const QString& entry_root, const WalkVisitor& visit)
{
    // An explicit stack instead of recursion: however deep a tree goes, the walk cannot exhaust the call stack.
    // Subfolders are pushed in reverse so that the first listed is walked, whole, first.
    struct Pending
    {
        QString folder;
        QString entry_folder;
    };
    std::vector<Pending> pending{{root, entry_root}};
    while (!pending.empty()) {
        const Pending current = std::move(pending.back());
        pending.pop_back();
        const auto entries = list_folder(current.folder);
        if (!entries)
            continue;
        for (const DirEntry& entry : *entries) {
            if (!entry.is_folder && !entry.is_link_to_folder)
                visit(current.folder, current.entry_folder, entry.name);
        }
        const std::size_t first_child = pending.size();
        for (const DirEntry& entry : *entries) {
            if (entry.is_folder)
                pending.push_back(
                    {native_join(current.folder, entry.name), current.entry_folder + QLatin1Char('\\') + entry.name});
        }
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first_child), pending.end());
    }
}

void walk_def_files(GameFolder& game, ScanTree tree, const std::function<void(const DefFile&)>& visit)
{
    // The entry path is built along the walk: the walk starts at the game folder's subfolder of the tree's name
    // and only adds listed names, so this equals the full path made relative to the game folder, with the first
    // component in lower case whatever its case on disk.
    const QString tree_name = tree_folder_name(tree);
    walk_tree(game.subfolder(tree_name), tree_name,
              [&](const QString& folder, const QString& entry_folder, const QString& name) {
                  if (!passes_name_tests(name, tree))
                      return;
                  visit({native_join(folder, name), entry_folder + QLatin1Char('\\') + name});
              });
}

std::optional<ProbedFile> probe_file(const QString& path)
{
    RegularFile file;
    if (!file.open(path))
        return std::nullopt;
    const std::optional<bool> mentions = probe_displayname(file);
    if (!mentions)
        return std::nullopt;
    return ProbedFile{*mentions, file.modified_seconds()};
}

bool passes_name_tests(const QString& name, ScanTree tree)
{
    if (!name.endsWith(QLatin1String(".def")))
        return false;
    if (tree == ScanTree::Chars)
        return name != QLatin1String("oping.def") && name != QLatin1String("intro.def") &&
               name != QLatin1String("ending.def");
    return true;
}

QString display_path(const QString& entry_path, ScanTree tree)
{
    QString path = entry_path;
    path.remove(tree == ScanTree::Chars ? QStringLiteral("chars\\") : QStringLiteral("stages\\"), Qt::CaseSensitive);
    return shorten_display_path(path);
}

int code_point_length(const QString& text)
{
    int length = text.size();
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            --length;
    }
    return length;
}

QString shorten_display_path(const QString& path, int max_length)
{
    if (code_point_length(path) <= max_length)
        return path;
    QStringList components = path.split(QLatin1Char('\\'));
    QString joined = path;
    // A step needs a third component to drop; with fewer the rule has nothing left to do.
    while (code_point_length(joined) > max_length && components.size() >= 3) {
        components[1] = QStringLiteral("...");
        components.removeAt(2);
        joined = components.join(QLatin1Char('\\'));
    }
    return joined;
}

std::optional<qint64> modified_time_seconds(const QString& path)
{
    return modified_seconds(path);
}

std::optional<QDateTime> modified_time(const QString& path)
{
    const std::optional<qint64> seconds = modified_time_seconds(path);
    if (!seconds)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds);
}

QString entry_display_text(const QString& display_path, const QDateTime& modified, const QLocale& locale)
{
    return display_path + QLatin1String(" (Last Modified: ") + locale.toString(modified, QLocale::ShortFormat) +
           QLatin1Char(')');
}

QStringList data_def_names(const QString& data_path)
{
    QStringList names;
    const auto entries = list_folder(data_path);
    if (!entries)
        return names;
    for (const DirEntry& entry : *entries) {
        if (entry.name.endsWith(QLatin1String(".def")))
            names.append(entry.name);
    }
    return names;
}
