// The single entry point of rendering: a snippet in, a PNG file out. Read layout.h and painter.h next.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/error.h"
#include "base/snippet.h"
#include "highlight/lines.h"

namespace tablira {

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

// What renderSnippet runs, with the parts a test may replace.
struct RenderOptions {
  // Turns the snippet into lines; buildLines unless replaced.
  std::function<Result<LineSet>(const SnippetItem&)> LineBuilder;
  // Largest band in bytes (4 per pixel); a band holds at least one row.
  std::size_t BandBudget = 1u << 20;
  // Called after each band has gone to the encoder, with the canvas row below it; an error ends the run there,
  // as a failing disk would. None unless set.
  std::function<Status(std::int64_t bottom)> AfterBand;
};
Status renderSnippet(const SnippetItem& item, const std::string& outputPath, const RenderOptions& options);

}  // namespace tablira
