// Where the bytes sent to the printer port end up.
//
// A sink turns CR LF into a newline, keeps form feeds, lets a backspace
// delete the character before it (the printer test sends a blank and a
// backspace) and maps every other byte through code page 437 to UTF-8.
//   file      pages appended to a text file
//   |COMMAND  each page (ended by a form feed) piped to a shell command
//   off       no printer: never ready
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace pc {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual bool Ready() const = 0;
  /// Takes one byte; the sink decides when a page is complete.
  virtual void Send(std::uint8_t byte) = 0;
  /// Hands on what is pending (at the end of the program).
  virtual void Flush() = 0;
};

/// Builds the sink of a `--printer` value: "off", "|COMMAND", or a file
/// path. `default_path` is used for an empty value. A command's own output
/// never reaches the screen; when it fails, `report` (if given) is told so,
/// with the first line of its error output, as the sink is destroyed. So is
/// a file that did not take a page, with the system's reason; such a file is
/// not ready from then on.
std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& sink, const std::string& default_path,
                                             std::ostream* report = nullptr);

/// For a `--printer` value that names a file: whether pages can be appended
/// to it, tried without creating or changing anything (the file, if there,
/// opens for appending; else its folder is there and writable). False with
/// the reason in `why`. "off", "|COMMAND" and "" (the default file) are
/// always true: a season directory that cannot be written is the program's
/// own concern, and a file that stops taking pages later is a printer that
/// is not ready.
bool PrinterFileWritable(const std::string& sink, std::string& why);

/// Text of the bytes a printer received, as a sink writes them (for tests
/// and the sinks themselves): CR dropped before LF, backspace deleting.
class PrinterText {
 public:
  void Add(std::uint8_t byte);
  const std::string& text() const { return text_; }
  void Clear() { text_.clear(); }
  /// True when the last byte ended a page (a form feed).
  bool PageEnded() const { return page_ended_; }

 private:
  std::string text_;
  bool page_ended_ = false;
};

}  // namespace pc
