/*
 * Carries a run from a host to an exit code. RunProgram opens the session, builds the run state
 * and calls StartUp, which checks the disk and data files, brings the history up to date, shows
 * the title and goes through the week set-up to the main menu. The menu repeats until a section's
 * next step is something other than kMainMenu; StartUp then returns and QuitProgram shows the
 * closing screen. Quitting and ending travel as exceptions, so code at any depth can leave without
 * passing a result back.
 */
#include "frame/frame.h"

#include <exception>
#include <memory>
#include <ostream>

#include "entry/sections.h"
#include "history/recorder.h"
#include "picks/sections.h"
#include "review/sections.h"
#include "season/damaged_file.h"
#include "season/datafiles.h"
#include "services/screen.h"
#include "services/services.h"
#include "session/program_session.h"
#include "ui/widgets.h"

namespace frame {

namespace colour = services::colour;

using services::Color;
using services::DrawBox;
using services::FillRect;
using services::PrintAt;

namespace {

constexpr double kTitleDelaySeconds = 12;
// Printed from column 26, it fills the title box exactly up to column 56; the borders stand at 25
// and 57.
constexpr char kTitleLine[] = "            Zantrel            ";  // 31 characters

// The tail counts only by its last two characters: "x /s" silences the tune, "/s x" does not. The
// length test must come first, because with a shorter tail size() - 2 would wrap round and substr
// would throw.
bool TuneSilenced(const RunState& state) {
  const std::string& tail = state.options.command_tail;
  if (state.options.silent) return true;
  if (tail.size() < 2) return false;
  std::string last = tail.substr(tail.size() - 2);
  return last == "/S" || last == "/s";
}

void TitleScreen(RunState& state) {
  auto& pc = state.pc;
  pc.print_screen_status = 1;
  Color(pc, colour::kGrey, colour::kBlue);
  services::Cls(pc);
  PrintAt(pc, 3, 26, kTitleLine, colour::kGrey, colour::kRed);
  DrawBox(pc, {2, 25, 4, 57}, services::BoxStyle::kSingle, services::attr::kGreyOnRed);
  // Rectangles are top, left, bottom, right. These two form the box's shadow, one row down and two
  // columns to the right of it.
  FillRect(pc, {3, 58, 4, 59}, services::attr::kBlack);
  FillRect(pc, {5, 27, 5, 59}, services::attr::kBlack);
  if (!TuneSilenced(state)) {
    static const int kTune[][2] = {{400, 4}, {470, 4}, {600, 4}, {700, 8}, {600, 5}, {700, 10}};
    for (const auto& note : kTune) pc.Tone(note[0], note[1]);
  }
  // Counted in ticks, so the wait ends after its length even when midnight
  // passes meanwhile.
  pc.Delay(kTitleDelaySeconds);
  PrintAt(pc, 20, 46, "Loading Data...", colour::kGrey, colour::kBlue);
  Color(pc, colour::kGrey, colour::kBlack);
  pc.Delay(1.5);
  // Comes after both waits, so that keys struck during the title do not answer the week set-up.
  services::FlushKeys(pc);
}

void StartUp(RunState& state, history::Recorder& history) {
  auto& pc = state.pc;
  services::SetTextMode(pc);
  Color(pc, colour::kGrey, colour::kBlack);
  // Tested before history.Sync(), which works from what this file holds.
  if (!services::FileExists(pc, "FOOTBALL.DAT")) {
    season::RefuseNonFile(pc.dos(), "FOOTBALL.DAT");
    services::Cls(pc);
    ui::FatalMessage(state, 20, 28, 0, ui::FileMissingText("FOOTBALL.DAT"));
  }
  std::string drive = std::string(1, services::CurrentDrive(pc)) + ":";
  if (!services::DiskWritable(pc, drive)) {
    ui::ShowError(pc, 20, 38, 0, "   Disk Is Write Protected.");
    services::LineBreak(pc);
    PrintAt(pc, 22, 51, "Please Correct... ");
    ui::EndProgram(pc);
  }
  // The history catches up with what FOOTBALL.DAT holds, whatever stopped
  // the last run between the two writes; it never stops this one.
  history.Sync();
  TitleScreen(state);
  // Tested after the title but before the week set-up and the menu.
  if (!services::FileExists(pc, "SCHEDULE.90")) {
    season::RefuseNonFile(pc.dos(), "SCHEDULE.90");
    ui::FatalMessage(state, 20, 38, 1, ui::FileMissingText("SCHEDULE.90"));
  }
  WeekSetup(state);
  MainMenu(state);
}

void DrawMainMenu(RunState& state) {
  auto& pc = state.pc;
  Color(pc, colour::kGrey, colour::kBlue);
  services::Cls(pc);
  DrawBox(pc, {2, 16, 22, 61}, services::BoxStyle::kSingle, services::attr::kGreyOnRed);
  FillRect(pc, {3, 17, 21, 60}, services::attr::kGreyOnRed);
  FillRect(pc, {3, 62, 22, 63}, services::attr::kBlack);
  static const char* const kLabels[] = {"   Data Entry Section    ", " Game Selection Section  ",
                                        "   Run This Weeks Games  ", "   The Week In Review    "};
  for (int k = 1; k <= 4; ++k) {
    // The four entries start at rows 3, 8, 13 and 18, with their text one row lower, at 4, 9, 14
    // and 19. The dimming below relies on those text rows.
    const int t = 3 + 5 * (k - 1);
    DrawBox(pc, t, 19, t + 2, 25, 2, 23);
    DrawBox(pc, t, 30, t + 2, 56, 2, 23);
    PrintAt(pc, t + 1, 20, " F" + std::to_string(k) + "  ", colour::kGrey, colour::kBlue);
    PrintAt(pc, t + 1, 31, kLabels[k - 1], colour::kGrey, colour::kBlue);
    FillRect(pc, t + 1, 26, t + 3, 27, 0);
    FillRect(pc, t + 1, 57, t + 3, 58, 0);
    FillRect(pc, t + 3, 21, t + 3, 27, 0);
    FillRect(pc, t + 3, 32, t + 3, 58, 0);
  }
  const auto& week = state.week;
  // Dimming recolours the words and stops no key; RunChosenSection makes the matching tests
  // itself, so change both together. The columns cover the label without its blanks: entry 3 is
  // printed from column 31 with three leading blanks, hence 34.
  if (week.WeekState == 2) services::SetAttrRect(pc, {14, 34, 14, 53}, services::attr::kDarkGreyOnBlue);
  if (week.WeekState == 0) {
    services::SetAttrRect(pc, {19, 34, 19, 51}, services::attr::kDarkGreyOnBlue);
    services::SetAttrRect(pc, {14, 34, 14, 53}, services::attr::kDarkGreyOnBlue);
  }
  // Week 22 dims the first three entries; the review stays bright unless WeekState is 0.
  if (week.WeekNumber == 22) {
    services::SetAttrRect(pc, {4, 34, 4, 51}, services::attr::kDarkGreyOnBlue);
    services::SetAttrRect(pc, {9, 32, 9, 53}, services::attr::kDarkGreyOnBlue);
    services::SetAttrRect(pc, {14, 34, 14, 53}, services::attr::kDarkGreyOnBlue);
  }
  FillRect(pc, {23, 18, 23, 63}, services::attr::kBlack);
  Color(pc, colour::kGrey, colour::kBlack);
}

}  // namespace

namespace {

// Waits for a key that opens a section and runs it; returns its next step.
ui::NextStep RunChosenSection(RunState& state) {
  auto& pc = state.pc;
  for (;;) {
    pc::Key key = pc.WaitKey();
    const auto& week = state.week;
    const bool review_open = week.WeekState == 1 || week.WeekState == 2;
    // Tested ahead of the week number, so the review still opens in week 22, when F1 to F3 are
    // refused.
    if (key.IsExtended(pc::scan::kF4) && review_open) return review::WeekReviewSection(state);
    if (week.WeekNumber != 22) {
      if (key.IsExtended(pc::scan::kF1)) return entry::DataEntrySection(state);
      if (key.IsExtended(pc::scan::kF2)) return entry::GameSelectionSection(state);
      if (key.IsExtended(pc::scan::kF3) && week.WeekState == 1) return picks::RunStoredGamesSection(state);
    }
    // Reached by unknown keys and by those of closed sections alike. F10 has no case here, since
    // it leaves WaitKey as a quit request.
    pc.Beep();
  }
}

}  // namespace

void MainMenu(RunState& state) {
  // A section that leads back (Esc on its intro card, the end of the
  // review) brings the menu back afresh.
  do {
    // Drawn anew on each pass, because the section just left may have changed the WeekState or
    // WeekNumber that decide the dimming.
    DrawMainMenu(state);
  } while (RunChosenSection(state) == ui::NextStep::kMainMenu);
}

void QuitProgram(RunState& state) {
  auto& pc = state.pc;
  // Done first: this function runs outside the try block that catches QuitRequest, so the quit key
  // must no longer raise one while the closing screen waits for Enter.
  pc.DisarmQuitKey();
  services::ShowClock(pc, 0, 0, 0, 0);
  Color(pc, colour::kGrey, colour::kBlue);
  pc.border = 0;
  services::Cls(pc);
  FillRect(pc, {3, 12, 15, 69}, services::attr::kGreyOnRed);
  // Centred in the red panel (columns 12-69): six blanks either side.
  PrintAt(pc, 3, 16, "  Thank You For Using Zantrel To Play The Spread  ", colour::kGrey, colour::kRed);
  PrintAt(pc, 15, 57, "Thank You.");
  DrawBox(pc, {2, 11, 16, 70}, services::BoxStyle::kDouble, services::attr::kGreyOnRed);
  FillRect(pc, {3, 71, 16, 72}, services::attr::kBlack);
  FillRect(pc, {17, 13, 17, 72}, services::attr::kBlack);
  PrintAt(pc, 25, 40, "This is Version 2.0x", colour::kGrey, colour::kBlue);
  PrintAt(pc, 25, 68, "08/28/90");
  PrintAt(pc, 23, 20, "Press ");
  Color(pc, colour::kBlue, colour::kGrey);
  services::Print(pc, " " + services::kEnterSign + " ");
  Color(pc, colour::kGrey, colour::kBlue);
  services::Print(pc, " To End");
  for (;;) {
    pc::Key key = pc.WaitKey();
    if (key.Is(pc::keys::kEnter)) break;
    pc.Beep();
  }
  // Does not return; the end of the program reaches RunProgram as ProgramEnd, which carries the
  // exit code.
  ui::EndProgram(pc);
}

int RunProgram(pc::Host& host, const ProgramOptions& options, std::ostream& err, const RunHooks& hooks) {
  session::ProgramSession session(host, options.session, err, hooks.session);
  // A refused session ends here with its own code, before host.Begin, so there is no screen to
  // give back.
  if (const int code = session.Refused()) return code;
  pc::VirtualPc& pc = session.pc();
  auto state = std::make_unique<RunState>(pc);
  state->options = options.run;
  // Borrowed from the session, which is declared before the state and therefore outlives it.
  state->observer = &session.observer();
  int exit_code = 0;
  // A damaged file, a write that could not be made or an internal error:
  // shown like a fatal message, and kept on standard error, where it
  // outlives the screen.
  auto fail = [&](const std::string& message) {
    ui::ShowLongError(pc, 20, message);
    pc.print_screen_status = 0;
    err << "zantrel: " << message << "\n";
    exit_code = 1;
  };
  host.Begin(pc);
  try {
    // The start-up returns when a section leads to the quit path; F10 (or
    // Ctrl-C) in a key read leads there at once.
    if (hooks.section) {
      hooks.section(*state);
    } else {
      // This inner try turns a quit request into an ordinary return, so both ways out of the
      // start-up meet at QuitProgram.
      try {
        StartUp(*state, session.history());
      } catch (const pc::QuitRequest&) {
      }
      QuitProgram(*state);
    }
  } catch (const pc::ProgramEnd& end) {
    exit_code = end.exit_code;
  } catch (const pc::Error& error) {
    fail(error.Message());
  } catch (const std::exception& error) {
    fail(std::string("internal error: ") + error.what());
  }
  // Runs before Finish because it may replace the exit code, and the host must be given the final
  // one.
  exit_code = session.EndTrace(exit_code, err);
  host.Finish(pc, exit_code);
  // Only now that the screen is given back.
  session.TellNotices(err);
  return exit_code;
}

}  // namespace frame
