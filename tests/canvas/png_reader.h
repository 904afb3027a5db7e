// Test helpers: the chunks of a PNG file, and its pixels decoded with libpng.
#pragma once

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tablira::testing_png {

// Data holds the payload alone, without length, type or CRC; CrcOk tells whether the stored CRC
// matches the computed one.
struct Chunk {
  std::string Type;
  std::vector<std::uint8_t> Data;
  bool CrcOk = false;
};

// Widening before the shift keeps a first byte of 128 or more from overflowing int. Bytes 0, 0, 1,
// 44 give 256 + 44 = 300.
inline std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

inline bool hasSignature(const std::vector<std::uint8_t>& file) {
  static const std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  return file.size() >= 8 && std::memcmp(file.data(), signature, 8) == 0;
}

// Splits the file after its signature into chunks; stops at the first chunk that runs past the end.
inline std::vector<Chunk> chunksOf(const std::vector<std::uint8_t>& file) {
  std::vector<Chunk> chunks;
  // The signature is skipped unchecked; hasSignature tests it.
  std::size_t at = 8;
  // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each.
  while (at + 12 <= file.size()) {
    const std::uint32_t length = bigEndian32(&file[at]);
    // The loop condition keeps this subtraction from wrapping, so a huge length ends the split
    // instead of reading past the file.
    if (length > file.size() - at - 12) break;
    Chunk c;
    c.Type.assign(reinterpret_cast<const char*>(&file[at + 4]), 4);
    c.Data.assign(file.begin() + static_cast<long>(at + 8), file.begin() + static_cast<long>(at + 8 + length));
    // The CRC covers type and data but not the length field.
    const uLong crc = crc32(0L, &file[at + 4], static_cast<uInt>(length + 4));
    c.CrcOk = crc == bigEndian32(&file[at + 8 + length]);
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  return chunks;
}

// Check Ok first: after a failed decode the other fields may be partly filled.
struct Image {
  std::uint32_t Width = 0, Height = 0;
  int BitDepth = 0, ColorType = 0, Interlace = 0;
  std::vector<std::uint8_t> Rgb;  // 3 bytes per pixel, rows top to bottom
  bool Ok = false;
};

struct ReadState {
  const std::vector<std::uint8_t>* file;
  std::size_t at;
};

// libpng's read callback. png_error does not return: it jumps to the setjmp in decodeInto. Since
// at never passes the file's size, the subtraction cannot wrap.
inline void readBytes(png_structp png, png_bytep out, png_size_t size) {
  auto* s = static_cast<ReadState*>(png_get_io_ptr(png));
  if (size > s->file->size() - s->at) png_error(png, "truncated");
  std::memcpy(out, s->file->data() + s->at, size);
  s->at += size;
}

inline bool decodeInto(png_structp png, png_infop info, Image* image) {
  // Errors in the calls below land here a second time. The pixels belong to the caller's image, so
  // the jump skips no destructor, and decode still frees libpng's structs.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  image->Width = png_get_image_width(png, info);
  image->Height = png_get_image_height(png, info);
  image->BitDepth = png_get_bit_depth(png, info);
  image->ColorType = png_get_color_type(png, info);
  image->Interlace = png_get_interlace_type(png, info);
  // The rows below have room for 3 bytes a pixel; a format with more would overrun them.
  if (image->BitDepth != 8 || image->ColorType != PNG_COLOR_TYPE_RGB) return false;
  image->Rgb.resize(std::size_t{image->Width} * image->Height * 3);
  for (std::uint32_t y = 0; y < image->Height; ++y)
    png_read_row(png, &image->Rgb[std::size_t{y} * image->Width * 3], nullptr);
  // Reads on through the end chunk, so a file cut off after its pixels fails too.
  png_read_end(png, nullptr);
  return true;
}

// Decodes an 8-bit truecolour PNG; Ok is false when libpng rejects the file or it has another format.
inline Image decode(const std::vector<std::uint8_t>& file) {
  Image image;
  ReadState state{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Lifts libpng's default limit of a million pixels a side, which the 1200000-pixel row in
  // png_writer_test.cpp exceeds.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_set_read_fn(png, &state, readBytes);
  image.Ok = decodeInto(png, info, &image);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace tablira::testing_png
