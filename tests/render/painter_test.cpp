#include "render/painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "built_in_faces.h"
#include "render/face.h"
#include "render/fonts.h"

namespace tablira {
namespace {

using Pixel = std::array<int, 3>;

using testing_faces::monoFace;
using testing_faces::uiFace;

// A whole card, painted band by band and put together again.
struct Card {
  CardLayout layout;
  std::vector<std::uint8_t> rgba;

  Pixel at(std::int64_t x, std::int64_t y) const {
    const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * layout.W + x) * 4)];
    return {p[0], p[1], p[2]};
  }
  // Returns the leftmost and rightmost columns in rows [y0, y1) of [x0, x1) whose colour is not background.
  std::pair<std::int64_t, std::int64_t> ink(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1,
                                            Pixel background) const {
    std::int64_t left = -1, right = -1;
    for (std::int64_t y = y0; y < y1; ++y) {
      for (std::int64_t x = x0; x < x1; ++x) {
        if (at(x, y) == background) continue;
        if (left < 0 || x < left) left = x;
        right = std::max(right, x);
      }
    }
    return {left, right};
  }
};

// Paints the card band by band; with leftovers, each band starts full of other pixels instead of cleared.
Card paintCard(const std::vector<Line>& lines, const std::string& title, std::int64_t bandRows = 0,
               bool leftovers = false) {
  std::int64_t maxCols = 0;
  for (const Line& line : lines) {
    std::int64_t cols = 0;
    for (const Piece& p : line) cols += static_cast<std::int64_t>(countRunes(p.Text));
    maxCols = std::max(maxCols, cols);
  }
  Card card;
  card.layout = computeLayout(lines.size(), maxCols, monoFace());
  Result<CardPainter> painter = CardPainter::make(card.layout, uiFace(), monoFace(), title, lines);
  EXPECT_TRUE(painter.has_value());
  Band band = Band::make(card.layout.W, card.layout.H, bandRows > 0 ? bandRows : card.layout.H).value();
  for (std::int64_t top = 0; top < card.layout.H; top += band.rows()) {
    if (leftovers) {
      band.moveTo(top);
      std::memset(band.row(top), 0xAB, static_cast<std::size_t>(band.rows() * card.layout.W * 4));
    } else {
      band.startAt(top);
    }
    EXPECT_TRUE(painter->paintBand(band).ok());
    card.rgba.insert(card.rgba.end(), band.row(top), band.row(top) + band.rows() * card.layout.W * 4);
  }
  return card;
}

constexpr Color textColor{0xe6, 0xed, 0xf3, 255};
constexpr Pixel panel{13, 17, 23};
constexpr Pixel headerOverPanel{19, 23, 29};

Line oneRun(const std::string& text) {
  return Line{Piece{text, textColor}};
}

TEST(Painter, FixedPixelsOfTheSmallestCard) {
  const Card card = paintCard({oneRun("x")}, "main.go");
  ASSERT_EQ(card.layout.W, 1180);
  ASSERT_EQ(card.layout.H, 480);
  struct Case {
    const char* what;
    std::int64_t x, y;
    Pixel want;
  } cases[] = {
      {"gradient at the origin", 0, 0, {15, 23, 42}},
      {"gradient at (100, 50)", 100, 50, {15, 23, 41}},
      {"gradient at the far corner", 1179, 479, {30, 27, 75}},
      {"panel", 600, 300, panel},
      {"border over the panel, left", 140, 300, {32, 35, 41}},
      {"border over the background (15, 23, 41), left", 139, 300, {33, 41, 58}},
      {"border over the panel, right", 1039, 300, {32, 35, 41}},
      {"border over the panel, bottom", 600, 369, {32, 35, 41}},
      {"border over the panel, top, under the header", 600, 110, {38, 41, 47}},
      {"header over the panel", 600, 120, headerOverPanel},
      {"header over the border on the panel", 140, 140, {38, 41, 47}},
      {"below the header", 600, 175, panel},
      {"red dot", 168, 142, {0xff, 0x5f, 0x56}},
      {"yellow dot", 190, 142, {0xff, 0xbd, 0x2e}},
      {"green dot", 212, 142, {0x27, 0xc9, 0x3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(card.at(c.x, c.y), c.want);
  }
  for (std::size_t i = 3; i < card.rgba.size(); i += 4) ASSERT_EQ(card.rgba[i], 255) << i / 4;
}

TEST(Painter, TitleIsCentredOnItsMeasuredWidth) {
  // "main.go" measures 98: it starts near 590 − 49. A missing character still counts in the width, so the same
  // title with one more (14 px for glyph 0) starts 7 px further left and draws the same ink.
  const auto [left, right] = paintCard({oneRun("x")}, "main.go").ink(300, 900, 120, 174, headerOverPanel);
  EXPECT_GE(left, 541);
  EXPECT_LE(left, 544);
  EXPECT_LE(right, 639);
  EXPECT_GE(right, 630);
  const auto [left2, right2] = paintCard({oneRun("x")}, "main.go\xE4\xB8\xAD").ink(300, 900, 120, 174, headerOverPanel);
  EXPECT_EQ(left2, left - 7);
  EXPECT_EQ(right2, right - 7);
  EXPECT_EQ(paintCard({oneRun("x")}, "").ink(300, 900, 120, 174, headerOverPanel).first, -1);
}

TEST(Painter, LineNumbersAreRightAligned) {
  struct Case {
    std::size_t lines;
    std::vector<std::pair<std::size_t, std::int64_t>> firstDigitX;  // line (from 1), where its ink starts
  } cases[] = {
      {9, {{1, 186 + 17}, {9, 186 + 17}}},
      {100, {{1, 186 + 34}, {42, 186 + 17}, {100, 186}}},
  };
  for (const Case& c : cases) {
    const Card card = paintCard(std::vector<Line>(c.lines), "t");
    for (const auto& [line, x] : c.firstDigitX) {
      SCOPED_TRACE(testing::Message() << "line " << line << " of " << c.lines);
      const std::int64_t baseline = 206 + 51 * static_cast<std::int64_t>(line - 1);
      const auto [left, right] = card.ink(186, 300, baseline - 30, baseline + 8, panel);
      EXPECT_GE(left, x);
      EXPECT_LT(left, x + 6);
      EXPECT_LT(right, card.layout.codeX - 24 + 1);  // nothing but the number: empty lines draw no code
    }
  }
}

TEST(Painter, RunsStartAtTheirColumns) {
  constexpr Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  // An empty run changes nothing; a character without a glyph takes no room inside its run, and the next run
  // still starts at its own column.
  const Card card = paintCard({Line{Piece{"ab", red}, Piece{"", green}, Piece{"l", blue}},
                               Line{Piece{"\xE4\xB8\xADl", blue}, Piece{"l", blue}}},
                              "t");
  const std::int64_t codeX = 244;
  // Which of the first four columns of the line at baseline carry blue ink.
  auto blueColumns = [&](std::int64_t baseline) {
    std::string columns;
    for (int col = 0; col < 4; ++col) {
      bool inked = false;
      for (std::int64_t x = codeX + 17 * col; x < codeX + 17 * (col + 1); ++x) {
        for (std::int64_t y = baseline - 30; y < baseline + 8; ++y) {
          const Pixel p = card.at(x, y);
          EXPECT_LE(p[1], panel[1]) << x << "," << y;  // green never shows
          inked = inked || (p[2] > 200 && p[0] < 40);
        }
      }
      columns += inked ? 'x' : '.';
    }
    return columns;
  };
  EXPECT_EQ(blueColumns(206), "..x.");
  EXPECT_EQ(blueColumns(257), "x.x.");
}

TEST(Painter, BandsDoNotShowInThePixels) {
  std::vector<Line> lines;
  for (int i = 0; i < 12; ++i) {
    lines.push_back(Line{Piece{std::string(static_cast<std::size_t>(i % 7), ' ') + "gÅjy|_{}", textColor},
                         Piece{"\xC3\xA9\xE2\x80\x94 T\xC5\x8D!", Color{0xff, 0x7b, 0x72, 255}}});
  }
  const Card whole = paintCard(lines, "To Wy ÅÉ gjpq");
  // Every pixel is painted opaquely, so what a band held before does not show either.
  for (auto [rows, leftovers] : {std::pair<std::int64_t, bool>{1, false}, {7, false}, {7, true}, {1, true}}) {
    SCOPED_TRACE(testing::Message() << rows << " rows" << (leftovers ? ", leftovers" : ""));
    const Card banded = paintCard(lines, "To Wy ÅÉ gjpq", rows, leftovers);
    ASSERT_EQ(banded.rgba.size(), whole.rgba.size());
    EXPECT_TRUE(banded.rgba == whole.rgba);
  }
}

TEST(Painter, BackgroundUnderThePanelIsNotNeeded) {
  const std::vector<Line> lines(4, oneRun("fmt.Println(x)"));
  const Card culled = paintCard(lines, "t");
  CardLayout layout = computeLayout(lines.size(), 14, monoFace());
  Result<CardPainter> painter = CardPainter::make(layout, uiFace(), monoFace(), "t", lines);
  ASSERT_TRUE(painter.has_value());
  painter->setBackgroundCulling(false);
  Band band = Band::make(layout.W, layout.H, layout.H).value();
  band.startAt(0);
  ASSERT_TRUE(painter->paintBand(band).ok());
  EXPECT_TRUE(std::equal(culled.rgba.begin(), culled.rgba.end(), band.row(0)));
}

}  // namespace
}  // namespace tablira
