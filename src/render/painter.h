// The card painting: background gradient, panel, border, header bar, window dots, title, then each line's number
// and code runs, painted band by band so that no whole canvas is held. Read renderer.h for the whole run.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "canvas/band.h"
#include "canvas/gradient.h"
#include "canvas/shape.h"
#include "canvas/text.h"
#include "highlight/lines.h"
#include "render/layout.h"

namespace tablira {

// Paints one card. It keeps a copy of the title and borrows the faces and the lines, which must outlive it; the
// shapes are built once, on creation.
//
//   Result<CardPainter> painter = CardPainter::make(layout, uiFace, monoFace, item.Title, lines);
//   Band band(layout.W, layout.H, rows);
//   for (top = 0; top < layout.H; top += band.rows()) { band.startAt(top); painter->paintBand(band); ... }
class CardPainter {
 public:
  static Result<CardPainter> make(const CardLayout& layout, GlyphSource& uiFace, GlyphSource& monoFace,
                                  std::string title, const std::vector<Line>& lines);
  // The lines are borrowed: a temporary would be gone before the first band.
  static Result<CardPainter> make(const CardLayout&, GlyphSource&, GlyphSource&, std::string,
                                  std::vector<Line>&&) = delete;

  // Paints every step of the card, in order, clipped to band (a band of the layout's W × H canvas). The pixels
  // are those of painting the whole canvas at once, whatever the band's height; every pixel is painted opaquely
  // (the background covers the canvas, and the panel every pixel it hides), so the band need not be cleared. Steps that
  // lie wholly outside the band cost nothing beyond a bounds check, and only the lines whose text can reach the band
  // are visited. Fails only when the rasteriser does.
  Status paintBand(Band& band);

  // Whether the background is left uncomputed under the part of the panel that covers it fully and opaquely
  // (on by default). The panel replaces those pixels exactly, so the card is the same either way; for tests.
  void setBackgroundCulling(bool on) { cullBackground_ = on; }

 private:
  CardPainter(const CardLayout& layout, GlyphSource& uiFace, GlyphSource& monoFace, std::string title,
              const std::vector<Line>& lines, Rasterizer rasterizer);

  void paintLines(Band& band);

  CardLayout layout_;
  GlyphSource* uiFace_;
  GlyphSource* monoFace_;
  std::string title_;
  const std::vector<Line>* lines_;
  Rasterizer rasterizer_;
  LinearGradient background_;
  Shape canvasRect_, panel_, border_, header_;
  Shape dots_[3];
  PixelRect underPanel_;  // pixels the panel covers fully
  bool cullBackground_ = true;
};

}  // namespace tablira
