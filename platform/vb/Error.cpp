#include "platform/vb/Error.h"

namespace vb {

ErrObject& Err() {
  static ErrObject err;
  return err;
}

}  // namespace vb
