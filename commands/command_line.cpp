#include "commands/command_line.h"

#include <exception>
#include <ostream>

#include "season/damaged_file.h"
#include "season/records.h"

namespace commands {

int OutputWritten(std::ostream& out, std::ostream& err, int code) {
  out.flush();
  if (out) return code;
  // errno no longer tells why: the write that failed may lie well before.
  err << "zantrel: cannot write the output; make room where it goes (a full disk?) or send it elsewhere\n";
  return kFailed;
}

int Guarded(const Io& io, const std::function<int()>& body) {
  try {
    return OutputWritten(io.out, io.err, body());
  } catch (const pc::Error& error) {
    // A write that failed is the one error whose message does not say
    // that the season is as it was.
    const auto* write = dynamic_cast<const season::WriteError*>(&error);
    io.err << "zantrel: " << (write ? write->NamingTheFileOnce() + "; nothing was written" : error.Message()) << "\n";
    return error.ExitCode();
  } catch (const std::exception& error) {
    io.err << "zantrel: internal error: " << error.what() << "\n";
  }
  return kFailed;
}

}  // namespace commands
