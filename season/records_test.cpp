/*
 * Checks how the record layouts place their fields and what they do to bytes they do not own. The
 * usual path fills a layout struct, calls Into on a Record, compares the raw bytes, then reads
 * fields back with From. Records start either all zero or with a different value in every byte;
 * the second kind reveals a write where none should happen. Other cases cover zeros stored in
 * unusual forms and values that cannot be stored, which must throw before a byte changes. All of
 * it runs on records in memory.
 */
#include "season/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "season/stored_text.h"
#include "services/services.h"

namespace season {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A record whose every byte differs: what a writer must not touch shows.
Record Patterned(int length = kSeasonRecordLength) {
  // With the default length the bytes run from 0xA0 to 0xBF, so none equals 0 or a blank, and
  // clearing or padding shows up as a difference.
  Record r(length);
  for (int i = 0; i < length; ++i) r.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xA0 + i);
  return r;
}

// The range is half-open: Slice(r, 0, 8) gives bytes 0 to 7.
Bytes Slice(const Record& r, int from, int to) { return Bytes(r.bytes.begin() + from, r.bytes.begin() + to); }

TEST(Records, TextFieldsArePaddedWithBlanksOrCut) {
  Record r;
  TeamRecord{"BUCS", {}}.Into(r);
  EXPECT_EQ(r.Text(0, 8), "BUCS    ");
  // Nine characters for a field of eight: the X would land on byte 8, the first byte of RYF.
  TeamRecord{"SEAHAWKSX", {}}.Into(r);
  EXPECT_EQ(r.Text(0, 8), "SEAHAWKS");
  EXPECT_EQ(r.bytes[8], 0) << "the cut text must not spill into RYF";
}

TEST(Records, TeamRecordKeepsOffenceBeforeDefence) {
  Record r;
  TeamRecord{"49ERS   ", {1966, 4302, 1383, 3235, 442, 253}}.Into(r);
  // RYF, PYF, RYA, PYA, PTF, PTA at 8, 12, 16, 20, 24, 28.
  const float expected[] = {1966, 4302, 1383, 3235, 442, 253};
  // The six values all differ, so two fields swapped by Into are caught here even if From swapped
  // them back.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.Number(8 + 4 * i), expected[i]) << "field " << i;
  const auto back = TeamRecord::From(r);
  EXPECT_EQ(back.TeamRecordName, "49ERS   ");
  EXPECT_EQ(back.stats.RYA, 1383);
  EXPECT_EQ(back.stats.PTA, 253);
}

TEST(Records, GameRecordHasBlanksAfterTheHomeTeamAndAPaddedReviewMark) {
  // Starting from the pattern shows that the blanks in bytes 4-7 are written by Into and not left
  // over from an empty record.
  Record r = Patterned();
  GameRecord game;
  game.GameHome = 7;
  game.GameVisitor = 5;
  game.GameSpread = -3.5f;
  game.GameHfa = 3;
  game.GameStake = 50;
  game.GamePlayCode = 5;
  game.GameReviewed = "Y";
  game.Into(r);
  // 7 is 0.875 * 2^3: the exponent byte comes last as 0x80 + 3 = 0x83, and 0x60 holds the fraction
  // bits below the implied leading one, with the sign bit clear.
  EXPECT_EQ(Slice(r, 0, 8), (Bytes{0x00, 0x00, 0x60, 0x83, ' ', ' ', ' ', ' '}));
  EXPECT_EQ(r.Text(28, 4), "Y   ");
  const auto back = GameRecord::From(r);
  EXPECT_EQ(back.GameVisitor, 5);
  EXPECT_EQ(back.GameSpread, -3.5f);
  EXPECT_EQ(back.GameStake, 50);
  EXPECT_EQ(back.GamePlayCode, 5);
  // From hands back all four stored characters, so the mark read is "Y   " and does not compare
  // equal to the "Y" that was set.
  EXPECT_EQ(back.GameReviewed, "Y   ");
}

TEST(Records, DateRecordChangesOnlyItsFirstEightBytes) {
  Record r = Patterned();
  const Bytes tail = Slice(r, 8, 32);
  WriteDateText(r, "09/16/90", kDefaultDateKey);
  EXPECT_EQ(Slice(r, 8, 32), tail);
  EXPECT_NE(r.Text(0, 8), "09/16/90") << "the date is stored scrambled";
  // Scrambling the same text directly ties the stored bytes to services::ScrambleText; a round
  // trip alone would pass with any reversible scheme.
  std::string scrambled = "09/16/90";
  services::ScrambleText(scrambled, season::kDefaultDateKey);
  EXPECT_EQ(r.Text(0, 8), scrambled);
  EXPECT_EQ(ReadDateText(r, kDefaultDateKey), "09/16/90");
  // A shorter text must replace all eight characters, leaving nothing of the earlier date behind
  // the blanks.
  WriteDateText(r, "9/2", kDefaultDateKey);
  EXPECT_EQ(ReadDateText(r, kDefaultDateKey), "9/2     ");
}

TEST(Records, YearRecordKeepsTheBytesItDoesNotInterpret) {
  Record r = Patterned();
  YearRecord year;
  year.YearBets = 20;
  year.YearBetTies = 1;
  year.YearPickTies = 2;
  year.YearPicksWon = 9;
  year.YearPicks = 15;
  year.Into(r);
  // Both uninterpreted ranges are compared with a fresh pattern, since r itself has been written
  // to.
  EXPECT_EQ(Slice(r, 0, 8), Slice(Patterned(), 0, 8));
  EXPECT_EQ(Slice(r, 28, 32), Slice(Patterned(), 28, 32));
  const auto back = YearRecord::From(r);
  EXPECT_EQ(back.YearBets, 20);
  EXPECT_EQ(back.YearPicks, 15);
}

TEST(Records, ReadModifyWriteGivesBackUnchangedFieldsAndZerosAsFourZeroBytes) {
  // Given a week record whose zeros are stored oddly (an exponent of 1 or 0
  // with fraction bits set: both read as 0)...
  Record r;
  r.SetText(0, 8, " 31214 5");
  // The exponent is the last byte of a four-byte number, so byte 11 belongs to WeekPL and byte 19
  // to WeekBetTies.
  r.bytes[8] = 0x12, r.bytes[11] = 0x01;   // WeekPL: exponent 1, reads 0
  r.SetNumber(12, -125.5f);                // YearPL
  r.bytes[16] = 0x77, r.bytes[19] = 0x00;  // WeekBetTies: exponent 0, reads 0
  r.SetText(20, 4, "1 71");
  r.SetNumber(28, 12);
  // Copied after the setup, so the odd zero forms are part of what the result is measured against.
  const Record before = r;
  // ...when only the settings change...
  auto week = WeekRecord::From(r);
  EXPECT_EQ(week.WeekPL, 0);
  EXPECT_EQ(week.YearPL, -125.5f);
  // Only the week moves, from 7 to 8, turning "1 71" into "1 81".
  week.WeekSettings = WeekSettingsText(0.1f, 8, 1);
  week.Into(r);
  // ...the zeros written are four zero bytes and every other byte is as it was.
  Record expected = before;
  // WeekPL and WeekBetTies are the two fields whose bytes may differ although their value did not
  // change.
  std::fill_n(expected.bytes.begin() + 8, 4, 0);
  std::fill_n(expected.bytes.begin() + 16, 4, 0);
  expected.SetText(20, 4, "1 81");
  EXPECT_EQ(r.bytes, expected.bytes);
}

TEST(Records, EveryLayoutWritesAZeroAsFourZeroBytes) {
  // A field that reads 0 from bytes other than four zeros, written back as 0.
  struct Case {
    const char* layout;
    int offset;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*rewrite)(Record&);
  };
  const Case cases[] = {
      {"team RYF", team_field::kRYF, [](Record& r) { TeamRecord::From(r).Into(r); }},
      {"team PTA", team_field::kPTA, [](Record& r) { TeamRecord::From(r).Into(r); }},
      {"game stake", game_field::kStake, [](Record& r) { GameRecord::From(r).Into(r); }},
      {"year bets", year_field::kYearBets, [](Record& r) { YearRecord::From(r).Into(r); }},
      {"week pick ties", week_field::kWeekPickTies, [](Record& r) { WeekRecord::From(r).Into(r); }},
  };
  for (const auto& c : cases) {
    Record r;
    const auto at = static_cast<std::size_t>(c.offset);
    // Byte 2 of the field carries the sign bit and byte 3 the exponent.
    r.bytes[at] = 0x55, r.bytes[at + 2] = 0x80, r.bytes[at + 3] = 0x02;  // -0 in a stored form
    // Confirms the setup first: -0 compares equal to 0, so only the byte comparison after the
    // rewrite can tell the two apart.
    ASSERT_EQ(r.Number(c.offset), 0) << c.layout;
    c.rewrite(r);
    EXPECT_EQ(Slice(r, c.offset, c.offset + 4), (Bytes{0, 0, 0, 0})) << c.layout;
  }
}

TEST(Records, WeekRecordReadsItsCountsAndStoredWeek) {
  Record r;
  WeekRecord week;
  // The pieces are " 3", "12", "14" and " 5", joined without separators; the fixed width of two is
  // what lets WeekCount find count k.
  week.WeekCounts = CountText(3) + CountText(12) + CountText(14) + CountText(5);
  week.WeekSettings = WeekSettingsText(0.1f, 7, 1);
  week.WeekPL = 240.5f;
  week.Into(r);
  EXPECT_EQ(r.Text(0, 8), " 31214 5");
  const auto back = WeekRecord::From(r);
  EXPECT_EQ(WeekCount(back, 1), 3);
  EXPECT_EQ(WeekCount(back, 2), 12);
  EXPECT_EQ(WeekCount(back, 3), 14);
  EXPECT_EQ(WeekCount(back, 4), 5);
  EXPECT_EQ(StoredWeekOf(back), 7);
  EXPECT_EQ(back.WeekPL, 240.5f);
  // The week sits in the two middle characters: "22" gives 22, two blanks give 0, and ".5" gives a
  // fraction, which is refused.
  EXPECT_EQ(StoredWeekOf(WeekRecord{.WeekSettings = "1220"}), 22);
  EXPECT_EQ(StoredWeekOf(WeekRecord{.WeekSettings = "0  0"}), 0);
  EXPECT_EQ(StoredWeekOf(WeekRecord{.WeekSettings = "0.50"}), -1) << "a fraction is no week";
}

TEST(Records, ANumberThatCannotBeStoredThrowsAndLeavesTheRecord) {
  Record r = Patterned();
  try {
    // The name passed as the third argument has to reach the message, so the reader learns which
    // field failed.
    r.SetNumber(8, INFINITY, "RYF");
    FAIL() << "no WriteError";
  } catch (const WriteError& e) {
    EXPECT_NE(e.Message().find("RYF"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(r.bytes, Patterned().bytes);

  // A layout converts every field before it changes any.
  TeamStats stats{1, 2, 3, 4, 5, std::ldexp(1.0f, 127)};
  // 2^127 is a valid IEEE single but too large for the stored format. It sits in PTA, the last
  // field, so writing field by field would already have changed the name and five numbers.
  EXPECT_THROW(TeamRecord({"BEARS", stats}).Into(r), WriteError);
  EXPECT_EQ(r.bytes, Patterned().bytes);
}

TEST(Records, CalendarRecordsHoldLittleEndianIntegers) {
  Record r(kScheduleRecordLength);
  // 258 is 0x0102 and is stored as 02 01; -2 is 0xFFFE and is stored as FE FF, which also proves
  // the sign survives reading.
  ScheduleGameRecord{24, 13, 258, -2}.Into(r);
  EXPECT_EQ(r.bytes, (Bytes{24, 0, 13, 0, 0x02, 0x01, 0xFE, 0xFF}));
  const auto back = ScheduleGameRecord::From(r);
  EXPECT_EQ(back.SchedVisitorGames, 258);
  EXPECT_EQ(back.SchedHomeGames, -2);

  Record week(kScheduleRecordLength);
  // 910106 is below 2^24, so a single holds this yymmdd value exactly and equality is a fair test.
  ScheduleWeekRecord{910106}.Into(week);
  EXPECT_EQ(ScheduleWeekRecord::From(week).WeekSunday, 910106);
  EXPECT_EQ(Slice(week, 4, 8), (Bytes{0, 0, 0, 0}));
}

}  // namespace
}  // namespace season
