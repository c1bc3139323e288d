#pragma once
// Base of the five driver-library interfaces. Each library is one interface with the
// functions the system calls, named as the library spells them; texts are single-byte
// strings at the border, reply buffers are filled by the driver and keep their length.

#include "platform/ecf/Family.h"

namespace ecf {

class Ecf32m;
class EcfAfrac;
class Bemafi32;
class Daruma32;
class Elgin;

class Driver {
 public:
  virtual ~Driver() = default;
  // The library this driver stands for ("ECF32M.DLL", ...).
  virtual QString library() const = 0;

  // The family interfaces; each throws vb::Error when the driver is of another library.
  Ecf32m& mecaf();
  EcfAfrac& afrac();
  Bemafi32& bematech();
  Daruma32& daruma();
  Elgin& elgin();
};

}  // namespace ecf
