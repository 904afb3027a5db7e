#include "canvas/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace tablira {

// ---------------------------------------------------------------------------------------------------------------
// libpng reports errors by jumping out of the failing call. Every call into it goes through guarded(), whose frame
// holds nothing with a destructor, and the callbacks below leave no live C++ object behind when they jump.

namespace {

struct PngState {
  ByteSink sink;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t rowsWritten = 0;
  std::vector<png_byte> row;       // one row as red, green, blue
  std::vector<png_byte> previous;  // the row before it, zeros before the first
  std::vector<std::uint8_t> out;   // bytes not yet handed to the sink
  std::optional<Error> failure;    // the first failure; nothing is written after it
  std::string encoderMessage;      // libpng's text of its last error

  ~PngState() { png_destroy_write_struct(&png, &info); }

  // Queues bytes for the sink, handing them over in large pieces. Returns false once anything has failed.
  bool put(const std::uint8_t* data, std::size_t size) {
    if (failure) return false;
    out.insert(out.end(), data, data + size);
    return out.size() < flushSize || flush();
  }

  bool flush() {
    if (failure) return false;
    if (out.empty()) return true;
    if (Status err = sink(out.data(), out.size())) {
      failure = std::move(*err);
      return false;
    }
    out.clear();
    return true;
  }

  static constexpr std::size_t flushSize = 256 * 1024;
};

void onError(png_structp png, png_const_charp message) {
  auto* impl = static_cast<PngState*>(png_get_error_ptr(png));
  impl->encoderMessage = message ? message : "error de libpng";
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t size) {
  auto* impl = static_cast<PngState*>(png_get_io_ptr(png));
  if (!impl->put(data, size)) png_error(png, "write failed");
}

void onFlush(png_structp) {}

// Runs op(png, arg) and reports whether it returned rather than jumped out with an error.
template <class Arg>
bool guarded(png_structp png, void (*op)(png_structp, Arg), Arg arg) {
  if (setjmp(png_jmpbuf(png))) return false;
  op(png, arg);
  return true;
}

void writeHeader(png_structp png, png_infop info) {
  png_write_info(png, info);
}
void setFilter(png_structp png, int filter) {
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
}

// ---------------------------------------------------------------------------------------------------------------
// Filter choice: the filter whose output, read as signed bytes, has the smallest sum of magnitudes; the earlier
// filter type wins a tie. libpng makes the same choice byte by byte with early exits; the same rule in plain
// loops runs several times faster.

// Returns the magnitude of byte d read as a signed value: min(d, 256 − d).
inline std::uint8_t magnitude(std::uint8_t d) {
  const auto negated = static_cast<std::uint8_t>(0u - d);
  return d < negated ? d : negated;
}

inline std::int16_t absolute(std::int16_t v) {
  return v < 0 ? static_cast<std::int16_t>(-v) : v;
}

// Returns the PNG_FILTER_* flag for row (n bytes, 3 per pixel) below the row up.
int chooseFilter(const std::uint8_t* row, const std::uint8_t* up, std::size_t n) {
  constexpr std::size_t bpp = 3;
  std::uint32_t none = 0, sub = 0, upSum = 0, average = 0, paeth = 0;
  for (std::size_t i = 0; i < n; ++i) {
    none += magnitude(row[i]);
    upSum += magnitude(static_cast<std::uint8_t>(row[i] - up[i]));
  }
  for (std::size_t i = 0; i < n && i < bpp; ++i) {  // no left neighbour: it counts as 0, and Paeth predicts up
    sub += magnitude(row[i]);
    average += magnitude(static_cast<std::uint8_t>(row[i] - (up[i] >> 1)));
    paeth += magnitude(static_cast<std::uint8_t>(row[i] - up[i]));
  }
  for (std::size_t i = bpp; i < n; ++i) {
    const std::uint8_t a = row[i - bpp], b = up[i];
    sub += magnitude(static_cast<std::uint8_t>(row[i] - a));
    average += magnitude(static_cast<std::uint8_t>(row[i] - static_cast<std::uint8_t>((a + b) >> 1)));
  }
  for (std::size_t i = bpp; i < n; ++i) {
    const std::int16_t a = row[i - bpp], b = up[i], c = up[i - bpp];
    const auto bc = static_cast<std::int16_t>(b - c), ac = static_cast<std::int16_t>(a - c);
    // pa = |p − a| = |b − c|, pb = |p − b| = |a − c|, pc = |p − c| = |a + b − 2c| for p = a + b − c.
    const std::int16_t pa = absolute(bc), pb = absolute(ac), pc = absolute(static_cast<std::int16_t>(bc + ac));
    const std::int16_t predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    paeth += magnitude(static_cast<std::uint8_t>(row[i] - predictor));
  }
  const std::uint32_t sums[5] = {none, sub, upSum, average, paeth};
  const int flags[5] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};
  int best = 0;
  for (int k = 1; k < 5; ++k) {
    if (sums[k] < sums[best]) best = k;
  }
  return flags[best];
}
void writeRow(png_structp png, png_bytep row) {
  png_write_row(png, row);
}
void writeEnd(png_structp png, png_infop) {
  png_write_end(png, nullptr);
}

// The failure to report after a jump: the sink's error when the sink failed, otherwise the encoder's message.
Error failureOf(PngState& state) {
  if (!state.failure) state.failure = Error("png: " + state.encoderMessage);
  return *state.failure;
}

}  // namespace

struct PngWriter::Impl : PngState {};

PngWriter::PngWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PngWriter::PngWriter(PngWriter&&) noexcept = default;
PngWriter& PngWriter::operator=(PngWriter&&) noexcept = default;
PngWriter::~PngWriter() = default;

Status checkPngSize(std::int64_t width, std::int64_t height) {
  constexpr std::int64_t maxSide = PNG_UINT_31_MAX;
  if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
    return Error("png: una imagen de " + std::to_string(width) + "x" + std::to_string(height) +
                 " píxeles no cabe en un PNG");
  }
  return std::nullopt;
}

Result<PngWriter> PngWriter::start(ByteSink sink, std::int64_t width, std::int64_t height) {
  if (Status err = checkPngSize(width, height)) return std::unexpected(*err);
  auto impl = std::make_unique<Impl>();
  impl->sink = std::move(sink);
  impl->width = width;
  impl->height = height;
  impl->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, static_cast<PngState*>(impl.get()), onError, onWarning);
  if (!impl->png) return std::unexpected(Error("png: no se pudo crear el codificador"));
  impl->info = png_create_info_struct(impl->png);
  if (!impl->info) return std::unexpected(Error("png: no se pudo crear el codificador"));
  try {
    impl->row.resize(static_cast<std::size_t>(width) * 3);
    impl->previous.resize(static_cast<std::size_t>(width) * 3);
  } catch (const std::bad_alloc&) {
    return std::unexpected(Error("png: memoria insuficiente para filas de " + std::to_string(width) + " píxeles"));
  }

  png_structp png = impl->png;
  png_set_write_fn(png, static_cast<PngState*>(impl.get()), onWrite, onFlush);
  // libpng refuses images over a million pixels a side unless told otherwise; the format allows 2^31 − 1.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(png, impl->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_compression_level(png, 6);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  if (!guarded(png, writeHeader, impl->info)) return std::unexpected(failureOf(*impl));
  return PngWriter(std::move(impl));
}

Status PngWriter::writeBand(const Band& band) {
  Impl& w = *impl_;
  if (w.failure) return w.failure;
  for (std::int64_t y = band.top(); y < band.bottom(); ++y) {
    const std::uint8_t* src = band.row(y);
    png_byte* dst = w.row.data();
    for (std::int64_t x = 0; x < w.width; ++x) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      src += 4;
      dst += 3;
    }
    // libpng picks the first row's filter itself, which makes it set up every filter; from then on each row
    // gets the filter chosen here.
    if (w.rowsWritten > 0 && !guarded(w.png, setFilter, chooseFilter(w.row.data(), w.previous.data(), w.row.size()))) {
      return failureOf(w);
    }
    if (!guarded(w.png, writeRow, w.row.data())) return failureOf(w);
    ++w.rowsWritten;
    w.row.swap(w.previous);
  }
  return std::nullopt;
}

Status PngWriter::finish() {
  Impl& w = *impl_;
  if (w.failure) return w.failure;
  if (!guarded(w.png, writeEnd, w.info)) return failureOf(w);
  if (!w.flush()) return w.failure;
  return std::nullopt;
}

}  // namespace tablira
