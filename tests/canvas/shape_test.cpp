#include "canvas/shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tablira {
namespace {

constexpr Color white{255, 255, 255, 255};

// A small canvas painted in one band. Painting opaque white over transparent black leaves each pixel's red
// channel equal to its coverage byte.
struct Canvas {
  Canvas(std::int64_t w, std::int64_t h) : band(Band::make(w, h, h).value()) { band.startAt(0); }
  int at(std::int64_t x, std::int64_t y) const { return band.row(y)[x * 4]; }
  Band band;
};

Rasterizer makeRasterizer() {
  Result<Rasterizer> r = Rasterizer::make();
  EXPECT_TRUE(r.has_value());
  return std::move(*r);
}

// Paints the shapes on a w × h canvas, band by band and in vertical strips of the given widths, and returns
// every pixel.
std::vector<std::uint8_t> paintInBands(const std::vector<std::pair<Shape, Color>>& shapes, std::int64_t w,
                                       std::int64_t h, std::int64_t bandRows, std::int64_t stripWidth) {
  Rasterizer r = makeRasterizer();
  r.setStripWidth(stripWidth);
  Band band = Band::make(w, h, bandRows).value();
  std::vector<std::uint8_t> pixels;
  for (std::int64_t top = 0; top < h; top += band.rows()) {
    band.startAt(top);
    for (const auto& [shape, color] : shapes) EXPECT_TRUE(r.paint(band, shape, PaintSource::solid(color)).ok());
    pixels.insert(pixels.end(), band.row(top), band.row(top) + band.rows() * w * 4);
  }
  return pixels;
}

TEST(Path, CoordinatesTruncateToSixtyFourths) {
  Path p;
  p.addRectangle(0.9, -0.9, 10.999, 1);
  const std::vector<FixedPoint> want = {{57, -57}, {761, -57}, {761, 6}, {57, 6}};
  EXPECT_EQ(p.points(), want);
  EXPECT_EQ(p.verbs(), (std::vector<PathVerb>{PathVerb::MoveTo, PathVerb::LineTo, PathVerb::LineTo, PathVerb::LineTo,
                                              PathVerb::Close}));
}

TEST(Path, ArcsAreSixteenQuadraticsThroughTheMidAngles) {
  struct Case {
    const char* what;
    Path path;
    std::size_t verbs;
  } cases[] = {{"circle", {}, 1 + 16 + 1}, {"rounded rectangle", {}, 1 + 1 + 4 * (1 + 16) + 3 + 1}};
  cases[0].path.addCircle(168, 142, 7);
  cases[1].path.addRoundedRectangle(140, 110, 900, 260, 28);
  const double cx[] = {168, 0}, cy[] = {142, 0};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.path.verbs().size(), c.verbs);
    if (&c == &cases[1]) {
      EXPECT_EQ(c.path.points()[0], (FixedPoint{168 * 64, 110 * 64}));  // starts at (x + r, y)
      continue;
    }
    // Every quadratic's point at t = 1/2 lies on the circle, to within the 1/64-px grid.
    const auto& pts = c.path.points();
    for (std::size_t i = 1; i + 1 < pts.size(); i += 2) {
      const double mx = (pts[i - 1].X + 2.0 * pts[i].X + pts[i + 1].X) / 4 / 64;
      const double my = (pts[i - 1].Y + 2.0 * pts[i].Y + pts[i + 1].Y) / 4 / 64;
      EXPECT_NEAR(std::hypot(mx - cx[0], my - cy[0]), 7, 2.0 / 64) << i;
    }
    EXPECT_EQ(pts.front(), (FixedPoint{175 * 64, 142 * 64}));  // starts at angle 0
  }
}

TEST(Path, FlatteningForTheStroke) {
  Path p;
  p.moveTo(0, 0);
  p.lineTo(0.1, 0);  // within 1/8 px of the start: dropped
  p.lineTo(10, 0);
  p.quadTo(20, 0, 20, 10);
  p.close();
  const std::vector<Polyline> lines = flattenForStroke(p);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].Closed);
  const std::vector<FixedPoint>& l = lines[0].Points;
  EXPECT_EQ(l.front(), (FixedPoint{0, 0}));
  EXPECT_EQ(l[1], (FixedPoint{640, 0}));
  EXPECT_EQ(l.back(), (FixedPoint{0, 0}));  // the closing segment
  // The quadratic's control polygon is 20 px long: about 20 pieces, ending on its end point.
  const std::size_t quadPoints = l.size() - 3;
  EXPECT_GE(quadPoints, 18u);
  EXPECT_LE(quadPoints, 22u);
  EXPECT_EQ(l[l.size() - 2], (FixedPoint{1280, 640}));
  for (std::size_t i = 1; i < l.size(); ++i) {
    EXPECT_GT(std::abs(l[i].X - l[i - 1].X) + std::abs(l[i].Y - l[i - 1].Y), 8) << i;
  }
}

TEST(Fill, CoverageIsAreaUnderNonZeroWinding) {
  Rasterizer r = makeRasterizer();
  Canvas c(12, 6);
  Path p;
  p.addRectangle(1.5, 1, 2, 1);  // half of pixel 1, all of 2, half of 3
  // Two rectangles wound the same way overlap on column 7 and stay covered once; a third wound the other way
  // cancels the overlap with the one under it.
  p.addRectangle(6, 3, 2, 1);
  p.addRectangle(7, 3, 2, 1);
  p.moveTo(10, 3);
  p.lineTo(10, 4);
  p.lineTo(12, 4);
  p.lineTo(12, 3);
  p.close();
  p.addRectangle(9, 3, 2, 1);
  ASSERT_TRUE(r.paint(c.band, fillShape(p), PaintSource::solid(white)).ok());

  EXPECT_NEAR(c.at(1, 1), 128, 1);
  EXPECT_EQ(c.at(2, 1), 255);
  EXPECT_NEAR(c.at(3, 1), 128, 1);
  EXPECT_EQ(c.at(0, 1), 0);
  EXPECT_EQ(c.at(4, 1), 0);
  EXPECT_EQ(c.at(2, 0), 0);
  EXPECT_EQ(c.at(2, 2), 0);
  EXPECT_EQ(c.at(6, 3), 255);
  EXPECT_EQ(c.at(7, 3), 255);
  EXPECT_EQ(c.at(8, 3), 255);
  EXPECT_EQ(c.at(9, 3), 255);
  EXPECT_EQ(c.at(10, 3), 0);  // +1 and −1
  EXPECT_EQ(c.at(11, 3), 255);
}

TEST(Fill, ShapesReachingPastTheCanvasAreClipped) {
  Rasterizer r = makeRasterizer();
  Canvas c(8, 8);
  Path p;
  p.addCircle(0, 0, 3);
  p.addRectangle(6.5, -100, 100, 104);
  ASSERT_TRUE(r.paint(c.band, fillShape(p), PaintSource::solid(white)).ok());
  EXPECT_EQ(c.at(0, 0), 255);
  EXPECT_EQ(c.at(0, 3), 0);
  EXPECT_NEAR(c.at(6, 0), 128, 1);
  EXPECT_EQ(c.at(7, 3), 255);
  EXPECT_EQ(c.at(7, 4), 0);
}

TEST(Stroke, TwoPixelsCentredOnTheOutlineWithRoundCorners) {
  Rasterizer r = makeRasterizer();
  Canvas c(40, 40);
  Path p;
  p.addRectangle(10, 10, 20, 20);
  Result<Shape> stroke = r.strokeShape(p, 2);
  ASSERT_TRUE(stroke.has_value());
  ASSERT_TRUE(r.paint(c.band, *stroke, PaintSource::solid(white)).ok());
  struct Case {
    std::int64_t x, y;
    int lo, hi;
  } cases[] = {
      {9, 20, 255, 255},  {10, 20, 255, 255}, {8, 20, 0, 0},      {11, 20, 0, 0},  // left side
      {20, 9, 255, 255},  {20, 10, 255, 255}, {20, 8, 0, 0},      {20, 11, 0, 0},  // top
      {30, 20, 255, 255}, {29, 20, 255, 255}, {31, 20, 0, 0},                      // right
      {20, 30, 255, 255}, {20, 29, 255, 255}, {20, 31, 0, 0},                      // bottom
      {10, 10, 255, 255}, {9, 9, 180, 220},   {30, 30, 180, 220},                  // round outer corners
      {9, 10, 255, 255},  {11, 11, 0, 0},                                          // start and end meet
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    EXPECT_GE(c.at(k.x, k.y), k.lo);
    EXPECT_LE(c.at(k.x, k.y), k.hi);
  }
}

TEST(Fill, PixelsDoNotDependOnBandsOrStrips) {
  Rasterizer r = makeRasterizer();
  Path rounded;
  rounded.addRoundedRectangle(3.3, 2.7, 50.1, 30.2, 9);
  Path dots;
  dots.addCircle(12.5, 9.25, 4.3);
  dots.addCircle(47, 31, 6);
  std::vector<std::pair<Shape, Color>> shapes;
  shapes.emplace_back(fillShape(rounded), Color{13, 17, 23, 255});
  shapes.emplace_back(*r.strokeShape(rounded, 2), Color{255, 255, 255, 20});
  shapes.emplace_back(fillShape(dots), Color{255, 95, 86, 200});
  const std::vector<std::uint8_t> whole = paintInBands(shapes, 60, 40, 40, 16384);
  EXPECT_EQ(paintInBands(shapes, 60, 40, 1, 16384), whole);
  EXPECT_EQ(paintInBands(shapes, 60, 40, 7, 3), whole);
  EXPECT_EQ(paintInBands(shapes, 60, 40, 40, 1), whole);
}

TEST(Stroke, ACanvasWiderThanTheRasteriserReachesInOneRowBands) {
  // Edges that run across a 280,000-pixel canvas above or below a one-row band must be pulled in like the rest:
  // the rasteriser refuses coordinates past 2^24 / 64 pixels. One-row bands give the pixels of taller ones.
  Rasterizer r = makeRasterizer();
  Path rounded;
  rounded.addRoundedRectangle(140, 3.5, 279720, 40, 28);
  std::vector<std::pair<Shape, Color>> shapes;
  shapes.emplace_back(fillShape(rounded), Color{13, 17, 23, 255});
  shapes.emplace_back(*r.strokeShape(rounded, 2), Color{255, 255, 255, 20});
  EXPECT_EQ(paintInBands(shapes, 280000, 24, 1, 16384), paintInBands(shapes, 280000, 24, 24, 16384));
}

TEST(Fill, FarFromTheOrigin) {
  // Columns past 32767 and rows a quarter of a million pixels down keep exact coverage.
  Rasterizer r = makeRasterizer();
  const std::int64_t w = 70000, h = 300000;
  Band band = Band::make(w, h, 4).value();
  band.startAt(250000);
  Path p;
  p.addRoundedRectangle(40000.5, 100, 20000, 200000.5, 28);  // ends at y = 200100.5
  p.addRoundedRectangle(40000.5, 200200, 20000, 99990, 28);  // spans the band
  ASSERT_TRUE(r.paint(band, fillShape(p), PaintSource::solid(white)).ok());
  EXPECT_EQ(band.row(250001)[39999 * 4], 0);
  EXPECT_NEAR(band.row(250001)[40000 * 4], 128, 1);
  EXPECT_EQ(band.row(250001)[40001 * 4], 255);
  EXPECT_EQ(band.row(250003)[59999 * 4], 255);
  EXPECT_NEAR(band.row(250003)[60000 * 4], 128, 1);
  EXPECT_EQ(band.row(250003)[60001 * 4], 0);
}

}  // namespace
}  // namespace tablira
