#include "platform/ecf/Family.h"

namespace ecf {

Family familyOfModel(const QString& model) {
  const QString m = model.toUpper();
  if (m == "DARUMA") return Family::Daruma;
  if (m == "ELGINFIT") return Family::Elgin;
  if (m == "BEMATECH") return Family::Bematech;
  if (m == "BEMATECHMFD") return Family::BematechMfd;
  if (m == "MECAF") return Family::Mecaf;
  return Family::Afrac;
}

QString libraryOf(Family family) {
  switch (family) {
    case Family::Mecaf: return "ECF32M.DLL";
    case Family::Daruma: return "Daruma32.dll";
    case Family::Bematech:
    case Family::BematechMfd: return "BEMAFI32.DLL";
    case Family::Elgin: return "Elgin.dll";
    case Family::Afrac: break;
  }
  return "ECFAFRAC.DLL";
}

QString familyName(Family family) {
  switch (family) {
    case Family::Mecaf: return "MECAF";
    case Family::Daruma: return "DARUMA";
    case Family::Bematech: return "BEMATECH";
    case Family::BematechMfd: return "BEMATECHMFD";
    case Family::Elgin: return "ELGINFIT";
    case Family::Afrac: break;
  }
  return "AFRAC";
}

}  // namespace ecf
