/*
 * Turns the kern feature of a 'GPOS' table into a flat list of pair subtables and looks glyph
 * pairs up in them. readGposKerning walks from script to language system, features, lookups and
 * subtables once, and filters out what the lookup code cannot handle, so PairSubtable::find can
 * rely on a fixed record shape. find asks coverageIndex whether the first glyph is covered, then
 * searches a pair set (format 1) or indexes a class matrix through classOf (format 2). Damaged
 * data shows up in each FontReader's failed state, which the code tests after a group of reads.
 */
#include "render/opentype/gpos.h"

#include <unordered_set>

namespace tablira::opentype {

namespace {

// Field offsets, named as in the OpenType 'GPOS' and common table documentation.
namespace gposHeader {
constexpr std::size_t scriptListOffset = 4, featureListOffset = 6, lookupListOffset = 8;
}
namespace scriptList {
constexpr std::size_t scriptCount = 0, scriptRecords = 2;
constexpr std::size_t recordSize = 6, scriptTag = 0, scriptOffset = 4;
}  // namespace scriptList
namespace script {
constexpr std::size_t defaultLangSysOffset = 0;
}
namespace langSys {
constexpr std::size_t featureIndexCount = 4, featureIndices = 6;
}
namespace featureList {
constexpr std::size_t featureCount = 0, featureRecords = 2;
constexpr std::size_t recordSize = 6, featureTag = 0, featureOffset = 4;
}  // namespace featureList
namespace feature {
constexpr std::size_t lookupIndexCount = 2, lookupListIndices = 4;
}
namespace lookupList {
constexpr std::size_t lookupCount = 0, lookupOffsets = 2;
}
namespace lookup {
constexpr std::size_t lookupType = 0, lookupFlag = 2, subTableCount = 4, subtableOffsets = 6;
constexpr std::uint16_t pairAdjustment = 2, extension = 9;
constexpr std::uint16_t useMarkFilteringSet = 0x0010;
}  // namespace lookup
namespace extensionPos {
constexpr std::size_t posFormat = 0, extensionLookupType = 2, extensionOffset = 4;
}
namespace pairPos {
constexpr std::size_t posFormat = 0, coverageOffset = 2, valueFormat1 = 4, valueFormat2 = 6;
constexpr std::size_t pairSetCount = 8, pairSetOffsets = 10;                                          // format 1
constexpr std::size_t classDef1Offset = 8, classDef2Offset = 10, class1Count = 12, class2Count = 14;  // format 2
constexpr std::size_t class1Records = 16;
// The sole valueFormat1 that readGposKerning lets through, together with a valueFormat2 of 0. That
// is why a pair record is exactly 4 bytes (glyph, then advance) and a class matrix cell exactly 2;
// accepting another format means changing the strides in find as well.
constexpr std::uint16_t xAdvance = 0x0004;
}  // namespace pairPos
namespace pairSet {
constexpr std::size_t pairValueCount = 0, pairValueRecords = 2;
constexpr std::size_t recordSize = 4, secondGlyph = 0, xAdvance = 2;  // value format 0x0004: one value
}  // namespace pairSet
namespace coverage {
constexpr std::size_t coverageFormat = 0, count = 2, records = 4;  // glyphCount or rangeCount
constexpr std::size_t rangeSize = 6, startGlyphID = 0, endGlyphID = 2, startCoverageIndex = 4;
}  // namespace coverage
namespace classDef {
constexpr std::size_t classFormat = 0;
constexpr std::size_t startGlyphID = 2, glyphCount = 4, classValueArray = 6;  // format 1
constexpr std::size_t classRangeCount = 2, classRangeRecords = 4;             // format 2
constexpr std::size_t rangeSize = 6, rangeStart = 0, rangeEnd = 2, rangeClass = 4;
}  // namespace classDef

// The default language system of script tag s, when it lists features.
std::optional<FontReader> defaultLangSys(const FontReader& scripts, std::uint32_t s) {
  const std::size_t count = scripts.u16(scriptList::scriptCount);
  for (std::size_t i = 0; i < count && !scripts.failed(); ++i) {
    const std::size_t record = scriptList::scriptRecords + scriptList::recordSize * i;
    // The first record with the tag decides: if its table turns out unusable, the search ends
    // without looking at later records.
    if (scripts.u32(record + scriptList::scriptTag) != s) continue;
    const FontReader table = scripts.from(scripts.u16(record + scriptList::scriptOffset));
    const std::uint16_t offset = table.u16(script::defaultLangSysOffset);
    if (table.failed() || offset == 0) return std::nullopt;
    const FontReader found = table.from(offset);
    // A system without features counts as absent, so that an empty latn entry still lets the
    // caller try DFLT.
    if (found.u16(langSys::featureIndexCount) == 0 || found.failed()) return std::nullopt;
    return found;
  }
  return std::nullopt;
}

}  // namespace

// The index is a position in coverage order, not a glyph number; find uses it to pick the pair
// set. Both formats are searched with firstAtLeast, which needs the entries in ascending order.
std::optional<std::uint32_t> coverageIndex(const FontReader& table, std::uint32_t g) {
  const std::uint16_t format = table.u16(coverage::coverageFormat);
  const std::size_t count = table.u16(coverage::count);
  if (table.failed()) return std::nullopt;
  if (format == 1) {
    // Checking the whole array up front keeps the search's probes inside the table; an array that
    // does not fit covers nothing.
    if (!table.fitsArray(coverage::records, count, 2)) return std::nullopt;
    auto glyphAt = [&](std::size_t i) { return table.u16(coverage::records + 2 * i); };
    const std::size_t i = firstAtLeast(count, g, glyphAt);
    // firstAtLeast may stop at a larger glyph, so equality is still to be tested. With glyphs 5,
    // 9, 12, glyph 9 gives index 1, while glyph 10 stops at 12 and is not covered.
    if (i < count && glyphAt(i) == g) return static_cast<std::uint32_t>(i);
  } else if (format == 2) {
    if (!table.fitsArray(coverage::records, count, coverage::rangeSize)) return std::nullopt;
    auto range = [](std::size_t i) { return coverage::records + coverage::rangeSize * i; };
    // Searching by range end finds the first range that does not finish before g. In sorted,
    // disjoint ranges no other can hold g, so one test against its start settles the matter.
    const std::size_t i =
        firstAtLeast(count, g, [&](std::size_t k) { return table.u16(range(k) + coverage::endGlyphID); });
    if (i == count) return std::nullopt;
    const std::uint16_t start = table.u16(range(i) + coverage::startGlyphID);
    if (g < start) return std::nullopt;
    // Indices run on through a range: with start 10, end 20 and startCoverageIndex 5, glyph 12
    // gets 5 + 2 = 7.
    return table.u16(range(i) + coverage::startCoverageIndex) + (g - start);
  }
  return std::nullopt;
}

// An unknown format, a glyph outside the listed ranges and range records that do not fit all end
// in class 0, so callers get no separate sign of damage.
std::uint32_t classOf(const FontReader& table, std::uint32_t g) {
  const std::uint16_t format = table.u16(classDef::classFormat);
  if (format == 1) {
    const std::uint16_t first = table.u16(classDef::startGlyphID);
    const std::size_t count = table.u16(classDef::glyphCount);
    // Format 1 is a plain array that begins at the first glyph. With first 30 and count 4, glyph
    // 33 reads entry 3 at byte 6 + 2 × 3 = 12, and glyph 34 is already past the end and in class
    // 0.
    if (g < first || g - first >= count) return 0;
    return table.u16(classDef::classValueArray + 2 * (g - first));
  }
  if (format == 2) {
    const std::size_t count = table.u16(classDef::classRangeCount);
    if (table.failed() || !table.fitsArray(classDef::classRangeRecords, count, classDef::rangeSize)) return 0;
    auto range = [](std::size_t i) { return classDef::classRangeRecords + classDef::rangeSize * i; };
    // The same search by range end as in coverageIndex; a glyph in a gap between two ranges falls
    // before the start of the one found and gets class 0.
    const std::size_t i =
        firstAtLeast(count, g, [&](std::size_t k) { return table.u16(range(k) + classDef::rangeEnd); });
    if (i == count || g < table.u16(range(i) + classDef::rangeStart)) return 0;
    return table.u16(range(i) + classDef::rangeClass);
  }
  return 0;
}

// An empty result means this subtable has no say on the pair, which differs from an answer of 0, a
// decision not to kern. Keep the two apart when changing a return here.
std::optional<std::int32_t> PairSubtable::find(std::uint32_t first, std::uint32_t second) const {
  const FontReader table = table_;  // a failed read here must not mark the subtable for later pairs
  const std::optional<std::uint32_t> index = coverageIndex(table.from(table.u16(pairPos::coverageOffset)), first);
  if (!index) return std::nullopt;
  if (format_ == 1) {
    const std::size_t sets = table.u16(pairPos::pairSetCount);
    // Format 1 has one pair set per coverage index; an index beyond the list is answered with 0,
    // as the first glyph is covered all the same.
    if (*index >= sets) return 0;
    const FontReader set = table.from(table.u16(pairPos::pairSetOffsets + 2 * *index));
    const std::size_t count = set.u16(pairSet::pairValueCount);
    // The reader of the pair set has its own failed state, so it is tested here, before the
    // search, and not through table.
    if (set.failed() || !set.fitsArray(pairSet::pairValueRecords, count, pairSet::recordSize)) return 0;
    auto record = [](std::size_t i) { return pairSet::pairValueRecords + pairSet::recordSize * i; };
    auto secondAt = [&](std::size_t i) { return set.u16(record(i) + pairSet::secondGlyph); };
    const std::size_t i = firstAtLeast(count, second, secondAt);
    // The first glyph is covered but this second one is not listed, so the pair stays open instead
    // of being answered with 0.
    if (i == count || secondAt(i) != second) return std::nullopt;
    return set.i16(record(i) + pairSet::xAdvance);
  }
  // Format 2 answers for every first glyph it covers, class 0 included.
  const std::uint32_t class1 = classOf(table.from(table.u16(pairPos::classDef1Offset)), first);
  const std::uint32_t class2 = classOf(table.from(table.u16(pairPos::classDef2Offset)), second);
  const std::size_t class1Count = table.u16(pairPos::class1Count);
  const std::size_t class2Count = table.u16(pairPos::class2Count);
  // The matrix is stored row by row, one row per class1, so a class2 beyond its count would read
  // from the next row. With class2Count 5, class1 2 and class2 3, the cell is 2 × 5 + 3 = 13, at
  // byte 16 + 2 × 13 = 42.
  if (class1 >= class1Count || class2 >= class2Count) return 0;
  // Each Class2Record holds one value record of one value (format 0x0004).
  const std::int16_t value = table.i16(pairPos::class1Records + 2 * (class1 * class2Count + class2));
  // This one test covers the offsets and counts read from table above as well as the cell itself.
  return table.failed() ? 0 : value;
}

std::vector<PairSubtable> readGposKerning(const FontReader& gpos) {
  constexpr std::size_t maxPairSubtables = 1024;
  // Counts references from features to lookups and from lookups to subtables together, repeated
  // ones included, since reading a repeat costs time too.
  constexpr std::size_t maxLookupReferences = std::size_t{1} << 16;
  std::vector<PairSubtable> out;
  // Sized for every 16-bit value: feature and lookup indices are read as u16, so they can index
  // these directly.
  std::vector<bool> featureSeen(0x10000), lookupSeen(0x10000);
  // Keyed by the address of the subtable's first byte, so one subtable reached through two
  // lookups, or both directly and through an extension, is kept once.
  std::unordered_set<const std::uint8_t*> subtableSeen;
  std::size_t lookupReferences = 0;
  const FontReader scripts = gpos.from(gpos.u16(gposHeader::scriptListOffset));
  const FontReader features = gpos.from(gpos.u16(gposHeader::featureListOffset));
  const FontReader lookups = gpos.from(gpos.u16(gposHeader::lookupListOffset));
  if (gpos.failed() || gpos.size() == 0) return out;

  // The choice is made on the presence of features, not of kerning: a latn system that lists
  // features but no kern one does not fall back to DFLT.
  std::optional<FontReader> system = defaultLangSys(scripts, tag("latn"));
  if (!system) system = defaultLangSys(scripts, tag("DFLT"));
  if (!system) return out;

  auto addUsable = [&](const FontReader& sub) {
    const std::uint16_t format = sub.u16(pairPos::posFormat);
    // The insertion comes last because it has a side effect: a subtable is recorded as seen only
    // after it has passed every other test, including the limit.
    if (!sub.failed() && (format == 1 || format == 2) && sub.u16(pairPos::valueFormat1) == pairPos::xAdvance &&
        sub.u16(pairPos::valueFormat2) == 0 && !sub.failed() && out.size() < maxPairSubtables &&
        subtableSeen.insert(sub.bytes().data()).second) {
      out.emplace_back(sub, format);
    }
  };
  auto addLookup = [&](std::size_t index) {
    if (index >= lookups.u16(lookupList::lookupCount) || lookupSeen[index]) return;
    // Marked before it is read, so a lookup that is rejected below is not examined again when
    // another feature names it.
    lookupSeen[index] = true;
    const FontReader table = lookups.from(lookups.u16(lookupList::lookupOffsets + 2 * index));
    const std::uint16_t type = table.u16(lookup::lookupType);
    const std::uint16_t flag = table.u16(lookup::lookupFlag);
    const std::size_t count = table.u16(lookup::subTableCount);
    if (table.failed() || (flag & lookup::useMarkFilteringSet) != 0) return;  // not ours to apply
    // Subtables are gathered first and added only after the loop, so a lookup is taken or refused
    // as a whole. If the third of three extension subtables wraps another type, the first two are
    // dropped as well.
    std::vector<FontReader> subtables;
    for (std::size_t k = 0; k < count; ++k) {
      // This leaves only the lambda, but the counter stays above the limit, so the next lookup
      // reference in the feature loop ends the whole read with what was kept so far.
      if (++lookupReferences > maxLookupReferences) return;
      const FontReader sub = table.from(table.u16(lookup::subtableOffsets + 2 * k));
      if (type == lookup::pairAdjustment) {
        subtables.push_back(sub);
      } else if (type == lookup::extension) {
        // An extension lookup counts only when every subtable wraps a pair adjustment.
        if (sub.u16(extensionPos::posFormat) != 1 ||
            sub.u16(extensionPos::extensionLookupType) != lookup::pairAdjustment || sub.failed()) {
          return;
        }
        // The offset is 32 bits wide and counts from the extension subtable itself, not from the
        // lookup table.
        subtables.push_back(sub.from(sub.u32(extensionPos::extensionOffset)));
      } else {
        return;
      }
    }
    // Catches a subtable offset list that runs past the end of the table; nothing from such a
    // lookup is kept.
    if (table.failed()) return;
    for (const FontReader& sub : subtables) addUsable(sub);
  };

  const std::size_t featureCount = system->u16(langSys::featureIndexCount);
  for (std::size_t i = 0; i < featureCount && !system->failed(); ++i) {
    const std::size_t index = system->u16(langSys::featureIndices + 2 * i);
    // A bad or repeated feature index is skipped rather than ending the walk, so the remaining
    // features still count.
    if (index >= features.u16(featureList::featureCount) || featureSeen[index]) continue;
    featureSeen[index] = true;
    const std::size_t record = featureList::featureRecords + featureList::recordSize * index;
    if (features.u32(record + featureList::featureTag) != tag("kern")) continue;
    const FontReader table = features.from(features.u16(record + featureList::featureOffset));
    const std::size_t lookupCount = table.u16(feature::lookupIndexCount);
    for (std::size_t j = 0; j < lookupCount && !table.failed(); ++j) {
      // Counted before addLookup rejects duplicates, so a feature that names one lookup thousands
      // of times still uses up the budget.
      if (++lookupReferences > maxLookupReferences) return out;
      addLookup(table.u16(feature::lookupListIndices + 2 * j));
    }
  }
  return out;
}

}  // namespace tablira::opentype
