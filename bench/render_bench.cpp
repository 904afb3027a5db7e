// Rendering piece by piece on realistic Python cards: the line builder, glyph drawing, painting one band, filtering
// and compressing, the whole card, and the floor: filtering and compressing the finished pixels of the same card
// with libdeflate at level 6 in one call, the least any run must spend on its output. Inputs come from the
// directory named by TABLIRA_BENCH_DATA (bench/prepare-data.sh writes it); without it these benchmarks are skipped.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/band.h"
#include "canvas/png_writer.h"
#include "canvas/text.h"
#include "highlight/lines.h"
#include "render/face.h"
#include "render/fonts.h"
#include "render/layout.h"
#include "render/painter.h"
#include "render/renderer.h"

namespace tablira {
namespace {

std::string readData(const std::string& name) {
  const char* dir = std::getenv("TABLIRA_BENCH_DATA");
  if (!dir) return {};
  std::ifstream in(std::filesystem::path(dir) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

SnippetItem pythonItem(const std::string& file) {
  return SnippetItem{"python", file, readData(file)};
}

// A card laid out and ready to paint, with the pixels of the whole canvas once painted.
struct Card {
  Face ui = mustFace(uiFontBytes(), 24);
  Face mono = mustFace(monoFontBytes(), 28);
  SnippetItem item;
  LineSet lines;
  CardLayout layout;
  std::int64_t bandRows = 0;

  explicit Card(const std::string& file) : item(pythonItem(file)) {
    lines = *buildLines(item);
    layout = computeLayout(lines.Lines.size(), lines.MaxCols, mono);
    bandRows = bandRowsFor(layout.W, layout.H, RenderOptions{}.BandBudget);
  }

  CardPainter painter() { return *CardPainter::make(layout, ui, mono, item.Title, lines.Lines); }

  // The finished canvas, RGBA, rows top to bottom.
  std::vector<std::uint8_t> pixels() {
    CardPainter p = painter();
    Band band = Band::make(layout.W, layout.H, bandRows).value();
    std::vector<std::uint8_t> all(static_cast<std::size_t>(layout.W * layout.H * 4));
    for (std::int64_t top = 0; top < layout.H; top += band.rows()) {
      band.startAt(top);
      (void)p.paintBand(band);
      std::copy(band.row(top), band.row(top) + band.rows() * layout.W * 4, all.begin() + top * layout.W * 4);
    }
    return all;
  }
};

Card& card(const std::string& file) {
  static std::map<std::string, std::unique_ptr<Card>> cards;
  auto& c = cards[file];
  if (!c) c = std::make_unique<Card>(file);
  return *c;
}

bool haveData(benchmark::State& state, const std::string& file) {
  if (!readData(file).empty()) return true;
  state.SkipWithError("no benchmark data: run bench/prepare-data.sh and set TABLIRA_BENCH_DATA");
  return false;
}

void BM_BuildLines(benchmark::State& state, std::string file) {
  if (!haveData(state, file)) return;
  const SnippetItem item = pythonItem(file);
  for (auto _ : state) benchmark::DoNotOptimize(buildLines(item));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * item.Code.size()));
}

// One 80-column line of code drawn at successive baselines of a band, the way the painter draws a piece.
void BM_DrawGlyphs(benchmark::State& state) {
  Face mono = mustFace(monoFontBytes(), 28);
  const std::string text = "    def add_argument(self, *args, **kwargs): return self._add_action(action) # 80";
  Band band = Band::make(1800, 4000, 4000).value();
  band.startAt(0);
  const Premul16 color = premultiply(Color{201, 209, 217, 255});
  double y = 40;
  for (auto _ : state) {
    drawText(band, mono, text, 244.5, y, 0, 0, color);
    y = y >= 3900 ? 40 : y + 51.3;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The band of the card's middle, every painting step clipped to it.
void BM_PaintBand(benchmark::State& state, std::string file) {
  if (!haveData(state, file)) return;
  Card& c = card(file);
  CardPainter painter = c.painter();
  Band band = Band::make(c.layout.W, c.layout.H, c.bandRows).value();
  const std::int64_t top = std::max<std::int64_t>(0, c.layout.H / 2 - c.bandRows / 2);
  for (auto _ : state) {
    band.startAt(top);
    benchmark::DoNotOptimize(painter.paintBand(band));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * band.rows() * band.width()));
  state.counters["band_rows"] = static_cast<double>(band.rows());
}

// Filtering and compressing the finished card through the PNG writer, band by band, bytes thrown away.
void BM_EncodeCard(benchmark::State& state, std::string file) {
  if (!haveData(state, file)) return;
  Card& c = card(file);
  const std::vector<std::uint8_t> pixels = c.pixels();
  Band band = Band::make(c.layout.W, c.layout.H, c.bandRows).value();
  std::size_t written = 0;
  for (auto _ : state) {
    written = 0;
    Result<PngWriter> png = PngWriter::start(
        [&written](const std::uint8_t*, std::size_t n) -> Status {
          written += n;
          return Status();
        },
        c.layout.W, c.layout.H);
    for (std::int64_t top = 0; top < c.layout.H; top += band.rows()) {
      band.startAt(top);
      std::copy(pixels.begin() + top * c.layout.W * 4, pixels.begin() + (top + band.rows()) * c.layout.W * 4,
                band.row(top));
      (void)png->writeBand(band);
    }
    (void)png->finish();
  }
  state.counters["png_bytes"] = static_cast<double>(written);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.layout.H * (c.layout.W * 3 + 1)));
}

// The floor: the finished pixels as RGB rows, every row filtered by the same heuristic into one buffer, and the
// buffer compressed by libdeflate at level 6 in one call. Buffers are made before timing starts.
void BM_Floor(benchmark::State& state, std::string file) {
  if (!haveData(state, file)) return;
  Card& c = card(file);
  const std::vector<std::uint8_t> rgba = c.pixels();
  const auto w = static_cast<std::size_t>(c.layout.W), h = static_cast<std::size_t>(c.layout.H);
  std::vector<std::uint8_t> rgb(w * h * 3);
  for (std::size_t p = 0; p < w * h; ++p) std::copy_n(&rgba[p * 4], 3, &rgb[p * 3]);
  const std::size_t stride = w * 3 + 1;
  std::vector<std::uint8_t> filtered(stride * h);
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor, filtered.size()));
  const std::vector<std::uint8_t> zeros(w * 3);
  std::size_t size = 0;
  for (auto _ : state) {
    for (std::size_t y = 0; y < h; ++y) {
      filterPngRow(&rgb[y * w * 3], y == 0 ? zeros.data() : &rgb[(y - 1) * w * 3], w * 3, &filtered[y * stride]);
    }
    size = libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), out.data(), out.size());
    benchmark::DoNotOptimize(size);
  }
  libdeflate_free_compressor(compressor);
  state.counters["zlib_bytes"] = static_cast<double>(size);
  state.counters["W"] = static_cast<double>(w);
  state.counters["H"] = static_cast<double>(h);
}

// The whole card: line builder, layout, painting, PNG file.
void BM_RenderCard(benchmark::State& state, std::string file) {
  if (!haveData(state, file)) return;
  const SnippetItem item = pythonItem(file);
  const std::string out = (std::filesystem::temp_directory_path() / "tablira_bench_card.png").string();
  for (auto _ : state) benchmark::DoNotOptimize(renderSnippet(item, out));
  std::filesystem::remove(out);
}

const bool registered = [] {
  for (const char* file : {"py100.py", "py2000.py"}) {
    benchmark::RegisterBenchmark((std::string("BM_BuildLines/") + file).c_str(), BM_BuildLines, file)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_DrawGlyphs", BM_DrawGlyphs)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_PaintBand/py100.py", BM_PaintBand, "py100.py")->Unit(benchmark::kMillisecond);
  for (const char* file : {"py30.py", "py100.py"}) {
    benchmark::RegisterBenchmark((std::string("BM_EncodeCard/") + file).c_str(), BM_EncodeCard, file)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_Floor/") + file).c_str(), BM_Floor, file)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_RenderCard/") + file).c_str(), BM_RenderCard, file)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace tablira
