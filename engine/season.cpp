#include "engine/season.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

using Kind = Change::Kind;

// A settled game of a week already closed, as it is stored again: still
// settled, so its points are never added twice, but without its play and
// bet, which closing the week has already counted into the year. The line
// goes back to the home team's, the form of a game without a play.
WeekGame AsClosedHistory(WeekGame game) {
  game.spread = game.HomeLine();
  game.code = 1;
  game.stake = 0;
  return game;
}

void AddPoints(season::TeamStats& team, int points_for, int points_against) {
  team.PTF += static_cast<float>(points_for);
  team.PTA += static_cast<float>(points_against);
}

}  // namespace

int StoredWeek::Bets() const {
  int n = 0;
  for (int g = 0; g < game_count; ++g) n += games[static_cast<std::size_t>(g)].Code().HoldsBet() ? 1 : 0;
  return n;
}

int StoredWeek::Picks() const {
  int n = 0;
  for (int g = 0; g < game_count; ++g) n += games[static_cast<std::size_t>(g)].Code().HoldsPlay() ? 1 : 0;
  return n;
}

float StoredWeek::Stake() const {
  float stake = 0;
  for (int g = 0; g < game_count; ++g) {
    const WeekGame& game = games[static_cast<std::size_t>(g)];
    if (game.Code().HoldsBet()) stake += game.stake;
  }
  return stake;
}

bool StoredWeek::Open() const {
  for (int g = 0; g < game_count; ++g)
    if (games[static_cast<std::size_t>(g)].AwaitsReview()) return true;
  return false;
}

std::span<const WeekGame> StoredWeek::Held() const {
  if (week < 1) return {};
  return std::span<const WeekGame>(games).first(
      std::min(games.size(), static_cast<std::size_t>(std::max(game_count, 0))));
}

Season::Season(League league_in)
    : league(std::move(league_in)), totals(static_cast<std::size_t>(league.MaxNumber()) + 1) {}

Change StoreWeek(Season& season, int week, float vig, int stats_mode, std::vector<WeekGame> games, int game_count) {
  Change change;
  const StoredWeek& old = season.week;
  const bool same_week = week == old.week;
  const bool old_open = old.Open();
  // Every stored game settled: the week was closed into the year figures.
  // Stored again, it starts its money and counts afresh, and the games kept
  // settled stay out of them (AsClosedHistory).
  const bool old_closed = same_week && !old_open;

  StoredWeek next;
  next.week = week;
  next.vig = vig;
  next.stats_mode = stats_mode;
  next.game_count = game_count;
  std::vector<bool> kept(static_cast<std::size_t>(old.game_count), false);
  for (std::size_t g = 0; g < games.size(); ++g) {
    WeekGame game = std::move(games[g]);
    const int number = static_cast<int>(g) + 1;
    bool written = false;
    if (same_week && game.home != 0) {
      // A game that was already settled stays settled: the stored game goes
      // back as it is, so its points are never added twice.
      for (std::size_t s = 0; s < kept.size(); ++s) {
        const WeekGame& stored = old.games[s];
        if (kept[s] || stored.AwaitsReview() || stored.home != game.home || stored.visitor != game.visitor) continue;
        kept[s] = true;
        WeekGame again = old_closed ? AsClosedHistory(stored) : stored;
        again.predicted = game.predicted;
        game = std::move(again);
        change.parts.push_back({old_closed ? Kind::kClosedGame : Kind::kKeptGame, number, static_cast<int>(s) + 1});
        written = true;
        break;
      }
    }
    if (!written) {
      game.reviewed = "N";
      game.visitor_score.reset();
      game.home_score.reset();
      game.result = {};
      change.parts.push_back({Kind::kGame, number});
    }
    next.games.push_back(std::move(game));
  }
  for (int g = 0; g < game_count && g < static_cast<int>(next.games.size()); ++g)
    next.reviewed += next.games[static_cast<std::size_t>(g)].AwaitsReview() ? 0 : 1;

  unsigned fields = week_part::kSettings;
  bool year_written = false;
  if (!same_week) {
    next.tally.WeekBetTies = old.tally.WeekBetTies;
    next.tally.WeekPickTies = old.tally.WeekPickTies;
    if (old_open) {
      // The open week's settled part goes into the year figures as closing
      // the week would have put it, counting only the settled games.
      CloseWeek(old.tally, old.tally.SettledBets(), old.tally.SettledPicks(), old.pl, season.year);
      next.tally.WeekBetTies = next.tally.WeekPickTies = 0;
      fields |= week_part::kYearBetsWon | week_part::kYearPL | week_part::kBetTies | week_part::kPickTies;
      year_written = true;
    }
    fields |= week_part::kCounts | week_part::kWeekPL;
  } else if (old_closed) {
    // The closed week's money is in the year's already; kept, it would be
    // folded in a second time when the week closes again.
    fields |= week_part::kCounts | week_part::kWeekPL | week_part::kBetTies | week_part::kPickTies;
  } else {
    next.tally = old.tally;
    next.counts_fresh = old.counts_fresh;
    next.pl = old.pl;
  }
  season.week = std::move(next);
  change.parts.push_back({Kind::kWeek, 0, 0, fields});
  if (year_written) change.parts.push_back({Kind::kYear});
  return change;
}

Change SettleGame(Season& season, int g, int home_score, int visitor_score, int current_week, Settlement& result) {
  Change change;
  StoredWeek& week = season.week;
  WeekGame& game = week.games.at(static_cast<std::size_t>(g - 1));
  const PlayCode code = game.Code();
  result = Settle(code.value(), home_score, visitor_score, game.HomeLine(), week.vig, game.stake);
  week.pl += result.money;
  CountSettlement(week.tally, code, result);
  week.counts_fresh = false;
  ++week.reviewed;

  if (current_week < season.first_playoff_week) {
    AddPoints(season.Totals(game.visitor), visitor_score, home_score);
    change.parts.push_back({Kind::kTeamPoints, game.visitor});
    AddPoints(season.Totals(game.home), home_score, visitor_score);
    change.parts.push_back({Kind::kTeamPoints, game.home});
  }
  game.reviewed = "Y";
  game.visitor_score = visitor_score;
  game.home_score = home_score;
  game.result = result;
  change.parts.push_back({Kind::kReviewed, g});

  if (week.reviewed == week.game_count && !week.closed) {
    CloseWeek(week.tally, week.Bets(), week.Picks(), week.pl, season.year);
    week.closed = true;
    week.closed_tally = week.tally;
    week.tally = {};
    week.counts_fresh = true;
  }
  change.parts.push_back({Kind::kWeek, 0, 0, week_part::kAll});
  change.parts.push_back({Kind::kYear});
  return change;
}

GamesPlayed GamesPlayedIn(int week, int first_playoff_week, int visitor_games_before, int home_games_before) {
  if (week >= first_playoff_week) return {week, week};
  return {visitor_games_before + 1, home_games_before + 1};
}

PredictionInput GameInput(const season::TeamStats& visitor, const season::TeamStats& home, GamesPlayed played,
                          const PreviousSeason& previous, float home_line, int hfa) {
  PredictionInput in;
  in.visitor = previous.included && previous.visitor ? AddTotals(visitor, *previous.visitor) : visitor;
  in.home = previous.included && previous.home ? AddTotals(home, *previous.home) : home;
  in.WpVisitor = played.visitor;
  in.WpHome = played.home;
  in.PreviousGames = previous.included ? kPreviousSeasonGames : 0;
  in.HomeLine = home_line;
  in.Hfa = hfa;
  return in;
}

}  // namespace engine
