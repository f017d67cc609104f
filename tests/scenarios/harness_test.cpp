// The scenario harness itself: the helpers other tests build on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "services/screen.h"
#include "tests/support/pc_fixture.h"
#include "tests/testing/scenario.h"

namespace {

// Exercises the scenario helpers by building throwaway seasons, drives and screens and comparing
// what the helpers report with bytes, lists or text known beforehand. Every test makes its own
// temporary directory, drive or PC, so no state passes between tests and they can run in any
// order. Changes to a season go through an in-memory copy that is saved and then read back from
// disk, while faults and hooks are set on a drive before the write they are to affect.
TEST(Harness, MakeSeasonWritesTheThreeFiles) {
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());

  EXPECT_EQ(dir.Read("FOOTBALL.DAT").size(), 45u * 32u);
  EXPECT_EQ(dir.Read("SCHEDULE.90").size(), 245u * 8u);
  EXPECT_EQ(dir.Read("1989FOOT.DAT").size(), 28u * 32u);
}

TEST(Harness, SeasonFileChangesOnlyTheRecordsPut) {
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  // Must be read before the save below: it is the baseline for the byte comparison.
  const auto before = dir.Read("FOOTBALL.DAT");

  scenario::SeasonFile file(dir.path());
  auto game = file.Game(2);
  game.GameHome = 9;
  game.GameVisitor = 14;
  game.GameSpread = -3.5f;
  game.GamePlayCode = 5;
  game.GameReviewed = "N";
  file.SetGame(2, game);
  auto week = file.Week();
  week.WeekSettings = "1 03";
  file.SetWeek(week);
  file.Save();

  // A second SeasonFile makes these checks read what was saved, not the values still held by
  // `file`.
  scenario::SeasonFile again(dir.path());
  EXPECT_EQ(again.Game(2).GameHome, 9);
  EXPECT_EQ(again.Game(2).GameSpread, -3.5f);
  EXPECT_EQ(again.Game(2).GamePlayCode, 5);
  EXPECT_EQ(again.Game(2).GameReviewed.substr(0, 1), "N");
  EXPECT_EQ(again.Week().WeekSettings, "1 03");
  const auto after = dir.Read("FOOTBALL.DAT");
  // Fatal on purpose: the loop indexes both buffers by the size of `after`.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Records count from 1, so bytes 928 to 959 are record 30 and bytes 992 to 1023 are record 32,
    // the two that the changed game and week occupy.
    const std::size_t record = i / 32 + 1;
    if (record == 30 || record == 32) continue;
    ASSERT_EQ(after[i], before[i]) << "byte " << i << " of record " << record;
  }

  again.Truncate(40);
  again.Save();
  EXPECT_EQ(dir.Read("FOOTBALL.DAT").size(), 40u * 32u);
}

TEST(Harness, FaultyFileSystemFailsAfterTheSetNumberOfReplaces) {
  scenario::TestDrive d;
  // One replacement succeeds and the next fails; a value of 0 fails the very first.
  d.files.faults.replaces_before_failure = 1;
  std::string error;

  EXPECT_TRUE(d.files.ReplaceAtomically("A.DAT", {1}, error));
  EXPECT_FALSE(d.files.ReplaceAtomically("B.DAT", {2}, error));
  EXPECT_FALSE(error.empty());

  EXPECT_EQ(d.files.written, std::vector<std::string>{"A.DAT"});
  // The refused file must leave nothing behind in the directory, neither B.DAT nor a partial file
  // under another name.
  EXPECT_EQ(d.dir.List(), std::vector<std::string>{"A.DAT"});
}

// A write in place meets the same switches and hooks as a replacement: a
// drive that fails, fails both, and a refused write leaves the file as it was.
TEST(Harness, AWriteInPlaceMeetsTheSameFaultsAndHooksAsAReplacement) {
  struct Case {
    const char* what;
    scenario::Faults faults;
    bool refuse;
    const char* error;  ///< "" when the write is made
  };
  const Case cases[] = {
      {"a sound drive", {}, false, ""},
      {"write-protected", {.write_protected = true}, false, "the disk is write-protected"},
      {"full", {.fail_replace = true}, false, "no space left on the disk"},
      {"full after none", {.replaces_before_failure = 0}, false, "no space left on the disk"},
      {"refused by the hook", {}, true, "refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scenario::TestDrive d;
    // Written straight to the directory, before the faults are set, so it succeeds in every case
    // and does not show up in `written`.
    d.dir.Write("A.PND", {1, 2, 3, 4});
    d.files.faults = c.faults;
    std::vector<std::string> seen;
    if (c.refuse)
      d.files.refuse_write = [](const scenario::FileWrite&) { return std::optional<std::string>("refused"); };
    d.files.write_done = [&seen](const scenario::FileWrite& w) {
      seen.push_back(w.name + (w.in_place ? " in place at " + std::to_string(w.offset) : " replaced"));
    };
    std::string error;
    // Offset 2 counts from 0: {1, 2, 3, 4} becomes {1, 2, 9, 4}, with the length unchanged.
    const bool made = d.files.WriteInPlace("A.PND", 2, {9}, true, error);
    EXPECT_EQ(made, std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(d.dir.Read("A.PND"), made ? scenario::Bytes({1, 2, 9, 4}) : scenario::Bytes({1, 2, 3, 4}));
    // The done hook runs once for a write that is made and not at all for one that fails or is
    // refused.
    EXPECT_EQ(seen, made ? std::vector<std::string>{"A.PND in place at 2"} : std::vector<std::string>{});
    EXPECT_EQ(d.files.written, made ? std::vector<std::string>{"A.PND"} : std::vector<std::string>{});
  }
}

TEST(Harness, LabelledDumpsAreFoundByTheirComment) {
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  // The title, then the date screen; the unlabelled dumps in between still
  // count, and the program ends before the last line.
  auto run = scenario::RunScript(dir.path(),
                                 "screen # title\nattrs #title\nkeys Enter\nscreen\nscreen\n"
                                 "screen   #  date screen  \nkeys F10 Enter\nscreen # never\n");
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.screens.size(), 5u);  // four dumps and the final screen
  // Comparing addresses proves which dump was picked; equal text could come from another one.
  EXPECT_EQ(&run.Screen("title"), &run.screens[0]);
  EXPECT_EQ(&run.Screen("date screen"), &run.screens[3]);
  EXPECT_EQ(&run.Attrs("title"), &run.attrs[0]);
  EXPECT_NE(run.screens[0].Text(), run.screens[3].Text());

  struct Case {
    const char* label;
    const char* fault;
  } cases[] = {
      {"nowhere", "no line labelled"},
      {"", "more than one"},
      {"never", "ended before"},
  };
  // The lookup's own test failure is caught here and must contain the given text.
  for (const auto& c : cases) EXPECT_NONFATAL_FAILURE(run.Screen(c.label), c.fault);
}

TEST(Harness, RegionAndScreenTextDropTrailingBlanks) {
  scenario::TestPc t;
  services::PrintAt(t.pc, 2, 3, "ab");
  services::PrintAt(t.pc, 3, 4, "c");
  services::PrintAt(t.pc, 4, 1, services::Cp("╔═╗"));

  const auto screen = scenario::Snapshot(t.pc);

  // Rows 2 to 4, columns 3 to 10: the blank before "c" stays because it is leading, and row 4
  // shows only its third character.
  EXPECT_EQ(screen.Region(2, 3, 4, 10), scenario::ScreenText("ab   ", " c", "╗"));
  EXPECT_EQ(screen.Region(4, 1, 4, 3), "╔═╗");
  EXPECT_EQ(screen.Cell(4, 2), "═");
  // Unlike Region, Row keeps its trailing blanks and gives the full 80 columns.
  EXPECT_EQ(screen.Row(2).size(), 80u);
}

}  // namespace
