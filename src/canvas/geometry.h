// Geometry of outlines, apart from any rasteriser: points on curves, curves flattened into straight edges, bounds,
// and the reductions that keep a band's work proportional to the band. Pure functions over points; shape.cpp hands
// their results to FreeType.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/path.h"

namespace tablira {

// The kinds of outline point, with FreeType's values for them.
enum PointTag : char {
  ConicControl = 0,  // the control point of a quadratic segment
  OnCurve = 1,
  CubicControl = 2,  // one of the two control points of a cubic segment
};

// A closed outline in 26.6 canvas coordinates: its points, their tags and the index of each contour's last point.
// Shapes made by shape.h have straight edges only: curves are flattened on creation.
struct Shape {
  std::vector<FixedPoint> Points;
  std::vector<char> Tags;
  std::vector<short> ContourEnds;
  // Bounds of all points, in 26.6.
  std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

  bool empty() const { return Points.empty(); }
};

// A point of a curve, in 1/64 px as doubles.
struct CurvePoint {
  double X = 0, Y = 0;
};

// Returns the point at t (0 to 1) of the quadratic curve from a through control b to c, and of the cubic curve
// from a through controls b and c to d: the Bernstein forms, evaluated the same way everywhere.
CurvePoint quadAt(CurvePoint a, CurvePoint b, CurvePoint c, double t);
CurvePoint cubicAt(CurvePoint a, CurvePoint b, CurvePoint c, CurvePoint d, double t);

// Replaces every curve of shape by straight pieces that stay within about 1/64 px of it, so that a rasteriser that is
// exact for straight edges decides every pixel's coverage from the true area. Points land on the 1/64-px grid,
// rounded to the nearest; repeated points and a last point equal to the first are dropped.
void flattenCurves(Shape& shape);

// Sets the bounds of shape from its points (all zero for an empty shape).
void computeBounds(Shape& shape);

// Reduces the contours of shape (straight edges only) to what decides the coverage of the rows between y0 and y1
// (26.6): a run of edges that stays above y0, or below y1, becomes one straight edge between its ends, which stays
// on the same side, and a vertical edge running far beyond the rows is cut a pixel outside them. The pixels of the
// rows are those of the whole shape, while a rasteriser's work follows the rows rather than the shape. Writes the
// points kept and the index of each kept contour's last point.
void keepEdgesInRows(const Shape& shape, std::int64_t y0, std::int64_t y1, std::vector<FixedPoint>& kept,
                     std::vector<short>& contourEnds);

// Moves the points of a strip's outline (the strip running from x = 0 to right, y upward) that lie more than a
// pixel beyond either side of the strip to a pixel beyond it, wherever that cannot change a pixel of the rows
// [rowLow, rowHigh): every edge at the point is horizontal or lies wholly above or below those rows (it adds nothing
// to them), or lies wholly on that side (an edge wholly to the right adds nothing; one wholly to the left adds to
// the rows it spans whatever its x). This keeps coordinates small on a canvas hundreds of thousands of pixels wide.
// Point is any type with members x and y.
template <class Point, class Coordinate>
void pullInFarColumns(std::vector<Point>& points, const std::vector<short>& contourEnds, Coordinate right,
                      Coordinate rowLow, Coordinate rowHigh) {
  std::size_t first = 0;
  for (short end : contourEnds) {
    const std::size_t last = static_cast<std::size_t>(end);
    const std::size_t n = last - first + 1;
    for (std::size_t i = 0; i < n; ++i) {
      Point& p = points[first + i];
      const bool farLeft = p.x < -64;
      const bool farRight = p.x > right + 64;
      if (!farLeft && !farRight) continue;
      bool movable = true;
      for (std::size_t neighbour : {first + (i + n - 1) % n, first + (i + 1) % n}) {
        const Point& q = points[neighbour];
        const bool sameSide = farLeft ? q.x <= 0 : q.x >= right;
        const bool outsideRows = (p.y <= rowLow && q.y <= rowLow) || (p.y >= rowHigh && q.y >= rowHigh);
        movable = movable && (q.y == p.y || sameSide || outsideRows);
      }
      if (movable) p.x = farLeft ? -64 : right + 64;
    }
    first = last + 1;
  }
}

}  // namespace tablira
