#pragma once
// Raising the runtime's errors with their standard descriptions.

#include "platform/vb/Error.h"

namespace vb {

// The runtime's description of an error number ("Overflow" for 6, "Type mismatch" for 13...);
// "Application-defined or object-defined error" for numbers it does not know.
QString ErrorDescription(int number);

// Throws vb::Error(number, description); an empty description takes the standard one.
[[noreturn]] void Raise(int number, const QString& description = {});

}  // namespace vb
