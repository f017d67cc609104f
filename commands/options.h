// What a command takes on its command line, declared without the parser's
// own header: the parser is costly to compile, so only options.cpp sees it
// and every command says what it takes through these two classes.
//
//   Options options{"Prints ...", "export"};
//   options.Add("--dir", dir, "season directory (default: the current one)");
//   options.Add("--format", format, "json or csv").OneOf({"json", "csv"});
//   if (const int code = options.Parse(args, io); code >= 0) return code;
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace commands {

struct Io;

/// A check of an option's value: `test` returns "" for a good value, else
/// what is wrong with it; `description` is the help's word for what is
/// taken ("INT in [0 - 10]").
struct ValueCheck {
  std::function<std::string(const std::string&)> test;
  std::string description;
};

/// One option of an Options, to be refined as it is declared and asked
/// after parsing whether it was given. A handle: copies name the same option.
class Option {
 public:
  /// The word the help shows for the option's value ("YEAR").
  Option TypeName(const std::string& name);
  /// The whole text the help shows after the option's name.
  Option OptionText(const std::string& text);
  /// Only these words are taken.
  Option OneOf(const std::vector<std::string>& choices);
  Option Check(ValueCheck check);
  /// Not to be given with `other`.
  Option Excludes(Option other);
  Option Required();
  /// How many times the option was given.
  std::size_t Count() const;

 private:
  friend class Options;
  explicit Option(CLI::Option* option) : option_(option) {}
  CLI::Option* option_;
};

/// The options of one command (or of the program itself), in the order the
/// help lists them. Each is written into the variable it names when parsed.
class Options {
 public:
  /// `name` is the command's ("export"; "zantrel" for the program itself).
  Options(const std::string& description, const std::string& name);
  ~Options();
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;

  /// `names` is "--dir", "-o,--output" or, for words without a dash, a
  /// positional ("FILE").
  Option Add(const std::string& names, std::string& into, const std::string& help);
  Option Add(const std::string& names, int& into, const std::string& help);
  Option Add(const std::string& names, double& into, const std::string& help);
  Option Add(const std::string& names, std::vector<std::string>& into, const std::string& help);
  Option Flag(const std::string& names, bool& into, const std::string& help);
  /// A flag that prints `version` and ends the parse as --help does.
  void VersionFlag(const std::string& names, const std::string& version, const std::string& help);
  /// Text the help prints after the options.
  void Footer(const std::string& text);

  /// Parses a season tool's words after its name. Returns -1 when the
  /// command should go on; otherwise the exit code to end with: 0 after
  /// --help (printed on `io.out`), 2 after a bad option (the message in the
  /// program's voice, "zantrel: ...", on `io.err`), 1 when the help could
  /// not be written.
  int Parse(const std::vector<std::string>& args, const Io& io);
  /// The same for the program's own command line, on standard output and
  /// standard error.
  int Parse(int argc, const char* const* argv);

 private:
  std::unique_ptr<CLI::App> app_;
};

}  // namespace commands
