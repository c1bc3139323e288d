#pragma once
// The five fiscal-printer driver families and the choice of family by model name.

#include <QString>

namespace ecf {

// Bematech MFD is the Bematech library with the MFD variants of some commands.
enum class Family { Afrac, Mecaf, Daruma, Bematech, BematechMfd, Elgin };

// The model text (parameter 6/"08"), compared in upper case: "DARUMA", "ELGINFIT",
// "BEMATECH", "BEMATECHMFD", "MECAF"; any other text, the empty one included, is AFRAC.
Family familyOfModel(const QString& model);
// The driver library of a family: "ECFAFRAC.DLL", "ECF32M.DLL", "Daruma32.dll", ...
QString libraryOf(Family family);
QString familyName(Family family);

}  // namespace ecf
