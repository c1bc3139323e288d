#pragma once
// The advance of a report's run, for a caller that shows it: told every hundred records the
// design has fetched, with the count fetched so far.

#include <functional>

namespace report {

using Avanco = std::function<void(int buscados)>;
// Sets what is told (none by default); returns the one it replaces.
Avanco setAvanco(Avanco a);
const Avanco& avanco();

}  // namespace report
