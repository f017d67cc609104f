#include "pc/printer_sink.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "pc/cp437.h"

namespace pc {

void PrinterText::Add(std::uint8_t byte) {
  page_ended_ = false;
  switch (byte) {
    case 13:  // CR: the LF that follows makes the newline
      return;
    case 10: text_.push_back('\n'); return;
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
    default: AppendUtf8(text_, Cp437CodePoint(byte));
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

// Told at the end of the run, once the screen is given back: what failed
// and how many pages it cost. Nothing when no page was lost.
void ReportLostPages(std::ostream* report, const std::string& failure, int pages) {
  if (report == nullptr || pages == 0) return;
  *report << "zantrel: --printer: " << failure << "; " << pages << (pages == 1 ? " page was" : " pages were")
          << " not printed\n";
}

// The printer file opened for one page: appended to, made if missing.
int OpenForPages(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// Writes the whole page; false with errno set when the file did not take it
// all, its close included (where a file system may say it is full).
bool WritePage(const std::string& path, const std::string& page) {
  const int fd = OpenForPages(path);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < page.size()) {
    const ssize_t wrote = ::write(fd, page.data() + done, page.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      const int why = errno;
      ::close(fd);
      errno = why;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return ::close(fd) == 0;
}

class FileSink : public PageSink {
 public:
  FileSink(std::string path, std::ostream* report) : path_(std::move(path)), report_(report) {}
  ~FileSink() override {
    Flush();
    ReportLostPages(report_, "writing " + path_ + " failed (" + failure_ + ")", failed_pages_);
  }
  // A file that cannot be written is a printer that is not ready, so that
  // the program says so instead of losing the page. It is tried at every
  // ask, even within a page: a folder removed between two prints must make
  // the second one wait, not lose it. A file that failed to take a page (a
  // full disk) stays not ready for the rest of the run: opening it tells
  // nothing of the next write.
  bool Ready() const override {
    if (failed_pages_ > 0) return false;
    const int fd = OpenForPages(path_);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

 private:
  void HandOn(const std::string& page) override {
    if (WritePage(path_, page)) return;
    failure_ = std::strerror(errno);
    ++failed_pages_;
  }
  std::string path_;
  std::ostream* report_;
  int failed_pages_ = 0;
  std::string failure_;
};

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// How a command run through popen ended, for the failure report.
std::string StatusText(int status) {
  if (status == -1) return "it could not be started";
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

class PipeSink : public PageSink {
 public:
  PipeSink(std::string command, std::ostream* report) : command_(std::move(command)), report_(report) {}
  ~PipeSink() override {
    Flush();
    ReportLostPages(report_, "the command '" + command_ + "' failed (" + failure_ + ")", failed_pages_);
  }

 private:
  // The command is the user's own, given on the command line; the page goes
  // to its standard input. A command that stops reading early must not end
  // the program with SIGPIPE: the rest of the page is dropped. What the
  // command writes (lp's "request id is ...", an error) would land on the
  // program's screen, so it goes to a scratch file instead, kept for the
  // report when the command fails; the report comes at the end, after the
  // screen is given back.
  void HandOn(const std::string& whole) override {
    // The line end after a page's closing form feed arrives once that page
    // has gone, so it opens the next one; it belongs to the page before. A
    // "page" of nothing else (the program ends after printing) would be a
    // blank sheet.
    std::string page = whole;
    if (after_form_feed_ && !page.empty() && page[0] == '\n') page.erase(0, 1);
    if (page.empty()) return;
    after_form_feed_ = page.back() == '\f';
    struct sigaction ignore = {}, before = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);
    std::error_code no_temp;
    std::filesystem::path temp = std::filesystem::temp_directory_path(no_temp);
    if (no_temp) temp = "/tmp";
    std::string output = (temp / "zantrel-printer-XXXXXX").string();
    const int output_fd = ::mkstemp(output.data());
    int status = -1;
    // Without a scratch file the command's errors are not kept, but the page
    // is still printed.
    const std::string errors = output_fd >= 0 ? ShellQuoted(output) : "/dev/null";
    const std::string shell = "exec >/dev/null 2>" + errors + "\n" + command_;
    if (FILE* pipe = ::popen(shell.c_str(), "w")) {
      std::fwrite(page.data(), 1, page.size(), pipe);
      status = ::pclose(pipe);
    }
    sigaction(SIGPIPE, &before, nullptr);
    if (status != 0) {
      ++failed_pages_;
      failure_ = StatusText(status);
      std::ifstream said_file(output_fd >= 0 ? output : "/dev/null");
      std::string said;
      std::getline(said_file, said);
      while (!said.empty() && (said.back() == '\r' || said.back() == ' ')) said.pop_back();
      if (!said.empty()) failure_ += ": " + said;
    }
    if (output_fd >= 0) {
      ::close(output_fd);
      ::unlink(output.c_str());
    }
  }
  std::string command_;
  std::ostream* report_;
  int failed_pages_ = 0;
  std::string failure_;
  bool after_form_feed_ = false;
};

}  // namespace

bool PrinterFileWritable(const std::string& sink, std::string& why) {
  if (sink.empty() || sink == "off" || sink[0] == '|') return true;
  struct stat st {};
  if (::stat(sink.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return why = std::strerror(EISDIR), false;
    // A device or a FIFO (a printer's spool reader) is opened only when a
    // page is printed.
    if (!S_ISREG(st.st_mode)) return true;
    const int fd = ::open(sink.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return why = std::strerror(errno), false;
    ::close(fd);
    return true;
  }
  if (errno != ENOENT) return why = std::strerror(errno), false;
  const std::filesystem::path parent = std::filesystem::path(sink).parent_path();
  const std::string folder = parent.empty() ? "." : parent.string();
  if (::stat(folder.c_str(), &st) != 0) return why = std::strerror(errno), false;
  if (!S_ISDIR(st.st_mode)) return why = std::strerror(ENOTDIR), false;
  if (::access(folder.c_str(), W_OK) != 0) return why = std::strerror(errno), false;
  return true;
}

std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& sink, const std::string& default_path,
                                             std::ostream* report) {
  if (sink == "off") return std::make_unique<OffSink>();
  if (!sink.empty() && sink[0] == '|') return std::make_unique<PipeSink>(sink.substr(1), report);
  return std::make_unique<FileSink>(sink.empty() ? default_path : sink, report);
}

}  // namespace pc
