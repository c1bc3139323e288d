#pragma once
// Helpers for the runtime tests: readable Currency values and error expectations.

#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>
#include <ostream>

namespace vb {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString().toStdString(); }
}  // namespace vb

// Runs the statement and expects it to raise the runtime error `expected`.
#define EXPECT_VB_ERROR(expected, statement)                                        \
  do {                                                                            \
    try {                                                                         \
      (void)(statement);                                                          \
      ADD_FAILURE() << #statement " raised nothing, expected error " << (expected); \
    } catch (const vb::Error& e) {                                                \
      EXPECT_EQ(e.number(), (expected)) << #statement ": " << e.what();             \
    }                                                                             \
  } while (false)

inline QDateTime dt(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}
