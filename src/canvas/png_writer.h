// PNG output: an opaque canvas written band by band as 8-bit truecolour, with only the IHDR, IDAT and IEND chunks,
// adaptive filtering and a level-6 zlib stream (header 0x78 0x9C). Bytes go to a sink, so a file and a test buffer
// are served alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/error.h"
#include "canvas/band.h"

namespace tablira {

// Writes bytes somewhere; returns the error that stopped it. After a failure it is not called again.
using ByteSink = std::function<Status(const std::uint8_t* data, std::size_t size)>;

// Filtered rows are compressed in segments of this many bytes; a wider row is split over several.
inline constexpr std::size_t PngSegmentBytes = 1u << 20;

// Writes the filter-type byte and the filtered bytes of row (n bytes, 3 per pixel) below the row up (zeros above
// the first) to out (n + 1 bytes), with the filter whose output, read as signed bytes, has the smallest sum of
// magnitudes (the lower type on a tie), and returns that type. hint, the type likely to win (the row above's), only
// makes the choice faster.
int filterPngRow(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, std::uint8_t* out, int hint = 2);

// Returns an error when a PNG image cannot be width × height pixels (each side from 1 to 2^31 − 1).
Status checkPngSize(std::int64_t width, std::int64_t height);

// A PNG file being written.
//
//   Result<PngWriter> png = PngWriter::start(sink, W, H);   // signature and IHDR
//   for each band, top to bottom: png->writeBand(band);     // its rows, red, green and blue of each pixel
//   png->finish();                                          // the last IDAT and IEND
//
// The first failure (the sink's error unchanged, or the encoder's) ends the file: nothing more reaches the sink
// and every later call returns that error.
class PngWriter {
 public:
  // Starts a width × height image (each from 1 to 2^31 − 1) and writes the signature and IHDR.
  static Result<PngWriter> start(ByteSink sink, std::int64_t width, std::int64_t height);
  // The same with segments of another size (tests use tiny ones).
  static Result<PngWriter> start(ByteSink sink, std::int64_t width, std::int64_t height, std::size_t segmentBytes);

  PngWriter(PngWriter&&) noexcept;
  PngWriter& operator=(PngWriter&&) noexcept;
  ~PngWriter();

  // Encodes the rows of band, which must follow the rows written so far. The band's pixels are opaque, so their
  // colour channels are stored as they are and alpha is dropped.
  Status writeBand(const Band& band);

  // Ends the image once every row is written (an error otherwise): the rest of the compressed data, IEND, and a
  // last hand-over to the sink.
  Status finish();

 private:
  struct Impl;
  explicit PngWriter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tablira
