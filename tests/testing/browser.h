// A real browser for the tests of the report pages: Debian's Chromium run
// headless on a file, once per look (its DOM, a screenshot, a PDF print).
// Every run gets a fresh profile directory, HOME and XDG folders in its
// scratch folder, and the flags that keep it off the network (no host name
// resolves, no proxy, none of the browser's own services); as root (CI) it
// runs in a network namespace of its own, where nothing can be reached, and
// needs --no-sandbox, which it is given only then. Every page test runs
// its browser through this class. Chromium's log on standard error carries the page's console
// (lines with "CONSOLE"): a page without script that loads nothing from
// elsewhere has nothing to say there, so any such line is a fault.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace scenario {

struct BrowserRun {
  bool ok = false;                   ///< started, ended with 0 within the time limit
  std::string out;                   ///< standard output (the DOM for DumpDom)
  std::vector<std::string> console;  ///< the page's console messages
  std::string log;                   ///< standard error, for failure messages
};

class Browser {
 public:
  /// Chromium from $ZANTREL_CHROMIUM, else `chromium` or `chromium-browser`
  /// on PATH; nothing when there is none.
  static std::optional<Browser> Find();

  const std::string& path() const { return path_; }

  /// The page's DOM after it loaded, serialised.
  BrowserRun DumpDom(const std::string& html_path) const;
  /// A PNG of the page in a window `width` x `height` pixels.
  BrowserRun Screenshot(const std::string& html_path, const std::string& png_path, int width, int height) const;
  /// The page printed to PDF as the browser prints it (no header or footer).
  BrowserRun PrintToPdf(const std::string& html_path, const std::string& pdf_path) const;

 private:
  explicit Browser(std::string path) : path_(std::move(path)) {}
  BrowserRun Run(const std::string& html_path, const std::vector<std::string>& extra) const;
  std::string path_;
};

/// The visible text of a serialised page: the body's text with tags dropped,
/// the entities decoded and blanks run together.
std::string BodyText(const std::string& dom);

/// The text of a PDF by `pdftotext -layout`, nothing when the tool is missing
/// or fails.
std::optional<std::string> PdfText(const std::string& pdf_path);

/// A program on PATH, or nothing.
std::optional<std::string> FindOnPath(const std::string& name);

}  // namespace scenario
