#include "canvas/paint.h"

#include <gtest/gtest.h>

#include <array>

#include "canvas/gradient.h"

namespace tablira {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

constexpr Color borderWhite{255, 255, 255, 20};
constexpr Color headerWhite{255, 255, 255, 7};
constexpr Color panel{13, 17, 23, 255};
constexpr Color text{201, 209, 217, 255};  // #c9d1d9

TEST(Paint, PremultipliesIn16Bits) {
  EXPECT_EQ(premultiply(panel), (Premul16{13 * 257, 17 * 257, 23 * 257, 65535}));
  EXPECT_EQ(premultiply(borderWhite), (Premul16{5140, 5140, 5140, 5140}));
  EXPECT_EQ(premultiply(headerWhite), (Premul16{1799, 1799, 1799, 1799}));
  EXPECT_EQ(premultiply(Color{200, 100, 50, 0}), (Premul16{0, 0, 0, 0}));
}

TEST(Paint, FullyCoveredFills) {
  struct Case {
    const char* what;
    Pixel under;
    Color source;
    Pixel want;
  } cases[] = {
      {"panel over gradient", {15, 23, 41, 255}, panel, {13, 17, 23, 255}},
      {"panel over transparent", {0, 0, 0, 0}, panel, {13, 17, 23, 255}},
      {"border over panel", {13, 17, 23, 255}, borderWhite, {32, 35, 41, 255}},
      {"border over background", {15, 23, 41, 255}, borderWhite, {33, 41, 58, 255}},
      {"header over panel", {13, 17, 23, 255}, headerWhite, {19, 23, 29, 255}},
      {"header over border on panel", {32, 35, 41, 255}, headerWhite, {38, 41, 47, 255}},
      {"opaque dot", {19, 23, 29, 255}, Color{255, 95, 86, 255}, {255, 95, 86, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pixel px = c.under;
    compositeCoverage(px.data(), premultiply(c.source), 65535);
    EXPECT_EQ(px, c.want);
  }
}

TEST(Paint, PartialCoverageBlendsAndKeepsOpacity) {
  // Half-covered opaque source over an opaque pixel, worked by hand: k = 32768, f = 32767 × 257;
  // red (0·f + 65535·32768) / 65535 = 32768 → 128; green 1684249500 / 65535 = 25699 → 100;
  // blue 255·f / 65535 = 32766 → 127. Alpha stays 255.
  Pixel px{0, 100, 255, 255};
  compositeCoverage(px.data(), premultiply(Color{255, 100, 0, 255}), 32768);
  EXPECT_EQ(px, (Pixel{128, 100, 127, 255}));
  // No coverage leaves the pixel alone.
  Pixel same{12, 34, 56, 255};
  compositeCoverage(same.data(), premultiply(Color{255, 255, 255, 255}), 0);
  EXPECT_EQ(same, (Pixel{12, 34, 56, 255}));
}

TEST(Paint, GlyphMaskCompositing) {
  struct Case {
    std::uint8_t mask;
    Pixel want;
  } cases[] = {{0, {19, 23, 29, 255}}, {128, {110, 116, 123, 255}}, {255, {201, 209, 217, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mask));
    Pixel px{19, 23, 29, 255};
    compositeMask(px.data(), premultiply(text), c.mask);
    EXPECT_EQ(px, c.want);
  }
}

LinearGradient cardBackground(double w, double h) {
  LinearGradient g(0, 0, w, h);
  // Added out of order on purpose: stops keep ascending order.
  g.addColorStop(1, Color{0x1e, 0x1b, 0x4b, 255});
  g.addColorStop(0, Color{0x0f, 0x17, 0x2a, 255});
  g.addColorStop(0.5, Color{0x11, 0x18, 0x27, 255});
  return g;
}

TEST(Gradient, CardBackgroundOn1180By480) {
  const LinearGradient g = cardBackground(1180, 480);
  struct Case {
    std::int64_t x, y;
    Color want;
  } cases[] = {
      {0, 0, {15, 23, 42, 255}},        // t = 0: the first stop exactly
      {100, 50, {15, 23, 41, 255}},     //
      {590, 240, {17, 24, 39, 255}},    // t = 0.5: the middle stop exactly
      {1179, 479, {30, 27, 75, 255}},   // t just below 1
      {1180, 480, {30, 27, 75, 255}},   // t = 1: the last stop
      {-5, -5, {15, 23, 42, 255}},      // before the start
      {5000, 5000, {30, 27, 75, 255}},  // past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(g.colorAt(c.x, c.y), premultiply(c.want));
  }
}

TEST(Gradient, RunsGiveEveryPixelItsOwnColour) {
  // Cards from short to very tall (where one step of t's numerator moves the colour by less than its rounding, so
  // runs must be certified), a translucent stop, ends off whole pixels. Short and steep gradients change colour at
  // nearly every pixel.
  struct Case {
    double w, h;
    bool translucent, fewRuns;
  } cases[] = {{1180, 480, false, true},    {1739, 5495, false, true},    {1943, 102395, true, true},
               {1180, 1.53e6, false, true}, {900, 3.0e7, false, true},    {1180, 3.0e7, true, true},
               {37, 2, true, false},        {1180.5, 480.25, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    LinearGradient g = cardBackground(c.w, c.h);
    if (c.translucent) g.addColorStop(0.25, Color{200, 10, 90, 77});
    const auto width = static_cast<std::int64_t>(c.w) + 20;
    std::vector<Premul16> want(static_cast<std::size_t>(width));
    for (double fraction : {0.0, 0.13, 0.5, 0.77, 1.0}) {
      const auto y = static_cast<std::int64_t>(c.h * fraction);
      const std::int64_t x0 = -10;
      g.colorsAt(x0, y, want.size(), want.data());
      std::size_t runs = 0;
      for (std::size_t i = 0; i < want.size();) {
        Premul16 color;
        const std::size_t n = g.runAt(x0 + static_cast<std::int64_t>(i), y, want.size() - i, color);
        ASSERT_GE(n, 1u);
        ASSERT_LE(n, want.size() - i);
        for (std::size_t k = i; k < i + n; ++k) ASSERT_EQ(want[k], color) << "row " << y << ", column " << k;
        i += n;
        ++runs;
      }
      if (c.fewRuns) {
        EXPECT_LT(runs, want.size() / 4);
      }
    }
  }
}

}  // namespace
}  // namespace tablira
