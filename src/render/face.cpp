#include "render/face.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/utf8.h"
#include "canvas/fixed_point.h"
#include "canvas/freetype.h"
#include "render/glyph_cache.h"
#include "render/opentype/cmap.h"
#include "render/opentype/gpos.h"
#include "render/opentype/kern.h"
#include "render/opentype/metrics.h"
#include "render/sfnt.h"

namespace tablira {

using opentype::CharMap;
using opentype::HmtxTable;
using opentype::KernPairs;
using opentype::PairSubtable;

// ---------------------------------------------------------------------------------------------------------------
// Face

struct Face::Impl {
  FtLibrary library;  // declared before the face: destroyed after it
  FtFace face;
  std::int32_t scale = 0;
  opentype::HeadTable head;
  opentype::HheaTable hhea;
  opentype::MaxpTable maxp;
  opentype::Os2Table os2;
  std::optional<HmtxTable> hmtx;
  std::optional<CharMap> charMap;
  std::vector<PairSubtable> gposPairs;
  KernPairs kernPairs;
  std::optional<FaceMetrics> metrics;
  GlyphMaskCache masks;

  // Scales a design-unit value to 26.6: v × scale, plus or minus half an em, divided by the em, truncated.
  std::int32_t scaled(std::int64_t v) const {
    const std::int64_t unitsPerEm = head.unitsPerEm;
    std::int64_t x = v * scale;
    x += x >= 0 ? unitsPerEm / 2 : -(unitsPerEm / 2);
    return static_cast<std::int32_t>(x / unitsPerEm);
  }

  // The first 256 characters' glyphs and advances, looked up once: a card's text is mostly these, and a wide card
  // draws each of its glyphs once for every row.
  std::array<std::uint32_t, 256> latinGlyphs{};
  std::array<CharAdvance, 256> latinAdvances{};

  void fillLatin() {
    for (char32_t c = 0; c < 256; ++c) {
      latinGlyphs[c] = charMap->glyph(c);
      latinAdvances[c] = advanceOfGlyph(latinGlyphs[c]);
    }
  }

  std::uint32_t glyphOf(char32_t c) const { return c < 256 ? latinGlyphs[c] : charMap->glyph(c); }
  // The advance of character c, whose glyph is g.
  CharAdvance advanceOf(char32_t c, std::uint32_t g) const { return c < 256 ? latinAdvances[c] : advanceOfGlyph(g); }

  CharAdvance advanceOfGlyph(std::uint32_t g) const {
    if (g >= maxp.numGlyphs) return CharAdvance{0, false};
    const std::optional<std::uint16_t> width = hmtx->advanceWidth(g);
    if (!width) return CharAdvance{0, false};
    return CharAdvance{roundToWholePixel(scaled(*width)), g != 0};
  }

  std::int32_t kerningOfGlyphs(std::uint32_t first, std::uint32_t second) const {
    std::int32_t units = 0;
    if (!gposPairs.empty()) {
      for (const PairSubtable& sub : gposPairs) {
        if (std::optional<std::int32_t> v = sub.find(first, second)) {
          units = *v;
          break;
        }
      }
    } else if (!kernPairs.empty()) {
      units = kernPairs.find(first, second);
    }
    return units == 0 ? 0 : roundToWholePixel(scaled(units));
  }
};

Face::Face(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Face::Face(Face&&) noexcept = default;
Face& Face::operator=(Face&&) noexcept = default;
Face::~Face() = default;

Result<Face> Face::load(std::span<const unsigned char> ttfBytes, double size) {
  auto fail = [](const std::string& why) { return Error(ErrorKind::InvalidInput, "fuente no válida: " + why); };
  auto impl = std::make_unique<Impl>();
  Result<FtLibrary> library = newFtLibrary();
  if (!library.ok()) return library.error();
  impl->library = std::move(*library);
  FT_Face face = nullptr;
  if (FT_Error error =
          FT_New_Memory_Face(impl->library.get(), ttfBytes.data(), static_cast<FT_Long>(ttfBytes.size()), 0, &face)) {
    return fail(ftErrorText(error));
  }
  impl->face.reset(face);

  // 72 dpi, so one point is one pixel.
  impl->scale = static_cast<std::int32_t>(0.5 + size * 72 * 64 / 72);
  if (FT_Error error = FT_Set_Char_Size(face, impl->scale, impl->scale, 72, 72)) return fail(ftErrorText(error));

  const std::optional<TableDirectory> dir = TableDirectory::read(ttfBytes);
  if (!dir) return fail("no es un archivo TrueType ni OpenType");

  const std::optional<opentype::HeadTable> head = opentype::HeadTable::read(dir->table(tag("head")));
  if (!head) return fail("tabla head ilegible");
  impl->head = *head;
  const std::optional<opentype::HheaTable> hhea = opentype::HheaTable::read(dir->table(tag("hhea")));
  if (!hhea) return fail("tabla hhea ilegible");
  impl->hhea = *hhea;
  const std::optional<opentype::MaxpTable> maxp = opentype::MaxpTable::read(dir->table(tag("maxp")));
  if (!maxp) return fail("tabla maxp ilegible");
  impl->maxp = *maxp;
  impl->hmtx = HmtxTable::read(dir->table(tag("hmtx")), hhea->numberOfHMetrics);
  if (!impl->hmtx) return fail("tabla hmtx ilegible");
  impl->charMap = CharMap::read(dir->table(tag("cmap")));
  if (!impl->charMap) return fail("falta un mapa de caracteres Unicode");
  impl->os2 = opentype::Os2Table::read(dir->table(tag("OS/2")));

  impl->gposPairs = opentype::readGposKerning(dir->table(tag("GPOS")));
  if (impl->gposPairs.empty()) impl->kernPairs = KernPairs::read(dir->table(tag("kern")));
  impl->fillLatin();
  return Face(std::move(impl));
}

Face mustFace(std::span<const unsigned char> ttfBytes, double size) {
  Result<Face> face = Face::load(ttfBytes, size);
  if (!face.ok()) logFatal(face.error().message());
  return std::move(*face);
}

std::int32_t Face::scale() const {
  return impl_->scale;
}

const FaceMetrics& Face::metrics() {
  Impl& f = *impl_;
  if (!f.metrics) {
    FaceMetrics m;
    const opentype::HheaTable& h = f.hhea;
    // The height is rounded from the unrounded total, so it need not equal ascent + descent.
    m.Height = ceilToWholePixel(f.scaled(static_cast<std::int64_t>(h.ascender) - h.descender + h.lineGap));
    m.Ascent = ceilToWholePixel(f.scaled(h.ascender));
    m.Descent = ceilToWholePixel(-f.scaled(h.descender));
    m.XHeight = ceilToWholePixel(f.scaled(f.os2.sxHeight));
    m.CapHeight = ceilToWholePixel(f.scaled(f.os2.sCapHeight));
    m.CaretSlopeRise = h.caretSlopeRise;
    m.CaretSlopeRun = h.caretSlopeRun;
    f.metrics = m;
  }
  return *f.metrics;
}

CharAdvance Face::advance(char32_t c) {
  return impl_->advanceOf(c, impl_->glyphOf(c));
}

double Face::fontHeight() {
  return metrics().Height / 64.0;
}

std::int32_t Face::kerning(char32_t previous, char32_t c) {
  if (impl_->gposPairs.empty() && impl_->kernPairs.empty()) return 0;
  return impl_->kerningOfGlyphs(impl_->glyphOf(previous), impl_->glyphOf(c));
}

std::int32_t Face::textAdvance(std::string_view text) {
  std::int64_t total = 0;  // a title of millions of characters runs past 32 bits: it wraps, as 26.6 sums do
  bool first = true;
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Rune r = decodeRune(text, i);
    i += r.Size;
    if (!first) total += kerning(previous, r.Value);
    total += advance(r.Value).Advance;  // glyph 0's advance counts for a character the font lacks
    previous = r.Value;
    first = false;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(total));
}

InkExtent Face::inkExtent() {
  // Every outline lies inside the font's bounding box (head); one pixel more each way absorbs the rounding of
  // scaled points.
  const Impl& f = *impl_;
  return InkExtent{ceilToPixel(f.scaled(f.head.yMax)) + 1, ceilToPixel(-f.scaled(f.head.yMin)) + 1};
}

namespace {

// Rasterises glyph g of face with the pen at (penX, penY), 26.6 with 0 ≤ penX, penY < 64, into out.
void rasterise(FT_Library library, FT_Face face, std::uint32_t g, std::int64_t penX, std::int64_t penY,
               CachedMask& out) {
  out.Found = false;
  if (FT_Load_Glyph(face, g, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
  FT_Outline& outline = face->glyph->outline;
  FT_BBox box{};
  FT_Outline_Get_CBox(&outline, &box);

  // The destination rectangle in whole pixels; the outline's y grows upward, the canvas's downward.
  const std::int64_t left = floorToPixel(penX + box.xMin);
  const std::int64_t right = ceilToPixel(penX + box.xMax);
  const std::int64_t top = floorToPixel(penY - box.yMax);
  const std::int64_t bottom = ceilToPixel(penY - box.yMin);
  if (right < left || bottom < top || right - left > 0xFFFF || bottom - top > 0xFFFF) return;
  const auto width = static_cast<std::int32_t>(right - left);
  const auto height = static_cast<std::int32_t>(bottom - top);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  out.Coverage.assign(pixels, 0);

  if (pixels > 0 && outline.n_points > 0) {
    // Keep the pen's fraction of a pixel: the rectangle's bottom-left corner becomes the bitmap's origin.
    FT_Outline_Translate(&outline, static_cast<FT_Pos>(penX - left * 64), static_cast<FT_Pos>(bottom * 64 - penY));
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(height);
    bitmap.width = static_cast<unsigned>(width);
    bitmap.pitch = width;
    bitmap.buffer = out.Coverage.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(library, &outline, &bitmap) != 0) return;
  }
  out.Left = left;
  out.Top = top;
  out.Width = width;
  out.Height = height;
  out.Found = true;
}

}  // namespace

GlyphMask Face::glyph(std::int64_t penX, std::int64_t penY, char32_t c) {
  Impl& f = *impl_;
  GlyphMask out;
  const std::uint32_t g = f.glyphOf(c);
  const CharAdvance advance = f.advanceOf(c, g);
  if (!advance.Found) return out;
  // The pen as whole pixels and a fraction: penX = 64 × wholeX + fractionX with 0 ≤ fractionX < 64.
  const std::int64_t fractionX = penX & 63, fractionY = penY & 63;
  const std::int64_t wholeX = (penX - fractionX) / 64, wholeY = (penY - fractionY) / 64;
  const CachedMask& mask = f.masks.get(g, fractionX, fractionY, [&](CachedMask& m) {
    rasterise(f.library.get(), f.face.get(), g, fractionX, fractionY, m);
  });
  if (!mask.Found) return out;
  out.Left = wholeX + mask.Left;
  out.Top = wholeY + mask.Top;
  out.Width = mask.Width;
  out.Height = mask.Height;
  out.Coverage = mask.Coverage.data();
  out.Advance = advance.Advance;
  out.Found = true;
  return out;
}

}  // namespace tablira
