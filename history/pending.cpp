/*
 * Writes the pending record as JSON inside a numbered, checksummed slot, reads it back, and plays
 * its changes on the history's rows. Writing goes from PendingSlot through PendingBytes; reading
 * goes from ReadPendingFile, which picks the slot, through ParsePending, which checks the fields
 * and refuses the whole record at the first bad one. CatchUp then works on the parsed record and
 * needs the stored week to tell whether the prepared unit was committed. The Json writers and the
 * Of readers mirror each other, so a field added to one side must be added to the other.
 */
#include "history/pending.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/teams.h"
#include "history/reconcile.h"
#include "season/season_model.h"

namespace history {

namespace {

using nlohmann::json;

// The reader accepts this number alone, so raising it makes records already on disk unreadable.
constexpr int kPendingVersion = 1;

template <typename T>
json OptionalJson(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

// The team names are left out, since RowOf derives them again from the team numbers.
json RowJson(const GameRow& r) {
  json j{{"week", r.week},
         {"game", r.game},
         {"visitor", r.visitor},
         {"home", r.home},
         {"home_line", r.home_line},
         {"hfa", r.hfa},
         {"play", SideText(r.play)},
         {"bet", SideText(r.bet)},
         {"stake", r.stake},
         {"vig_percent", r.vig_percent},
         {"settled", r.settled},
         {"visitor_score", OptionalJson(r.visitor_score)},
         {"home_score", OptionalJson(r.home_score)},
         {"money", OptionalJson(r.money)}};
  j["predicted"] = r.predicted ? json{r.predicted->points_yard_visitor, r.predicted->points_yard_home,
                                      r.predicted->sum_averages_visitor, r.predicted->sum_averages_home}
                               : json(nullptr);
  // Null means no result is known yet, which is distinct from the text of Outcome::kNone.
  j["play_result"] = r.play_result ? json(OutcomeText(*r.play_result)) : json(nullptr);
  j["bet_result"] = r.bet_result ? json(OutcomeText(*r.bet_result)) : json(nullptr);
  return j;
}

json ChangesJson(const RowChanges& c) {
  json put = json::array(), removed = json::array(), aside = json::array();
  for (const auto& row : c.put) put.push_back(RowJson(row));
  // A key is written as a pair, so week 20, game 3 becomes [20,3].
  for (const auto& key : c.removed) removed.push_back({key.week, key.game});
  for (const auto& a : c.set_aside) aside.push_back({{"row", RowJson(a.row)}, {"why", a.why}});
  return {{"put", put}, {"removed", removed}, {"set_aside", aside}};
}

json WeekJson(const StoredWeek& w) {
  json games = json::array();
  for (const auto& g : w.games) {
    games.push_back({{"game", g.game},
                     {"visitor", g.visitor},
                     {"home", g.home},
                     {"home_line", g.home_line},
                     {"hfa", g.hfa},
                     {"play", SideText(g.play)},
                     {"bet", SideText(g.bet)},
                     {"stake", g.stake},
                     {"reviewed", g.reviewed}});
  }
  return {{"week", w.week}, {"vig_percent", w.vig_percent}, {"games", games}};
}

// Reading: any value of the wrong type or out of bounds throws, and the
// record is refused whole.
struct Bad {};

void Need(bool ok) {
  if (!ok) throw Bad{};
}

// A number written as 7.0 is refused, because JSON parsing makes it a float. An unsigned value too
// large for long long turns negative in the conversion and fails the lower bound, which is zero or
// more for each caller.
int Int(const json& j, long long low, long long high) {
  Need(j.is_number_integer());
  const long long v = j.get<long long>();
  Need(v >= low && v <= high);
  return static_cast<int>(v);
}

// Takes whole numbers too, so a line written as 3 reads as 3.0.
double Number(const json& j) {
  Need(j.is_number());
  return j.get<double>();
}

Side SideOf(const json& j) {
  Need(j.is_string());
  for (Side s : {Side::kNone, Side::kHome, Side::kVisitor}) {
    if (j.get<std::string>() == SideText(s)) return s;
  }
  throw Bad{};
}

std::optional<Outcome> OutcomeOf(const json& j) {
  if (j.is_null()) return std::nullopt;
  Need(j.is_string());
  for (Outcome o : {Outcome::kNone, Outcome::kWon, Outcome::kLost, Outcome::kTied}) {
    if (j.get<std::string>() == OutcomeText(o)) return o;
  }
  throw Bad{};
}

// Returns a reference into j, so j must outlive the result.
const json& At(const json& j, const char* key) {
  Need(j.is_object() && j.contains(key));
  return j.at(key);
}

GameRow RowOf(const json& j) {
  GameRow r;
  r.week = Int(At(j, "week"), 1, 22);
  r.game = Int(At(j, "game"), 1, kMaxGameNumber);
  r.visitor = Int(At(j, "visitor"), 1, season::kTeams);
  r.home = Int(At(j, "home"), 1, season::kTeams);
  // Looked up only after Int has held both team numbers to 1 through kTeams.
  r.visitor_name = engine::TeamKey(r.visitor);
  r.home_name = engine::TeamKey(r.home);
  r.home_line = Number(At(j, "home_line"));
  r.hfa = Number(At(j, "hfa"));
  r.play = SideOf(At(j, "play"));
  r.bet = SideOf(At(j, "bet"));
  r.stake = Number(At(j, "stake"));
  r.vig_percent = Int(At(j, "vig_percent"), 0, 10);
  Need(At(j, "settled").is_boolean());
  r.settled = At(j, "settled").get<bool>();
  const auto optional_int = [&](const char* key) -> std::optional<int> {
    const json& v = At(j, key);
    if (v.is_null()) return std::nullopt;
    return Int(v, 0, 1'000'000'000);
  };
  r.visitor_score = optional_int("visitor_score");
  r.home_score = optional_int("home_score");
  if (const json& m = At(j, "money"); !m.is_null()) r.money = Number(m);
  if (const json& p = At(j, "predicted"); !p.is_null()) {
    Need(p.is_array() && p.size() == 4);
    r.predicted = PredictedScores{Number(p[0]), Number(p[1]), Number(p[2]), Number(p[3])};
  }
  r.play_result = OutcomeOf(At(j, "play_result"));
  r.bet_result = OutcomeOf(At(j, "bet_result"));
  // The checks above take fields one at a time; this last one holds the finished row to the same
  // bounds as any other row of the history.
  Need(RowInBounds(r));
  return r;
}

RowChanges ChangesOf(const json& j) {
  RowChanges c;
  const json &put = At(j, "put"), &removed = At(j, "removed"), &aside = At(j, "set_aside");
  Need(put.is_array() && removed.is_array() && aside.is_array());
  for (const auto& row : put) c.put.push_back(RowOf(row));
  for (const auto& key : removed) {
    Need(key.is_array() && key.size() == 2);
    c.removed.push_back({Int(key[0], 1, 22), Int(key[1], 1, kMaxGameNumber)});
  }
  for (const auto& a : aside) {
    Need(At(a, "why").is_string());
    c.set_aside.push_back({RowOf(At(a, "row")), At(a, "why").get<std::string>()});
  }
  return c;
}

StoredWeek WeekOf(const json& j) {
  StoredWeek w;
  // Week 0 is accepted here, while a row's week starts at 1.
  w.week = Int(At(j, "week"), 0, 22);
  w.vig_percent = Int(At(j, "vig_percent"), 0, 10);
  const json& games = At(j, "games");
  Need(games.is_array() && games.size() <= static_cast<std::size_t>(season::kMaxGames));
  for (const auto& g : games) {
    StoredGame s;
    s.game = Int(At(g, "game"), 1, season::kMaxGames);
    s.visitor = Int(At(g, "visitor"), 1, season::kTeams);
    s.home = Int(At(g, "home"), 1, season::kTeams);
    s.home_line = Number(At(g, "home_line"));
    s.hfa = Number(At(g, "hfa"));
    s.play = SideOf(At(g, "play"));
    s.bet = SideOf(At(g, "bet"));
    s.stake = Number(At(g, "stake"));
    Need(At(g, "reviewed").is_boolean());
    s.reviewed = At(g, "reviewed").get<bool>();
    w.games.push_back(s);
  }
  return w;
}

}  // namespace

std::vector<std::uint8_t> PendingBytes(const PendingRecord& record) {
  json j{{"zantrel_pending", kPendingVersion}, {"committed", ChangesJson(record.committed)}, {"blind", record.blind}};
  j["unit"] = record.unit
                  ? json{{"after", WeekJson(record.unit->after)}, {"changes", ChangesJson(record.unit->changes)}}
                  : json(nullptr);
  const std::string text = j.dump() + "\n";
  return {text.begin(), text.end()};
}

bool ParsePending(const std::vector<std::uint8_t>& bytes, PendingRecord& record, std::string& error) {
  // Cleared first, so nothing of the caller's earlier record survives a successful read either.
  record = {};
  // With exceptions off, broken JSON comes back as a discarded value, which the first Need turns
  // into Bad.
  const json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  try {
    Need(!j.is_discarded() && j.is_object());
    Need(At(j, "zantrel_pending").is_number_integer() && At(j, "zantrel_pending").get<long long>() == kPendingVersion);
    record.committed = ChangesOf(At(j, "committed"));
    Need(At(j, "blind").is_boolean());
    record.blind = At(j, "blind").get<bool>();
    if (const json& unit = At(j, "unit"); !unit.is_null()) {
      record.unit = PendingUnit{WeekOf(At(unit, "after")), ChangesOf(At(unit, "changes"))};
    }
  } catch (const Bad&) {
    // A failure may come after the committed changes were filled in, so the half-read record is
    // emptied again.
    record = {};
    error = "not a pending record of this program";
    return false;
  }
  return true;
}

namespace {

constexpr char kSlotMark[4] = {'Z', 'P', 'N', 'D'};

// The third argument lets one sum run over separate pieces: passing the header's sum as the start
// for the payload gives the same result as one pass over both. The slots on disk depend on these
// constants.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size, std::uint64_t hash = 1469598103934665603ULL) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ULL;
  return hash;
}

// Writes the lowest byte first whatever the machine's byte order: 258 in four bytes becomes 2, 1,
// 0, 0.
void PutLittle(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetLittle(const std::uint8_t* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return value;
}

}  // namespace

std::vector<std::uint8_t> PendingSlot(std::uint64_t number, const PendingRecord* record) {
  const std::vector<std::uint8_t> payload = record != nullptr ? PendingBytes(*record) : std::vector<std::uint8_t>{};
  // The limit is 262144 - 24 = 262120 bytes; a longer record in slot 0 would run into slot 1.
  if (payload.size() > kPendingSlot - kPendingSlotHeader) throw std::length_error("the pending record is too long");
  std::vector<std::uint8_t> out(kSlotMark, kSlotMark + 4);
  PutLittle(out, number, 8);
  // The mark, number and length take 4 + 8 + 4 = 16 bytes, and the sum's 8 bring the header to 24.
  // The sum is cut to its low 32 bits, so its upper four bytes are zero.
  PutLittle(out, payload.size(), 4);
  // The checksum covers the number, the length and the record.
  PutLittle(out, Checksum(payload.data(), payload.size(), Checksum(out.data() + 4, 12)) & 0xffffffffULL, 8);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

bool ReadPendingFile(const std::vector<std::uint8_t>& file, PendingRecord& record, std::uint64_t& number,
                     std::string& error) {
  record = {};
  number = 0;
  const std::uint8_t* newest = nullptr;
  std::size_t newest_size = 0;
  // A bad slot is passed over and not reported, since a torn write is expected to leave one
  // behind.
  for (const std::uint64_t offset : {std::uint64_t{0}, kPendingSlot}) {
    if (file.size() < offset + kPendingSlotHeader) continue;
    const std::uint8_t* slot = file.data() + offset;
    if (!std::equal(kSlotMark, kSlotMark + 4, slot)) continue;
    const std::uint64_t n = GetLittle(slot + 4, 8), size = GetLittle(slot + 12, 4), sum = GetLittle(slot + 16, 8);
    // The number's parity must match the place: number 5 belongs at 262144 and is refused at 0.
    // The length is checked against the slot and the file before the checksum reads that many
    // bytes.
    if (PendingSlotOffset(n) != offset || size > kPendingSlot - kPendingSlotHeader ||
        file.size() < offset + kPendingSlotHeader + size)
      continue;
    if ((Checksum(slot + kPendingSlotHeader, size, Checksum(slot + 4, 12)) & 0xffffffffULL) != sum) continue;
    // With sound slots 4 and 5, 5 wins; if 5 is torn, 4 is used. The null test lets a slot
    // numbered 0 count as well.
    if (newest == nullptr || n > number) {
      newest = slot + kPendingSlotHeader;
      newest_size = static_cast<std::size_t>(size);
      number = n;
    }
  }
  if (newest == nullptr) {
    // An empty file means nothing is pending, and number stays 0.
    if (file.empty()) return true;
    error = "neither of its slots is sound";
    return false;
  }
  // An empty newest slot settles the matter: the older slot may still hold a record, but its
  // changes must not be played again.
  if (newest_size == 0) return true;
  // A sound slot whose record is refused fails the read without trying the older slot, and number
  // keeps the refused slot's value.
  return ParsePending(std::vector<std::uint8_t>(newest, newest + newest_size), record, error);
}

RowChanges ChangesToTake(const PendingRecord& record, const StoredWeek& stored) {
  // The whole week must be equal, its doubles included; this works because the JSON library writes
  // a double so that it reads back as the same value.
  if (record.unit && record.unit->after == stored) return Combined(record.committed, record.unit->changes);
  return record.committed;
}

std::vector<AsideRow> CatchUp(RowMap& rows, const PendingRecord* record, const StoredWeek& stored) {
  std::vector<AsideRow> aside;
  if (record != nullptr) {
    RowChanges changes = ChangesToTake(*record, stored);
    // Must run before ApplyTo, while rows still holds what was known of each game.
    if (record->blind) {
      for (auto& row : changes.put) {
        if (const auto old = rows.find(KeyOf(row)); old != rows.end()) row = MergeKnown(old->second, row);
      }
    }
    ApplyTo(rows, changes);
    aside = changes.set_aside;
  }
  // Runs after the pending changes, so a settled row they have just put is tested too.
  for (const auto& game : stored.games) {
    const auto row = rows.find({stored.week, game.game});
    // For example, if week 20 holds game 3 as not reviewed and row (20, 3) is settled, that row is
    // moved aside; an unsettled row stays.
    if (game.reviewed || row == rows.end() || !row->second.settled) continue;
    // The same number with other teams is another game, so its row is left alone here.
    if (row->second.visitor != game.visitor || row->second.home != game.home) continue;
    // The row is copied out before the erase, which ends the iterator's validity.
    aside.push_back({row->second, "FOOTBALL.DAT holds the game not yet settled"});
    rows.erase(row);
  }
  return aside;
}

}  // namespace history
