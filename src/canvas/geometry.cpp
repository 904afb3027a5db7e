#include "canvas/geometry.h"

#include <algorithm>
#include <cmath>

namespace tablira {

CurvePoint quadAt(CurvePoint a, CurvePoint b, CurvePoint c, double t) {
  const double u = 1 - t;
  return {u * u * a.X + 2 * u * t * b.X + t * t * c.X, u * u * a.Y + 2 * u * t * b.Y + t * t * c.Y};
}

CurvePoint cubicAt(CurvePoint a, CurvePoint b, CurvePoint c, CurvePoint d, double t) {
  const double u = 1 - t;
  return {u * u * u * a.X + 3 * u * u * t * b.X + 3 * u * t * t * c.X + t * t * t * d.X,
          u * u * u * a.Y + 3 * u * u * t * b.Y + 3 * u * t * t * c.Y + t * t * t * d.Y};
}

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

void flattenCurves(Shape& shape) {
  constexpr double tolerance = 1.0;  // in 1/64 px
  Shape flat;
  flat.Points.reserve(shape.Points.size());
  std::size_t contourStart = 0;
  auto addPoint = [&](double x, double y) {
    const FixedPoint p{static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
    if (flat.Points.size() > contourStart && flat.Points.back() == p) return;
    flat.Points.push_back(p);
    flat.Tags.push_back(OnCurve);
  };
  using V = CurvePoint;
  // Pieces enough that the curve's deviation from each chord stays within the tolerance.
  auto pieces = [](double deviation) {
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(deviation / tolerance))));
  };
  auto quad = [&](V a, V b, V c) {
    const int n = pieces(std::hypot(a.X - 2 * b.X + c.X, a.Y - 2 * b.Y + c.Y) / 4);
    for (int k = 1; k <= n; ++k) {
      const V p = quadAt(a, b, c, static_cast<double>(k) / n);
      addPoint(p.X, p.Y);
    }
  };
  auto cubic = [&](V a, V b, V c, V d) {
    const double d1 = std::hypot(a.X - 2 * b.X + c.X, a.Y - 2 * b.Y + c.Y);
    const double d2 = std::hypot(b.X - 2 * c.X + d.X, b.Y - 2 * c.Y + d.Y);
    const int n = pieces(0.75 * std::max(d1, d2));
    for (int k = 1; k <= n; ++k) {
      const V p = cubicAt(a, b, c, d, static_cast<double>(k) / n);
      addPoint(p.X, p.Y);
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
    auto tagOf = [&](std::size_t i) { return shape.Tags[first + i % count] & 3; };
    // Start on an on-curve point; a contour of conic controls only starts between its first two.
    std::size_t start = 0;
    while (start < count && tagOf(start) != OnCurve) ++start;
    V origin;
    if (start < count) {
      origin = point(start);
    } else {
      start = 0;
      origin = V{(point(0).X + point(1).X) / 2, (point(0).Y + point(1).Y) / 2};
    }
    contourStart = flat.Points.size();
    addPoint(origin.X, origin.Y);
    V current = origin;
    std::size_t i = start + 1;
    const std::size_t stop = start + count;  // back to where the contour started
    while (i <= stop) {
      const int t = tagOf(i);
      if (t == OnCurve) {
        current = point(i);
        addPoint(current.X, current.Y);
        ++i;
      } else if (t == ConicControl) {
        const V control = point(i);
        V to = origin;  // a contour of conic controls only ends where it started
        bool nextIsOn = false;
        if (i < stop) {
          const V next = point(i + 1);
          nextIsOn = tagOf(i + 1) == OnCurve;
          // Two conic controls in a row imply an on-curve point halfway between them.
          to = nextIsOn ? next : V{(control.X + next.X) / 2, (control.Y + next.Y) / 2};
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

}  // namespace tablira
