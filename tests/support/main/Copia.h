#pragma once
// The folders of this clone: its sources and its build folder. The tests name a file there by
// its path from the folder (VESK_TEST_DATA, VESK_VESKDB), and the clone's own folders are
// compiled into one small unit of the build folder, so that every other unit of the tests
// compiles alike, and hits the compiler cache, in every clone.

#include <QString>

namespace testkit {

QString noFonte(const QString& relativo);        // <source root>/<relativo>
QString naCompilacao(const QString& relativo);   // <build folder>/<relativo>

}  // namespace testkit
