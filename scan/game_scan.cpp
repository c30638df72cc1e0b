#include "scan/game_scan.h"

#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "platform/regular_file.h"
#include "scan/displayname_probe.h"
#include "scan/folder_keeper.h"
#include "scan/game_folder.h"
#include "scan/modified_time_text.h"
#include "scan/text_decoding.h"
#include "scan/worker_threads.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

QString tree_folder_name(ScanTree tree)
{
    return tree == ScanTree::Chars ? QStringLiteral("chars") : QStringLiteral("stages");
}

namespace {

// Files are read in small batches, so that a folder of thousands of stages still spreads over every thread.
constexpr std::size_t files_per_task = 16;

// What the shortest name that passes the name tests, ".def", adds to a folder's path: its four ASCII characters,
// bytes or UTF-16 units alike, and a separator.
constexpr int shortest_file_name_size = 5;

// What reading a file found: the entry it makes, with its display path and its modification time.
struct FoundEntry
{
    QString entry_path;
    QString display_path;
    qint64 modified_seconds;
};

struct FileSlot
{
    QString name;
    // The listing said that it is a regular file, so it is opened without a look at its kind first.
    bool listed_regular;
    std::optional<FoundEntry> entry;
};

// One folder of a walked tree. Its own listing task fills `files` and `children`; afterwards each file's slot is
// written by exactly one reading task, and each child by its own listing task. A node keeps its name alone, and
// paths are made from the names up to the root where they are needed: a path in every node would take memory with
// the square of a deep tree's depth.
struct FolderNode
{
    FolderNode(QString name, FolderNode* parent, int path_size)
        : name(std::move(name)), parent(parent), path_size(path_size)
    {
    }
    ~FolderNode();
    FolderNode(const FolderNode&) = delete;
    FolderNode& operator=(const FolderNode&) = delete;

    // The root's name is its full native path.
    QString name;
    FolderNode* parent;
    // native_path_size() of the folder's path.
    int path_size;
    std::vector<FileSlot> files;
    std::vector<std::unique_ptr<FolderNode>> children;
    // The folder, open for its subfolders and files while the budget allows.
    FolderKeeper::Slot kept;
};

// Frees the subtree without recursion, which would take a stack frame for every level of a deep tree: each node
// goes once its children have been moved out of it.
FolderNode::~FolderNode()
{
    std::vector<std::unique_ptr<FolderNode>> doomed = std::move(children);
    while (!doomed.empty()) {
        std::unique_ptr<FolderNode> node = std::move(doomed.back());
        doomed.pop_back();
        std::move(node->children.begin(), node->children.end(), std::back_inserter(doomed));
        node->children.clear();
    }
}

// The entry path of the folder: the tree's folder name, then the names below the root.
QString entry_folder_of(const FolderNode& node, ScanTree tree)
{
    std::vector<const QString*> names;
    for (const FolderNode* folder = &node; folder->parent; folder = folder->parent)
        names.push_back(&folder->name);
    QString path = tree_folder_name(tree);
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path += QLatin1Char('\\') + **name;
    return path;
}

// The native path of the folder, as its listing task would open it without its parent.
QString native_path_of(const FolderNode& node)
{
    std::vector<const FolderNode*> chain;
    for (const FolderNode* folder = &node; folder; folder = folder->parent)
        chain.push_back(folder);
    QString path = chain.back()->name;
    for (auto folder = chain.rbegin() + 1; folder != chain.rend(); ++folder)
        path = native_join(path, (*folder)->name);
    return path;
}

// The walk joins names as every action joins an entry path to the game folder: a name holding a backslash, which
// outside Windows is part of the name, stands for a path below the folder, so it is opened by that path.
bool joins_as_path(const QString& name)
{
    return name.contains(QLatin1Char('\\'));
}

struct TreeScan
{
    TaskRunner* runner;
    FolderKeeper* keeper;
    ScanTree tree;
};

// Whether the open file belongs in the tree's list. Characters name themselves with a displayname; stages are the
// files without one, and those with one that hold a [StageInfo] section, which every stage file has and no
// character file: newer stage files carry a displayname too.
bool listed_in_tree(ScanTree tree, RegularFile& file)
{
    const std::optional<bool> mentions = probe_displayname(file);
    if (!mentions)
        return false;
    if (tree == ScanTree::Chars)
        return *mentions;
    return !*mentions || has_stage_info_line(file).value_or(false);
}

void read_files(const TreeScan& scan, FolderKeeper::Files& folder, FolderNode& node, const QString& entry_folder,
                std::size_t first, std::size_t last)
{
    RegularFile file;
    for (std::size_t i = first; i < last; ++i) {
        FileSlot& slot = node.files[i];
        const bool opened = folder.open(file, slot.name, slot.listed_regular, joins_as_path(slot.name));
        if (!opened)
            continue;
        if (!listed_in_tree(scan.tree, file))
            continue;
        QString entry_path = entry_folder + QLatin1Char('\\') + slot.name;
        QString shown = display_path(entry_path, scan.tree);
        slot.entry = FoundEntry{std::move(entry_path), std::move(shown), file.modified_seconds()};
    }
}

void list_folder_node(const TreeScan& scan, FolderNode& node)
{
    const FolderKeeper::Turn turn(*scan.keeper);
    std::unique_ptr<OpenFolder> folder =
        scan.keeper->open_folder(node.parent ? &node.parent->kept : nullptr, node.name, joins_as_path(node.name),
                                 [&node] { return native_path_of(node); });
    if (!folder)
        return;
    const auto entries = folder->list();
    if (!entries)
        return;
    // Every action reaches a file by the path it joins, and so does the game: a file whose path the system does not
    // take whole is left out, and so is a folder too deep to hold a file that is not.
    const bool every_name_fits = native_path_fits(node.path_size + longest_native_name_size);
    for (const DirEntry& entry : *entries) {
        if (!entry.is_folder && !entry.is_link_to_folder && passes_name_tests(entry.name, scan.tree)) {
            if (every_name_fits || native_path_fits(node.path_size + native_name_size(entry.name)))
                node.files.push_back({entry.name, entry.is_regular_file, std::nullopt});
        } else if (entry.is_folder) {
            const int path_size = node.path_size + native_name_size(entry.name);
            if (native_path_fits(path_size + shortest_file_name_size))
                node.children.push_back(std::make_unique<FolderNode>(entry.name, &node, path_size));
        }
    }
    const std::size_t reading_tasks = (node.files.size() + files_per_task - 1) / files_per_task;
    scan.keeper->keep(node.kept, std::move(folder), int(node.children.size() + reading_tasks));
    // Added last, the reading tasks run first and let the folder close early.
    for (const auto& child : node.children)
        scan.runner->add([&scan, child = child.get()] { list_folder_node(scan, *child); });
    if (node.files.empty())
        return;
    // Shared by the folder's reading tasks, and gone with the last of them.
    const QString entry_folder = entry_folder_of(node, scan.tree);
    for (std::size_t first = 0; first < node.files.size(); first += files_per_task) {
        const std::size_t last = std::min(first + files_per_task, node.files.size());
        scan.runner->add([&scan, &node, entry_folder, first, last] {
            const FolderKeeper::Turn turn(*scan.keeper);
            FolderKeeper::Files folder(*scan.keeper, node.kept, [&node] { return native_path_of(node); });
            read_files(scan, folder, node, entry_folder, first, last);
        });
    }
}

// A folder's files, then each subfolder's whole tree in listing order. The time texts are made here, on the calling
// thread: the system locale's formats are Qt's to read, and Qt makes no promise that it may do so on several
// threads at once.
std::vector<ScannedEntry> in_walk_order(FolderNode& root, const ModifiedTimeText& times)
{
    const QString marker = time_marker();
    std::vector<ScannedEntry> entries;
    std::vector<FolderNode*> pending{&root};
    while (!pending.empty()) {
        FolderNode* node = pending.back();
        pending.pop_back();
        for (FileSlot& slot : node->files) {
            if (slot.entry) {
                FoundEntry& found = *slot.entry;
                entries.push_back({std::move(found.entry_path),
                                   entry_display_text(found.display_path, times.text(found.modified_seconds), marker)});
            }
        }
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.push_back(child->get());
    }
    return entries;
}

} // namespace

ScannedTrees scan_trees(GameFolder& game)
{
    TaskRunner runner;
    FolderKeeper keeper(kept_folder_budget());
    const TreeScan chars{&runner, &keeper, ScanTree::Chars};
    const TreeScan stages{&runner, &keeper, ScanTree::Stages};
    const QString chars_path = game.subfolder(tree_folder_name(ScanTree::Chars));
    const QString stages_path = game.subfolder(tree_folder_name(ScanTree::Stages));
    FolderNode chars_root(chars_path, nullptr, native_path_size(chars_path));
    FolderNode stages_root(stages_path, nullptr, native_path_size(stages_path));
    runner.add([&] { list_folder_node(chars, chars_root); });
    runner.add([&] { list_folder_node(stages, stages_root); });
    runner.run();
    const ModifiedTimeText times;
    return {in_walk_order(chars_root, times), in_walk_order(stages_root, times)};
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
    const QStringList components = path.split(QLatin1Char('\\'));
    // A step needs a third component to drop; with fewer the rule has nothing left to do.
    if (components.size() < 3)
        return path;
    // After k steps the path is the first component, "...", and the components from the (k + 2)-th on, each after a
    // backslash; the fewer steps, the longer that tail. So the tail is taken from the end for as long as it fits,
    // rather than joining every step's result, which for a deep path would take time with the square of its length.
    const int head = code_point_length(components.first()) + 4;
    int tail = 0;
    int first_kept = components.size();
    while (first_kept > 3) {
        const int longer = tail + 1 + code_point_length(components.at(first_kept - 1));
        if (head + longer > max_length)
            break;
        tail = longer;
        --first_kept;
    }
    QString shortened = components.first() + QLatin1String("\\...");
    for (int i = first_kept; i < components.size(); ++i)
        shortened += QLatin1Char('\\') + components.at(i);
    return shortened;
}

std::optional<QDateTime> modified_time(const QString& path)
{
    const std::optional<qint64> seconds = modified_seconds(path);
    if (!seconds)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds);
}

QString time_marker()
{
    return QCoreApplication::translate("FileEditorApp", " (Last Modified: ");
}

QString entry_display_text(const QString& display_path, const QString& modified_time_text, const QString& marker)
{
    // Made in one allocation: a scan makes one for every entry, on the thread that waits for nothing else.
    QString text;
    text.reserve(display_path.size() + marker.size() + modified_time_text.size() + 1);
    text.append(display_path).append(marker).append(modified_time_text).append(QLatin1Char(')'));
    return text;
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

int roster_file_index(const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i) {
        if (unicode_lower(names.at(i)) == QLatin1String("select.def"))
            return i;
    }
    return names.isEmpty() ? -1 : 0;
}
