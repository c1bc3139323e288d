#pragma once
// Judges the result of an Elgin command (TrataRetornoElgin): true for 1 without a
// message; any other code shows its text in a critical box and gives false. After 0
// the printer's error number and text are read with Elgin_RetornoImpressora.

#include "platform/ecf/Elgin.h"

namespace ecf {

class ElginDecoder {
 public:
  explicit ElginDecoder(Elgin& driver) : driver_(driver) {}

  bool TrataRetornoElgin(qint16 codigo);
  // Reads the printer's error into "Erro nº: " number " - " the 100-character text;
  // true when the driver gave it.
  bool TextoStatusElgin(QString& texto);
  // The text and title of a code other than 0 and 1.
  static QString codeText(qint16 codigo);

 private:
  Elgin& driver_;
};

}  // namespace ecf
