#pragma once
// What a call raises, for the tables of expected errors.

#include "platform/vb/Error.h"

#include <QString>

namespace scripttest {

// The error a call throws, as "number: description".
template <class F>
QString errorOf(F&& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return QString::number(e.number()) + QStringLiteral(": ") + e.description();
  }
  return QStringLiteral("no error");
}

template <class F>
int errorNumberOf(F&& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace scripttest
