#pragma once

// Hands the memory that the heap holds free back to the system. A scan allocates and frees a great deal on several
// threads, each with an arena of its own; what is left free is scattered between the entries that stay, and the C
// library keeps it resident, where it counts against the program for as long as it runs. Costs a few milliseconds.
void give_back_free_memory();
