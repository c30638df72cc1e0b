// The two forms of the displayname probe's reference (reference_probe.h) on the inputs of the probe's own fuzz
// target: the incremental form, which that target holds the probe against, must answer as the literal statement
// of the block rule does.

#include "reference_probe.h"

#include <QByteArray>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = reference_probe::stretched_input(data, size);
    const bool literal = reference_probe::literal(bytes);
    if (reference_probe::incremental(bytes) != literal) {
        std::fprintf(stderr, "the incremental reference answered %s, the literal one %s\n", literal ? "no" : "yes",
                     literal ? "yes" : "no");
        __builtin_trap();
    }
    return 0;
}
