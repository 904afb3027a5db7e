#include "canvas/shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "canvas/fixed_point.h"
#include "canvas/freetype.h"

namespace tablira {

namespace {

// FreeType counts an outline's points and contours in 16-bit signed integers.
constexpr std::size_t maxOutlinePoints = std::numeric_limits<short>::max();

// Span coordinates are 16-bit: the rasteriser works in vertical strips at most this wide.
constexpr std::int64_t maxStripWidth = 16384;

// Outline point tags are FreeType's own.
static_assert(ConicControl == FT_CURVE_TAG_CONIC && OnCurve == FT_CURVE_TAG_ON && CubicControl == FT_CURVE_TAG_CUBIC);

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
        add(start, OnCurve);
        inContour = true;
        break;
      case PathVerb::LineTo:
      case PathVerb::QuadTo:
        if (!inContour) {  // drawing on after a close starts again from the closed sub-path's start
          add(start, OnCurve);
          inContour = true;
        }
        if (verb == PathVerb::QuadTo) add(pts[i++], ConicControl);
        add(pts[i++], OnCurve);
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
  if (FT_Error error = FT_Stroker_New(impl_->library.get(), &raw))
    return Error(ErrorKind::Internal, ftErrorText(error));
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
    if (error) return Error(ErrorKind::Internal, ftErrorText(error));
  }

  FT_UInt pointCount = 0, contourCount = 0;
  if (FT_Error error = FT_Stroker_GetCounts(stroker.get(), &pointCount, &contourCount)) {
    return Error(ErrorKind::Internal, ftErrorText(error));
  }
  if (pointCount > maxOutlinePoints || contourCount > maxOutlinePoints) {
    return Error(ErrorKind::Limit, "trazo demasiado complejo");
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
// replaces the pixels: one 4-byte pattern stored along the run. Otherwise each result depends on the pixel below
// alone, and runs of equal pixels below (a translucent bar over the panel) reuse the last result.
void compositeColorRun(std::uint8_t* base, std::int64_t x0, std::int64_t x1, const Premul16& c, std::uint32_t m) {
  if (m == 65535u && c.A == 65535u) {
    std::uint8_t pixel[4];
    storeOpaque(pixel, c);
    for (std::int64_t x = x0; x < x1; ++x) std::memcpy(base + x * 4, pixel, 4);
    return;
  }
  std::uint32_t below = 0, result = 0;
  bool known = false;
  for (std::int64_t x = x0; x < x1; ++x) {
    std::uint8_t* px = base + x * 4;
    std::uint32_t now;
    std::memcpy(&now, px, 4);
    if (known && now == below) {
      std::memcpy(px, &result, 4);
      continue;
    }
    compositeCoverage(px, c, m);
    below = now;
    std::memcpy(&result, px, 4);
    known = true;
  }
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

}  // namespace

Status Rasterizer::paint(Band& band, const Shape& shape, const PaintSource& source, const PixelRect* hidden) {
  if (shape.empty()) return {};
  if (shape.Points.size() > maxOutlinePoints || shape.ContourEnds.size() > maxOutlinePoints) {
    return Error(ErrorKind::Limit, "figura demasiado compleja");
  }
  // Rows and columns the shape can touch, within the band and the canvas.
  const std::int64_t rowBegin = std::max(band.top(), floorToPixel(shape.MinY));
  const std::int64_t rowEnd = std::min(band.bottom(), ceilToPixel(shape.MaxY));
  const std::int64_t colBegin = std::max<std::int64_t>(0, floorToPixel(shape.MinX));
  const std::int64_t colEnd = std::min(band.width(), ceilToPixel(shape.MaxX));
  if (rowBegin >= rowEnd || colBegin >= colEnd) return {};

  Impl& r = *impl_;
  keepEdgesInRows(shape, rowBegin * 64, rowEnd * 64, r.kept, r.contours);
  if (r.kept.empty()) return {};
  r.points.resize(r.kept.size());
  r.tags.assign(r.kept.size(), OnCurve);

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
      return Error(ErrorKind::Internal, ftErrorText(error));
    }
  }
  return {};
}

}  // namespace tablira
