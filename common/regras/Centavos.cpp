#include "common/regras/Centavos.h"

namespace Regras {

vb::Currency DivideCentavos(vb::Currency t, int n) {
  if (n <= 0) return t;
  const qint64 d = qint64(100) * n;  // raw units of 1/10000 to cents, over n
  qint64 q = t.raw() / d;
  const qint64 r = t.raw() % d;
  const qint64 dobro = 2 * (r < 0 ? -r : r);
  if (dobro > d || (dobro == d && (q % 2 != 0))) q += r < 0 ? -1 : 1;
  return vb::Currency::fromRaw(q * 100);
}

}  // namespace Regras
