#include "canvas/shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "canvas/freetype.h"

namespace tablira {

namespace {

// FreeType counts an outline's points and contours in 16-bit signed integers.
constexpr std::size_t maxOutlinePoints = std::numeric_limits<short>::max();

// Span coordinates are 16-bit: the rasteriser works in vertical strips at most this wide.
constexpr std::int64_t maxStripWidth = 16384;

void computeBounds(Shape& shape) {
  if (shape.Points.empty()) return;
  shape.MinX = shape.MaxX = shape.Points[0].X;
  shape.MinY = shape.MaxY = shape.Points[0].Y;
  for (const FixedPoint& p : shape.Points) {
    shape.MinX = std::min(shape.MinX, p.X);
    shape.MaxX = std::max(shape.MaxX, p.X);
    shape.MinY = std::min(shape.MinY, p.Y);
    shape.MaxY = std::max(shape.MaxY, p.Y);
  }
}

// floor(v / 64) and ceil(v / 64) for 26.6 values, negative ones included.
std::int64_t floorPixel(std::int64_t v) {
  return v >= 0 ? v / 64 : -((-v + 63) / 64);
}
std::int64_t ceilPixel(std::int64_t v) {
  return -floorPixel(-v);
}

// Replaces every curve of the shape by straight pieces that stay within about 1/64 px of it, so that the
// rasteriser, which is exact for straight edges, decides every pixel's coverage from the true area. Points land on
// the 1/64-px grid, rounded to the nearest.
void flattenCurves(Shape& shape) {
  constexpr double tolerance = 1.0;  // in 1/64 px
  Shape flat;
  flat.Points.reserve(shape.Points.size());
  std::size_t contourStart = 0;
  auto addPoint = [&](double x, double y) {
    const FixedPoint p{static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
    if (flat.Points.size() > contourStart && flat.Points.back() == p) return;
    flat.Points.push_back(p);
    flat.Tags.push_back(FT_CURVE_TAG_ON);
  };
  struct V {
    double x, y;
  };
  auto quad = [&](V a, V b, V c) {
    const double dx = a.x - 2 * b.x + c.x, dy = a.y - 2 * b.y + c.y;
    const double deviation = std::hypot(dx, dy) / 4;
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(deviation / tolerance))));
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / n, u = 1 - t;
      addPoint(u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y);
    }
  };
  auto cubic = [&](V a, V b, V c, V d) {
    const double d1 = std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y);
    const double d2 = std::hypot(b.x - 2 * c.x + d.x, b.y - 2 * c.y + d.y);
    const double deviation = 0.75 * std::max(d1, d2);
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(deviation / tolerance))));
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / n, u = 1 - t;
      addPoint(u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
               u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y);
    }
  };

  std::size_t first = 0;
  for (short end : shape.ContourEnds) {
    const std::size_t last = static_cast<std::size_t>(end);
    if (last < first || last >= shape.Points.size()) break;
    const std::size_t count = last - first + 1;
    auto point = [&](std::size_t i) {
      const FixedPoint& p = shape.Points[first + i % count];
      return V{static_cast<double>(p.X), static_cast<double>(p.Y)};
    };
    auto tagOf = [&](std::size_t i) { return FT_CURVE_TAG(shape.Tags[first + i % count]); };
    // Start on an on-curve point; a contour of conic controls only starts between its first two.
    std::size_t start = 0;
    while (start < count && tagOf(start) != FT_CURVE_TAG_ON) ++start;
    V origin;
    if (start < count) {
      origin = point(start);
    } else {
      start = 0;
      origin = V{(point(0).x + point(1).x) / 2, (point(0).y + point(1).y) / 2};
    }
    contourStart = flat.Points.size();
    addPoint(origin.x, origin.y);
    V current = origin;
    std::size_t i = start + 1;
    const std::size_t stop = start + count;  // back to where the contour started
    while (i <= stop) {
      const int t = tagOf(i);
      if (t == FT_CURVE_TAG_ON) {
        current = point(i);
        addPoint(current.x, current.y);
        ++i;
      } else if (t == FT_CURVE_TAG_CONIC) {
        const V control = point(i);
        V to = origin;  // a contour of conic controls only ends where it started
        bool nextIsOn = false;
        if (i < stop) {
          const V next = point(i + 1);
          nextIsOn = tagOf(i + 1) == FT_CURVE_TAG_ON;
          // Two conic controls in a row imply an on-curve point halfway between them.
          to = nextIsOn ? next : V{(control.x + next.x) / 2, (control.y + next.y) / 2};
        }
        quad(current, control, to);
        current = to;
        i += nextIsOn ? 2 : 1;
      } else {
        if (i + 2 > stop) break;  // a cubic needs two controls and an end point
        const V to = point(i + 2);
        cubic(current, point(i), point(i + 1), to);
        current = to;
        i += 3;
      }
    }
    // The rasteriser closes each contour; a last point equal to the first adds nothing.
    if (flat.Points.size() > contourStart + 1 && flat.Points.back() == flat.Points[contourStart]) {
      flat.Points.pop_back();
      flat.Tags.pop_back();
    }
    flat.ContourEnds.push_back(static_cast<short>(flat.Points.size() - 1));
    first = last + 1;
  }
  shape.Points = std::move(flat.Points);
  shape.Tags = std::move(flat.Tags);
  shape.ContourEnds = std::move(flat.ContourEnds);
}

// Reduces the contours of shape (straight edges only) to what decides the coverage of the rows between y0 and y1
// (26.6): a run of edges that stays above y0, or below y1, becomes one straight edge between its ends, which stays
// on the same side. An edge outside the rows adds nothing to the cells of the rows, so the pixels are those of the
// whole shape, while the rasteriser's work follows the band's height rather than the shape's.
void keepEdgesInRows(const Shape& shape, std::int64_t y0, std::int64_t y1, std::vector<FixedPoint>& kept,
                     std::vector<short>& contourEnds) {
  kept.clear();
  contourEnds.clear();
  std::size_t first = 0;
  for (short end : shape.ContourEnds) {
    const std::size_t last = static_cast<std::size_t>(end);
    const std::size_t count = last - first + 1;
    // side: −1 above y0, +1 below y1, 0 in between (on a boundary counts as outside).
    auto side = [&](std::size_t i) {
      const std::int64_t y = shape.Points[first + i % count].Y;
      return y <= y0 ? -1 : y >= y1 ? 1 : 0;
    };
    const std::size_t before = kept.size();
    for (std::size_t i = 0; i < count; ++i) {
      const int here = side(i);
      // A point goes only when both of its edges lie on its own side, outside the rows.
      if (here != 0 && side(i + count - 1) == here && side(i + 1) == here) continue;
      kept.push_back(shape.Points[first + i]);
    }
    const std::size_t n = kept.size() - before;
    if (n < 2) {
      kept.resize(before);
      first = last + 1;
      continue;
    }
    // A vertical edge that runs on far beyond the rows is cut to end a pixel outside them: its part inside is
    // unchanged, and the rasteriser no longer walks the rows beyond. Only vertical edges are cut, since cutting
    // another would move its points inside the rows off the 1/64-px grid.
    auto sideOf = [&](const FixedPoint& p) { return p.Y <= y0 ? -1 : p.Y >= y1 ? 1 : 0; };
    for (std::size_t i = 0; i < n; ++i) {
      FixedPoint& p = kept[before + i];
      const int here = sideOf(p);
      if (here == 0) continue;
      const FixedPoint& previous = kept[before + (i + n - 1) % n];
      const FixedPoint& next = kept[before + (i + 1) % n];
      const bool previousOk = sideOf(previous) == here || previous.X == p.X;
      const bool nextOk = sideOf(next) == here || next.X == p.X;
      if (previousOk && nextOk) {
        p.Y = static_cast<std::int32_t>(here < 0 ? std::max<std::int64_t>(p.Y, y0 - 64)
                                                 : std::min<std::int64_t>(p.Y, y1 + 64));
      }
    }
    contourEnds.push_back(static_cast<short>(kept.size() - 1));
    first = last + 1;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Fill shapes

Shape fillShape(const Path& path) {
  Shape shape;
  const auto& pts = path.points();
  std::size_t i = 0;
  FixedPoint start;
  bool inContour = false;
  auto endContour = [&] {
    if (inContour) shape.ContourEnds.push_back(static_cast<short>(shape.Points.size() - 1));
    inContour = false;
  };
  auto add = [&](FixedPoint p, char tag) {
    shape.Points.push_back(p);
    shape.Tags.push_back(tag);
  };
  for (PathVerb verb : path.verbs()) {
    switch (verb) {
      case PathVerb::MoveTo:
        endContour();
        start = pts[i++];
        add(start, FT_CURVE_TAG_ON);
        inContour = true;
        break;
      case PathVerb::LineTo:
      case PathVerb::QuadTo:
        if (!inContour) {  // drawing on after a close starts again from the closed sub-path's start
          add(start, FT_CURVE_TAG_ON);
          inContour = true;
        }
        if (verb == PathVerb::QuadTo) add(pts[i++], FT_CURVE_TAG_CONIC);
        add(pts[i++], FT_CURVE_TAG_ON);
        break;
      case PathVerb::Close:
        endContour();  // every contour is closed by the rasteriser
        break;
    }
  }
  endContour();
  flattenCurves(shape);
  computeBounds(shape);
  return shape;
}

// ---------------------------------------------------------------------------------------------------------------
// Rasterizer

struct Rasterizer::Impl {
  FtLibrary library;
  std::int64_t stripWidth = maxStripWidth;
  std::vector<FixedPoint> kept;   // the shape's contours reduced to the rows being painted
  std::vector<FT_Vector> points;  // the same moved into the rasteriser's frame, reused from call to call
  std::vector<char> tags;
  std::vector<short> contours;
};

Rasterizer::Rasterizer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Rasterizer::Rasterizer(Rasterizer&&) noexcept = default;
Rasterizer& Rasterizer::operator=(Rasterizer&&) noexcept = default;
Rasterizer::~Rasterizer() = default;

Result<Rasterizer> Rasterizer::make() {
  Result<FtLibrary> library = newFtLibrary();
  if (!library) return std::unexpected(library.error());
  auto impl = std::make_unique<Impl>();
  impl->library = std::move(*library);
  return Rasterizer(std::move(impl));
}

void Rasterizer::setStripWidth(std::int64_t width) {
  impl_->stripWidth = std::clamp<std::int64_t>(width, 1, maxStripWidth);
}

Result<Shape> Rasterizer::strokeShape(const Path& path, double lineWidth) {
  FT_Stroker raw = nullptr;
  if (FT_Error error = FT_Stroker_New(impl_->library.get(), &raw)) return std::unexpected(Error(ftErrorText(error)));
  FtStroker stroker(raw);
  const FT_Fixed radius = static_cast<FT_Fixed>(std::lround(lineWidth * 64 / 2));
  FT_Stroker_Set(stroker.get(), radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

  for (const Polyline& line : flattenForStroke(path)) {
    std::size_t count = line.Points.size();
    // A closed polyline ends at its start, where its two round caps would make a disc that the round join there
    // covers as well. Stroked as a loop it gives the same area without two overlapping caps, whose doubled
    // winding the rasteriser would count twice in the pixels they share with the edge.
    const bool loop = line.Closed && count >= 3;
    if (loop) --count;  // the end point repeats the start
    if (count < 2) continue;
    FT_Vector p{line.Points[0].X, line.Points[0].Y};
    FT_Error error = FT_Stroker_BeginSubPath(stroker.get(), &p, loop ? 0 : 1);
    for (std::size_t k = 1; !error && k < count; ++k) {
      p = FT_Vector{line.Points[k].X, line.Points[k].Y};
      error = FT_Stroker_LineTo(stroker.get(), &p);
    }
    if (!error) error = FT_Stroker_EndSubPath(stroker.get());
    if (error) return std::unexpected(Error(ftErrorText(error)));
  }

  FT_UInt pointCount = 0, contourCount = 0;
  if (FT_Error error = FT_Stroker_GetCounts(stroker.get(), &pointCount, &contourCount)) {
    return std::unexpected(Error(ftErrorText(error)));
  }
  if (pointCount > maxOutlinePoints || contourCount > maxOutlinePoints) {
    return std::unexpected(Error("trazo demasiado complejo"));
  }
  std::vector<FT_Vector> points(pointCount);
  std::vector<char> tags(pointCount);
  std::vector<short> contours(contourCount);
  FT_Outline outline{};
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = contours.data();
  FT_Stroker_Export(stroker.get(), &outline);

  Shape shape;
  shape.Points.reserve(static_cast<std::size_t>(outline.n_points));
  for (int k = 0; k < outline.n_points; ++k) {
    shape.Points.push_back({static_cast<std::int32_t>(points[k].x), static_cast<std::int32_t>(points[k].y)});
  }
  shape.Tags.assign(tags.begin(), tags.begin() + outline.n_points);
  shape.ContourEnds.assign(contours.begin(), contours.begin() + outline.n_contours);
  flattenCurves(shape);
  computeBounds(shape);
  return shape;
}

namespace {

// Where the rasteriser's spans land: its frame has y upward, with row -1 the band's first row and x 0 at the
// strip's left edge.
struct SpanTarget {
  Band* band;
  const PaintSource* source;
  std::int64_t originX;
  std::int64_t xBegin, xEnd;  // canvas columns of the strip that lie on the canvas
  const PixelRect* hidden;    // pixels to leave alone, or nullptr
};

// Composites the colour c with coverage m over the pixels [x0, x1) of a row. An opaque colour at full coverage
// replaces the pixels: one 4-byte pattern stored along the run.
void compositeColorRun(std::uint8_t* base, std::int64_t x0, std::int64_t x1, const Premul16& c, std::uint32_t m) {
  if (m == 65535u && c.A == 65535u) {
    std::uint8_t pixel[4];
    storeOpaque(pixel, c);
    for (std::int64_t x = x0; x < x1; ++x) std::memcpy(base + x * 4, pixel, 4);
    return;
  }
  for (std::int64_t x = x0; x < x1; ++x) compositeCoverage(base + x * 4, c, m);
}

// Composites source with coverage m over the pixels [x0, x1) of row: a gradient run by run of equal colour.
void compositeRun(std::uint8_t* base, std::int64_t row, std::int64_t x0, std::int64_t x1, const PaintSource& source,
                  std::uint32_t m) {
  if (source.isSolid()) {
    compositeColorRun(base, x0, x1, source.solidColor(), m);
    return;
  }
  for (std::int64_t x = x0; x < x1;) {
    Premul16 color;
    const auto n = static_cast<std::int64_t>(source.runAt(x, row, static_cast<std::size_t>(x1 - x), color));
    compositeColorRun(base, x, x + n, color, m);
    x += n;
  }
}

void paintSpans(int y, int count, const FT_Span* spans, void* user) {
  SpanTarget& t = *static_cast<SpanTarget*>(user);
  const std::int64_t row = t.band->top() - 1 - y;
  if (row < t.band->top() || row >= t.band->bottom()) return;
  std::uint8_t* base = t.band->row(row);
  const bool rowHidden = t.hidden && row >= t.hidden->Top && row < t.hidden->Bottom;
  for (int s = 0; s < count; ++s) {
    if (spans[s].coverage == 0) continue;
    const std::int64_t x0 = std::max(t.xBegin, t.originX + spans[s].x);
    const std::int64_t x1 = std::min(t.xEnd, t.originX + spans[s].x + spans[s].len);
    const std::uint32_t m = spans[s].coverage * 257u;
    if (!rowHidden) {
      compositeRun(base, row, x0, x1, *t.source, m);
      continue;
    }
    compositeRun(base, row, x0, std::min(x1, t.hidden->Left), *t.source, m);
    compositeRun(base, row, std::max(x0, t.hidden->Right), x1, *t.source, m);
  }
}

// Moves the points of a strip's outline (in the rasteriser's frame, the strip from x = 0 to right) that lie more
// than a pixel beyond either side of the strip to a pixel beyond it, wherever that cannot change a pixel of the
// strip's rows [rowLow, rowHigh) (26.6, y upward): every edge at the point is horizontal or lies wholly above or
// below those rows (it adds nothing to them), or lies wholly on that side (an edge wholly to the right adds
// nothing; one wholly to the left adds to the rows it spans whatever its x). This keeps the coordinates small, as
// the rasteriser needs, on a canvas hundreds of thousands of pixels wide.
void pullInFarColumns(std::vector<FT_Vector>& points, const std::vector<short>& contourEnds, FT_Pos right,
                      FT_Pos rowLow, FT_Pos rowHigh) {
  std::size_t first = 0;
  for (short end : contourEnds) {
    const std::size_t last = static_cast<std::size_t>(end);
    const std::size_t n = last - first + 1;
    for (std::size_t i = 0; i < n; ++i) {
      FT_Vector& p = points[first + i];
      const bool farLeft = p.x<-64, farRight = p.x> right + 64;
      if (!farLeft && !farRight) continue;
      bool movable = true;
      for (std::size_t neighbour : {first + (i + n - 1) % n, first + (i + 1) % n}) {
        const FT_Vector& q = points[neighbour];
        const bool sameSide = farLeft ? q.x <= 0 : q.x >= right;
        const bool outsideRows = (p.y <= rowLow && q.y <= rowLow) || (p.y >= rowHigh && q.y >= rowHigh);
        movable = movable && (q.y == p.y || sameSide || outsideRows);
      }
      if (movable) p.x = farLeft ? -64 : right + 64;
    }
    first = last + 1;
  }
}

}  // namespace

Status Rasterizer::paint(Band& band, const Shape& shape, const PaintSource& source, const PixelRect* hidden) {
  if (shape.empty()) return std::nullopt;
  if (shape.Points.size() > maxOutlinePoints || shape.ContourEnds.size() > maxOutlinePoints) {
    return Error("figura demasiado compleja");
  }
  // Rows and columns the shape can touch, within the band and the canvas.
  const std::int64_t rowBegin = std::max(band.top(), floorPixel(shape.MinY));
  const std::int64_t rowEnd = std::min(band.bottom(), ceilPixel(shape.MaxY));
  const std::int64_t colBegin = std::max<std::int64_t>(0, floorPixel(shape.MinX));
  const std::int64_t colEnd = std::min(band.width(), ceilPixel(shape.MaxX));
  if (rowBegin >= rowEnd || colBegin >= colEnd) return std::nullopt;

  Impl& r = *impl_;
  keepEdgesInRows(shape, rowBegin * 64, rowEnd * 64, r.kept, r.contours);
  if (r.kept.empty()) return std::nullopt;
  r.points.resize(r.kept.size());
  r.tags.assign(r.kept.size(), FT_CURVE_TAG_ON);

  for (std::int64_t stripX = colBegin; stripX < colEnd; stripX += r.stripWidth) {
    const std::int64_t stripEnd = std::min(colEnd, stripX + r.stripWidth);
    // Move the shape by whole pixels into the rasteriser's frame: x from the strip's left edge, y upward from
    // the band's top. Whole-pixel moves leave every pixel's coverage as it was.
    const std::int64_t dx = stripX * 64;
    const std::int64_t dy = band.top() * 64;
    for (std::size_t k = 0; k < r.kept.size(); ++k) {
      r.points[k].x = static_cast<FT_Pos>(r.kept[k].X - dx);
      r.points[k].y = static_cast<FT_Pos>(dy - r.kept[k].Y);
    }
    // The rows in this frame: canvas rows [rowBegin, rowEnd) lie between y = (top − rowEnd) and (top − rowBegin).
    pullInFarColumns(r.points, r.contours, static_cast<FT_Pos>((stripEnd - stripX) * 64),
                     static_cast<FT_Pos>((band.top() - rowEnd) * 64),
                     static_cast<FT_Pos>((band.top() - rowBegin) * 64));
    FT_Outline outline{};
    outline.n_points = static_cast<short>(r.points.size());
    outline.n_contours = static_cast<short>(r.contours.size());
    outline.points = r.points.data();
    outline.tags = r.tags.data();
    outline.contours = r.contours.data();
    outline.flags = FT_OUTLINE_NONE;  // non-zero winding

    SpanTarget target{&band, &source, stripX, stripX, stripEnd, hidden};
    FT_Raster_Params params{};
    params.source = &outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = paintSpans;
    params.user = &target;
    // The clip box is in whole pixels of the rasteriser's frame: exactly the rows, so that edges just outside
    // them (the runs shortened above) cost nothing, and the strip with a column of slack on each side; the span
    // callback keeps exactly the strip.
    params.clip_box.xMin = -1;
    params.clip_box.xMax = static_cast<FT_Pos>(stripEnd - stripX + 1);
    params.clip_box.yMin = static_cast<FT_Pos>(band.top() - rowEnd);
    params.clip_box.yMax = static_cast<FT_Pos>(band.top() - rowBegin);
    if (FT_Error error = FT_Outline_Render(r.library.get(), &outline, &params)) {
      return Error(ftErrorText(error));
    }
  }
  return std::nullopt;
}

}  // namespace tablira
