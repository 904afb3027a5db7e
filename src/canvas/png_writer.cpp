#include "canvas/png_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/large_buffer.h"
#include "canvas/deflate_encoder.h"

namespace tablira {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Filters. Each row is stored after a filter-type byte: 0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth, every byte
// predicted from its left neighbour a (same channel, one pixel back), the byte above b and the one above-left c,
// all 0 outside the image.

constexpr std::size_t bytesPerPixel = 3;

// The loops below run over every byte of the image: on x86-64 they are compiled twice, for AVX2 and for the base
// instruction set, and the processor picks at load time (an ELF feature: elsewhere the base set alone).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define TABLIRA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TABLIRA_VECTOR_CLONES
#endif

// Copies the red, green and blue bytes of count premultiplied opaque pixels (alpha dropped).
TABLIRA_VECTOR_CLONES void opaqueToRgb(const std::uint8_t* rgba, std::size_t count, std::uint8_t* rgb) {
  for (std::size_t x = 0; x < count; ++x) {
    rgb[3 * x] = rgba[4 * x];
    rgb[3 * x + 1] = rgba[4 * x + 1];
    rgb[3 * x + 2] = rgba[4 * x + 2];
  }
}

// Returns the magnitude of byte d read as a signed value: min(d, 256 − d).
inline std::uint8_t magnitude(std::uint8_t d) {
  const auto negated = static_cast<std::uint8_t>(0u - d);
  return d < negated ? d : negated;
}

// Returns the Paeth predictor of a, b, c: whichever of the three is nearest to a + b − c, a first, then b.
inline std::uint8_t paethPredictor(std::int16_t a, std::int16_t b, std::int16_t c) {
  // pa = |p − a| = |b − c|, pb = |p − b| = |a − c|, pc = |p − c| = |a + b − 2c| for p = a + b − c.
  const auto bc = static_cast<std::int16_t>(b - c), ac = static_cast<std::int16_t>(a - c);
  const auto pa = static_cast<std::int16_t>(bc < 0 ? -bc : bc);
  const auto pb = static_cast<std::int16_t>(ac < 0 ? -ac : ac);
  const auto sum = static_cast<std::int16_t>(bc + ac);
  const auto pc = static_cast<std::int16_t>(sum < 0 ? -sum : sum);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Returns the sum of the magnitudes of bytes [from, to) of row filtered with type against up, for from at least
// bytesPerPixel (every byte there has a left neighbour). One plain loop per type, so the compiler vectorises each.
TABLIRA_VECTOR_CLONES std::uint32_t bodyMagnitudes(int type, const std::uint8_t* row, const std::uint8_t* up,
                                                   std::size_t from, std::size_t to) {
  constexpr std::size_t bpp = bytesPerPixel;
  std::uint32_t sum = 0;
  switch (type) {
    case 0:
      for (std::size_t i = from; i < to; ++i) sum += magnitude(row[i]);
      break;
    case 1:
      for (std::size_t i = from; i < to; ++i) sum += magnitude(static_cast<std::uint8_t>(row[i] - row[i - bpp]));
      break;
    case 2:
      for (std::size_t i = from; i < to; ++i) sum += magnitude(static_cast<std::uint8_t>(row[i] - up[i]));
      break;
    case 3:
      for (std::size_t i = from; i < to; ++i) {
        sum += magnitude(static_cast<std::uint8_t>(row[i] - static_cast<std::uint8_t>((row[i - bpp] + up[i]) >> 1)));
      }
      break;
    default:
      for (std::size_t i = from; i < to; ++i) {
        sum += magnitude(static_cast<std::uint8_t>(row[i] - paethPredictor(row[i - bpp], up[i], up[i - bpp])));
      }
      break;
  }
  return sum;
}

// The prediction for one of the first bytes of the row, which have no left neighbour: it counts as 0, and Paeth
// predicts the byte above.
inline std::uint8_t headPrediction(int type, std::uint8_t above) {
  return type == 0 || type == 1 ? 0 : type == 3 ? static_cast<std::uint8_t>(above >> 1) : above;
}

// The sum of magnitudes for those first bytes.
std::uint32_t headMagnitudes(int type, const std::uint8_t* row, const std::uint8_t* up, std::size_t n) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < n && i < bytesPerPixel; ++i) {
    sum += magnitude(static_cast<std::uint8_t>(row[i] - headPrediction(type, up[i])));
  }
  return sum;
}

// A stretch of a row's bytes [From, To), From at least bytesPerPixel. In a flat one, every byte equals the byte above
// it and the byte a pixel back: Sub, Up, Average and Paeth all predict it exactly (their output is 0; Paeth picks
// the left byte whenever it equals the one above) and None leaves it as it is. Most of a card's rows are such
// stretches: the panel, the gaps between lines.
struct RowSpan {
  std::size_t From, To;
  bool Flat;
};

// Splits bytes [bytesPerPixel, n) of row into flat stretches of 64 bytes or more, found eight bytes at a time, and
// the stretches between them, into spans (cleared first).
void splitFlat(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, std::vector<RowSpan>& spans) {
  constexpr std::size_t bpp = bytesPerPixel;
  constexpr std::size_t minFlat = 64;
  spans.clear();
  const auto flatWord = [&](std::size_t i) {
    std::uint64_t r, u, left;
    std::memcpy(&r, row + i, 8);
    std::memcpy(&u, up + i, 8);
    std::memcpy(&left, row + i - bpp, 8);
    return r == u && r == left;
  };
  std::size_t busyFrom = bpp;
  std::size_t i = bpp;
  while (i + 8 <= n) {
    if (!flatWord(i)) {
      i += 8;
      continue;
    }
    std::size_t j = i + 8;
    while (j + 8 <= n && flatWord(j)) j += 8;
    if (j - i >= minFlat) {
      if (i > busyFrom) spans.push_back({busyFrom, i, false});
      spans.push_back({i, j, true});
      busyFrom = j;
    }
    i = j;
  }
  if (n > busyFrom) spans.push_back({busyFrom, n, false});
}

// Returns the filter type for row (n bytes) below the row up: the one whose output, read as signed bytes, has the
// smallest sum of magnitudes, the lower type winning a tie. Flat stretches add nothing to four of the five sums, so
// only None is summed over them. The likely winner (hint: the row above's type) is summed first; every other type
// is summed a block at a time and given up once its sum passes the best whole sum, which sums only grow, so the
// answer is the same as summing all five in full.
// spans is room for the row's stretches, kept from row to row.
int chooseFilter(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, int hint,
                 std::vector<RowSpan>& spans) {
  constexpr std::size_t block = 4096;  // at most 4096 × 128 per call of bodyMagnitudes: no overflow
  splitFlat(row, up, n, spans);
  // The sum for type, or a sum above limit once it passes it.
  const auto sumUpTo = [&](int type, std::uint64_t limit) {
    std::uint64_t sum = headMagnitudes(type, row, up, n);
    for (const RowSpan& span : spans) {
      if (span.Flat && type != 0) continue;
      for (std::size_t from = span.From; from < span.To && sum <= limit; from += block) {
        sum += bodyMagnitudes(type, row, up, from, std::min(span.To, from + block));
      }
      if (sum > limit) break;
    }
    return sum;
  };
  int best = hint;
  std::uint64_t bestSum = sumUpTo(hint, UINT64_MAX);
  for (int type = 0; type < 5; ++type) {
    if (type == hint) continue;
    const std::uint64_t sum = sumUpTo(type, bestSum);
    if (sum < bestSum || (sum == bestSum && type < best)) {
      best = type;
      bestSum = sum;
    }
  }
  return best;
}

// Writes bytes [from, to) of row filtered with type against up to out (to − from bytes).
TABLIRA_VECTOR_CLONES void applyFilter(int type, const std::uint8_t* row, const std::uint8_t* up, std::size_t from,
                                       std::size_t to, std::uint8_t* out) {
  constexpr std::size_t bpp = bytesPerPixel;
  for (; from < to && from < bpp; ++from, ++out) {
    *out = static_cast<std::uint8_t>(row[from] - headPrediction(type, up[from]));
  }
  if (from >= to) return;
  const std::size_t n = to - from;
  const std::uint8_t* r = row + from;
  const std::uint8_t* u = up + from;
  const std::uint8_t* left = r - bpp;
  const std::uint8_t* upLeft = u - bpp;
  switch (type) {
    case 0: std::memcpy(out, r, n); break;
    case 1:
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(r[i] - left[i]);
      break;
    case 2:
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(r[i] - u[i]);
      break;
    case 3:
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(r[i] - ((left[i] + u[i]) >> 1));
      break;
    default:
      for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<std::uint8_t>(r[i] - paethPredictor(left[i], u[i], upLeft[i]));
      }
      break;
  }
}

}  // namespace

int filterPngRow(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, std::uint8_t* out, int hint) {
  std::vector<RowSpan> spans;
  const int type = chooseFilter(row, up, n, hint, spans);
  out[0] = static_cast<std::uint8_t>(type);
  applyFilter(type, row, up, 0, n, out + 1);
  return type;
}

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Chunks: length (big-endian, data only), type, data, and the CRC-32 of type and data.

void putBigEndian32(std::uint8_t* out, std::uint32_t v) {
  out[0] = static_cast<std::uint8_t>(v >> 24);
  out[1] = static_cast<std::uint8_t>(v >> 16);
  out[2] = static_cast<std::uint8_t>(v >> 8);
  out[3] = static_cast<std::uint8_t>(v);
}

constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Bytes reach the sink in pieces of about this size.
constexpr std::size_t flushBytes = 256 * 1024;

// Room kept around a compressed segment in its buffer: before it, the zlib header (first segment); after it, the
// Adler-32 (last segment).
constexpr std::size_t roomBefore = 2;
constexpr std::size_t roomAfter = 4;

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The writer. Filtered rows gather in a segment of fixed size; each full segment is compressed on its own by the
// row deflater (deflate_encoder.h) and the pieces are joined into one zlib stream: every piece but the last ends
// with an empty stored block, which brings the stream to a byte boundary, so the next piece starts on a whole byte.
// Memory stays flat whatever the image's height, and the segment stays in the processor's caches. Restarting the
// compressor's window at each segment costs a few bytes. Each segment's part of the stream is one IDAT chunk.

struct PngWriter::Impl {
  ByteSink sink;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::size_t rowBytes = 0;  // 3 × width
  std::int64_t rowsWritten = 0;
  std::vector<std::uint8_t> row;       // the row being written, red, green and blue
  std::vector<std::uint8_t> previous;  // the row above it, zeros above the first
  std::vector<RowSpan> spans;          // the row's stretches, for the filter choice
  int lastFilter = 2;                  // the filter type of the row above: the likely one for the next row
  Status failure;                      // the first failure; nothing is written after it
  std::vector<std::uint8_t> out;       // bytes not yet handed to the sink

  std::unique_ptr<RowDeflater> deflater;
  // Both from huge pages: fresh small pages, zeroed one fault at a time, cost more than filling them.
  LargeBuffer segment;  // filtered rows not yet compressed
  std::size_t segmentUsed = 0;
  LargeBuffer deflated;        // one compressed segment, with room around it
  std::uint32_t adler = 1;     // Adler-32 of every filtered byte so far
  bool streamStarted = false;  // whether the zlib header is out

  Status fail(Error err) {
    if (failure.ok()) failure = std::move(err);
    return failure;
  }

  // Queues bytes for the sink, handing them over in large pieces; a large piece goes straight through.
  Status put(const std::uint8_t* data, std::size_t size) {
    if (!failure.ok()) return failure;
    if (out.size() + size < flushBytes) {
      out.insert(out.end(), data, data + size);
      return {};
    }
    if (Status err = flush(); !err.ok()) return err;
    if (size >= flushBytes) {
      if (Status err = sink(data, size); !err.ok()) return fail(err.error());
      return {};
    }
    out.insert(out.end(), data, data + size);
    return {};
  }

  Status flush() {
    if (!failure.ok()) return failure;
    if (out.empty()) return {};
    if (Status err = sink(out.data(), out.size()); !err.ok()) return fail(err.error());
    out.clear();
    return {};
  }

  Status putChunk(const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    putBigEndian32(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    if (size > 0) crc = libdeflate_crc32(crc, data, size);  // a null buffer would restart the checksum
    std::uint8_t tail[4];
    putBigEndian32(tail, crc);
    if (Status err = put(head, sizeof head); !err.ok()) return err;
    if (size > 0) {
      if (Status err = put(data, size); !err.ok()) return err;
    }
    return put(tail, sizeof tail);
  }

  // Compresses the segment and writes its part of the zlib stream as one IDAT chunk: the first part starts with
  // the zlib header, the last ends the stream with its checksum.
  Status compressSegment(bool last) {
    std::uint8_t* bytes = deflated.data() + roomBefore;
    std::size_t used = deflater->compress(segment.data(), segmentUsed, last, bytes);
    adler = libdeflate_adler32(adler, segment.data(), segmentUsed);
    segmentUsed = 0;
    if (last) {
      putBigEndian32(bytes + used, adler);
      used += 4;
    }
    if (!streamStarted) {
      // The zlib header: deflate with a 32 KiB window, default compression level, no dictionary.
      bytes -= 2;
      bytes[0] = 0x78;
      bytes[1] = 0x9C;
      used += 2;
      streamStarted = true;
    }
    return putChunk("IDAT", bytes, used);
  }
};

PngWriter::PngWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PngWriter::PngWriter(PngWriter&&) noexcept = default;
PngWriter& PngWriter::operator=(PngWriter&&) noexcept = default;
PngWriter::~PngWriter() = default;

Status checkPngSize(std::int64_t width, std::int64_t height) {
  constexpr std::int64_t maxSide = 0x7FFFFFFF;
  if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
    return Error(ErrorKind::Limit, "png: una imagen de " + std::to_string(width) + "x" + std::to_string(height) +
                                       " píxeles no cabe en un PNG");
  }
  return {};
}

Result<PngWriter> PngWriter::start(ByteSink sink, std::int64_t width, std::int64_t height) {
  return start(std::move(sink), width, height, PngSegmentBytes);
}

Result<PngWriter> PngWriter::start(ByteSink sink, std::int64_t width, std::int64_t height, std::size_t segmentBytes) {
  if (Status err = checkPngSize(width, height); !err.ok()) return err.error();
  auto impl = std::make_unique<Impl>();
  impl->sink = std::move(sink);
  impl->width = width;
  impl->height = height;
  impl->rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;  // under 2^33: no overflow
  const Error noMemory(ErrorKind::Limit,
                       "png: memoria insuficiente para filas de " + std::to_string(width) + " píxeles");
  const std::size_t capacity = std::max<std::size_t>(segmentBytes, 1);
  auto allocate = [&] {
    impl->row.resize(impl->rowBytes);
    impl->previous.resize(impl->rowBytes);
    impl->segment = LargeBuffer(capacity);
    // Room for a segment compressed, with the zlib header before it and the checksum after it.
    impl->deflater = std::make_unique<RowDeflater>(impl->rowBytes + 1, bytesPerPixel);
    impl->deflated = LargeBuffer(roomBefore + RowDeflater::bound(capacity) + roomAfter);
    return impl->segment && impl->deflated;
  };
#if __cpp_exceptions
  try {
    if (!allocate()) return std::unexpected(noMemory);
  } catch (const std::bad_alloc&) {
    return std::unexpected(noMemory);
  } catch (const std::length_error&) {
    return std::unexpected(noMemory);
  }
#else
  // Built without exceptions, refused memory ends the run; the band, made before and larger, is the allocation
  // that fails first and reports it.
  if (!allocate()) return std::unexpected(noMemory);
#endif

  std::uint8_t ihdr[13];
  putBigEndian32(ihdr, static_cast<std::uint32_t>(width));
  putBigEndian32(ihdr + 4, static_cast<std::uint32_t>(height));
  ihdr[8] = 8;   // bits per channel
  ihdr[9] = 2;   // truecolour
  ihdr[10] = 0;  // deflate
  ihdr[11] = 0;  // adaptive filtering
  ihdr[12] = 0;  // no interlace
  if (Status err = impl->put(signature, sizeof signature); !err.ok()) return err.error();
  if (Status err = impl->putChunk("IHDR", ihdr, sizeof ihdr); !err.ok()) return err.error();
  return PngWriter(std::move(impl));
}

Status PngWriter::writeBand(const Band& band) {
  Impl& w = *impl_;
  if (!w.failure.ok()) return w.failure;
  const std::size_t n = w.rowBytes;
  for (std::int64_t y = band.top(); y < band.bottom() && w.rowsWritten < w.height; ++y) {
    opaqueToRgb(band.row(y), static_cast<std::size_t>(w.width), w.row.data());
    const int type = chooseFilter(w.row.data(), w.previous.data(), n, w.lastFilter, w.spans);
    // A full segment is compressed once another row needs room, so the last one is never empty.
    if (w.segmentUsed + n + 1 > w.segment.size() && w.segmentUsed > 0) {
      if (Status err = w.compressSegment(false); !err.ok()) return err;
    }
    w.segment.data()[w.segmentUsed++] = static_cast<std::uint8_t>(type);
    // A row wider than a segment goes out in segments, each compressed as soon as it is filtered, while it is
    // still in the caches.
    for (std::size_t from = 0; from < n;) {
      if (w.segmentUsed == w.segment.size()) {
        if (Status err = w.compressSegment(false); !err.ok()) return err;
      }
      const std::size_t to = std::min(n, from + (w.segment.size() - w.segmentUsed));
      applyFilter(type, w.row.data(), w.previous.data(), from, to, w.segment.data() + w.segmentUsed);
      w.segmentUsed += to - from;
      from = to;
    }
    w.lastFilter = type;
    ++w.rowsWritten;
    w.row.swap(w.previous);
  }
  return {};
}

Status PngWriter::finish() {
  Impl& w = *impl_;
  if (!w.failure.ok()) return w.failure;
  if (w.rowsWritten != w.height) {
    return w.fail(Error(ErrorKind::Internal,
                        "png: faltan filas: " + std::to_string(w.rowsWritten) + " de " + std::to_string(w.height)));
  }
  if (Status err = w.compressSegment(true); !err.ok()) return err;
  if (Status err = w.putChunk("IEND", nullptr, 0); !err.ok()) return err;
  return w.flush();
}

}  // namespace tablira
