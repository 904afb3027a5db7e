#include "canvas/png_writer.h"

#include <png.h>

#include <csetjmp>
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
  std::vector<png_byte> row;      // one row as red, green, blue
  std::vector<std::uint8_t> out;  // bytes not yet handed to the sink
  std::optional<Error> failure;   // the first failure; nothing is written after it
  std::string encoderMessage;     // libpng's text of its last error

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
  impl->row.resize(static_cast<std::size_t>(width) * 3);

  png_structp png = impl->png;
  png_set_write_fn(png, static_cast<PngState*>(impl.get()), onWrite, onFlush);
  // libpng refuses images over a million pixels a side unless told otherwise; the format allows 2^31 − 1.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(png, impl->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_compression_level(png, 6);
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
    if (!guarded(w.png, writeRow, w.row.data())) return failureOf(w);
    ++w.rowsWritten;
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
