#pragma once

#include "platform/dir_listing.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class RegularFile;

// The folders that a walk on several threads keeps open, so that the folders and files in them open by name, which
// spares the system a lookup of the whole path. A folder is kept while tasks that open something in it are still to
// come, but never more folders at once than the budget allows: in a deep tree, every level can have a subfolder
// waiting for its turn, and a descriptor for each would run the process out of them. Past the budget, folders and
// files are opened by their paths.
//
// When the process runs out of descriptors all the same (a low limit on open files, many threads), an opening waits
// until the walk gives one back, by closing a kept folder that nobody is using or by the end of another task, and
// tries again: the shortage never counts as a folder or file that cannot be opened. It gives up only when the walk
// holds nothing that could come back, when the process has no descriptor left for it at all.
class FolderKeeper
{
public:
    // What the keeper knows of one folder of the walk; only the keeper touches it.
    struct Slot
    {
        // Open while kept.
        std::unique_ptr<OpenFolder> folder;
        // The tasks still to come that open something in the folder, and of those the ones doing so right now.
        int waiting = 0;
        int users = 0;
    };

    explicit FolderKeeper(int budget);
    FolderKeeper(const FolderKeeper&) = delete;
    FolderKeeper& operator=(const FolderKeeper&) = delete;

    // Counts a task of the walk as running for as long as it lives; it must outlive everything the task opens. A
    // task that waits for a descriptor learns from these whether another one may still give one back.
    class Turn
    {
    public:
        explicit Turn(FolderKeeper& keeper);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        FolderKeeper& m_keeper;
    };

    // Opens a folder of the walk: the subfolder `name` of the folder of `parent` by name when that is kept and
    // `by_path` is false, else the folder at `path()`; the root, which has no parent, at `path()`. One of `parent`'s
    // waiting tasks is done with it afterwards, whatever the outcome. Nothing when the folder cannot be opened.
    std::unique_ptr<OpenFolder> open_folder(Slot* parent, const QString& name, bool by_path,
                                            const std::function<QString()>& path);

    // Takes `folder`, just listed, for the `waiting` tasks to come that open something in it: kept while the budget
    // allows, closed otherwise.
    void keep(Slot& slot, std::unique_ptr<OpenFolder> folder, int waiting);

    // The files of one folder of the walk, for one of its waiting tasks: opened by name in the folder while it is kept,
    // by their paths otherwise. The task is done with the folder when this goes.
    class Files
    {
    public:
        // `folder_path` gives the folder's path, should it be needed.
        Files(FolderKeeper& keeper, Slot& slot, std::function<QString()> folder_path);
        ~Files();
        Files(const Files&) = delete;
        Files& operator=(const Files&) = delete;

        // Opens the file `name` in the folder as RegularFile::open_in() does, or by its joined path when `by_path`.
        bool open(RegularFile& file, const QString& name, bool listed_regular, bool by_path);

    private:
        QString path();

        FolderKeeper& m_keeper;
        Slot& m_slot;
        std::function<QString()> m_folder_path;
        QString m_path;
        // The kept folder while this uses it.
        const OpenFolder* m_folder = nullptr;
    };

private:
    // Starts a use of the kept folder of `slot`; nothing when it is not kept.
    const OpenFolder* use(Slot& slot);
    // One of the waiting tasks of `slot` is done with it, and with its use of the folder when `using_it`; the last
    // one closes the folder.
    void release(Slot& slot, bool using_it);
    // Called after an opening failed for want of a descriptor, with the count of changes from before it; the caller
    // stops using the folder of `in_use`, when given. Returns when a descriptor may be free again: at once when
    // something changed meanwhile, else after closing a kept folder that nobody uses, else once another task changes
    // something. False when no other task could.
    bool wait_for_descriptor(std::uint64_t changes_before, Slot* in_use);
    // Counts a change that may let an opening that failed for want of a descriptor succeed, and wakes the tasks
    // that wait for one; under the lock.
    void changed();
    void wake();
    // The same, for a descriptor closed outside the lock.
    void closed();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<std::uint64_t> m_changes{0};
    // The slots whose folder is kept, oldest first.
    std::vector<Slot*> m_kept;
    std::size_t m_budget;
    // Tasks that run, and of those the ones that wait for a descriptor; m_waiting changes under the lock only.
    std::atomic<int> m_running{0};
    std::atomic<int> m_waiting{0};
};
