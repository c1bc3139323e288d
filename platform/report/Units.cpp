#include "platform/report/Units.h"

namespace report {

QSizeF PageSettings::paperSize() const {
  QSizeF s;
  switch (paper) {
    case Paper::Letter: s = QSizeF(12240, 15840); break;
    case Paper::A4: s = QSizeF(11906, 16838); break;
    case Paper::Legal: s = QSizeF(12240, 20160); break;
    case Paper::Custom: s = customSize.isValid() ? customSize : QSizeF(12240, 15840); break;
  }
  if (s.width() > s.height()) s.transpose();
  if (orientation == Orientation::Landscape) s.transpose();
  return s;
}

}  // namespace report
