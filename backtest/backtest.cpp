#include "backtest/backtest.h"

#include <cmath>
#include <cstdio>

#include "engine/play_code.h"
#include "engine/prediction.h"
#include "engine/settlement.h"
#include "engine/week_figures.h"
#include "season/mbf.h"

namespace backtest {

namespace {

// A value as the program reads it back from its files: the season file and
// the previous season's file keep every number in the stored form.
float Stored(float value) {
  std::uint8_t bytes[4];
  if (!season::ToMbf(value, bytes)) return value;  // never for a season's figures
  return season::FromMbf(bytes);
}

season::TeamStats Stored(const season::TeamStats& s) {
  return {Stored(s.RYF), Stored(s.PYF), Stored(s.RYA), Stored(s.PYA), Stored(s.PTF), Stored(s.PTA)};
}

engine::Side EngineSide(Side side) {
  return side == Side::kHome ? engine::Side::kHome : side == Side::kVisitor ? engine::Side::kVisitor : engine::Side::kNone;
}

Side SideOf(engine::Side side) {
  return side == engine::Side::kHome ? Side::kHome : side == engine::Side::kVisitor ? Side::kVisitor : Side::kNone;
}

Side Other(Side side) { return side == Side::kHome ? Side::kVisitor : Side::kHome; }

void Count(Record& record, Outcome outcome) {
  if (outcome == Outcome::kWon) ++record.won;
  if (outcome == Outcome::kLost) ++record.lost;
  if (outcome == Outcome::kTied) ++record.tied;
}

// The week in review's figures of one stored week, as the engine counts
// them.
struct WeekBook {
  engine::WeekTally tally;
  int bets = 0, picks = 0;  ///< the week's stored bets and plays
  float WeekPL = 0;

  void Settle(engine::PlayCode code, const engine::Settlement& s) {
    bets += code.HoldsBet() ? 1 : 0;
    picks += code.HoldsPlay() ? 1 : 0;
    WeekPL += s.money;
    engine::CountSettlement(tally, code, s);
  }
};

}  // namespace

Outcome Against(Side side, const GameResult& game) {
  const int play_alone = engine::PlayCode::Of(EngineSide(side), engine::Side::kNone).value();
  const engine::Settlement s = engine::Settle(play_alone, game.home_score, game.visitor_score, *game.home_line, 0, 0);
  if (s.tie) return Outcome::kTied;
  return s.pick_won ? Outcome::kWon : Outcome::kLost;
}

std::optional<double> Record::Rate() const {
  if (Decided() == 0) return std::nullopt;
  return static_cast<double>(won) / Decided();
}

Record& Record::operator+=(const Record& other) {
  won += other.won;
  lost += other.lost;
  tied += other.tied;
  return *this;
}

const std::string& SeasonResult::Key(int number) const {
  static const std::string none;
  for (const FactTeam& team : teams)
    if (team.number == number) return team.key;
  return none;
}

SeasonResult Replay(const SeasonFacts& facts, const Settings& settings) {
  SeasonResult out;
  out.settings = settings;
  out.teams = facts.teams;
  out.regular_weeks = facts.regular_weeks;
  out.previous_season = facts.previous.has_value();

  // What FOOTBALL.DAT holds for each team, and 1989FOOT.DAT's stand-in
  // (zeros for a franchise without a previous season).
  TeamTable held(facts.TableSize());
  TeamTable previous(facts.TableSize());
  if (facts.previous)
    for (const FactTeam& t : facts.teams) previous[t.number] = Stored((*facts.previous)[t.number]);

  const float vig = static_cast<float>(settings.vig_percent / 100);
  const float stake = static_cast<float>(settings.stake);
  double py_error = 0, sa_error = 0;

  std::size_t next = 0;
  for (int w = 1; w <= facts.last_week; ++w) {
    const bool regular = w <= facts.regular_weeks;
    const auto first = next;
    while (next < facts.games.size() && facts.games[next].week == w) ++next;

    // The statistics form, filled with the totals before the week.
    if (w >= settings.stats_from) {
      const TeamTable& totals = facts.totals[static_cast<std::size_t>(w)];
      if (regular) {
        for (const FactTeam& t : facts.teams) held[t.number] = Stored(totals[t.number]);
      } else {
        for (auto g = first; g < next; ++g) {
          held[facts.games[g].visitor] = Stored(totals[facts.games[g].visitor]);
          held[facts.games[g].home] = Stored(totals[facts.games[g].home]);
        }
      }
    }
    // The week set-up asks for the previous season in regular weeks only.
    const bool include_previous = facts.previous && regular && w <= settings.previous_through;

    WeekBook book;
    WeekResult week;
    week.week = w;
    std::vector<std::size_t> stored;  // the games the week's save would hold
    for (auto g = first; g < next; ++g) {
      const FactGame& fact = facts.games[g];
      ++week.games;
      GameResult game;
      game.week = w;
      game.visitor = fact.visitor;
      game.home = fact.home;
      game.home_line = fact.home_line;
      game.hfa = fact.neutral_site ? 0 : settings.hfa;
      game.previous_included = include_previous;
      game.visitor_score = fact.visitor_score;
      game.home_score = fact.home_score;
      if (regular) {
        const auto& before = facts.games_before[static_cast<std::size_t>(w)];
        game.wp_visitor = before[fact.visitor] + 1;
        game.wp_home = before[fact.home] + 1;
      } else {
        game.wp_visitor = game.wp_home = w;
      }

      if (!fact.home_line) {
        game.skip = Skip::kNoLine;
        ++out.skipped_no_line;
        ++week.skipped_no_line;
        out.games.push_back(game);
        continue;
      }
      engine::PredictionInput in;
      in.visitor = include_previous ? engine::AddTotals(held[fact.visitor], previous[fact.visitor]) : held[fact.visitor];
      in.home = include_previous ? engine::AddTotals(held[fact.home], previous[fact.home]) : held[fact.home];
      in.WpVisitor = game.wp_visitor;
      in.WpHome = game.wp_home;
      in.PreviousGames = include_previous ? engine::kPreviousSeasonGames : 0;
      in.HomeLine = *fact.home_line;
      in.Hfa = game.hfa;
      const engine::Prediction p = engine::Predict(in);
      if (p.zero_guard) {
        game.skip = Skip::kNoData;
        ++out.skipped_no_data;
        ++week.skipped_no_data;
        out.games.push_back(game);
        continue;
      }
      game.py_margin = p.PyDiff;
      game.sa_margin = p.SaDiff;
      // A bet of the stake on the side played.
      const engine::PlayCode played(p.play_code);
      const engine::PlayCode code = played.WithBet(played.Play());
      game.play = SideOf(code.Play());
      game.play_code = code.value();
      // The spread goes through the file as stored and comes back as the
      // review reads it.
      const float home_line = code.HomeLine(Stored(code.StoredSpread(*fact.home_line)));
      const engine::Settlement s =
          engine::Settle(code.value(), fact.home_score, fact.visitor_score, home_line, vig, Stored(stake));
      book.Settle(code, s);
      ++out.predicted;
      py_error += std::fabs(double{game.py_margin} - game.RealMargin());
      sa_error += std::fabs(double{game.sa_margin} - game.RealMargin());
      if (game.play != Side::kNone) {
        game.money = s.money;
        game.result = Against(game.play, game);
        Count(week.plays, game.result);
        Count(out.inverse, Against(Other(game.play), game));
        Count(out.home, Against(Side::kHome, game));
        if (*fact.home_line != 0) Count(out.favourite, Against(*fact.home_line < 0 ? Side::kHome : Side::kVisitor, game));
      }
      stored.push_back(out.games.size());
      out.games.push_back(game);
    }

    // The next week's review settles the stored games, adding their points
    // while its week is a regular one, and closes the week.
    engine::CloseWeek(book.tally, book.bets, book.picks, book.WeekPL, out.year);
    week.pl = book.WeekPL;
    out.plays += week.plays;
    out.weeks.push_back(week);
    if (w + 1 <= facts.regular_weeks) {
      for (const std::size_t i : stored) {
        const GameResult& game = out.games[i];
        held[game.visitor].PTF = Stored(held[game.visitor].PTF + static_cast<float>(game.visitor_score));
        held[game.visitor].PTA = Stored(held[game.visitor].PTA + static_cast<float>(game.home_score));
        held[game.home].PTF = Stored(held[game.home].PTF + static_cast<float>(game.home_score));
        held[game.home].PTA = Stored(held[game.home].PTA + static_cast<float>(game.visitor_score));
      }
    }
  }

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
    staked += double{static_cast<float>(s.settings.stake)} * s.bets.count;
    total.predicted += s.predicted;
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
