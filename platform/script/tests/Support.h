#pragma once
// Helpers of the script engine's tests.

#include "platform/script/ScriptControl.h"
#include "platform/script/tests/ErrorOf.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "tests/support/main/QtPrinters.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>


namespace scripttest {

// "Integer 3", "String abc", "Null": the subtype and the text of a value.
inline QString show(const QVariant& v) {
  if (vb::IsNull(v)) return QStringLiteral("Null");
  if (vb::IsEmpty(v)) return QStringLiteral("Empty");
  return vb::TypeName(v) + QLatin1Char(' ') + vb::CStr(v);
}

}  // namespace scripttest
