#include "render/renderer.h"

#include <new>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/paths.h"
#include "canvas/band.h"
#include "canvas/png_writer.h"
#include "render/face.h"
#include "render/fonts.h"
#include "render/layout.h"
#include "render/painter.h"

namespace tablira {

Status renderSnippet(const SnippetItem& item, const std::string& outputPath) {
  return renderSnippet(item, outputPath, RenderOptions{});
}

Status renderSnippet(const SnippetItem& item, const std::string& outputPath, const RenderOptions& options) {
  Face uiFace = mustFace(uiFontBytes(), 24);
  Face monoFace = mustFace(monoFontBytes(), 28);

  Result<LineSet> lines = options.LineBuilder ? options.LineBuilder(item) : buildLines(item);
  if (!lines) return lines.error();

  const CardLayout layout = computeLayout(lines->Lines.size(), lines->MaxCols, monoFace);
  if (Status err = checkPngSize(layout.W, layout.H)) return err;
  if (layout.W > MaxCanvasSide || layout.H > MaxCanvasSide) {
    return Error("la imagen de " + std::to_string(layout.W) + "x" + std::to_string(layout.H) +
                 " píxeles es demasiado grande");
  }
  Result<CardPainter> painter = CardPainter::make(layout, uiFace, monoFace, item.Title, lines->Lines);
  if (!painter) return painter.error();
  // The band is the one buffer that grows with the card (with its width): make it before touching the disk.
  std::optional<Band> band;
  try {
    band.emplace(layout.W, layout.H, bandRowsFor(layout.W, layout.H, options.BandBudget));
  } catch (const std::bad_alloc&) {
    return Error("memoria insuficiente para una imagen de " + std::to_string(layout.W) + "x" +
                 std::to_string(layout.H) + " píxeles");
  }

  const std::string dir = outputDirOf(outputPath);
  if (!dir.empty() && dir != ".") {
    if (Status err = makeDirectoryAll(dir, 0755)) return Error::wrap("error creando directorio " + dir + ": ", *err);
  }

  Result<OutputFile> file = OutputFile::create(outputPath);
  if (!file) return file.error();
  // The file is closed when it goes out of scope, whatever happens; a close error is ignored.
  Result<PngWriter> png = PngWriter::start(
      [&file](const std::uint8_t* data, std::size_t size) { return file->write(data, size); }, layout.W, layout.H);
  if (!png) return png.error();

  for (std::int64_t top = 0; top < layout.H; top += band->rows()) {
    band->moveTo(top);  // the painter replaces every pixel
    if (Status err = painter->paintBand(*band)) return err;
    if (Status err = png->writeBand(*band)) return err;
  }
  return png->finish();
}

}  // namespace tablira
