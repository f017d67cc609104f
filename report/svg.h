// A small writer of inline SVG. Shapes take a CSS class; the page's style
// sheet gives the colours, so the charts print as they show. Coordinates are
// written to one decimal; text is escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace report {

struct Point {
  double x = 0, y = 0;
};

class Svg {
 public:
  /// An SVG of width x height units that scales to its container; `title`
  /// is its accessible name (the chart's caption).
  Svg(int width, int height, std::string_view title);

  void Line(double x1, double y1, double x2, double y2, std::string_view css_class);
  void Rect(double x, double y, double width, double height, std::string_view css_class);
  void Circle(double cx, double cy, double r, std::string_view css_class, std::string_view tooltip = {});
  void Polyline(const std::vector<Point>& points, std::string_view css_class);
  /// anchor: "start", "middle" or "end".
  void Text(double x, double y, std::string_view text, std::string_view css_class, std::string_view anchor = "start");

  /// The finished element.
  std::string Finish();

 private:
  std::string out_;
};

/// A coordinate as written: one decimal, never "-0.0".
std::string Coord(double value);

}  // namespace report
