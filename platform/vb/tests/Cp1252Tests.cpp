#include "platform/vb/Cp1252.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(Cp1252, MapsTheWholeCodePage) {
  struct Case {
    quint8 byte;
    char16_t ch;
  } cases[] = {
      {0x41, u'A'},    {0x80, u'€'},    {0x82, 0x201A},  {0x8A, u'Š'},  {0x91, 0x2018}, {0x93, 0x201C},
      {0x96, 0x2013},  {0x97, 0x2014},  {0x99, u'™'},    {0x9F, u'Ÿ'},  {0xA0, 0x00A0}, {0xC7, u'Ç'},
      {0xE3, u'ã'},    {0xFF, u'ÿ'},    {0x81, 0x0081},  {0x8D, 0x008D}, {0x9D, 0x009D},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252Char(c.byte), QChar(c.ch)) << int(c.byte);
    EXPECT_EQ(cp1252Code(c.ch), c.byte) << int(c.byte);
  }
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += char(b);
  EXPECT_EQ(toCp1252(fromCp1252(all)), all);  // every byte survives
}

TEST(Cp1252, ReplacesWhatTheCodePageLacks) {
  EXPECT_EQ(toCp1252(QString::fromUtf8("Preço: €5 – ok")), QByteArray("Pre\xE7o: \x80" "5 \x96 ok"));
  EXPECT_EQ(toCp1252(QString::fromUtf8("ā→")), QByteArray("??"));
  EXPECT_EQ(toCp1252(QString::fromUtf8("a😀b")), QByteArray("a?b"));  // one '?' for the surrogate pair
  EXPECT_EQ(toCp1252(QString(QChar(0x85))), QByteArray("?"));       // a C1 control that 1252 replaces
  EXPECT_EQ(cp1252Code(0x2026), 0x85);
  EXPECT_EQ(fromCp1252(QByteArray("S\xE3o Jo\xE3o\r\n")), QString::fromUtf8("São João\r\n"));
}
