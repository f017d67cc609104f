#include "commands/command_line.h"

#include <exception>
#include <ostream>

#include "season/damaged_file.h"
#include "season/records.h"

namespace commands {

int ParseOptions(CLI::App& app, const std::vector<std::string>& args, const Io& io) {
  // Named as the user calls it, so that the help's usage line reads
  // "zantrel export [OPTIONS]".
  const std::string command = "zantrel " + app.get_name();
  app.name(command);
  UseProgramVoice(app, command);
  // CLI11 takes a vector of arguments last to first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, io.out, io.err) == 0 ? kDone : kBadInput;
  }
  return -1;
}

int Guarded(const Io& io, const std::function<int()>& body) {
  try {
    return body();
  } catch (const Failure& failure) {
    io.err << "zantrel: " << failure.message << "\n";
    return failure.exit_code;
  } catch (const season::DamagedFile& damage) {
    io.err << "zantrel: " << damage.Message() << "\n";
  } catch (const season::WriteError& error) {
    io.err << "zantrel: " << error.message << "; nothing was written\n";
  } catch (const std::exception& error) {
    io.err << "zantrel: internal error: " << error.what() << "\n";
  }
  return kFailed;
}

}  // namespace commands
