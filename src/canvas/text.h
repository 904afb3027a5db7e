// Text on the canvas: measuring a text with a face and drawing it, anchored, kerned and clipped to a band.
// The face behind it is a GlyphSource; render/face.h makes the built-in ones.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas/band.h"
#include "canvas/paint.h"

namespace tablira {

// A glyph's coverage placed on the canvas. Lengths in 26.6 fixed point unless said otherwise.
struct GlyphMask {
  std::int64_t Left = 0;  // destination rectangle's top-left pixel
  std::int64_t Top = 0;
  std::int32_t Width = 0;  // rectangle size in pixels
  std::int32_t Height = 0;
  const std::uint8_t* Coverage = nullptr;  // Width × Height bytes, rows top to bottom; valid until the next call
  std::int32_t Advance = 0;
  bool Found = false;
};

// How far, in whole pixels, any glyph of a face may reach above and below its baseline.
struct InkExtent {
  std::int64_t Above = 0;
  std::int64_t Below = 0;
};

// A font face as text drawing uses it.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;

  // Returns the font height in pixels that setting this face on a drawing context gives.
  virtual double fontHeight() = 0;
  // Returns the total advance of text (UTF-8, bad bytes as U+FFFD) in 26.6, kerning included, counting the
  // advance of every character, found or not.
  virtual std::int32_t textAdvance(std::string_view text) = 0;
  // Returns the adjustment added to the pen between previous and c, in 26.6.
  virtual std::int32_t kerning(char32_t previous, char32_t c) = 0;
  // Returns the glyph of c placed with the pen at (penX, penY), 26.6, y at the baseline growing downward.
  virtual GlyphMask glyph(std::int64_t penX, std::int64_t penY, char32_t c) = 0;
  // Returns bounds that every glyph's rectangle keeps to, whatever the pen's fraction of a pixel.
  virtual InkExtent inkExtent() = 0;
};

// A measured text: the width in whole pixels (the total advance rounded down) and the font height.
struct TextSize {
  double Width = 0;
  double Height = 0;
};

// Measures text with face.
TextSize measureText(GlyphSource& face, std::string_view text);

// Draws text in color with face, clipped to band. The text's measured width w and the face's font height h place
// the pen on the baseline at (x − ax × w, y + ay × h), truncated to 1/64 px. Each character is kerned against
// the last one drawn; a character without a glyph is skipped without moving the pen.
void drawText(Band& band, GlyphSource& face, std::string_view text, double x, double y, double ax, double ay,
              const Premul16& color);

// Returns the canvas rows [first, last) that drawing a text with its baseline at y may touch.
struct RowSpan {
  std::int64_t First = 0;
  std::int64_t Last = 0;
};
RowSpan textRows(GlyphSource& face, double baselineY);

}  // namespace tablira
