/*
 * Runs held work on several threads, the calling thread among them. parallel_for hands out indexes
 * from a shared atomic counter. TaskRunner keeps a stack of pending tasks under one mutex, and its
 * threads take from it until nothing is pending and nothing runs. Both size themselves by
 * worker_threads(), which set_worker_threads can override for the whole process.
 */
#include "scan/worker_threads.h"

#include "platform/usable_cpus.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// 0 means no count was chosen, so the system is asked.
std::atomic<int> chosen_threads{0};

// Runs `work` on `threads` threads, this one among them, and waits for all of them; this one runs `first` first.
void on_threads(int threads, const std::function<void()>& work, const std::function<void()>& first = nullptr)
{
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    if (first)
        first();
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

template <typename Function> void call_catching(const Function& function)
{
    try {
        function();
    } catch (...) {
        // The caller's slot for this piece of work keeps its "could not be done" value.
    }
}

} // namespace

int worker_threads()
{
    const int chosen = chosen_threads.load();
    if (chosen > 0)
        return chosen;
    const int usable = usable_cpu_count();
    // A usable_cpu_count() of 0 or less falls back to Qt's count, and at least 1.
    return usable > 0 ? usable : std::max(1, QThread::idealThreadCount());
}

void set_worker_threads(int count)
{
    chosen_threads.store(std::max(0, count));
}

void parallel_for(int count, const std::function<void(int index)>& body, const std::function<void()>& meanwhile)
{
    // For example, 3 indexes with 8 workers start 3 threads; 0 or 1 indexes run here, with
    // `meanwhile` before them.
    const int threads = std::min(worker_threads(), count);
    if (threads <= 1) {
        if (meanwhile)
            meanwhile();
        for (int i = 0; i < count; ++i)
            call_catching([&] { body(i); });
        return;
    }
    std::atomic<int> next{0};
    on_threads(
        threads,
        [&] {
            // Each next++ gives an index to exactly one thread; past `count`, every thread stops.
            for (int i = next++; i < count; i = next++)
                call_catching([&] { body(i); });
        },
        meanwhile);
}

struct TaskRunner::State
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> pending;
    int running = 0;
};

TaskRunner::TaskRunner() : d(new State) {}

TaskRunner::~TaskRunner()
{
    delete d;
}

void TaskRunner::add(std::function<void()> task)
{
    {
        const std::lock_guard<std::mutex> lock(d->mutex);
        d->pending.push_back(std::move(task));
    }
    d->changed.notify_one();
}

void TaskRunner::run()
{
    on_threads(worker_threads(), [this] {
        std::unique_lock<std::mutex> lock(d->mutex);
        for (;;) {
            // A thread also waits while other tasks run, since they may add more; nothing pending
            // with nothing running means no task can appear again.
            d->changed.wait(lock, [this] { return !d->pending.empty() || d->running == 0; });
            if (d->pending.empty())
                break;
            // Taking from the back runs the newest task first.
            std::function<void()> task = std::move(d->pending.back());
            d->pending.pop_back();
            ++d->running;
            // Unlocked so that other threads can take tasks and the task can call add() without
            // deadlock.
            lock.unlock();
            call_catching(task);
            // Destroys the task's captures before the lock is taken back.
            task = nullptr;
            lock.lock();
            --d->running;
            // The last task to finish wakes every waiting thread so that each can leave.
            if (d->pending.empty() && d->running == 0)
                d->changed.notify_all();
        }
    });
}
