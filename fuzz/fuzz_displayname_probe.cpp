// The displayname probe against the block rule, in the reference's incremental form (reference_probe.h, built
// without the fuzzer's coverage: see CMakeLists.txt). The probe reads each input from memory, in the same chunks
// and through the same code as it reads a file.

#include "reference_probe.h"
#include "scan/displayname_probe.h"

#include <QByteArray>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = reference_probe::stretched_input(data, size);
    const bool answer = probe_displayname_in_memory(bytes);
    if (answer != reference_probe::incremental_uncovered(bytes)) {
        std::fprintf(stderr, "probe answered %s, the block rule %s\n", answer ? "yes" : "no", answer ? "no" : "yes");
        __builtin_trap();
    }
    return 0;
}
