#include "platform/vb/Math.h"

#include "Support.h"

using namespace vb;

TEST(Round, HalvesGoToTheEvenNeighbourOnTheWrittenDecimal) {
  struct Case {
    double in;
    int places;
    double out;
  } cases[] = {
      {2.5, 0, 2},        {3.5, 0, 4},          {-2.5, 0, -2},      {-3.5, 0, -4},       {0.5, 0, 0},
      {1.5, 0, 2},        {2.675, 2, 2.68},     {2.665, 2, 2.66},   {0.125, 2, 0.12},    {0.375, 2, 0.38},
      {1.005, 2, 1.0},    {1.015, 2, 1.02},     {-0.125, 2, -0.12}, {2.4999, 0, 2},      {2.5001, 0, 3},
      {0.285, 2, 0.28},   {1234.5678, 2, 1234.57}, {0.1 + 0.2, 1, 0.3}, {99.995, 2, 100.0}, {1e20, 2, 1e20},
      {0.00004, 4, 0},    {123.456, 10, 123.456},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Round(c.in, c.places), c.out) << c.in << " " << c.places;
  EXPECT_VB_ERROR(ErrInvalidCall, Round(1.0, -1));
}

TEST(Round, TakesAnExplicitRule) {
  EXPECT_DOUBLE_EQ(Round(2.5, 0, Rounding::HalfAwayFromZero), 3);
  EXPECT_DOUBLE_EQ(Round(-2.5, 0, Rounding::HalfAwayFromZero), -3);
  EXPECT_DOUBLE_EQ(Round(0.125, 2, Rounding::HalfAwayFromZero), 0.13);
  EXPECT_DOUBLE_EQ(Round(2.679, 2, Rounding::TowardZero), 2.67);
  EXPECT_DOUBLE_EQ(Round(-2.679, 2, Rounding::TowardZero), -2.67);
  EXPECT_EQ(Round(Currency::parse("2,345"), 2), Currency::parse("2,34"));
}

TEST(IntFix, DifferOnNegatives) {
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_EQ(Int(-2.5), -3);
  EXPECT_EQ(Fix(-2.5), -2);
  EXPECT_EQ(Fix(2.7), 2);
  EXPECT_EQ(Sgn(-0.1), -1);
  EXPECT_EQ(Sgn(0), 0);
  EXPECT_EQ(Abs(-3.25), 3.25);
}
