#include "platform/vb/Currency.h"
#include "platform/vb/Raise.h"
#include "platform/vb/Variant.h"

#include "Support.h"

#include <QDateTime>

using namespace vb;

TEST(Variant, TellsNullFromEmpty) {
  EXPECT_TRUE(IsNull(Null()));
  EXPECT_FALSE(IsEmpty(Null()));
  EXPECT_TRUE(IsEmpty(Empty()));
  EXPECT_FALSE(IsNull(Empty()));
  EXPECT_TRUE(IsNull(QVariant(QMetaType(QMetaType::QString))));  // how Qt SQL hands a NULL column
  EXPECT_FALSE(IsNull(QVariant(QString())));
  EXPECT_FALSE(IsNull(QVariant(0)));
}

TEST(Variant, NamesTheRuntimeTypes) {
  struct Case {
    QVariant v;
    VbVarType type;
    const char* name;
  } cases[] = {
      {QVariant(), vbEmpty, "Empty"},
      {Null(), vbNull, "Null"},
      {QVariant::fromValue(qint16(1)), vbInteger, "Integer"},
      {QVariant(1), vbLong, "Long"},
      {QVariant(qint64(1)), vbLong, "Long"},
      {QVariant(1.5), vbDouble, "Double"},
      {QVariant(1.5f), vbSingle, "Single"},
      {Currency(1), vbCurrency, "Currency"},
      {QVariant(QDate(2010, 1, 1)), vbDate, "Date"},
      {QVariant("x"), vbString, "String"},
      {QVariant(true), vbBoolean, "Boolean"},
      {QVariant::fromValue(quint8(1)), vbByte, "Byte"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VarType(c.v), c.type) << c.name;
    EXPECT_EQ(TypeName(c.v), c.name);
  }
}

TEST(Raise, UsesTheStandardDescriptions) {
  try {
    Raise(ErrOverflow);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 6);
    EXPECT_EQ(e.description(), "Estouro");
  }
  EXPECT_EQ(ErrorDescription(13), "Tipos incompatíveis");
  EXPECT_EQ(ErrorDescription(94), "Uso inválido de Null");
  EXPECT_EQ(ErrorDescription(5), "Chamada de procedimento ou argumento inválido");
  EXPECT_EQ(ErrorDescription(31999), "Erro definido pelo aplicativo ou pelo objeto");
}
