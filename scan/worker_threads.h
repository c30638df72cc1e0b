#pragma once

#include <functional>

// Work that a held operation (a scan, a search keystroke, a sort) spreads over the CPUs while the user-interface
// thread waits for it, taking part itself. Work given here never touches a widget, and writes only
// to slots of its own, so that what an operation shows never depends on which thread did what or when.

// How many threads such work runs on: the CPUs this process may run on (usable_cpu_count(), the machine's cores
// where the system does not say), unless set_worker_threads() chose otherwise. Two threads that take turns on one
// CPU only add the cost of switching between them.
int worker_threads();

// Sets that number for the whole process (tests run the same work serially and with more threads than cores);
// 0 goes back to the CPUs this process may run on.
void set_worker_threads(int count);

// Calls `body` for every index in [0, count), spread over worker_threads() threads, and returns when all calls
// have returned. An exception that leaves `body` is caught and the index counts as done. `meanwhile`, when given,
// runs on the calling thread first, while the other threads already start on the indexes.
void parallel_for(int count, const std::function<void(int index)>& body,
                  const std::function<void()>& meanwhile = nullptr);

// Tasks that may add further tasks while they run (a folder's listing adds the folders found in it). run() works
// through all of them on worker_threads() threads and returns when none is left. The most recently added task
// runs first, so that work on one folder follows its listing closely. An exception that leaves a task is caught.
class TaskRunner
{
public:
    TaskRunner();
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Safe to call from a running task.
    void add(std::function<void()> task);
    void run();

private:
    struct State;
    State* const d;
};
