#pragma once
// The advance of a report's run, for a caller that shows it: told every ten records the
// design has fetched, with the count fetched so far, and again now and then while the page
// numbers are written (the caller's turns for the windows' events); and of an export or a
// print of its pages, told after each page with the pages done and their total.

#include <functional>

namespace report {

using Avanco = std::function<void(int buscados)>;
// Sets what is told (none by default); returns the one it replaces.
Avanco setAvanco(Avanco a);
const Avanco& avanco();

using AvancoPaginas = std::function<void(int feitas, int total)>;
AvancoPaginas setAvancoPaginas(AvancoPaginas a);
// Tells the one set, if any (the exports and the printing call it).
void avancaPaginas(int feitas, int total);

}  // namespace report
