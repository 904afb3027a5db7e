/*
 * Records drawing calls as a list of verbs beside a list of fixed-point coordinates, then replays
 * them into polylines for stroking. Rectangles, circles and arcs are all reduced to the same move,
 * line, quadratic and close verbs. The two lists carry no links to each other, so a reader has to
 * take one point for a move or line, two for a quadratic and none for a close, in recorded order,
 * as flattenForStroke does.
 */
#include "canvas/path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "canvas/fixed_point.h"
#include "canvas/geometry.h"

namespace tablira {

// ---------------------------------------------------------------------------------------------------------------
// Building

void Path::moveTo(double x, double y) {
  verbs_.push_back(PathVerb::MoveTo);
  points_.push_back({toFixed(x), toFixed(y)});
  hasCurrent_ = true;
}

void Path::lineTo(double x, double y) {
  if (!hasCurrent_) {
    moveTo(x, y);
    return;
  }
  verbs_.push_back(PathVerb::LineTo);
  points_.push_back({toFixed(x), toFixed(y)});
}

void Path::quadTo(double cx, double cy, double x, double y) {
  if (!hasCurrent_) moveTo(cx, cy);
  verbs_.push_back(PathVerb::QuadTo);
  points_.push_back({toFixed(cx), toFixed(cy)});
  points_.push_back({toFixed(x), toFixed(y)});
}

void Path::close() {
  // The current point survives closing, so a segment added next records no new move and carries on
  // from the sub-path's start.
  if (hasCurrent_) verbs_.push_back(PathVerb::Close);
}

void Path::addRectangle(double x, double y, double w, double h) {
  hasCurrent_ = false;
  moveTo(x, y);
  lineTo(x + w, y);
  lineTo(x + w, y + h);
  lineTo(x, y + h);
  close();
}

void Path::addRoundedRectangle(double x, double y, double w, double h, double r) {
  constexpr double pi = std::numbers::pi;
  const double x1 = x + r, x2 = x + w - r, y1 = y + r, y2 = y + h - r;
  hasCurrent_ = false;
  moveTo(x1, y);
  lineTo(x2, y);
  arc(x2, y1, r, 3 * pi / 2, 2 * pi);
  lineTo(x + w, y2);
  arc(x2, y2, r, 0, pi / 2);
  lineTo(x1, y + h);
  arc(x1, y2, r, pi / 2, pi);
  lineTo(x, y1);
  arc(x1, y1, r, pi, 3 * pi / 2);
  close();
}

void Path::addCircle(double cx, double cy, double r) {
  // Without this reset, the arc's opening lineTo would draw a line from the previous shape to the
  // circle.
  hasCurrent_ = false;
  arc(cx, cy, r, 0, 2 * std::numbers::pi);
  close();
}

void Path::arc(double cx, double cy, double r, double a1, double a2) {
  auto px = [&](double a) { return cx + r * std::cos(a); };
  auto py = [&](double a) { return cy + r * std::sin(a); };
  lineTo(px(a1), py(a1));  // a move when there is no current point
  constexpr int segments = 16;
  // A quarter turn gives segments of 5.625 degrees, a full circle 22.5.
  for (int k = 0; k < segments; ++k) {
    const double a = a1 + (a2 - a1) * k / segments;
    const double b = a1 + (a2 - a1) * (k + 1) / segments;
    // A quadratic's halfway point is a quarter of each end plus half the control point; setting
    // that equal to P(m) gives the formula below.
    const double m = (a + b) / 2;
    // The control point that makes the quadratic pass through the arc's middle point:
    // 2·P(m) − P(a)/2 − P(b)/2.
    const double qx = 2 * px(m) - px(a) / 2 - px(b) / 2;
    const double qy = 2 * py(m) - py(a) / 2 - py(b) / 2;
    quadTo(qx, qy, px(b), py(b));
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Flattening for the stroker

namespace {

// Appends to the last polyline of a vector it only borrows, so start must come before add or
// close.
class PolylineBuilder {
 public:
  explicit PolylineBuilder(std::vector<Polyline>& out) : out_(out) {}

  void start(FixedPoint p) {
    out_.emplace_back();
    out_.back().Points.push_back(p);
    last_ = p;
  }

  void close(FixedPoint start) {
    add(start);
    out_.back().Closed = true;
  }

  void add(FixedPoint p) {
    // Cleared even if the point is then dropped; close therefore sets the flag after calling add.
    out_.back().Closed = false;
    // Points closer than 1/8 px to the last kept one add nothing visible to a 2-px stroke.
    if (std::abs(static_cast<std::int64_t>(p.X) - last_.X) + std::abs(static_cast<std::int64_t>(p.Y) - last_.Y) <= 8) {
      // last_ stays at the last kept point, so short steps accumulate: with three steps of 4 units
      // along x, the distances are 4, 8 and 12, and only the third is kept.
      return;
    }
    out_.back().Points.push_back(p);
    last_ = p;
  }

 private:
  std::vector<Polyline>& out_;
  FixedPoint last_;
};

}  // namespace

std::vector<Polyline> flattenForStroke(const Path& path) {
  std::vector<Polyline> lines;
  PolylineBuilder builder(lines);
  const auto& pts = path.points();
  FixedPoint start;
  FixedPoint current;
  bool open = false;
  std::size_t i = 0;
  for (PathVerb verb : path.verbs()) {
    switch (verb) {
      case PathVerb::MoveTo:
        start = current = pts[i++];
        builder.start(start);
        open = true;
        break;
      case PathVerb::LineTo:
        current = pts[i++];
        builder.add(current);
        break;
      case PathVerb::QuadTo: {
        const FixedPoint c = pts[i++];
        const FixedPoint e = pts[i++];
        const double x0 = current.X, y0 = current.Y, x1 = c.X, y1 = c.Y, x2 = e.X, y2 = e.Y;
        // Measured in 1/64 px, hence the division by 64: 640 units give 10 pieces, while 100 round
        // to 2 and are raised to 3.
        const double polygon = std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x1, y2 - y1);
        // At least four points (three pieces), otherwise about one point per pixel of the control polygon.
        const int pieces = std::max(3, static_cast<int>(std::lround(polygon / 64)));
        for (int k = 1; k < pieces; ++k) {
          const double t = static_cast<double>(k) / pieces;
          const CurvePoint q = quadAt({x0, y0}, {x1, y1}, {x2, y2}, t);
          builder.add({roundToFixed(q.X), roundToFixed(q.Y)});
        }
        builder.add(e);
        // Takes the exact end even when the builder dropped it, so the next curve starts where the
        // path says.
        current = e;
        break;
      }
      case PathVerb::Close:
        if (open) {
          builder.close(start);
          // A curve recorded straight after a close starts here.
          current = start;
        }
        break;
    }
  }
  return lines;
}

}  // namespace tablira
