#include "report/page_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "pc/posix_files.h"

namespace report {

bool IsPageName(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::string lower(name.size(), ' ');
  std::transform(name.begin(), name.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const std::string ending : {".html", ".htm"})
    if (lower.size() > ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
      return true;
  return false;
}

namespace {

// The system's reason at the end of a message ("...: Permission denied").
std::string Reason(const std::string& message) {
  const std::size_t colon = message.rfind(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

bool WritePage(const std::string& path, const std::string& html, std::string& error) {
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  toolkit::PosixDirectory folder(dir);
  if (!folder.Ok()) {
    error = "cannot write " + path + ": " + Reason(folder.Error());
    return false;
  }
  if (!folder.ReplaceAtomically(name, std::vector<std::uint8_t>(html.begin(), html.end()), error)) {
    error = "cannot write " + path + ": " + Reason(error);
    return false;
  }
  return true;
}

}  // namespace report
