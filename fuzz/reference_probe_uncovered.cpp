/*
 * Puts incremental() into a translation unit of its own, reached as incremental_uncovered.
 */
#include "reference_probe.h"

bool reference_probe::incremental_uncovered(const QByteArray& bytes)
{
    return incremental(bytes);
}
