/*
 * Writes an SVG drawing by appending text to one string. The constructor opens the element and
 * gives it a title, each shape call adds one element, and Finish returns the text with the closing
 * tag. SVG paints in document order, so a shape added later lies over the earlier ones.
 */
#include "report/svg.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "report/text.h"

namespace report {

std::string Coord(double value) {
  assert(std::isfinite(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  // The test is made on the formatted text because small negatives such as -0.04 also round to
  // "-0.0".
  if (std::string_view(text) == "-0.0") return "0.0";
  return text;
}

Svg::Svg(int width, int height, std::string_view title) {
  out_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\" role=\"img\"><title>" + Escape(title) + "</title>\n";
}

void Svg::Line(double x1, double y1, double x2, double y2, std::string_view css_class) {
  out_ += "<line class=\"" + Escape(css_class) + "\" x1=\"" + Coord(x1) + "\" y1=\"" + Coord(y1) + "\" x2=\"" +
          Coord(x2) + "\" y2=\"" + Coord(y2) + "\"/>\n";
}

void Svg::Rect(double x, double y, double width, double height, std::string_view css_class) {
  // A negative height (a loss drawn down from the zero line) is turned round.
  if (height < 0) {
    // The far edge becomes the origin: y 100 with height -30 is written as y 70 with height 30,
    // the same area. SVG does not allow a negative size.
    y += height;
    height = -height;
  }
  if (width < 0) {
    x += width;
    width = -width;
  }
  out_ += "<rect class=\"" + Escape(css_class) + "\" x=\"" + Coord(x) + "\" y=\"" + Coord(y) + "\" width=\"" +
          Coord(width) + "\" height=\"" + Coord(height) + "\"/>\n";
}

void Svg::Circle(double cx, double cy, double r, std::string_view css_class, std::string_view tooltip) {
  out_ += "<circle class=\"" + Escape(css_class) + "\" cx=\"" + Coord(cx) + "\" cy=\"" + Coord(cy) + "\" r=\"" +
          Coord(r) + "\"";
  // A title inside the circle is what browsers show on hover, so the element is left open for it
  // only when there is a text.
  if (tooltip.empty())
    out_ += "/>\n";
  else
    out_ += "><title>" + Escape(tooltip) + "</title></circle>\n";
}

void Svg::Polyline(const std::vector<Point>& points, std::string_view css_class) {
  out_ += "<polyline class=\"" + Escape(css_class) + "\" points=\"";
  // Pairs are parted by one blank, with none before the first: "1.0,2.0 3.0,4.0".
  for (std::size_t i = 0; i < points.size(); ++i)
    out_ += (i ? " " : "") + Coord(points[i].x) + "," + Coord(points[i].y);
  out_ += "\"/>\n";
}

void Svg::Text(double x, double y, std::string_view text, std::string_view css_class, std::string_view anchor) {
  out_ += "<text class=\"" + Escape(css_class) + "\" x=\"" + Coord(x) + "\" y=\"" + Coord(y) + "\" text-anchor=\"" +
          Escape(anchor) + "\">" + Escape(text) + "</text>\n";
}

// The closing tag goes on a copy, so `out_` stays open and a second call gives the same text;
// shapes added afterwards are not in a string already returned.
std::string Svg::Finish() { return out_ + "</svg>\n"; }

}  // namespace report
