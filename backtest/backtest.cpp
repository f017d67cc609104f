#include "backtest/backtest.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/cover.h"
#include "engine/play_code.h"
#include "engine/prediction.h"
#include "engine/season.h"
#include "season/mbf.h"

namespace backtest {

namespace {

// A value as the program reads it back from its files: the season file and
// the previous season's file keep every number in the stored form.
float Stored(float value) {
  // The round trip rounds the value to what the four bytes can hold, so later sums start from the
  // same float as a run that reads the file.
  std::uint8_t bytes[4];
  if (!season::ToMbf(value, bytes)) return value;  // never for a season's figures
  return season::FromMbf(bytes);
}

// The braces fill by position, so this order must stay that of the fields in TeamStats.
season::TeamStats Stored(const season::TeamStats& s) {
  return {Stored(s.RYF), Stored(s.PYF), Stored(s.RYA), Stored(s.PYA), Stored(s.PTF), Stored(s.PTA)};
}

}  // namespace

Outcome Against(Side side, const GameResult& game) {
  return engine::Against(side, game.home_score, game.visitor_score, *game.home_line);
}

namespace {

// The previous season's file as it reads back (a franchise without one has
// no totals), by team number.
std::vector<std::optional<season::TeamStats>> PreviousTotals(const SeasonFacts& facts) {
  std::vector<std::optional<season::TeamStats>> previous(facts.TableSize());
  if (facts.previous)
    for (const engine::Team& t : facts.league.teams())
      if (facts.has_previous[static_cast<std::size_t>(t.number)])
        previous[static_cast<std::size_t>(t.number)] = Stored((*facts.previous)[static_cast<std::size_t>(t.number)]);
  return previous;
}

// The review of the stored week at the start of week w's run: each of its
// games settled with the real score (the points added while w is a regular
// week), the week closed into the year with its last game. `stored` holds
// the index in out.games of game g at g - 1.
void ReviewStoredWeek(engine::Season& season, int w, const std::vector<std::size_t>& stored, SeasonResult& out) {
  WeekResult& week = out.weeks.back();
  for (std::size_t g = 0; g < stored.size(); ++g) {
    GameResult& game = out.games[stored[g]];
    engine::Settlement settled;
    engine::SettleGame(season, static_cast<int>(g) + 1, game.home_score, game.visitor_score, w, settled);
    if (game.play == Side::kNone) continue;
    game.money = settled.money;
    game.result = Against(game.play, game);
    week.plays.Add(game.result);
    out.inverse.Add(Against(engine::Other(game.play), game));
    out.home.Add(Against(Side::kHome, game));
    if (*game.home_line != 0) out.favourite.Add(Against(*game.home_line < 0 ? Side::kHome : Side::kVisitor, game));
  }
  week.pl = season.week.pl;
  out.plays += week.plays;
}

// The statistics form of week w, filled with the totals before the week:
// every team in a regular week, the week's teams (games first to next) in a
// play-off week.
void FillStatistics(engine::Season& season, const SeasonFacts& facts, int w, std::size_t first, std::size_t next) {
  const TeamTable& totals = facts.totals[static_cast<std::size_t>(w)];
  if (w <= facts.regular_weeks) {
    for (const engine::Team& t : facts.league.teams())
      season.Totals(t.number) = Stored(totals[static_cast<std::size_t>(t.number)]);
  } else {
    for (auto g = first; g < next; ++g)
      for (const int t : {facts.games[g].visitor, facts.games[g].home})
        season.Totals(t) = Stored(totals[static_cast<std::size_t>(t)]);
  }
}

// A game of week w as the week set-up meets it: its teams, line, scores and
// the games each team has played.
GameResult GameOf(const SeasonFacts& facts, const FactGame& fact, int w, int first_playoff_week, int hfa,
                  bool include_previous) {
  GameResult game;
  game.week = w;
  game.visitor = fact.visitor;
  game.home = fact.home;
  game.home_line = fact.home_line;
  game.hfa = fact.neutral_site ? 0 : hfa;
  game.previous_included = include_previous;
  game.visitor_score = fact.visitor_score;
  game.home_score = fact.home_score;
  const auto& before = facts.games_before[static_cast<std::size_t>(std::min(w, facts.regular_weeks))];
  const engine::GamesPlayed played =
      engine::GamesPlayedIn(w, first_playoff_week, before[static_cast<std::size_t>(fact.visitor)],
                            before[static_cast<std::size_t>(fact.home)]);
  game.wp_visitor = played.visitor;
  game.wp_home = played.home;
  return game;
}

// The game run's prediction for a game with a line (its margins and its
// play, with a bet of the stake on the side played) and the play code it
// stores; nullopt when the totals give the prediction nothing to go on.
std::optional<engine::PlayCode> PlayOf(GameResult& game, const engine::Season& season,
                                       const std::vector<std::optional<season::TeamStats>>& previous) {
  const engine::PreviousSeason previous_season{game.previous_included, previous[static_cast<std::size_t>(game.visitor)],
                                               previous[static_cast<std::size_t>(game.home)]};
  const engine::Prediction p =
      engine::Predict(engine::GameInput(season.Totals(game.visitor), season.Totals(game.home),
                                        {game.wp_visitor, game.wp_home}, previous_season, *game.home_line, game.hfa));
  if (p.zero_guard) return std::nullopt;
  game.py_margin = p.PyDiff;
  game.sa_margin = p.SaDiff;
  const engine::PlayCode played_code(p.play_code);
  const engine::PlayCode code = played_code.WithBet(played_code.Play());
  game.play = code.Play();
  game.play_code = code.value();
  return code;
}

// The game as the week save stores it: the spread goes into the file as
// stored and comes back as the review reads it; a bet of `stake` when the
// code holds one.
engine::WeekGame StoredGameOf(const FactGame& fact, const engine::PlayCode& code, int hfa, float stake) {
  engine::WeekGame stored_game;
  stored_game.visitor = fact.visitor;
  stored_game.home = fact.home;
  stored_game.spread = Stored(code.StoredSpread(*fact.home_line));
  stored_game.hfa = static_cast<float>(hfa);
  stored_game.code = code.value();
  stored_game.stake = code.HoldsBet() ? stake : 0;
  return stored_game;
}

}  // namespace

SeasonResult Replay(const SeasonFacts& facts, const Settings& settings) {
  SeasonResult out;
  out.settings = settings;
  out.league = facts.league;
  out.regular_weeks = facts.regular_weeks;
  out.previous_season = facts.previous.has_value();

  // The season as the screens hold it (FOOTBALL.DAT), and the previous
  // season's file.
  engine::Season season(facts.league);
  season.first_playoff_week = facts.regular_weeks + 1;
  const std::vector<std::optional<season::TeamStats>> previous = PreviousTotals(facts);

  const float vig = static_cast<float>(settings.vig_percent / 100);
  const float stake = Stored(static_cast<float>(settings.stake));
  double py_error = 0, sa_error = 0;

  std::vector<std::size_t> stored;  // the stored week's games: their index in out.games, game g at g - 1
  std::size_t next = 0;
  for (int w = 1; w <= facts.last_week + 1; ++w) {
    if (!stored.empty()) {
      ReviewStoredWeek(season, w, stored, out);
      stored.clear();
    }
    if (w > facts.last_week) break;

    const bool regular = w <= facts.regular_weeks;
    const auto first = next;
    while (next < facts.games.size() && facts.games[next].week == w) ++next;
    if (w >= settings.stats_from) FillStatistics(season, facts, w, first, next);
    // The week set-up asks for the previous season in regular weeks only.
    const bool include_previous = facts.previous && regular && w <= settings.previous_through;

    out.weeks.emplace_back();
    WeekResult& week = out.weeks.back();
    week.week = w;
    std::vector<engine::WeekGame> week_games;
    for (auto g = first; g < next; ++g) {
      const FactGame& fact = facts.games[g];
      ++week.games;
      GameResult game = GameOf(facts, fact, w, season.first_playoff_week, settings.hfa, include_previous);
      if (!fact.home_line) {
        game.skip = Skip::kNoLine;
        ++out.skipped_no_line;
        ++week.skipped_no_line;
        out.games.push_back(game);
        continue;
      }
      const std::optional<engine::PlayCode> code = PlayOf(game, season, previous);
      if (!code) {
        game.skip = Skip::kNoData;
        ++out.skipped_no_data;
        ++week.skipped_no_data;
        out.games.push_back(game);
        continue;
      }
      ++out.predicted;
      py_error += std::fabs(double{game.py_margin} - game.RealMargin());
      sa_error += std::fabs(double{game.sa_margin} - game.RealMargin());

      week_games.push_back(StoredGameOf(fact, *code, game.hfa, stake));
      stored.push_back(out.games.size());
      out.games.push_back(game);
    }
    // The week saved: its games stored over the last week's.
    const int count = static_cast<int>(week_games.size());
    engine::StoreWeek(season, w, vig, 1, std::move(week_games), count);
  }

  out.year = season.year;
  out.bets.count = static_cast<int>(out.year.year.YearBets);
  out.bets.pl = out.year.YearPL;
  out.bets.roi = out.bets.count ? out.bets.pl / (double{stake} * out.bets.count) : 0;
  if (out.predicted) {
    out.py_error = py_error / out.predicted;
    out.sa_error = sa_error / out.predicted;
  }
  return out;
}

Totals Total(const std::vector<SeasonResult>& seasons) {
  Totals total;
  double py = 0, sa = 0, staked = 0;
  for (const SeasonResult& s : seasons) {
    total.plays += s.plays;
    total.inverse += s.inverse;
    total.home += s.home;
    total.favourite += s.favourite;
    total.bets.count += s.bets.count;
    total.bets.pl += s.bets.pl;
    // Stakes may differ between seasons, so the money staked is summed season by season before
    // dividing.
    staked += double{static_cast<float>(s.settings.stake)} * s.bets.count;
    total.predicted += s.predicted;
    // Turns each mean back into a sum: 100 games at 10 and 300 at 14 give 5200 / 400 = 13, not the
    // plain average of 12.
    py += s.py_error * s.predicted;
    sa += s.sa_error * s.predicted;
    total.skipped_no_line += s.skipped_no_line;
    total.skipped_no_data += s.skipped_no_data;
  }
  if (staked > 0) total.bets.roi = total.bets.pl / staked;
  if (total.predicted) {
    total.py_error = py / total.predicted;
    total.sa_error = sa / total.predicted;
  }
  return total;
}

std::vector<Decade> Decades(const std::vector<SeasonResult>& seasons) {
  std::vector<Decade> decades;
  if (seasons.empty() || seasons.front().settings.season / 10 == seasons.back().settings.season / 10) return decades;
  for (std::size_t i = 0; i < seasons.size();) {
    const int decade = seasons[i].settings.season / 10;
    std::size_t j = i;
    while (j < seasons.size() && seasons[j].settings.season / 10 == decade) ++j;
    const std::vector<SeasonResult> part(seasons.begin() + static_cast<std::ptrdiff_t>(i),
                                         seasons.begin() + static_cast<std::ptrdiff_t>(j));
    char last[8];
    std::snprintf(last, sizeof last, "%02d", part.back().settings.season % 100);
    decades.push_back({std::to_string(part.front().settings.season) + "-" + last, Total(part)});
    i = j;
  }
  return decades;
}

}  // namespace backtest
