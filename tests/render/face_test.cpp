#include "render/face.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "built_in_faces.h"
#include "render/fonts.h"

namespace tablira {
namespace {

using testing_faces::monoFace;
using testing_faces::uiFace;

constexpr char32_t cjk = U'\u4E2D';  // in neither font

TEST(Face, BuiltInFontsAreTheDejaVuFiles) {
  EXPECT_EQ(uiFontBytes().size(), 757076u);
  EXPECT_EQ(monoFontBytes().size(), 340712u);
}

TEST(Face, ValuesOfTheBuiltInFaces) {
  struct Case {
    const char* name;
    Face& face;
    std::int32_t scale, height, ascent, descent;
    int space, digit, glyph0, replacement;
    double fontHeight;
    int spaceWidth, mainGo, codeSnippet;
  } cases[] = {
      {"uiFace", uiFace(), 1536, 1792, 1472, 384, 8, 15, 14, 25, 28.0, 8, 98, 161},
      {"monoFace", monoFace(), 1792, 2112, 1664, 448, 17, 17, 17, 17, 33.0, 17, 119, 204},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.face.scale(), c.scale);
    const FaceMetrics& m = c.face.metrics();
    EXPECT_EQ(m.Height, c.height);
    EXPECT_EQ(m.Ascent, c.ascent);
    EXPECT_EQ(m.Descent, c.descent);
    EXPECT_EQ(&c.face.metrics(), &m);  // computed once, then kept

    const CharAdvance space = c.face.advance(U' ');
    EXPECT_EQ(space.Advance, c.space * 64);
    EXPECT_TRUE(space.Found);
    for (char32_t d = U'0'; d <= U'9'; ++d) EXPECT_EQ(c.face.advance(d).Advance, c.digit * 64);
    const CharAdvance missing = c.face.advance(cjk);
    EXPECT_EQ(missing.Advance, c.glyph0 * 64);
    EXPECT_FALSE(missing.Found);
    EXPECT_EQ(c.face.advance(U'\uFFFD').Advance, c.replacement * 64);

    EXPECT_EQ(c.face.fontHeight(), c.fontHeight);
    const TextSize blank = measureText(c.face, " ");
    EXPECT_EQ(blank.Width, c.spaceWidth);
    EXPECT_EQ(blank.Height, c.fontHeight);
    EXPECT_EQ(measureText(c.face, "main.go").Width, c.mainGo);
    EXPECT_EQ(measureText(c.face, "Code Snippet").Width, c.codeSnippet);
    EXPECT_EQ(measureText(c.face, "").Width, 0);
    EXPECT_EQ(measureText(c.face, "").Height, c.fontHeight);
    // A character the font lacks measures as glyph 0; a bad byte as U+FFFD.
    EXPECT_EQ(measureText(c.face, "\xE4\xB8\xAD").Width, c.glyph0);
    EXPECT_EQ(measureText(c.face, "\xFF").Width, c.replacement);
  }
}

TEST(Face, KerningOfTheTitleFace) {
  // T then o: -348 design units, -261/64 px, rounded to -4 px.
  EXPECT_EQ(uiFace().kerning(U'T', U'o'), -4 * 64);
  EXPECT_EQ(measureText(uiFace(), "T").Width, 15);
  EXPECT_EQ(measureText(uiFace(), "o").Width, 15);
  EXPECT_EQ(measureText(uiFace(), "To").Width, 26);
  EXPECT_EQ(measureText(uiFace(), "oT").Width, 30 + uiFace().kerning(U'o', U'T') / 64);
}

TEST(Face, CodeFaceNeverKerns) {
  const char32_t letters[] = {U'T', U'o', U'A', U'V', U'W', U'a', U'y', U'.', U'L', U'\''};
  for (char32_t a : letters) {
    for (char32_t b : letters) EXPECT_EQ(monoFace().kerning(a, b), 0) << int(a) << " " << int(b);
  }
  struct Case {
    const char* text;
    int width;
  } cases[] = {{"9", 17}, {"99", 34}, {"999", 51}, {"9999", 68}, {"AVAVAV", 102}, {"To", 34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(measureText(monoFace(), c.text).Width, c.width);
  }
}

// A copy of DejaVu Sans whose directory entries for the given tables carry other names, so the face does not
// find them.
std::vector<unsigned char> withoutTables(std::initializer_list<const char*> tags) {
  std::span<const unsigned char> src = uiFontBytes();
  std::vector<unsigned char> font(src.begin(), src.end());
  const std::size_t count = font[4] << 8 | font[5];
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char* entry = font.data() + 12 + 16 * i;
    for (const char* t : tags) {
      if (std::memcmp(entry, t, 4) == 0) entry[0] = 'X';
    }
  }
  return font;
}

TEST(Face, KerningComesFromGposThenTheKernTable) {
  // DejaVu Sans has both; GPOS decides. Without GPOS the legacy table kerns; without either nothing does.
  const std::vector<unsigned char> noGpos = withoutTables({"GPOS"});
  const std::vector<unsigned char> neither = withoutTables({"GPOS", "kern"});
  Result<Face> kernOnly = Face::load(noGpos, 24);
  Result<Face> none = Face::load(neither, 24);
  ASSERT_TRUE(kernOnly.has_value());
  ASSERT_TRUE(none.has_value());
  EXPECT_LT(kernOnly->kerning(U'T', U'o'), 0);
  EXPECT_EQ(kernOnly->kerning(U'o', U'o'), 0);
  EXPECT_EQ(none->kerning(U'T', U'o'), 0);
  EXPECT_EQ(measureText(*none, "To").Width, 30);
}

TEST(Face, GlyphMaskSitsOnThePen) {
  Face& face = monoFace();
  // "l" at a whole-pixel pen: the rectangle follows the outline's bounds around the pen, rounded outward.
  const GlyphMask l = face.glyph(100 * 64, 200 * 64, U'l');
  ASSERT_TRUE(l.Found);
  EXPECT_EQ(l.Advance, 17 * 64);
  EXPECT_LT(l.Top, 200 - 15);  // an ascender
  EXPECT_LE(l.Top + l.Height, 201);
  EXPECT_GE(l.Left, 100);
  EXPECT_LE(l.Left + l.Width, 117);
  int full = 0;
  for (int i = 0; i < l.Width * l.Height; ++i) full += l.Coverage[i] == 255;
  EXPECT_GT(full, 20);  // a solid stem

  // Moving the pen by whole pixels moves the same mask.
  const std::vector<std::uint8_t> first(l.Coverage, l.Coverage + l.Width * l.Height);
  const GlyphMask moved = face.glyph(103 * 64, 190 * 64, U'l');
  EXPECT_EQ(moved.Left, l.Left + 3);
  EXPECT_EQ(moved.Top, l.Top - 10);
  ASSERT_EQ(moved.Width * moved.Height, l.Width * l.Height);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), moved.Coverage));

  // Half a pixel to the right changes the coverage, not the ink: the total stays within rounding.
  const GlyphMask half = face.glyph(100 * 64 + 32, 200 * 64, U'l');
  int a = 0, b = 0;
  for (std::uint8_t v : first) a += v;
  for (int i = 0; i < half.Width * half.Height; ++i) b += half.Coverage[i];
  EXPECT_FALSE(half.Width == l.Width && std::equal(first.begin(), first.end(), half.Coverage));
  EXPECT_NEAR(a, b, a / 50);

  // A space has no ink but is found and advances; a missing character is not found.
  const GlyphMask space = face.glyph(0, 0, U' ');
  EXPECT_TRUE(space.Found);
  EXPECT_EQ(space.Width * space.Height, 0);
  EXPECT_EQ(space.Advance, 17 * 64);
  EXPECT_FALSE(face.glyph(0, 0, cjk).Found);
  EXPECT_FALSE(face.glyph(0, 0, 0).Found);  // U+0000 maps to glyph 0
}

TEST(Face, AKeptMaskIsTheMaskDrawnAfresh) {
  // Masks are kept by glyph and pen fraction: one drawn elsewhere first, then fetched at the pen, must equal the
  // one a new face rasterises at that pen, negative pens included.
  struct Case {
    std::int64_t penX, penY;
    char32_t c;
  } cases[] = {{100 * 64 + 5, 200 * 64 + 63, U'g'},
               {-3 * 64 - 1, -7 * 64 - 40, U'W'},
               {17, 9, U'@'},
               {-1, -1, U'\u00e9'},
               {64 * 5000 + 31, 64 * 90000 + 2, U'{'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.penX << "," << c.penY);
    Face warm = mustFace(monoFontBytes(), 28);
    warm.glyph(c.penX + 64 * 11, c.penY - 64 * 6, c.c);
    const GlyphMask kept = warm.glyph(c.penX, c.penY, c.c);
    Face fresh = mustFace(monoFontBytes(), 28);
    const GlyphMask drawn = fresh.glyph(c.penX, c.penY, c.c);
    ASSERT_TRUE(kept.Found && drawn.Found);
    EXPECT_EQ(kept.Left, drawn.Left);
    EXPECT_EQ(kept.Top, drawn.Top);
    ASSERT_EQ(kept.Width, drawn.Width);
    ASSERT_EQ(kept.Height, drawn.Height);
    EXPECT_EQ(0, std::memcmp(kept.Coverage, drawn.Coverage, static_cast<std::size_t>(kept.Width * kept.Height)));
  }
}

TEST(Face, EveryGlyphStaysWithinTheInkExtent) {
  // Band painting skips text whose ink extent misses a band; no glyph of either font may reach further.
  for (Face* face : {&uiFace(), &monoFace()}) {
    const InkExtent ink = face->inkExtent();
    for (char32_t c = 0; c < 0x20000; ++c) {
      if (c >= 0xD800 && c < 0xE000) continue;
      const GlyphMask g = face->glyph(1000 * 64 + 37, 1000 * 64 + 41, c);
      if (!g.Found || g.Width * g.Height == 0) continue;
      ASSERT_GE(g.Top, 1000 - ink.Above) << std::hex << int(c);
      ASSERT_LE(g.Top + g.Height, 1001 + ink.Below) << std::hex << int(c);
    }
  }
}

TEST(Face, LoadRejectsWhatIsNotAFont) {
  const std::vector<unsigned char> junk(1000, 0x41);
  Result<Face> face = Face::load(junk, 24);
  ASSERT_FALSE(face.has_value());
  EXPECT_FALSE(face.error().message().empty());

  // Cut short inside its tables: FreeType or the table reader refuses it, nothing reads past the end.
  std::span<const unsigned char> mono = monoFontBytes();
  for (std::size_t size : {std::size_t{12}, std::size_t{200}, std::size_t{5000}}) {
    const std::vector<unsigned char> cut(mono.begin(), mono.begin() + size);
    EXPECT_FALSE(Face::load(cut, 28).has_value()) << size;
  }
}

TEST(FaceDeathTest, MustFaceEndsTheProcessOnABadFont) {
  const std::vector<unsigned char> junk(100, 0);
  // Written for both of GoogleTest's regular-expression engines: POSIX extended, and its own simple one on Windows,
  // which has no bracket expressions or counts.
  EXPECT_EXIT(mustFace(junk, 24), testing::ExitedWithCode(1), R"(^..../../.. ..:..:.. fuente no v)");
}

}  // namespace
}  // namespace tablira
