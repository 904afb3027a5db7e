#include "render/renderer.h"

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
  if (!lines.ok()) return lines.error();

  const CardLayout layout = computeLayout(lines->Lines.size(), lines->MaxCols, monoFace);
  if (Status err = checkPngSize(layout.W, layout.H); !err.ok()) return err;
  if (layout.W > MaxCanvasSide || layout.H > MaxCanvasSide) {
    return Error(ErrorKind::Limit, "la imagen de " + std::to_string(layout.W) + "x" + std::to_string(layout.H) +
                                       " píxeles es demasiado grande");
  }
  Result<CardPainter> painter = CardPainter::make(layout, uiFace, monoFace, item.Title, lines->Lines);
  if (!painter.ok()) return painter.error();
  // The band is the one buffer that grows with the card (with its width): make it before touching the disk.
  Result<Band> band = Band::make(layout.W, layout.H, bandRowsFor(layout.W, layout.H, options.BandBudget));
  if (!band.ok()) return band.error();

  const std::string dir = outputDirOf(outputPath);
  if (!dir.empty() && dir != ".") {
    if (Status err = makeDirectoryAll(dir, 0755); !err.ok()) {
      return Error::wrap("error creando directorio " + dir + ": ", err.error());
    }
  }

  // A temporary file until it is complete: any return before commit() removes it and leaves the output path as it
  // was.
  Result<OutputFile> file = OutputFile::create(outputPath);
  if (!file.ok()) return file.error();
  Result<PngWriter> png = PngWriter::start(
      [&file](const std::uint8_t* data, std::size_t size) { return file->write(data, size); }, layout.W, layout.H);
  if (!png.ok()) return png.error();

  for (std::int64_t top = 0; top < layout.H; top += band->rows()) {
    band->moveTo(top);  // the painter replaces every pixel
    if (Status err = painter->paintBand(*band); !err.ok()) return err;
    if (Status err = png->writeBand(*band); !err.ok()) return err;
    if (options.AfterBand) {
      if (Status err = options.AfterBand(band->bottom()); !err.ok()) return err;
    }
  }
  if (Status err = png->finish(); !err.ok()) return err;
  return file->commit();
}

}  // namespace tablira
