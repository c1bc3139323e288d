#pragma once
// How the C library's allocator keeps memory, set once at the start of a program, before its
// first large allocation.

namespace ui {

// Large blocks (a report's pages, a year's rows) come from the heap and what is freed stays in
// the process up to a bound, so that running a long report again, or after another one was
// freed, reuses that memory instead of returning it to the system and faulting it in anew.
void AjustaAlocador();

// Merges the small blocks freed since the library last did: it keeps them apart until some later
// allocation of a large block and then merges them all at once (a quarter of a second after a
// year's rows were freed, in whatever the windows do next). A loop that frees many calls it
// between its slices, where it lets the windows' events through.
void JuntaLiberados();

}  // namespace ui
