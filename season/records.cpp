/*
 * Translates between raw fixed-length records and the structs the program works with. Record
 * supplies the primitive fields (blank-padded text, MBF singles, 16-bit integers), and the From
 * and Into pairs map structs onto them by the offsets in the field namespaces. Into overwrites
 * only its own fields and keeps the record's other bytes. A number that cannot be stored raises
 * WriteError and leaves the target record unchanged.
 */
#include "season/records.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "season/mbf.h"
#include "season/stored_text.h"
#include "services/scramble.h"

namespace season {

namespace {

// The range is a precondition, checked by assert alone: where NDEBUG is defined the check vanishes
// and the casts to void keep the parameters from being reported as unused. Offsets and widths must
// therefore be right at the call.
void CheckField(const Record& r, int offset, int width) {
  assert(offset >= 0 && width >= 0 && static_cast<std::size_t>(offset + width) <= r.bytes.size());
  (void)r, (void)offset, (void)width;
}

}  // namespace

std::string ValueText(float value) {
  char buf[48];
  // Seven significant digits drop the noise of a single, so 0.1f prints as 0.1; 2^127 prints as
  // 1.701412e+38.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

// --- Record ------------------------------------------------------------------

std::string Record::Text(int offset, int width) const {
  CheckField(*this, offset, width);
  return std::string(bytes.begin() + offset, bytes.begin() + offset + width);
}

// Text longer than the field is cut and shorter text is padded with blanks: "Y" in a field of 4 is
// stored as "Y" and three blanks. An empty text blanks the whole field.
void Record::SetText(int offset, int width, const std::string& text) {
  CheckField(*this, offset, width);
  for (int i = 0; i < width; ++i) {
    bytes[static_cast<std::size_t>(offset + i)] =
        i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]) : ' ';
  }
}

float Record::Number(int offset) const {
  CheckField(*this, offset, 4);
  return FromMbf(bytes.data() + offset);
}

void Record::SetNumber(int offset, float value, const char* what) {
  CheckField(*this, offset, 4);
  // ToMbf leaves the bytes alone when it refuses a value, so the field still holds its old number
  // when the exception leaves here.
  if (!ToMbf(value, bytes.data() + offset)) {
    throw WriteError{std::string("cannot store ") + what + " = " + ValueText(value) +
                     (std::isnan(value) ? ": not a number" : ": too large for a stored number")};
  }
}

std::int16_t Record::Integer(int offset) const {
  CheckField(*this, offset, 2);
  const auto low = static_cast<std::uint16_t>(bytes[static_cast<std::size_t>(offset)]);
  const auto high = static_cast<std::uint16_t>(bytes[static_cast<std::size_t>(offset + 1)]);
  // The low byte comes first, and the last cast restores the sign: bytes FE FF give 0xFFFE, which
  // is -2.
  return static_cast<std::int16_t>(low | high << 8);
}

void Record::SetInteger(int offset, std::int16_t value) {
  CheckField(*this, offset, 2);
  // Going through the unsigned type makes the split into bytes plain for negative values: -2
  // becomes 0xFFFE, stored as FE FF.
  const auto u = static_cast<std::uint16_t>(value);
  bytes[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(u & 0xFF);
  bytes[static_cast<std::size_t>(offset + 1)] = static_cast<std::uint8_t>(u >> 8);
}

// --- team record ---------------------------------------------------------------

TeamRecord TeamRecord::From(const Record& r) {
  TeamRecord t;
  // The name keeps its padding blanks, so it is 8 characters long whatever the team.
  t.TeamRecordName = r.Text(team_field::kName, 8);
  t.stats.RYF = r.Number(team_field::kRYF);
  t.stats.PYF = r.Number(team_field::kPYF);
  t.stats.RYA = r.Number(team_field::kRYA);
  t.stats.PYA = r.Number(team_field::kPYA);
  t.stats.PTF = r.Number(team_field::kPTF);
  t.stats.PTA = r.Number(team_field::kPTA);
  return t;
}

void TeamRecord::Into(Record& r) const {
  // Convert every number before touching the record, so that a value that
  // cannot be stored leaves the record as it was.
  Record out = r;
  out.SetText(team_field::kName, 8, TeamRecordName);
  out.SetNumber(team_field::kRYF, stats.RYF, "RYF");
  out.SetNumber(team_field::kPYF, stats.PYF, "PYF");
  out.SetNumber(team_field::kRYA, stats.RYA, "RYA");
  out.SetNumber(team_field::kPYA, stats.PYA, "PYA");
  out.SetNumber(team_field::kPTF, stats.PTF, "PTF");
  out.SetNumber(team_field::kPTA, stats.PTA, "PTA");
  r = std::move(out);
}

// --- date record -------------------------------------------------------------------

std::string DateKeyWord() {
  // A variable that is set but empty counts as not set and gives the default key.
  if (const char* key = std::getenv("ZANTREL_DATE_KEY"); key != nullptr && *key != '\0') return key;
  return kDefaultDateKey;
}

std::string ReadDateText(const Record& r, const std::string& key) {
  std::string text = r.Text(0, 8);
  // WriteDateText makes the same call, so the round trip relies on scrambling twice under one key
  // giving the text back. Another key gives other text, not an error.
  services::ScrambleText(text, key);
  return text;
}

void WriteDateText(Record& r, const std::string& text, const std::string& key) {
  std::string stored = text;
  // Padded or cut to 8 before scrambling, so that the padding is scrambled with the rest; blanks
  // added afterwards would not read back as blanks.
  stored.resize(8, ' ');
  services::ScrambleText(stored, key);
  for (std::size_t i = 0; i < 8; ++i) r.bytes[i] = static_cast<std::uint8_t>(stored[i]);
}

// --- week record -------------------------------------------------------------------

WeekRecord WeekRecord::From(const Record& r) {
  WeekRecord w;
  w.WeekCounts = r.Text(week_field::kWeekCounts, 8);
  w.WeekPL = r.Number(week_field::kWeekPL);
  w.YearPL = r.Number(week_field::kYearPL);
  w.WeekBetTies = r.Number(week_field::kWeekBetTies);
  w.WeekSettings = r.Text(week_field::kWeekSettings, 4);
  w.WeekPickTies = r.Number(week_field::kWeekPickTies);
  w.YearBetsWon = r.Number(week_field::kYearBetsWon);
  return w;
}

void WeekRecord::Into(Record& r) const {
  // Filled in on a copy for the same reason as in TeamRecord::Into: a later number that is refused
  // must not leave the earlier fields already changed.
  Record out = r;
  out.SetText(week_field::kWeekCounts, 8, WeekCounts);
  out.SetNumber(week_field::kWeekPL, WeekPL, "WeekPL");
  out.SetNumber(week_field::kYearPL, YearPL, "YearPL");
  out.SetNumber(week_field::kWeekBetTies, WeekBetTies, "WeekBetTies");
  out.SetText(week_field::kWeekSettings, 4, WeekSettings);
  out.SetNumber(week_field::kWeekPickTies, WeekPickTies, "WeekPickTies");
  out.SetNumber(week_field::kYearBetsWon, YearBetsWon, "YearBetsWon");
  r = std::move(out);
}

namespace {
// A text read as a count or week: a value no count can be (a fraction, far
// out of range) gives -1, which no caller takes for a week.
int WholeValue(const std::string& text) {
  const double v = Val(text);
  // Written as a negated range test so that a NaN, which fails both comparisons, is also turned
  // away. The range is tested first, which keeps the cast to int below within bounds; 7.5 passes
  // it but differs from its floor and gives -1.
  if (!(v >= -1000 && v <= 1000) || v != std::floor(v)) return -1;
  return static_cast<int>(v);
}
}  // namespace

int StoredWeekOf(const WeekRecord& w) {
  std::string settings = w.WeekSettings;
  // Settings shorter than 4 characters are filled with blanks, so that substr finds both of its
  // characters.
  settings.resize(4, ' ');
  // The week is in characters 1 and 2, counted from 0: the settings "0 00" give " 0", which is
  // week 0.
  return WholeValue(settings.substr(1, 2));
}

int WeekCount(const WeekRecord& w, int k) {
  assert(k >= 1 && k <= 4);
  std::string counts = w.WeekCounts;
  counts.resize(8, ' ');
  // The four counts stand side by side, two characters each: k = 3 reads characters 4 and 5.
  return WholeValue(counts.substr(static_cast<std::size_t>(2 * (k - 1)), 2));
}

// --- game record -----------------------------------------------------------------

GameRecord GameRecord::From(const Record& r) {
  GameRecord g;
  g.GameHome = r.Number(game_field::kHome);
  g.GameVisitor = r.Number(game_field::kVisitor);
  g.GameSpread = r.Number(game_field::kSpread);
  g.GameHfa = r.Number(game_field::kHfa);
  g.GameStake = r.Number(game_field::kStake);
  g.GamePlayCode = r.Number(game_field::kPlayCode);
  // All 4 characters are kept, padding included, so a reviewed game reads as "Y" and three blanks.
  // AwaitsReview looks at the first character only.
  g.GameReviewed = r.Text(game_field::kReviewed, 4);
  return g;
}

void GameRecord::Into(Record& r) const {
  Record out = r;
  out.SetNumber(game_field::kHome, GameHome, "GameHome");
  // The home team is written into an 8-byte text field: four blanks follow.
  out.SetText(game_field::kHomeFill, 4, "");
  // Stored after the blanks, which end where the home team's 8 bytes do; From skips those blanks.
  out.SetNumber(game_field::kVisitor, GameVisitor, "GameVisitor");
  out.SetNumber(game_field::kSpread, GameSpread, "GameSpread");
  out.SetNumber(game_field::kHfa, GameHfa, "GameHfa");
  out.SetNumber(game_field::kStake, GameStake, "GameStake");
  out.SetNumber(game_field::kPlayCode, GamePlayCode, "GamePlayCode");
  out.SetText(game_field::kReviewed, 4, GameReviewed);
  r = std::move(out);
}

// --- year record -----------------------------------------------------------------

YearRecord YearRecord::From(const Record& r) {
  YearRecord y;
  y.YearBets = r.Number(year_field::kYearBets);
  y.YearBetTies = r.Number(year_field::kYearBetTies);
  y.YearPickTies = r.Number(year_field::kYearPickTies);
  y.YearPicksWon = r.Number(year_field::kYearPicksWon);
  y.YearPicks = r.Number(year_field::kYearPicks);
  return y;
}

void YearRecord::Into(Record& r) const {
  // Five conversions can each fail, so the caller's record is replaced only once they have all
  // succeeded.
  Record out = r;
  out.SetNumber(year_field::kYearBets, YearBets, "YearBets");
  out.SetNumber(year_field::kYearBetTies, YearBetTies, "YearBetTies");
  out.SetNumber(year_field::kYearPickTies, YearPickTies, "YearPickTies");
  out.SetNumber(year_field::kYearPicksWon, YearPicksWon, "YearPicksWon");
  out.SetNumber(year_field::kYearPicks, YearPicks, "YearPicks");
  r = std::move(out);
}

// --- calendar records ----------------------------------------------------------

ScheduleWeekRecord ScheduleWeekRecord::From(const Record& r) { return {r.Number(0)}; }

// No copy is needed here: there is a single number, and SetNumber changes nothing when it refuses
// a value.
void ScheduleWeekRecord::Into(Record& r) const { r.SetNumber(0, WeekSunday, "WeekSunday"); }

ScheduleGameRecord ScheduleGameRecord::From(const Record& r) {
  // The values are matched to the members by position, so their order here must follow the order
  // of declaration in the struct.
  return {r.Integer(schedule_field::kVisitor), r.Integer(schedule_field::kHome),
          r.Integer(schedule_field::kVisitorGames), r.Integer(schedule_field::kHomeGames)};
}

void ScheduleGameRecord::Into(Record& r) const {
  // The four values must lie within -32768 to 32767, because the casts do not check them.
  // SetInteger has no failing case, so the record is written in place.
  r.SetInteger(schedule_field::kVisitor, static_cast<std::int16_t>(SchedVisitor));
  r.SetInteger(schedule_field::kHome, static_cast<std::int16_t>(SchedHome));
  r.SetInteger(schedule_field::kVisitorGames, static_cast<std::int16_t>(SchedVisitorGames));
  r.SetInteger(schedule_field::kHomeGames, static_cast<std::int16_t>(SchedHomeGames));
}

// --- review marks ------------------------------------------------------------------

bool AwaitsReview(const GameRecord& game) { return !game.GameReviewed.empty() && game.GameReviewed[0] == 'N'; }

}  // namespace season
