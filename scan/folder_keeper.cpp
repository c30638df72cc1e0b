#include "scan/folder_keeper.h"

#include "platform/native_path.h"
#include "platform/regular_file.h"

#include <algorithm>

FolderKeeper::FolderKeeper(int budget) : m_budget(std::size_t(std::max(0, budget))) {}

FolderKeeper::Turn::Turn(FolderKeeper& keeper) : m_keeper(keeper)
{
    ++keeper.m_running;
}

FolderKeeper::Turn::~Turn()
{
    --m_keeper.m_running;
    // Whatever the task held is closed by now.
    m_keeper.closed();
}

std::unique_ptr<OpenFolder> FolderKeeper::open_folder(Slot* parent, const QString& name, bool by_path,
                                                      const std::function<QString()>& path)
{
    // The parent's task is done on every way out, and its use of the parent's folder with it.
    struct ParentTask
    {
        FolderKeeper& keeper;
        Slot* slot;
        const OpenFolder* in = nullptr;
        ~ParentTask()
        {
            if (slot)
                keeper.release(*slot, in != nullptr);
        }
    } parent_task{*this, parent};
    auto folder = std::make_unique<OpenFolder>();
    for (;;) {
        const std::uint64_t changes = m_changes.load();
        if (parent && !by_path && !parent_task.in)
            parent_task.in = use(*parent);
        if (parent_task.in ? folder->open_in(*parent_task.in, name) : folder->open(path()))
            return folder;
        if (!folder->out_of_descriptors())
            return nullptr;
        const bool waited = wait_for_descriptor(changes, parent_task.in ? parent : nullptr);
        parent_task.in = nullptr;
        if (!waited)
            return nullptr;
    }
}

void FolderKeeper::keep(Slot& slot, std::unique_ptr<OpenFolder> folder, int waiting)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        slot.waiting = waiting;
        if (waiting > 0 && m_kept.size() < m_budget) {
            slot.folder = std::move(folder);
            m_kept.push_back(&slot);
            return;
        }
    }
    folder.reset();
    closed();
}

const OpenFolder* FolderKeeper::use(Slot& slot)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!slot.folder)
        return nullptr;
    ++slot.users;
    return slot.folder.get();
}

void FolderKeeper::release(Slot& slot, bool using_it)
{
    std::unique_ptr<OpenFolder> closing;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // A kept folder nobody uses may be closed for an opening that waits.
        if (using_it && --slot.users == 0)
            changed();
        if (--slot.waiting > 0 || !slot.folder)
            return;
        m_kept.erase(std::find(m_kept.begin(), m_kept.end(), &slot));
        closing = std::move(slot.folder);
    }
    closing.reset();
    closed();
}

bool FolderKeeper::wait_for_descriptor(std::uint64_t changes_before, Slot* in_use)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Not counted as a change: a folder this task has just stopped using is the first to close below.
    if (in_use)
        --in_use->users;
    if (m_changes.load() != changes_before)
        return true;
    const auto idle = std::find_if(m_kept.begin(), m_kept.end(), [](const Slot* slot) { return slot->users == 0; });
    if (idle != m_kept.end()) {
        (*idle)->folder.reset();
        m_kept.erase(idle);
        // The process has no room for as many as were kept: keep fewer from now on.
        m_budget = std::min(m_budget, m_kept.size());
        changed();
        return true;
    }
    // Every other running task waits as well, and none holds a descriptor: none will come back.
    if (m_running.load() - m_waiting.load() <= 1)
        return false;
    ++m_waiting;
    m_changed.wait(lock, [&] { return m_changes.load() != changes_before; });
    return true;
}

void FolderKeeper::closed()
{
    // A task that waits counts itself in m_waiting before it looks at m_changes a last time, so either it sees this
    // change or this sees it waiting.
    ++m_changes;
    if (m_waiting.load() > 0) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        wake();
    }
}

void FolderKeeper::changed()
{
    ++m_changes;
    wake();
}

void FolderKeeper::wake()
{
    // Counted out of m_waiting as they are woken, so that no task takes a woken one for one that waits.
    if (m_waiting.load() > 0) {
        m_waiting = 0;
        m_changed.notify_all();
    }
}

FolderKeeper::Files::Files(FolderKeeper& keeper, Slot& slot, std::function<QString()> folder_path)
    : m_keeper(keeper), m_slot(slot), m_folder_path(std::move(folder_path)), m_folder(keeper.use(slot))
{}

FolderKeeper::Files::~Files()
{
    m_keeper.release(m_slot, m_folder != nullptr);
}

QString FolderKeeper::Files::path()
{
    if (m_folder)
        return m_folder->path();
    if (m_path.isNull())
        m_path = m_folder_path();
    return m_path;
}

bool FolderKeeper::Files::open(RegularFile& file, const QString& name, bool listed_regular, bool by_path)
{
    for (;;) {
        const std::uint64_t changes = m_keeper.m_changes.load();
        const bool opened =
            m_folder && !by_path ? file.open_in(*m_folder, name, listed_regular) : file.open(native_join(path(), name));
        if (opened || !file.out_of_descriptors())
            return opened;
        const bool waited = m_keeper.wait_for_descriptor(changes, m_folder ? &m_slot : nullptr);
        m_folder = nullptr;
        if (!waited)
            return false;
        m_folder = m_keeper.use(m_slot);
    }
}
