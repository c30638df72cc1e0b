#pragma once

// How many CPUs this process may run on: those of its affinity mask, which `taskset`, `start /affinity`, a
// container's CPU set or a job object can narrow below the machine's count. 0 when the system does not say; at
// least 1 otherwise.
//
// On Linux the mask is the calling thread's, which every thread it starts inherits: the threads a held operation
// starts run on exactly those CPUs.
int usable_cpu_count();
