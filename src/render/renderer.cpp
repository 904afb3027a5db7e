/*
 * Turns a snippet into a PNG in two stages, so that most failures come before any output.
 * PreparedCard::make builds the lines, the layout, the painter and the single band buffer;
 * writePng then moves that band down the canvas, painting and encoding it step by step. renderPng
 * sends the bytes to a caller's sink, while renderSnippet sends them to a file that takes its
 * final place only on success.
 */
#include "render/renderer.h"

#include <optional>
#include <string>
#include <utility>

#include "base/files.h"
#include "base/paths.h"
#include "canvas/band.h"
#include "render/face.h"
#include "render/fonts.h"
#include "render/painter.h"

namespace tablira {

// Everything a card holds between preparing and encoding. The painter borrows the faces and the lines, so they
// stay at one address: the state is never moved once made.
struct PreparedCard::State {
  // Members are destroyed in reverse order, so the painter goes before the lines and faces it
  // points to. Keep it declared after them.
  Face uiFace = mustFace(uiFontBytes(), 24);
  Face monoFace = mustFace(monoFontBytes(), 28);
  LineSet lines;
  CardLayout layout;
  std::optional<CardPainter> painter;
  std::optional<Band> band;
  std::function<Status(std::int64_t bottom)> afterBand;
};

PreparedCard::PreparedCard(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Moving a card hands over only the pointer to its state, so the addresses the painter holds stay
// valid. The moved-from card has no state left and must not be painted or asked for its layout.
PreparedCard::PreparedCard(PreparedCard&&) noexcept = default;
PreparedCard& PreparedCard::operator=(PreparedCard&&) noexcept = default;
// Defined here, where State is a complete type, because unique_ptr needs that to delete it.
PreparedCard::~PreparedCard() = default;

Result<PreparedCard> PreparedCard::make(const SnippetItem& item, const CardOptions& /*card*/,
                                        const RenderOptions& options) {
  auto s = std::make_unique<State>();
  Result<LineSet> lines = options.LineBuilder ? options.LineBuilder(item) : buildLines(item);
  if (!lines.ok()) return lines.error();
  // The lines must reach their final place in the state before the painter is made, since it keeps
  // their address.
  s->lines = std::move(*lines);

  s->layout = computeLayout(s->lines.Lines.size(), s->lines.MaxCols, s->monoFace);
  const CardLayout& layout = s->layout;
  // Both size checks come before the painter and the band are made, so an oversized card is
  // refused before work or memory is spent on it.
  if (Status err = checkPngSize(layout.W, layout.H); !err.ok()) return err.error();
  if (layout.W > MaxCanvasSide || layout.H > MaxCanvasSide) {
    return Error(ErrorKind::Limit, "la imagen de " + std::to_string(layout.W) + "x" + std::to_string(layout.H) +
                                       " píxeles es demasiado grande");
  }
  Result<CardPainter> painter = CardPainter::make(layout, s->uiFace, s->monoFace, item.Title, s->lines.Lines);
  if (!painter.ok()) return painter.error();
  s->painter.emplace(std::move(*painter));
  // The band is the one buffer that grows with the card (with its width): made before anything is written.
  Result<Band> band = Band::make(layout.W, layout.H, bandRowsFor(layout.W, layout.H, options.BandBudget));
  if (!band.ok()) return band.error();
  s->band.emplace(std::move(*band));
  s->afterBand = options.AfterBand;
  return PreparedCard(std::move(s));
}

const CardLayout& PreparedCard::layout() const {
  return state_->layout;
}

Status PreparedCard::paintBands(const std::function<Status(const Band& band)>& onBand) {
  State& s = *state_;
  Band& band = *s.band;
  // The step is the band's own height. With 64 rows and a canvas 150 high, the bands start at 0,
  // 64 and 128, and the last one reaches past the rows still needed unless the band clips itself
  // to the canvas.
  for (std::int64_t top = 0; top < s.layout.H; top += band.rows()) {
    band.moveTo(top);  // the painter replaces every pixel
    if (Status err = s.painter->paintBand(band); !err.ok()) return err;
    if (Status err = onBand(band); !err.ok()) return err;
    // Called only after onBand has accepted the band; an error from it stops the run just as a
    // failed write does.
    if (s.afterBand) {
      if (Status err = s.afterBand(band.bottom()); !err.ok()) return err;
    }
  }
  return {};
}

Status PreparedCard::writePng(const ByteSink& sink) {
  Result<PngWriter> png = PngWriter::start(sink, state_->layout.W, state_->layout.H);
  if (!png.ok()) return png.error();
  if (Status err = paintBands([&png](const Band& band) { return png->writeBand(band); }); !err.ok()) return err;
  // Reached only when every band was written; after an earlier error the PNG is left unfinished,
  // and the sink may already have received part of it.
  return png->finish();
}

Status renderPng(const SnippetItem& item, const ByteSink& sink, const CardOptions& card, const RenderOptions& options) {
  Result<PreparedCard> prepared = PreparedCard::make(item, card, options);
  if (!prepared.ok()) return prepared.error();
  return prepared->writePng(sink);
}

Status renderSnippet(const SnippetItem& item, const std::string& outputPath) {
  return renderSnippet(item, outputPath, RenderOptions{});
}

Status renderSnippet(const SnippetItem& item, const std::string& outputPath, const RenderOptions& options) {
  // Prepared before the file system is touched, so a snippet that cannot be laid out creates
  // neither a directory nor a file.
  Result<PreparedCard> card = PreparedCard::make(item, CardOptions{}, options);
  if (!card.ok()) return card.error();

  const std::string dir = outputDirOf(outputPath);
  // An empty or "." directory stands for the current one, which needs no creating.
  if (!dir.empty() && dir != ".") {
    if (Status err = makeDirectoryAll(dir, 0755); !err.ok()) {
      return Error::wrap("error creando directorio " + dir + ": ", err.error());
    }
  }

  // A temporary file until it is complete: any return before commit() removes it and leaves the output path as it
  // was.
  Result<OutputFile> file = OutputFile::create(outputPath);
  if (!file.ok()) return file.error();
  if (Status err =
          card->writePng([&file](const std::uint8_t* data, std::size_t size) { return file->write(data, size); });
      !err.ok()) {
    return err;
  }
  // The last step, and its status is the result: a failure to commit is reported like one in
  // painting.
  return file->commit();
}

}  // namespace tablira
