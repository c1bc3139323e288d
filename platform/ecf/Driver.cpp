#include "platform/ecf/Driver.h"

#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/EcfAfrac.h"
#include "platform/ecf/Elgin.h"
#include "platform/vb/Error.h"

namespace ecf {

namespace {
template <class T>
T& as(Driver* d, const char* wanted) {
  if (auto* t = dynamic_cast<T*>(d)) return *t;
  throw vb::Error(vb::ErrObjectRequired,
                  QString("O driver %1 não é o %2.").arg(d->library(), QString::fromLatin1(wanted)),
                  "ecf.Driver");
}
}  // namespace

Ecf32m& Driver::mecaf() { return as<Ecf32m>(this, "ECF32M.DLL"); }
EcfAfrac& Driver::afrac() { return as<EcfAfrac>(this, "ECFAFRAC.DLL"); }
Bemafi32& Driver::bematech() { return as<Bemafi32>(this, "BEMAFI32.DLL"); }
Daruma32& Driver::daruma() { return as<Daruma32>(this, "Daruma32.dll"); }
Elgin& Driver::elgin() { return as<Elgin>(this, "Elgin.dll"); }

}  // namespace ecf
