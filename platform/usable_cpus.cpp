#include "platform/usable_cpus.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <bitset>
#elif defined(Q_OS_LINUX)
#include <cerrno>

#include <sched.h>
#endif

int usable_cpu_count()
{
#ifdef Q_OS_WIN
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    // Both masks are 0 when the process has threads in more than one processor group; the mask then says nothing.
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask))
        return 0;
    return int(std::bitset<sizeof(DWORD_PTR) * 8>(process_mask).count());
#elif defined(Q_OS_LINUX)
    // A machine with more CPUs than cpu_set_t holds (1,024) makes sched_getaffinity fail with EINVAL: ask again
    // with room for more.
    for (int cpus = CPU_SETSIZE; cpus <= 1 << 20; cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            return 0;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int result = sched_getaffinity(0, size, set);
        const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
        const bool too_small = result != 0 && errno == EINVAL;
        CPU_FREE(set);
        if (!too_small)
            return count;
    }
    return 0;
#else
    return 0;
#endif
}
