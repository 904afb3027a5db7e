// Vector paths in 1/64-px fixed point: straight and quadratic segments, rectangles, rounded rectangles, circles
// and arcs. Read shape.h for turning a path into pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace tablira {

// A point in 26.6 fixed point: 64 is one pixel; y grows downward.
struct FixedPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;

  friend bool operator==(const FixedPoint&, const FixedPoint&) = default;
};

// The widest and tallest canvas whose path coordinates all fit in 32-bit 26.6 numbers, with room to spare for a
// stroke and rounding.
inline constexpr std::int64_t MaxCanvasSide = 0x7FFFFFFF / 64 - 1024;

enum class PathVerb : std::uint8_t {
  MoveTo,  // one point: starts a sub-path
  LineTo,  // one point
  QuadTo,  // two points: control, end
  Close,   // no point: back to the sub-path's start
};

// A sequence of sub-paths. Coordinates are stored truncated to 1/64 px the moment they are added.
//
//   Path p;
//   p.addRoundedRectangle(140, 110, 900, 260, 28);   // the card's panel
class Path {
 public:
  // Starts a sub-path at (x, y).
  void moveTo(double x, double y);
  // Adds a straight segment to (x, y); without a current point this starts a sub-path there instead.
  void lineTo(double x, double y);
  // Adds a quadratic segment with control point (cx, cy) to (x, y); without a current point it starts a sub-path
  // at (cx, cy) first.
  void quadTo(double cx, double cy, double x, double y);
  // Closes the current sub-path with a straight segment back to its start, which becomes the current point.
  // Does nothing without a current point.
  void close();

  // Adds the closed rectangle (x, y) → (x + w, y) → (x + w, y + h) → (x, y + h) as a sub-path of its own.
  void addRectangle(double x, double y, double w, double h);
  // Adds a closed rectangle with corners rounded to radius r, starting at (x + r, y) and running clockwise on
  // screen, each corner a quarter arc.
  void addRoundedRectangle(double x, double y, double w, double h, double r);
  // Adds the closed circle around (cx, cy), starting at (cx + r, cy).
  void addCircle(double cx, double cy, double r);
  // Adds the arc around (cx, cy) with radius r from angle a1 to a2 (radians; with y downward, growing angles turn
  // clockwise on screen): a line to its start (a move when there is no current point), then 16 quadratic
  // segments of equal angle, each passing through the arc's point at its middle angle.
  void arc(double cx, double cy, double r, double a1, double a2);

  const std::vector<PathVerb>& verbs() const { return verbs_; }
  const std::vector<FixedPoint>& points() const { return points_; }
  bool empty() const { return verbs_.empty(); }

 private:
  std::vector<PathVerb> verbs_;
  std::vector<FixedPoint> points_;
  bool hasCurrent_ = false;
};

// A sub-path flattened for stroking. Closed when it ends with its closing segment, so that it ends at its start
// (or within 1/8 px of it).
struct Polyline {
  std::vector<FixedPoint> Points;
  bool Closed = false;
};

// The path's sub-paths as polylines for stroking: quadratic segments become at least four points, about one per
// pixel of their control polygon; a point within 1/8 px (|dx| + |dy| ≤ 8) of the point kept before it is
// dropped, except the first point of each sub-path. A closing segment appears as its end point.
std::vector<Polyline> flattenForStroke(const Path& path);

}  // namespace tablira
