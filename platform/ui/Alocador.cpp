#include "platform/ui/Alocador.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {

void AjustaAlocador() {
#if defined(__GLIBC__)
  // A fixed mmap threshold also stops the library from raising it (and the trim threshold with
  // it) as blocks come and go; blocks above it are rare (a whole recordset's buffer).
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  // Freed memory at the heap's top is kept up to this much before it is given back.
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
  // The heap grows in steps of this much, so a growing report asks the system less often.
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
  // Each thread that allocates would take an arena of its own, reserving 64 MB of address space
  // each, and Qt's pooled threads (image conversions of the report pages) number as many as the
  // cores: on a machine of many cores that alone nears a 1 GB address-space limit. The program
  // works on one thread; the others share one arena.
  mallopt(M_ARENA_MAX, 2);
#endif
}

void JuntaLiberados() {
#if defined(__GLIBC__)
  // A block over the small bins' sizes, under the mmap threshold, asked for and freed: the
  // library merges its small freed blocks before serving it. Volatile: the pair is not
  // optimised away.
  void* volatile bloco = std::malloc(64 * 1024);
  std::free(bloco);
#endif
}

}  // namespace ui
