#include "platform/ui/Alocador.h"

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
#endif
}

}  // namespace ui
