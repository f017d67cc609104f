/*
 * Builds a virtual PC on one of three hosts and reads back what it did. On the plain host an empty
 * key read either hands over one due key or advances the clock by one tick, so code that waits for
 * a key moves time on by itself. The trace and a script host's dumps collect in two string
 * streams, which the query methods parse afresh at each call.
 */
#include "tests/support/pc_fixture.h"

#include <gtest/gtest.h>

#include "headless/script_host.h"
#include "services/screen.h"

namespace scenario {

void TestHost::OnEmptyKeyRead(pc::VirtualPc& pc) {
  ++empty_reads;
  wake_tick_seen = pc.WakeTick();
  // Looks at the front key alone, so the queue must be in tick order: a key for tick 5 behind one
  // for tick 9 waits until 9. Returning without a tick lets two keys due together arrive in two
  // successive reads.
  if (!keys.empty() && keys.front().tick <= pc.ticks()) {
    if (before_key) before_key(pc);
    pc.KeyArrives(keys.front().ch, keys.front().scan);
    keys.pop_front();
    return;
  }
  // The read at the limit still passes: with a limit of 10 it moves the clock to 11, and the next
  // read without a due key throws.
  if (tick_limit != 0 && pc.ticks() > tick_limit) throw OutOfTime{};
  pc.AdvanceTick();
  if (printer_on_tick != 0 && pc.ticks() == printer_on_tick) pc.SetPrinterOnline(true);
}

void TestHost::PassTime(pc::VirtualPc& pc, std::uint64_t until_tick) {
  while (pc.ticks() < until_tick && !pc.QuitPending()) pc.AdvanceTick();
}

namespace {
std::unique_ptr<pc::Host> MakeScriptHost(const std::optional<std::string>& script, std::ostream& out) {
  if (!script) return nullptr;
  std::vector<headless::ScriptLine> lines;
  std::string error;
  if (!headless::ParseScript(*script, lines, error)) ADD_FAILURE() << "bad script: " << error;
  return std::make_unique<headless::ScriptHost>(std::move(lines), out);
}

pc::Host& HostOf(const PcOptions& options, pc::Host* script_host, TestHost& host) {
  if (options.own_host != nullptr) return *options.own_host;
  if (script_host != nullptr) return *script_host;
  return host;
}
}  // namespace

TestPc::TestPc(PcOptions options)
    : drive(options.in_memory),
      script_host(MakeScriptHost(options.script, out)),
      pc(HostOf(options, script_host.get(), host), drive.dos, options.config) {
  // Set here and not in the initialiser list because `trace` is declared after `pc` and is
  // constructed later.
  pc.SetTrace(&trace);
  services::SetTextMode(pc);
  if (script_host) script_host->Begin(pc);
}

std::vector<TraceEvent> TestPc::Trace() {
  pc.FlushTrace();
  return ParseTrace(trace.str());
}

std::string TestPc::Events() {
  std::string lines;
  for (const auto& event : Trace()) lines += event.name + (event.args.empty() ? "" : " " + event.args) + "\n";
  return lines;
}

int TestPc::Count(const std::string& name) {
  int count = 0;
  for (const auto& event : Trace()) count += event.name == name;
  return count;
}

std::vector<ScreenDump> TestPc::Screens() const {
  std::vector<ScreenDump> screens;
  std::vector<AttrsDump> attrs;
  ParseDumps(out.str(), screens, attrs);
  return screens;
}

ScreenDump Snapshot(const pc::VirtualPc& pc) {
  ScreenDump dump;
  dump.kind = "snapshot";
  // The cast keeps the fraction of a second that integer division would drop.
  dump.t = static_cast<double>(pc.ticks()) / pc::kTicksPerSecond;
  dump.cursor_row = pc.cursor().row;
  dump.cursor_col = pc.cursor().col;
  dump.cursor_on = pc.cursor().visible;
  for (int row = 1; row <= pc::kRows; ++row) dump.rows.push_back(services::RowText(pc, row));
  return dump;
}

}  // namespace scenario
