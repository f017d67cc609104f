/*
 * Wraps CLI11 so that commands can declare, refine and parse options without its header. Declaring
 * an option binds the caller's variable by reference, so that variable must outlive the parse.
 * Both Parse forms turn the library's exceptions, which help and version requests also raise, into
 * an exit code, or give -1 to go on.
 */
#include "commands/options.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "commands/command_line.h"

namespace commands {

namespace {

// The parser speaks as the program does: "zantrel: " before what went
// wrong, then where to find what the command takes. `command` is how the
// user called it ("zantrel", "zantrel export").
void UseProgramVoice(CLI::App& app, const std::string& command) {
  // Captured by value because CLI11 calls this later, from exit(), and only for real errors; help
  // text does not pass through it.
  app.failure_message([command](const CLI::App*, const CLI::Error& e) {
    return "zantrel: " + std::string(e.what()) + "\nzantrel: '" + command + " --help' lists what it takes\n";
  });
}

}  // namespace

Option Option::TypeName(const std::string& name) {
  option_->type_name(name);
  return *this;
}

Option Option::OptionText(const std::string& text) {
  option_->option_text(text);
  return *this;
}

Option Option::OneOf(const std::vector<std::string>& choices) {
  option_->check(CLI::IsMember(choices));
  return *this;
}

Option Option::Check(ValueCheck check) {
  // CLI11 lets a validator rewrite the text; test takes it as const, so the value stays as typed.
  // A non-empty result becomes the parse error.
  option_->check(
      CLI::Validator([test = std::move(check.test)](std::string& text) { return test(text); }, check.description));
  return *this;
}

Option Option::Excludes(Option other) {
  // CLI11 records the exclusion on both options, so declaring it on one is enough.
  option_->excludes(other.option_);
  return *this;
}

Option Option::Required() {
  option_->required();
  return *this;
}

std::size_t Option::Count() const { return option_->count(); }

Options::Options(const std::string& description, const std::string& name)
    : app_(std::make_unique<CLI::App>(description, name)) {}

// Defined here because unique_ptr needs the complete CLI::App to delete it, and the header only
// declares that class.
Options::~Options() = default;

Option Options::Add(const std::string& names, std::string& into, const std::string& help) {
  return Option(app_->add_option(names, into, help));
}

Option Options::Add(const std::string& names, int& into, const std::string& help) {
  return Option(app_->add_option(names, into, help));
}

Option Options::Add(const std::string& names, double& into, const std::string& help) {
  return Option(app_->add_option(names, into, help));
}

Option Options::Add(const std::string& names, std::vector<std::string>& into, const std::string& help) {
  return Option(app_->add_option(names, into, help));
}

Option Options::Flag(const std::string& names, bool& into, const std::string& help) {
  return Option(app_->add_flag(names, into, help));
}

void Options::VersionFlag(const std::string& names, const std::string& version, const std::string& help) {
  app_->set_version_flag(names, version, help);
}

void Options::Footer(const std::string& text) { app_->footer(text); }

int Options::Parse(const std::vector<std::string>& args, const Io& io) {
  // Named as the user calls it, so that the help's usage line reads
  // "zantrel export [OPTIONS]".
  const std::string command = "zantrel " + app_->get_name();
  // Changes the stored name, so parse once per object: a second call would put "zantrel " in front
  // again.
  app_->name(command);
  UseProgramVoice(*app_, command);
  // The parser takes a vector of arguments last to first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app_->parse(reversed);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help or the error while the arguments are evaluated, so OutputWritten runs
    // after the text is out. CLI11's various error codes all become kBadInput.
    return OutputWritten(io.out, io.err, app_->exit(e, io.out, io.err) == 0 ? kDone : kBadInput);
  }
  return -1;
}

int Options::Parse(int argc, const char* const* argv) {
  // The name is used as it stands, since here it is already the program's own.
  UseProgramVoice(*app_, app_->get_name());
  try {
    app_->parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return OutputWritten(std::cout, std::cerr, app_->exit(e) == 0 ? kDone : kBadInput);
  }
  return -1;
}

}  // namespace commands
