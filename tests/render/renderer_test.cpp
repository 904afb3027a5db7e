/*
 * Renders small cards end to end into a temporary directory and checks the bytes written and the
 * errors returned. The expected pixels come from paintedCard, which calls the line builder, the
 * layout and the painter directly and paints in a single band; they are compared with the decoded
 * PNG. Failures are set off from inside through the hooks in RenderOptions and a failing sink, or
 * from outside through blocked paths and a full device. Several tests then look at the disk as
 * well, to see that nothing was created or changed.
 */
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../canvas/png_reader.h"
#include "render/face.h"
#include "render/fonts.h"
#include "render/layout.h"
#include "render/painter.h"
#include "support/child_process.h"

namespace tablira {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory, made before it and removed with its contents after it, so
// checks that count entries or expect a path to be absent see only what that test did.
class Renderer : public testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::makeTempDirectory("tablira-render"); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened comes back as an
// empty vector, not as an error.
std::vector<std::uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const SnippetItem snippet{"", "main.go", "package main\n\nfunc main() {\n\tprintln(\"hola\")\n}\n"};

// The card of item as the painter makes it, whole: every pixel's red, green and blue.
std::vector<std::uint8_t> paintedCard(const SnippetItem& item, CardLayout& layout) {
  Face ui = mustFace(uiFontBytes(), 24);
  Face mono = mustFace(monoFontBytes(), 28);
  Result<LineSet> lines = buildLines(item);
  EXPECT_TRUE(lines.has_value());
  // The layout goes back through the reference, so that the caller can compare the image size with
  // it.
  layout = computeLayout(lines->Lines.size(), lines->MaxCols, mono);
  Result<CardPainter> painter = CardPainter::make(layout, ui, mono, item.Title, lines->Lines);
  // The band is as tall as the card, so one startAt(0) and one paintBand cover every row.
  Band band = Band::make(layout.W, layout.H, layout.H).value();
  band.startAt(0);
  EXPECT_TRUE(painter->paintBand(band).ok());
  std::vector<std::uint8_t> rgb;
  for (std::int64_t y = 0; y < layout.H; ++y) {
    // Copies three of each pixel's four bytes and leaves out alpha, to match the decoded image's
    // Rgb.
    for (std::int64_t x = 0; x < layout.W; ++x) rgb.insert(rgb.end(), band.row(y) + x * 4, band.row(y) + x * 4 + 3);
  }
  return rgb;
}

TEST_F(Renderer, WritesThePaintedCardAsPng) {
  const std::string out = path("card.png");
  ASSERT_TRUE(renderSnippet(snippet, out).ok());
  const std::vector<std::uint8_t> file = readAll(out);
  ASSERT_TRUE(testing_png::hasSignature(file));
  std::vector<std::string> types;
  for (const auto& chunk : testing_png::chunksOf(file)) {
    EXPECT_TRUE(chunk.CrcOk);
    // Neighbouring chunks of the same type count once, so IDAT, IDAT, IDAT becomes a single entry
    // and the check does not depend on how the image data is split.
    if (types.empty() || types.back() != chunk.Type) types.push_back(chunk.Type);
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  CardLayout layout;
  const std::vector<std::uint8_t> painted = paintedCard(snippet, layout);
  const testing_png::Image image = testing_png::decode(file);
  ASSERT_TRUE(image.Ok);
  EXPECT_EQ(image.Width, layout.W);
  EXPECT_EQ(image.Height, layout.H);
  EXPECT_EQ(image.Interlace, 0);
  EXPECT_TRUE(image.Rgb == painted);

  // One-row bands give the same file contents.
  RenderOptions narrow;
  // Whatever the budget, the pixels must stay the same; this compares decoded pixels, not the
  // compressed bytes.
  narrow.BandBudget = 1;
  ASSERT_TRUE(renderSnippet(snippet, path("narrow.png"), narrow).ok());
  EXPECT_TRUE(testing_png::decode(readAll(path("narrow.png"))).Rgb == painted);
}

TEST_F(Renderer, TheEngineEntryHandsTheFileBytesToAnySink) {
  const std::string out = path("card.png");
  ASSERT_TRUE(renderSnippet(snippet, out).ok());
  std::vector<std::uint8_t> bytes;
  // Appends each piece in the order it arrives, so the sink may be called with pieces of any size.
  const ByteSink collect = [&bytes](const std::uint8_t* data, std::size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return Status();
  };
  ASSERT_TRUE(renderPng(snippet, collect).ok());
  // Byte equality across two separate runs also requires that the same snippet encodes the same
  // way each time.
  EXPECT_TRUE(bytes == readAll(out));

  // The layout is known before anything is written; a sink that fails ends the run with its error, unchanged.
  Result<PreparedCard> card = PreparedCard::make(snippet);
  ASSERT_TRUE(card.ok());
  EXPECT_EQ(card->layout().W, 1180);
  int calls = 0;
  const Status err = card->writePng([&calls](const std::uint8_t*, std::size_t) -> Status {
    ++calls;
    return Error(ErrorKind::Io, "el destino está lleno");
  });
  ASSERT_FALSE(err.ok());
  EXPECT_EQ(err.error().message(), "el destino está lleno");
  // One call means that writing stopped at the first error instead of offering the sink more data.
  EXPECT_EQ(calls, 1);
}

TEST_F(Renderer, CreatesMissingDirectoriesAndReplacesAFile) {
  const std::string deep = path("new/deeper/card.png");
  ASSERT_TRUE(renderSnippet(snippet, deep).ok());
  EXPECT_TRUE(fs::is_directory(path("new/deeper")));
  EXPECT_TRUE(testing_png::decode(readAll(deep)).Ok);

  const std::string existing = path("old.png");
  // 5 << 20 is 5,242,880 bytes, far more than the card needs. If the new file were written over
  // the old one without dropping its tail, the size check below would fail.
  std::ofstream(existing) << std::string(5 << 20, 'x');
  ASSERT_TRUE(renderSnippet(snippet, existing).ok());
  const std::vector<std::uint8_t> file = readAll(existing);
  EXPECT_LT(file.size(), std::size_t{5 << 20});
  EXPECT_TRUE(testing_png::decode(file).Ok);
}

TEST_F(Renderer, AFailedRunLeavesTheOutputAsItWas) {
  // A run that fails after the file was opened and half written: at the first band, and at the last.
  const std::string out = path("card.png");
  const std::string before = "the previous card, whatever it held";
  for (const bool lastBand : {false, true}) {
    SCOPED_TRACE(lastBand ? "after the last band" : "after the first band");
    // The temporary stream closes at the end of this statement, so the old contents are on disk
    // before the run starts. They are written afresh for each pass.
    std::ofstream(out, std::ios::binary) << before;
    RenderOptions options;
    // A row takes 1180 × 4 = 4720 bytes, so the budget is 75,520 bytes.
    options.BandBudget = 1180 * 4 * 16;  // 16-row bands: several of them
    options.AfterBand = [&](std::int64_t bottom) -> Status {
      if (!lastBand || bottom == 480) return Error(ErrorKind::Io, "write " + out + ": No space left on device");
      return Status();
    };
    const Status err = renderSnippet(snippet, out, options);
    ASSERT_FALSE(err.ok());
    EXPECT_EQ(err.error().message(), "write " + out + ": No space left on device");
    const std::vector<std::uint8_t> kept = readAll(out);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), before);
    // The one entry expected is card.png itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary file
  }
}

TEST_F(Renderer, ErrorsComeBackAsValues) {
  // A regular file named "new" makes any path below it impossible to create, whatever rights the
  // test runs with.
  std::ofstream(path("new")) << "a file, not a directory";
  fs::create_directory(path("adir"));
  struct Case {
    const char* what;
    std::string outputPath;
    std::string message;
    std::string cause;  // empty when the error wraps none
  } cases[] = {
      {"a file where a directory is needed", path("new/card.png"),
       "error creando directorio " + path("new") + ": mkdir " + path("new") + ": Not a directory",
       "mkdir " + path("new") + ": Not a directory"},
      {"a file below it", path("new/x/card.png"),
       "error creando directorio " + (dir_ / "new" / "x").string() + ": mkdir " + path("new") + ": Not a directory",
       "mkdir " + path("new") + ": Not a directory"},
      {"the output is a directory", path("adir"),
       "open " + path("adir") + ": " + testsupport::systemReason(testsupport::Failure::OpenDirectory), ""},
      {"the disk is full", "/dev/full", "write /dev/full: No space left on device", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Linux offers this device, whose writes fail for lack of space; elsewhere the case is passed
    // over.
    if (c.outputPath == "/dev/full" && !fs::exists("/dev/full")) continue;
    const Status err = renderSnippet(snippet, c.outputPath);
    ASSERT_FALSE(err.ok());
    EXPECT_EQ(err.error().message(), c.message);
    if (c.cause.empty()) {
      EXPECT_EQ(err.error().cause(), nullptr);
    } else {
      // The outer message adds the directory that was asked for; the cause keeps only the mkdir
      // part, which names the path that blocked it.
      ASSERT_NE(err.error().cause(), nullptr);
      EXPECT_EQ(err.error().cause()->message(), c.cause);
    }
  }
  EXPECT_FALSE(fs::exists(path("new/card.png")));
}

TEST_F(Renderer, LineBuilderErrorLeavesTheDiskAlone) {
  RenderOptions options;
  // Stands in for the normal line builder and fails at once, so there is never a card to write.
  options.LineBuilder = [](const SnippetItem&) -> Result<LineSet> {
    return Error(ErrorKind::InvalidInput, "regla inválida en el estado \"root\"");
  };
  const Status err = renderSnippet(snippet, path("missing/deeper/card.png"), options);
  ASSERT_FALSE(err.ok());
  EXPECT_EQ(err.error().message(), "regla inválida en el estado \"root\"");
  // Looks at the topmost missing directory, so a run that had created only part of the path would
  // be caught too.
  EXPECT_FALSE(fs::exists(path("missing")));
}

TEST_F(Renderer, CardsTooLargeAreRefusedBeforeTheDisk) {
  // One line, so numDigits is 2 and W = 17 × (2 + columns) + 396.
  struct Case {
    // The first width, 17 × 3,000,002 + 396 = 51,000,430, still fits PNG's limit of 2^31 − 1 and
    // is refused as too large an image; the second, 3,400,000,430, is beyond that limit and gets
    // the other message.
    std::int64_t columns;
    std::string message;
  } cases[] = {
      {3'000'000, "la imagen de 51000430x480 píxeles es demasiado grande"},
      {200'000'000, "png: una imagen de 3400000430x480 píxeles no cabe en un PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    RenderOptions options;
    options.LineBuilder = [&c](const SnippetItem&) -> Result<LineSet> {
      LineSet set;
      // A single empty line is enough: the width follows from MaxCols alone, so no text of
      // millions of characters has to be built.
      set.Lines.emplace_back();
      set.MaxCols = c.columns;
      return set;
    };
    const Status err = renderSnippet(snippet, path("big/card.png"), options);
    ASSERT_FALSE(err.ok());
    EXPECT_EQ(err.error().message(), c.message);
    EXPECT_TRUE(isLimit(err.error()));
    EXPECT_FALSE(fs::exists(path("big")));
  }
}

}  // namespace
}  // namespace tablira
