#include "platform/free_memory.h"

// Any C library header says which C library this is.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void give_back_free_memory()
{
#ifdef __GLIBC__
    // Unlike the trimming that free() does on its own, this releases every free page inside each arena, not only
    // those at its top.
    malloc_trim(0);
#endif
    // The Windows heap decommits free pages by itself.
}
