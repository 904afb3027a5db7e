// The entry point of rendering: a snippet in, a PNG out. renderPng writes the card's bytes to any sink (the
// JavaScript API collects them); renderSnippet is the command line's run, which writes them to a file. Read
// layout.h and painter.h next.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/error.h"
#include "base/snippet.h"
#include "canvas/band.h"
#include "canvas/png_writer.h"
#include "highlight/lines.h"
#include "render/layout.h"

namespace tablira {

// What a card shows beyond its snippet. Every field's default gives the command line's card, so a caller that
// sets nothing gets exactly the tool's bytes; options of the page and the API (highlighted lines, a range of lines,
// a scale) belong here.
struct CardOptions {};

// What a render runs, with the parts a test may replace.
struct RenderOptions {
  // Turns the snippet into lines; buildLines unless replaced.
  std::function<Result<LineSet>(const SnippetItem&)> LineBuilder;
  // Largest band in bytes (4 per pixel); a band holds at least one row.
  std::size_t BandBudget = 1u << 20;
  // Called after each band has gone to the encoder, with the canvas row below it; an error ends the run there,
  // as a failing disk would. None unless set.
  std::function<Status(std::int64_t bottom)> AfterBand;
};

// A card whose every fallible step but the encoding is done: faces loaded, lines built, layout computed, painter
// and band made. Nothing has been written yet, so a caller can still refuse the card or prepare where it goes.
//
//   Result<PreparedCard> card = PreparedCard::make(item);   // the line builder's or a size error
//   card->layout().W, card->layout().H
//   card->writePng(sink);                                     // the sink's or the encoder's error
class PreparedCard {
 public:
  // Fails with the line builder's error unchanged, a card too large ("la imagen de WxH píxeles es demasiado
  // grande"), or memory refused for the band (kind Limit).
  static Result<PreparedCard> make(const SnippetItem& item, const CardOptions& card = {},
                                   const RenderOptions& options = {});

  PreparedCard(PreparedCard&&) noexcept;
  PreparedCard& operator=(PreparedCard&&) noexcept;
  ~PreparedCard();

  const CardLayout& layout() const;

  // Paints the card band by band, top to bottom, and hands each finished band to onBand (then to the test hook
  // AfterBand); call this or writePng once. Returns onBand's first error unchanged, or the painter's.
  Status paintBands(const std::function<Status(const Band& band)>& onBand);

  // Paints the card and writes it to sink as a whole PNG; call this or paintBands once. Returns the sink's first
  // error unchanged, or the encoder's.
  Status writePng(const ByteSink& sink);

 private:
  struct State;
  explicit PreparedCard(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Renders item as a code card and hands the PNG's bytes to sink, in order; PreparedCard::make's errors, then
// writePng's.
Status renderPng(const SnippetItem& item, const ByteSink& sink, const CardOptions& card = {},
                 const RenderOptions& options = {});

// Renders item as a code card and writes it as a PNG file at outputPath, creating its directory when missing.
// Returns ok once the file is complete, closed and in place, or the error that stopped it:
//   - the line builder's error, unchanged, before anything touches the disk;
//   - a card too large ("la imagen de WxH píxeles es demasiado grande") or memory refused, before the disk too;
//   - "error creando directorio DIR: " + the mkdir error (kept as the cause);
//   - the open error ("open PATH: reason") or the first write error ("write PATH: reason"), unchanged.
// The PNG is written to a temporary file beside the output and moved over it only when complete, so a failed run
// leaves whatever stood at outputPath untouched (see OutputFile). The card is painted in horizontal bands that go
// to the encoder as they are finished, so memory stays flat however long the snippet.
Status renderSnippet(const SnippetItem& item, const std::string& outputPath);
Status renderSnippet(const SnippetItem& item, const std::string& outputPath, const RenderOptions& options);

}  // namespace tablira
