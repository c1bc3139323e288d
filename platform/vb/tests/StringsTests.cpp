#include "platform/vb/Strings.h"

#include "Support.h"

using namespace vb;

TEST(Strings, CutWithOneBasedPositions) {
  EXPECT_EQ(Left("abcdef", 2), "ab");
  EXPECT_EQ(Left("ab", 10), "ab");
  EXPECT_EQ(Left("ab", 0), "");
  EXPECT_EQ(Right("abcdef", 2), "ef");
  EXPECT_EQ(Right("ab", 10), "ab");
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abcdef", 3), "cdef");
  EXPECT_EQ(Mid("abcdef", 5, 10), "ef");
  EXPECT_EQ(Mid("abc", 4), "");
  EXPECT_EQ(Mid("abc", 10, 2), "");
  EXPECT_EQ(Mid("abc", 1, 0), "");
  EXPECT_VB_ERROR(ErrInvalidCall, Left("abc", -1));
  EXPECT_VB_ERROR(ErrInvalidCall, Right("abc", -1));
  EXPECT_VB_ERROR(ErrInvalidCall, Mid("abc", 0));
}

TEST(Strings, FindForwardAndBackward) {
  struct Case {
    qsizetype start;
    const char *s, *find;
    int compare;
    qsizetype at;
  } cases[] = {
      {1, "abcabc", "c", vbBinaryCompare, 3}, {4, "abcabc", "c", vbBinaryCompare, 6},
      {7, "abcabc", "c", vbBinaryCompare, 0}, {1, "abc", "C", vbBinaryCompare, 0},
      {1, "abc", "C", vbTextCompare, 3},      {1, "abc", "", vbBinaryCompare, 1},
      {3, "abc", "", vbBinaryCompare, 3},     {1, "", "a", vbBinaryCompare, 0},
      {1, "", "", vbBinaryCompare, 0},        {2, "aaa", "aa", vbBinaryCompare, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(InStr(c.start, c.s, c.find, c.compare), c.at) << c.s << " " << c.find;
  EXPECT_EQ(InStr("a,b", ","), 2);
  EXPECT_VB_ERROR(ErrInvalidCall, InStr(0, "abc", "a"));
  EXPECT_EQ(InStrRev("abcabc", "c"), 6);
  EXPECT_EQ(InStrRev("abcabc", "c", 5), 3);
  EXPECT_EQ(InStrRev("abcabc", "bc", 2), 0);
  EXPECT_EQ(InStrRev("abcabc", "bc", 3), 2);
  EXPECT_EQ(InStrRev("abcabc", "B", -1, vbTextCompare), 5);
  EXPECT_EQ(InStrRev("abc", "x"), 0);
  EXPECT_VB_ERROR(ErrInvalidCall, InStrRev("abc", "a", 0));
}

TEST(Strings, TrimOnlyBlanks) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, BuildRepeatedText) {
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(String(3, QChar(u'*')), "***");
  EXPECT_EQ(String(2, QStringLiteral("xyz")), "xx");
  EXPECT_EQ(String(2, 65), "AA");
  EXPECT_EQ(String(1, 128), QString::fromUtf8("€"));
  EXPECT_EQ(String(2, u'ç'), QString::fromUtf8("çç"));
  EXPECT_EQ(String(0, u'x'), "");
  EXPECT_VB_ERROR(ErrInvalidCall, Space(-1));
  EXPECT_VB_ERROR(ErrInvalidCall, String(2, QString()));
}

TEST(Strings, ReplaceFromStartAndCount) {
  EXPECT_EQ(Replace("a.b.c", ".", ","), "a,b,c");
  EXPECT_EQ(Replace("a.b.c", ".", "", 1, 1), "ab.c");
  EXPECT_EQ(Replace("a.b.c", ".", "-", 3), "b-c");  // the result starts at `start`
  EXPECT_EQ(Replace("aXbxc", "x", "_", 1, -1, vbTextCompare), "a_b_c");
  EXPECT_EQ(Replace("abc", "", "_"), "abc");
  EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
  EXPECT_VB_ERROR(ErrInvalidCall, Replace("abc", "a", "b", 0));
}

TEST(Strings, SplitAndJoin) {
  EXPECT_EQ(Split("a;b;;c", ";"), (QStringList{"a", "b", "", "c"}));
  EXPECT_EQ(Split("a b"), (QStringList{"a", "b"}));
  EXPECT_EQ(Split("", ";"), QStringList());
  EXPECT_EQ(Split("abc", ""), QStringList{"abc"});
  EXPECT_EQ(Split("a;b;c", ";", 2), (QStringList{"a", "b;c"}));
  EXPECT_EQ(Split("aXbxc", "x", -1, vbTextCompare), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(Join({"a", "b"}, "-"), "a-b");
  EXPECT_EQ(Join({"a", "b"}), "a b");
  EXPECT_EQ(StrReverse("abc"), "cba");
}

TEST(Strings, CompareBinaryAndText) {
  EXPECT_EQ(StrComp("a", "b"), -1);
  EXPECT_EQ(StrComp("b", "a"), 1);
  EXPECT_EQ(StrComp("a", "A"), 1);
  EXPECT_EQ(StrComp("a", "A", vbTextCompare), 0);
  EXPECT_EQ(StrComp("a", "B", vbTextCompare), -1);
  EXPECT_EQ(StrComp(QString::fromUtf8("ação"), "acaz", vbTextCompare), -1);
  EXPECT_VB_ERROR(ErrInvalidCall, StrComp("a", "b", 7));
}

TEST(Strings, LikeMatchesWildcardsAndClasses) {
  struct Case {
    const char *s, *pattern;
    bool match;
  } cases[] = {
      {"abc", "a?c", true},     {"abc", "a*", true},        {"abc", "*c", true},       {"abc", "*b*", true},
      {"abc", "a*d", false},    {"a1c", "a#c", true},       {"abc", "a#c", false},     {"abc", "[a-c]bc", true},
      {"dbc", "[!a-c]bc", true}, {"abc", "[!a-c]bc", false}, {"a*c", "a[*]c", true},   {"abc", "a[*]c", false},
      {"", "*", true},          {"", "?", false},           {"ABC", "abc", false},     {"aXXbXXc", "a*b*c", true},
      {"12-345", "##-###", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Like(c.s, c.pattern), c.match) << c.s << " Like " << c.pattern;
  EXPECT_TRUE(Like("ABC", "a?c", vbTextCompare));
  EXPECT_VB_ERROR(93, Like("abc", "[abc"));
}

TEST(Strings, CharacterCodesUseWindows1252) {
  EXPECT_EQ(Asc("A"), 65);
  EXPECT_EQ(Asc(QString::fromUtf8("€")), 128);
  EXPECT_EQ(Asc(QString::fromUtf8("ç")), 231);
  EXPECT_EQ(Asc(QString::fromUtf8("ā")), 63);
  EXPECT_EQ(AscW(QString::fromUtf8("€")), 0x20AC);
  EXPECT_EQ(Chr(13), "\r");
  EXPECT_EQ(Chr(128), QString::fromUtf8("€"));
  EXPECT_EQ(Chr(0xE3), QString::fromUtf8("ã"));
  EXPECT_EQ(ChrW(0x20AC), QString::fromUtf8("€"));
  EXPECT_EQ(ChrW(-1), QString(QChar(0xFFFF)));
  EXPECT_VB_ERROR(ErrInvalidCall, Asc(""));
  EXPECT_VB_ERROR(ErrInvalidCall, Chr(256));
  EXPECT_VB_ERROR(ErrInvalidCall, Chr(-1));
  EXPECT_EQ(vbCrLf, "\r\n");
}
