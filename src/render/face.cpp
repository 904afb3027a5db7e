#include "render/face.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/log.h"
#include "base/utf8.h"
#include "canvas/freetype.h"
#include "render/sfnt.h"

namespace tablira {

namespace {

// Rounds a 26.6 value up to a whole pixel: (v + 63) with the six low bits cleared.
std::int32_t ceilPixel(std::int32_t v) {
  return static_cast<std::int32_t>((v + 63) & ~63);
}
// Rounds a 26.6 value to the nearest whole pixel, halves upward: (v + 32) with the six low bits cleared.
std::int32_t roundPixel(std::int32_t v) {
  return static_cast<std::int32_t>((v + 32) & ~63);
}

std::int64_t floorDiv64(std::int64_t v) {
  return v >= 0 ? v / 64 : -((-v + 63) / 64);
}
std::int64_t ceilDiv64(std::int64_t v) {
  return -floorDiv64(-v);
}

// ---------------------------------------------------------------------------------------------------------------
// cmap: character to glyph

class CharMap {
 public:
  // Picks the Unicode subtable of cmap, preferring one that covers all of Unicode (format 12) to one that covers
  // only the Basic Multilingual Plane (format 4).
  static std::optional<CharMap> read(const FontReader& cmap) {
    const std::size_t count = cmap.u16(2);
    std::optional<CharMap> full, bmp;
    for (std::size_t i = 0; i < count && !cmap.failed(); ++i) {
      const std::size_t record = 4 + 8 * i;
      const std::uint16_t platform = cmap.u16(record);
      const std::uint16_t encoding = cmap.u16(record + 2);
      FontReader sub = cmap.from(cmap.u32(record + 4));
      const std::uint16_t format = sub.u16(0);
      if (cmap.failed() || sub.failed()) break;
      const bool unicodeFull = (platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6));
      const bool unicodeBmp = (platform == 3 && encoding == 1) || (platform == 0 && encoding <= 3);
      if (format == 12 && (unicodeFull || unicodeBmp) && !full) full = CharMap(sub, format);
      if (format == 4 && unicodeBmp && !bmp) bmp = CharMap(sub, format);
    }
    return full ? full : bmp;
  }

  // Returns the glyph of c, 0 when the map lacks it or cannot be read.
  std::uint32_t glyph(char32_t c) const { return format_ == 12 ? glyph12(c) : glyph4(c); }

 private:
  CharMap(FontReader sub, std::uint16_t format) : sub_(sub), format_(format) {}

  std::uint32_t glyph4(char32_t c) const {
    if (c > 0xFFFF) return 0;
    const std::size_t segments = sub_.u16(6) / 2;
    const std::size_t ends = 14, starts = 16 + 2 * segments, deltas = 16 + 4 * segments, ranges = 16 + 6 * segments;
    if (sub_.failed() || !sub_.fitsArray(ends, 4 * segments, 2) || !sub_.fits(ranges, 2 * segments)) return 0;
    std::size_t lo = 0, hi = segments;  // first segment whose end code is at least c
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (sub_.u16(ends + 2 * mid) < c) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    if (lo == segments) return 0;
    const std::uint16_t start = sub_.u16(starts + 2 * lo);
    if (c < start) return 0;
    const std::uint16_t delta = sub_.u16(deltas + 2 * lo);
    const std::size_t rangeAt = ranges + 2 * lo;
    const std::uint16_t rangeOffset = sub_.u16(rangeAt);
    if (rangeOffset == 0) return (c + delta) & 0xFFFF;
    const std::uint16_t g = sub_.u16(rangeAt + rangeOffset + 2 * (c - start));
    if (sub_.failed() || g == 0) return 0;
    return (g + delta) & 0xFFFFu;
  }

  std::uint32_t glyph12(char32_t c) const {
    const std::size_t groups = sub_.u32(12);
    if (sub_.failed() || !sub_.fitsArray(16, groups, 12)) return 0;
    std::size_t lo = 0, hi = groups;  // first group whose end is at least c
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (sub_.u32(16 + 12 * mid + 4) < c) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    if (lo == groups) return 0;
    const std::uint32_t start = sub_.u32(16 + 12 * lo);
    if (c < start) return 0;
    return sub_.u32(16 + 12 * lo + 8) + (c - start);
  }

  FontReader sub_;
  std::uint16_t format_;
};

// ---------------------------------------------------------------------------------------------------------------
// Kerning: GPOS pair adjustment, else the legacy kern table

// Returns the coverage index of glyph g, or nothing when the coverage table lacks it.
std::optional<std::uint32_t> coverageIndex(const FontReader& coverage, std::uint32_t g) {
  const std::uint16_t format = coverage.u16(0);
  const std::size_t count = coverage.u16(2);
  if (coverage.failed()) return std::nullopt;
  if (format == 1) {
    if (!coverage.fitsArray(4, count, 2)) return std::nullopt;
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const std::uint16_t v = coverage.u16(4 + 2 * mid);
      if (v == g) return static_cast<std::uint32_t>(mid);
      if (v < g) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
  } else if (format == 2) {
    if (!coverage.fitsArray(4, count, 6)) return std::nullopt;
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const std::size_t r = 4 + 6 * mid;
      if (coverage.u16(r + 2) < g) {
        lo = mid + 1;
      } else if (coverage.u16(r) > g) {
        hi = mid;
      } else {
        return coverage.u16(r + 4) + (g - coverage.u16(r));
      }
    }
  }
  return std::nullopt;
}

// Returns the class of glyph g; glyphs the table does not list are in class 0.
std::uint32_t classOf(const FontReader& classDef, std::uint32_t g) {
  const std::uint16_t format = classDef.u16(0);
  if (format == 1) {
    const std::uint16_t first = classDef.u16(2);
    const std::size_t count = classDef.u16(4);
    if (g < first || g - first >= count) return 0;
    return classDef.u16(6 + 2 * (g - first));
  }
  if (format == 2) {
    const std::size_t count = classDef.u16(2);
    if (classDef.failed() || !classDef.fitsArray(4, count, 6)) return 0;
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const std::size_t r = 4 + 6 * mid;
      if (classDef.u16(r + 2) < g) {
        lo = mid + 1;
      } else if (classDef.u16(r) > g) {
        hi = mid;
      } else {
        return classDef.u16(r + 4);
      }
    }
  }
  return 0;
}

// A pair-adjustment subtable (format 1 or 2) whose pairs adjust only the first glyph's x advance.
struct PairSubtable {
  FontReader table;
  std::uint16_t format;

  // Returns the adjustment in design units when this subtable answers for the pair; a subtable that cannot be
  // read answers 0.
  std::optional<std::int32_t> find(std::uint32_t first, std::uint32_t second) const {
    const std::optional<std::uint32_t> index = coverageIndex(table.from(table.u16(2)), first);
    if (!index) return std::nullopt;
    if (format == 1) {
      const std::size_t sets = table.u16(8);
      if (*index >= sets) return 0;
      const FontReader set = table.from(table.u16(10 + 2 * *index));
      const std::size_t count = set.u16(0);
      constexpr std::size_t recordSize = 4;  // second glyph, x advance
      if (set.failed() || !set.fitsArray(2, count, recordSize)) return 0;
      std::size_t lo = 0, hi = count;
      while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::uint16_t g = set.u16(2 + recordSize * mid);
        if (g == second) return set.i16(2 + recordSize * mid + 2);
        if (g < second) {
          lo = mid + 1;
        } else {
          hi = mid;
        }
      }
      return std::nullopt;
    }
    // Format 2 answers for every first glyph it covers, class 0 included.
    const std::uint32_t class1 = classOf(table.from(table.u16(8)), first);
    const std::uint32_t class2 = classOf(table.from(table.u16(10)), second);
    const std::size_t class1Count = table.u16(12);
    const std::size_t class2Count = table.u16(14);
    if (class1 >= class1Count || class2 >= class2Count) return 0;
    const std::int16_t value = table.i16(16 + 2 * (class1 * class2Count + class2));
    return table.failed() ? 0 : value;
  }
};

// Returns the usable pair subtables of the kern feature of GPOS: from the default language system of latn (else
// DFLT), the kern features in their listed order, their lookups of type 2 (or type 9 wrapping only type 2),
// skipping lookups with a mark filtering set, and of those the subtables whose value formats are 0x0004 and 0.
std::vector<PairSubtable> readGposKerning(const FontReader& gpos) {
  // A damaged table may list the same features, lookups and subtables over and over: each is taken once, at most
  // maxPairSubtables subtables are kept, and at most maxLookupReferences references to lookups and subtables are
  // read in all, so loading stays fast whatever the table says (the built-in fonts need a few dozen).
  constexpr std::size_t maxPairSubtables = 1024;
  constexpr std::size_t maxLookupReferences = std::size_t{1} << 16;
  std::vector<PairSubtable> out;
  std::vector<bool> featureSeen(0x10000), lookupSeen(0x10000);
  std::unordered_set<const std::uint8_t*> subtableSeen;
  std::size_t lookupReferences = 0;
  const FontReader scripts = gpos.from(gpos.u16(4));
  const FontReader features = gpos.from(gpos.u16(6));
  const FontReader lookups = gpos.from(gpos.u16(8));
  if (gpos.failed() || gpos.size() == 0) return out;

  auto defaultLangSys = [&](std::uint32_t script) -> std::optional<FontReader> {
    const std::size_t count = scripts.u16(0);
    for (std::size_t i = 0; i < count && !scripts.failed(); ++i) {
      if (scripts.u32(2 + 6 * i) != script) continue;
      const FontReader table = scripts.from(scripts.u16(2 + 6 * i + 4));
      const std::uint16_t offset = table.u16(0);
      if (table.failed() || offset == 0) return std::nullopt;
      const FontReader langSys = table.from(offset);
      if (langSys.u16(4) == 0 || langSys.failed()) return std::nullopt;
      return langSys;
    }
    return std::nullopt;
  };
  std::optional<FontReader> langSys = defaultLangSys(tag("latn"));
  if (!langSys) langSys = defaultLangSys(tag("DFLT"));
  if (!langSys) return out;

  auto addUsable = [&](const FontReader& sub) {
    const std::uint16_t format = sub.u16(0);
    if (!sub.failed() && (format == 1 || format == 2) && sub.u16(4) == 0x0004 && sub.u16(6) == 0 && !sub.failed() &&
        out.size() < maxPairSubtables && subtableSeen.insert(sub.bytes().data()).second) {
      out.push_back(PairSubtable{sub, format});
    }
  };
  auto addLookup = [&](std::size_t index) {
    if (index >= lookups.u16(0) || lookupSeen[index]) return;
    lookupSeen[index] = true;
    const FontReader lookup = lookups.from(lookups.u16(2 + 2 * index));
    const std::uint16_t type = lookup.u16(0);
    const std::uint16_t flag = lookup.u16(2);
    const std::size_t count = lookup.u16(4);
    if (lookup.failed() || (flag & 0x0010) != 0) return;  // mark filtering sets are not ours to apply
    std::vector<FontReader> subtables;
    for (std::size_t k = 0; k < count; ++k) {
      if (++lookupReferences > maxLookupReferences) return;
      const FontReader sub = lookup.from(lookup.u16(6 + 2 * k));
      if (type == 2) {
        subtables.push_back(sub);
      } else if (type == 9) {
        // An extension lookup counts only when every subtable wraps a pair adjustment.
        if (sub.u16(0) != 1 || sub.u16(2) != 2 || sub.failed()) return;
        subtables.push_back(sub.from(sub.u32(4)));
      } else {
        return;
      }
    }
    if (lookup.failed()) return;
    for (const FontReader& sub : subtables) addUsable(sub);
  };

  const std::size_t featureCount = langSys->u16(4);
  for (std::size_t i = 0; i < featureCount && !langSys->failed(); ++i) {
    const std::size_t index = langSys->u16(6 + 2 * i);
    if (index >= features.u16(0) || featureSeen[index]) continue;
    featureSeen[index] = true;
    const std::size_t record = 2 + 6 * index;
    if (features.u32(record) != tag("kern")) continue;
    const FontReader feature = features.from(features.u16(record + 4));
    const std::size_t lookupCount = feature.u16(2);
    for (std::size_t j = 0; j < lookupCount && !feature.failed(); ++j) {
      if (++lookupReferences > maxLookupReferences) return out;
      addLookup(feature.u16(4 + 2 * j));
    }
  }
  return out;
}

// The format-0 pairs of the legacy kern table, sorted by first glyph × 65536 + second glyph.
struct KernPairs {
  FontReader pairs;
  std::size_t count = 0;

  static KernPairs read(const FontReader& kern) {
    KernPairs out;
    if (kern.size() == 0 || kern.u16(0) != 0 || kern.u16(2) == 0) return out;
    const std::uint16_t coverage = kern.u16(4 + 4);
    if ((coverage >> 8) != 0) return out;  // only format 0
    const std::size_t count = kern.u16(4 + 6);
    constexpr std::size_t pairSize = 6;
    if (kern.failed() || !kern.fitsArray(4 + 14, count, pairSize)) return out;
    out.pairs = kern.slice(4 + 14, count * pairSize);
    out.count = count;
    return out;
  }

  std::int32_t find(std::uint32_t first, std::uint32_t second) const {
    const std::uint32_t key = first << 16 | second;
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const std::uint32_t k = pairs.u32(6 * mid);
      if (k == key) return pairs.i16(6 * mid + 4);
      if (k < key) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return 0;
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Face

namespace {

// A glyph's coverage depends only on the glyph and the pen's fraction of a pixel in x and y (64 × 64 cases);
// whole pixels only move it. Masks are kept by that key, up to a memory cap, so a character drawn again at the
// same fraction is copied instead of rasterised again.
struct CachedMask {
  std::int64_t Left = 0, Top = 0;  // the rectangle's corner with the pen at (fraction x, fraction y)
  std::int32_t Width = 0, Height = 0;
  bool Found = false;
  std::vector<std::uint8_t> Coverage;
};

}  // namespace

struct Face::Impl {
  FtLibrary library;  // declared before the face: destroyed after it
  FtFace face;
  std::int32_t scale = 0;
  std::int32_t unitsPerEm = 0;
  std::int32_t headYMin = 0, headYMax = 0;
  std::int32_t ascender = 0, descender = 0, lineGap = 0, caretSlopeRise = 0, caretSlopeRun = 0;
  std::int32_t xHeight = 0, capHeight = 0;
  std::uint32_t glyphCount = 0;
  std::size_t fullMetrics = 0;  // hmtx entries with an advance
  FontReader hmtx;
  std::optional<CharMap> charMap;
  std::vector<PairSubtable> gposPairs;
  KernPairs kernPairs;
  std::optional<FaceMetrics> metrics;

  // Masks kept by glyph and pen fraction (see CachedMask), up to a memory cap.
  std::unordered_map<std::uint64_t, CachedMask> masks;
  std::size_t maskBytes = 0;
  CachedMask scratch;  // the mask of the last glyph not kept
  static constexpr std::size_t maskBytesCap = 16u << 20;

  // Scales a design-unit value to 26.6: v × scale, plus or minus half an em, divided by the em, truncated.
  std::int32_t scaled(std::int64_t v) const {
    std::int64_t x = v * scale;
    x += x >= 0 ? unitsPerEm / 2 : -(unitsPerEm / 2);
    return static_cast<std::int32_t>(x / unitsPerEm);
  }

  std::uint32_t glyphOf(char32_t c) const { return charMap->glyph(c); }

  CharAdvance advanceOfGlyph(std::uint32_t g) const {
    if (g >= glyphCount) return CharAdvance{0, false};
    const std::size_t entry = std::min<std::size_t>(g, fullMetrics - 1);
    const std::uint16_t width = hmtx.u16(4 * entry);
    if (hmtx.failed()) return CharAdvance{0, false};
    return CharAdvance{roundPixel(scaled(width)), g != 0};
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
    } else if (kernPairs.count > 0) {
      units = kernPairs.find(first, second);
    }
    return units == 0 ? 0 : roundPixel(scaled(units));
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
  if (!library) return std::unexpected(library.error());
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

  const FontReader head = dir->table(tag("head"));
  impl->unitsPerEm = head.u16(18);
  impl->headYMin = head.i16(38);
  impl->headYMax = head.i16(42);
  if (head.failed() || impl->unitsPerEm == 0) return fail("tabla head ilegible");

  const FontReader hhea = dir->table(tag("hhea"));
  impl->ascender = hhea.i16(4);
  impl->descender = hhea.i16(6);
  impl->lineGap = hhea.i16(8);
  impl->caretSlopeRise = hhea.i16(18);
  impl->caretSlopeRun = hhea.i16(20);
  impl->fullMetrics = hhea.u16(34);
  if (hhea.failed() || impl->fullMetrics == 0) return fail("tabla hhea ilegible");

  const FontReader maxp = dir->table(tag("maxp"));
  impl->glyphCount = maxp.u16(4);
  if (maxp.failed()) return fail("tabla maxp ilegible");

  impl->hmtx = dir->table(tag("hmtx"));
  if (!impl->hmtx.fitsArray(0, impl->fullMetrics, 4)) return fail("tabla hmtx ilegible");

  impl->charMap = CharMap::read(dir->table(tag("cmap")));
  if (!impl->charMap) return fail("falta un mapa de caracteres Unicode");

  const FontReader os2 = dir->table(tag("OS/2"));
  if (os2.u16(0) >= 2) {
    const std::int16_t xHeight = os2.i16(86), capHeight = os2.i16(88);
    if (!os2.failed()) {
      impl->xHeight = xHeight;
      impl->capHeight = capHeight;
    }
  }

  impl->gposPairs = readGposKerning(dir->table(tag("GPOS")));
  if (impl->gposPairs.empty()) impl->kernPairs = KernPairs::read(dir->table(tag("kern")));
  return Face(std::move(impl));
}

Face mustFace(std::span<const unsigned char> ttfBytes, double size) {
  Result<Face> face = Face::load(ttfBytes, size);
  if (!face) logFatal(face.error().message());
  return std::move(*face);
}

std::int32_t Face::scale() const {
  return impl_->scale;
}

const FaceMetrics& Face::metrics() {
  Impl& f = *impl_;
  if (!f.metrics) {
    FaceMetrics m;
    // The height is rounded from the unrounded total, so it need not equal ascent + descent.
    m.Height = ceilPixel(f.scaled(static_cast<std::int64_t>(f.ascender) - f.descender + f.lineGap));
    m.Ascent = ceilPixel(f.scaled(f.ascender));
    m.Descent = ceilPixel(-f.scaled(f.descender));
    m.XHeight = ceilPixel(f.scaled(f.xHeight));
    m.CapHeight = ceilPixel(f.scaled(f.capHeight));
    m.CaretSlopeRise = f.caretSlopeRise;
    m.CaretSlopeRun = f.caretSlopeRun;
    f.metrics = m;
  }
  return *f.metrics;
}

CharAdvance Face::advance(char32_t c) {
  return impl_->advanceOfGlyph(impl_->glyphOf(c));
}

double Face::fontHeight() {
  return metrics().Height / 64.0;
}

std::int32_t Face::kerning(char32_t previous, char32_t c) {
  if (impl_->gposPairs.empty() && impl_->kernPairs.count == 0) return 0;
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
  return InkExtent{ceilDiv64(f.scaled(f.headYMax)) + 1, ceilDiv64(-f.scaled(f.headYMin)) + 1};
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
  const std::int64_t left = floorDiv64(penX + box.xMin);
  const std::int64_t right = ceilDiv64(penX + box.xMax);
  const std::int64_t top = floorDiv64(penY - box.yMax);
  const std::int64_t bottom = ceilDiv64(penY - box.yMin);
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
  const CharAdvance advance = f.advanceOfGlyph(g);
  if (!advance.Found) return out;
  // The pen as whole pixels and a fraction: penX = 64 × wholeX + fractionX with 0 ≤ fractionX < 64.
  const std::int64_t fractionX = penX & 63, fractionY = penY & 63;
  const std::int64_t wholeX = (penX - fractionX) / 64, wholeY = (penY - fractionY) / 64;
  const std::uint64_t key = std::uint64_t{g} << 12 | static_cast<std::uint64_t>(fractionX << 6 | fractionY);
  auto kept = f.masks.find(key);
  CachedMask* mask = kept != f.masks.end() ? &kept->second : nullptr;
  if (!mask) {
    mask = f.maskBytes < Impl::maskBytesCap ? &f.masks[key] : &f.scratch;
    rasterise(f.library.get(), f.face.get(), g, fractionX, fractionY, *mask);
    if (mask != &f.scratch) f.maskBytes += mask->Coverage.size() + sizeof(CachedMask) + 32;
  }
  if (!mask->Found) return out;
  out.Left = wholeX + mask->Left;
  out.Top = wholeY + mask->Top;
  out.Width = mask->Width;
  out.Height = mask->Height;
  out.Coverage = mask->Coverage.data();
  out.Advance = advance.Advance;
  out.Found = true;
  return out;
}

}  // namespace tablira
