#include "toolkit/printer_sink.h"

#include <signal.h>

#include <cstdio>
#include <fstream>

#include "toolkit/cp437.h"

namespace toolkit {

void PrinterText::Add(std::uint8_t byte) {
  page_ended_ = false;
  switch (byte) {
    case 13:  // CR: the LF that follows makes the newline
      return;
    case 10:
      text_.push_back('\n');
      return;
    case 12:
      text_.push_back('\f');
      page_ended_ = true;
      return;
    case 8: {
      // Delete the last character (one UTF-8 sequence) of the current line.
      if (text_.empty() || text_.back() == '\n' || text_.back() == '\f') return;
      while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
      if (!text_.empty()) text_.pop_back();
      return;
    }
    default:
      AppendUtf8(text_, Cp437CodePoint(byte));
  }
}

namespace {

class OffSink : public PrinterSink {
 public:
  bool Ready() const override { return false; }
  void Send(std::uint8_t) override {}
  void Flush() override {}
};

// A printer that collects the text of a page and hands it on when the page
// ends (a form feed) or the program ends.
class PageSink : public PrinterSink {
 public:
  bool Ready() const override { return true; }
  void Send(std::uint8_t byte) override {
    text_.Add(byte);
    if (text_.PageEnded()) Flush();
  }
  void Flush() override {
    if (text_.text().empty()) return;
    HandOn(text_.text());
    text_.Clear();
  }

 protected:
  virtual void HandOn(const std::string& page) = 0;

 private:
  PrinterText text_;
};

class FileSink : public PageSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  ~FileSink() override { Flush(); }
  // A file that cannot be written is a printer that is not ready, so that
  // the program says so instead of losing the page. Once the file took a
  // byte it is not tried again until the page is handed on.
  bool Ready() const override {
    if (!writable_) writable_ = std::ofstream(path_, std::ios::app | std::ios::binary).good();
    return writable_;
  }

 private:
  void HandOn(const std::string& page) override {
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << page;
    writable_ = false;
  }
  std::string path_;
  mutable bool writable_ = false;
};

class PipeSink : public PageSink {
 public:
  explicit PipeSink(std::string command) : command_(std::move(command)) {}
  ~PipeSink() override { Flush(); }

 private:
  // The command is the user's own, given on the command line; the page goes
  // to its standard input. A command that stops reading early must not end
  // the program with SIGPIPE: the rest of the page is dropped.
  void HandOn(const std::string& page) override {
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);
    if (FILE* pipe = ::popen(command_.c_str(), "w")) {
      std::fwrite(page.data(), 1, page.size(), pipe);
      ::pclose(pipe);
    }
    sigaction(SIGPIPE, &before, nullptr);
  }
  std::string command_;
};

}  // namespace

std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& sink, const std::string& default_path) {
  if (sink == "off") return std::make_unique<OffSink>();
  if (!sink.empty() && sink[0] == '|') return std::make_unique<PipeSink>(sink.substr(1));
  return std::make_unique<FileSink>(sink.empty() ? default_path : sink);
}

}  // namespace toolkit
