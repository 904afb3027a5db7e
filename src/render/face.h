// Font faces: a font at a pixel size with full hinting of its metrics. Metrics, advances and kerning come from
// the font's own tables (head, hhea, hmtx, cmap, GPOS, kern) with whole-pixel rounding; glyph outlines are
// scaled without grid fitting and rasterised with anti-aliasing. Read fonts.h for the built-in fonts and
// canvas/text.h for drawing with a face.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/error.h"
#include "canvas/text.h"

namespace tablira {

// A face's vertical metrics in 26.6 fixed point (64 = one pixel), each rounded up to a whole pixel.
struct FaceMetrics {
  std::int32_t Height = 0;   // baseline to baseline
  std::int32_t Ascent = 0;   // above the baseline, positive
  std::int32_t Descent = 0;  // below the baseline, positive
  std::int32_t XHeight = 0;
  std::int32_t CapHeight = 0;
  std::int32_t CaretSlopeRise = 0;  // as the font gives them
  std::int32_t CaretSlopeRun = 0;
};

// A character's advance in 26.6, rounded to a whole pixel, and whether the font has a glyph for it. A character
// the font lacks reports glyph 0's advance with Found false.
struct CharAdvance {
  std::int32_t Advance = 0;
  bool Found = false;
};

// A font at a pixel size, made for 72 dpi. It borrows the font bytes and keeps scratch state (the metrics, the
// glyph mask and its rasteriser), so it must not be used by two threads at once.
class Face final : public GlyphSource {
 public:
  // Parses ttfBytes (borrowed for the face's life) at an em size of size pixels; fails with the parser's text
  // when the bytes are not a usable TrueType/OpenType font.
  static Result<Face> load(std::span<const unsigned char> ttfBytes, double size);

  Face(Face&&) noexcept;
  Face& operator=(Face&&) noexcept;
  ~Face() override;

  // Returns the face size in 26.6: trunc(0.5 + size × 64). 24 px gives 1536.
  std::int32_t scale() const;

  // Returns the metrics, computed on the first call and kept.
  const FaceMetrics& metrics();

  // Returns the advance of c.
  CharAdvance advance(char32_t c);

  // GlyphSource: font height = metrics height / 64; kerning rounded to a whole pixel; masks from the unhinted
  // outline moved by the pen's fraction of a pixel.
  double fontHeight() override;
  std::int32_t textAdvance(std::string_view text) override;
  std::int32_t kerning(char32_t previous, char32_t c) override;
  GlyphMask glyph(std::int64_t penX, std::int64_t penY, char32_t c) override;
  InkExtent inkExtent() override;

 private:
  struct Impl;
  explicit Face(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Returns the face of ttfBytes at size pixels; when the font cannot be parsed, writes a fatal log line with the
// parser's error and ends the process with exit status 1.
Face mustFace(std::span<const unsigned char> ttfBytes, double size);

}  // namespace tablira
