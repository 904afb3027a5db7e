#include "canvas/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"

namespace tablira {
namespace {

// A face with three glyphs, each a 2 × 3 block standing on the baseline: 'a' solid, 'b' half-covered, 'c' a
// gradient of bytes 0..250. Advances are 4 px; 'a' then 'b' kerns −1 px, 'b' then 'a' +1 px. '?' has no glyph
// but an advance of 4 px, as a missing character's glyph 0 would.
class BlockFace : public GlyphSource {
 public:
  double fontHeight() override { return 10; }
  std::int32_t textAdvance(std::string_view text) override {
    std::int32_t total = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
      const Rune r = decodeRune(text, i);
      if (i > 0) total += kerning(previous, r.Value);
      i += r.Size;
      total += 4 * 64;
      previous = r.Value;
    }
    return total;
  }
  std::int32_t kerning(char32_t previous, char32_t c) override {
    if (previous == U'a' && c == U'b') return -64;
    if (previous == U'b' && c == U'a') return 64;
    return 0;
  }
  GlyphMask glyph(std::int64_t penX, std::int64_t penY, char32_t c) override {
    GlyphMask g;
    if (c != U'a' && c != U'b' && c != U'c') return g;
    for (int i = 0; i < 6; ++i) mask_[i] = c == U'a' ? 255 : c == U'b' ? 128 : static_cast<std::uint8_t>(50 * i);
    g.Left = penX >> 6;  // arithmetic shift: floor
    g.Top = (penY >> 6) - 3;
    g.Width = 2;
    g.Height = 3;
    g.Coverage = mask_;
    g.Advance = 4 * 64;
    g.Found = true;
    return g;
  }
  InkExtent inkExtent() override { return InkExtent{3, 0}; }

 private:
  std::uint8_t mask_[6];
};

const Premul16 white = premultiply(Color{255, 255, 255, 255});

// Draws text on a w × h canvas in bands of bandRows rows and returns each pixel's red channel.
std::vector<int> draw(const std::string& text, double x, double y, double ax, double ay, std::int64_t w = 40,
                      std::int64_t h = 30, std::int64_t bandRows = 30) {
  BlockFace face;
  Band band = Band::make(w, h, bandRows).value();
  std::vector<int> red;
  for (std::int64_t top = 0; top < h; top += band.rows()) {
    band.startAt(top);
    drawText(band, face, text, x, y, ax, ay, white);
    for (std::int64_t row = top; row < band.bottom(); ++row) {
      for (std::int64_t col = 0; col < w; ++col) red.push_back(band.row(row)[col * 4]);
    }
  }
  return red;
}

// Returns the columns of row y that carry ink.
std::string inkedColumns(const std::vector<int>& red, std::int64_t y, std::int64_t w = 40) {
  std::string out;
  for (std::int64_t x = 0; x < w; ++x) {
    if (red[y * w + x] != 0) out += std::to_string(x) + "=" + std::to_string(red[y * w + x]) + " ";
  }
  return out;
}

TEST(Text, MeasureRoundsTheAdvanceDown) {
  BlockFace face;
  EXPECT_EQ(measureText(face, "ab").Width, 7);
  EXPECT_EQ(measureText(face, "").Width, 0);
  EXPECT_EQ(measureText(face, "").Height, 10);
}

TEST(Text, PenKerningAndMissingGlyphs) {
  struct Case {
    const char* text;
    double x, y, ax, ay;
    std::string row19;  // the glyphs' bottom row
  } cases[] = {
      {"a", 10, 20, 0, 0, "10=255 11=255 "},
      {"a", 10.99, 20, 0, 0, "10=255 11=255 "},               // the pen keeps its fraction; masks start at floor
      {"ab", 10, 20, 0, 0, "10=255 11=255 13=128 14=128 "},   // b kerned 1 px closer
      {"a?b", 10, 20, 0, 0, "10=255 11=255 13=128 14=128 "},  // ? draws nothing, moves nothing; a–b still kerns
      {"b?a", 10, 20, 0, 0, "10=128 11=128 15=255 16=255 "},  // b stays the previous character: +1 px
      {"a", 30, 15, 0.5, 0.5, "28=255 29=255 "},              // centred on 30, baseline 15 + 5
      {"ab", -1, 20, 0, 0, "0=255 2=128 3=128 "},             // cut by the canvas's left edge
      {"a", 39, 20, 0, 0, "39=255 "},                         // and by its right edge
      {"", 10, 20, 0.5, 0.5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.x << "," << c.y);
    const std::vector<int> red = draw(c.text, c.x, c.y, c.ax, c.ay);
    EXPECT_EQ(inkedColumns(red, 19), c.row19);
    EXPECT_EQ(inkedColumns(red, 20), "");
  }
}

TEST(Text, MaskBytesCompositeAndBandsDoNotShow) {
  const std::vector<int> whole = draw("cac", 5, 12, 0, 0);
  EXPECT_EQ(inkedColumns(whole, 9), "6=50 9=255 10=255 14=50 ");  // c's first row: bytes 0, 50
  EXPECT_EQ(inkedColumns(whole, 11), "5=200 6=250 9=255 10=255 13=200 14=250 ");
  for (std::int64_t rows : {1, 2, 10}) {
    SCOPED_TRACE(rows);
    EXPECT_EQ(draw("cac", 5, 12, 0, 0, 40, 30, rows), whole);
  }
}

TEST(Text, RowsATextCanReach) {
  BlockFace face;
  const RowSpan rows = textRows(face, 20);
  EXPECT_LE(rows.First, 17);
  EXPECT_GE(rows.Last, 20);
}

}  // namespace
}  // namespace tablira
