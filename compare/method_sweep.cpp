/*
 * Replays a season three times at a home-field advantage of 0 and derives the method's margins and
 * records at other settings from those replays. SweepSeason stores the three sets of margins with
 * each game, and Held picks the one that a setting calls for in the game's week. MarginsAt and
 * PlaysAt answer for a single setting, while GridRecords tallies the whole grid in one go. The
 * advantage is added after the pick, so the stored margins must stay free of it.
 */
#include "compare/method_sweep.h"

namespace compare {

namespace {

// Past every week of any season: "always" for previous-through, "never" for
// stats-from.
constexpr int kEveryWeek = 99;

// With previous-through 5 and stats-from 2, week 1 gives early_weeks, week 3 with_previous and
// week 6 totals_alone; with 0 and 3, week 2 gives nothing. The result refers into g or to the
// static empty value, so it must not outlive g.
const std::optional<Margins>& Held(const MethodGame& g, int previous_through, int stats_from) {
  static const std::optional<Margins> kNoData;
  const bool previous = g.regular && g.week <= previous_through;
  if (g.week >= stats_from) return previous ? g.with_previous : g.totals_alone;
  return previous ? g.early_weeks : kNoData;
}

std::optional<Margins> Predicted(const backtest::GameResult& g) {
  if (g.skip != backtest::Skip::kNone) return std::nullopt;
  return Margins{g.py_margin, g.sa_margin};
}

}  // namespace

// Reads the index as three digits, stats-from changing fastest: 193 gives 193 / 54 = 3, 32 % 9 = 5
// and 193 % 6 + 1 = 2. GridIndex turns it back as (3 x 9 + 5) x 6 + 2 - 1 = 193.
MethodSetting GridSetting(int index) {
  return {index / (kPreviousSettings * kStatsFromSettings), index / kStatsFromSettings % kPreviousSettings,
          index % kStatsFromSettings + 1};
}

int GridIndex(const MethodSetting& s) {
  return (s.hfa * kPreviousSettings + s.previous_through) * kStatsFromSettings + s.stats_from - 1;
}

backtest::Record Opposite(const backtest::Record& r) { return {r.lost, r.won, r.tied}; }

MethodSeason SweepSeason(int year, const backtest::SeasonFacts& facts) {
  const auto replay = [&](int previous_through, int stats_from) {
    backtest::Settings s;
    s.season = year;
    // Must be 0, since MarginsAt and GridRecords add the advantage themselves and would otherwise
    // count it twice.
    s.hfa = 0;
    s.previous_through = previous_through;
    s.stats_from = stats_from;
    return backtest::Replay(facts, s);
  };
  const backtest::SeasonResult with_previous = replay(kEveryWeek, 1);
  const backtest::SeasonResult totals_alone = replay(0, 1);
  const backtest::SeasonResult early = replay(kEveryWeek, kEveryWeek);

  MethodSeason out;
  out.year = year;
  out.games.reserve(facts.games.size());
  for (std::size_t i = 0; i < facts.games.size(); ++i) {
    const backtest::FactGame& fact = facts.games[i];
    const backtest::GameResult& g = with_previous.games[i];
    MethodGame game;
    game.week = fact.week;
    game.regular = fact.week <= facts.regular_weeks;
    game.neutral_site = fact.neutral_site;
    game.home_line = fact.home_line;
    game.margin = fact.home_score - fact.visitor_score;
    game.with_previous = Predicted(g);
    game.totals_alone = Predicted(totals_alone.games[i]);
    game.early_weeks = Predicted(early.games[i]);
    if (fact.home_line) {
      // One replay supplies the outcomes for every setting, which holds only as long as they rest
      // on the score and the line, not on the predicted margins.
      game.home_play = backtest::Against(backtest::Side::kHome, g);
      game.visitor_play = backtest::Against(backtest::Side::kVisitor, g);
    }
    out.games.push_back(game);
  }
  return out;
}

std::optional<Margins> MarginsAt(const MethodGame& game, const MethodSetting& setting) {
  if (!game.home_line) return std::nullopt;
  // A copy, so adding the advantage leaves the game's stored margins alone.
  std::optional<Margins> m = Held(game, setting.previous_through, setting.stats_from);
  // A whole number of points added to a whole-number margin: exact.
  if (m && !game.neutral_site) m->points_yard += static_cast<float>(setting.hfa);
  return m;
}

backtest::Side ProgramPlay(const Margins& m, float home_line) {
  // The home margin the line predicts. With a home line of -3 it is 3: margins of 7 and 5 play the
  // visitor, 1 and 2 the home team, and 7 and 2, or any margin of exactly 3, neither.
  const float visitor_line = -home_line;
  if (m.points_yard > visitor_line && m.sum_averages > visitor_line) return backtest::Side::kVisitor;
  if (m.points_yard < visitor_line && m.sum_averages < visitor_line) return backtest::Side::kHome;
  return backtest::Side::kNone;
}

std::vector<backtest::Record> GridRecords(const MethodSeason& season) {
  std::vector<backtest::Record> out(kGridSize);
  for (int p = 0; p < kPreviousSettings; ++p) {
    for (int s = 1; s <= kStatsFromSettings; ++s) {
      for (const MethodGame& game : season.games) {
        if (!game.home_line) continue;
        const std::optional<Margins>& held = Held(game, p, s);
        if (!held) continue;
        const float visitor_line = -*game.home_line;
        const float sa = held->sum_averages;
        if (sa == visitor_line) continue;  // no play at any home-field advantage
        const bool above = sa > visitor_line;
        // Only Points/Yard moves with h, so Sum/Averages has settled the possible side. With a
        // visitor line of 3, Sum/Averages 5 and Points/Yard 1, the visitor is played from h = 3
        // up, as 1 + 2 only equals the line.
        for (int h = 0; h < kHfaSettings; ++h) {
          const float py = held->points_yard + static_cast<float>(game.neutral_site ? 0 : h);
          backtest::Record& r = out[static_cast<std::size_t>(GridIndex({h, p, s}))];
          if (above && py > visitor_line) r.Add(game.visitor_play);
          if (!above && py < visitor_line) r.Add(game.home_play);
        }
      }
    }
  }
  return out;
}

backtest::Record PlaysAt(const MethodSeason& season, const MethodSetting& setting) {
  backtest::Record r;
  for (const MethodGame& game : season.games) {
    const std::optional<Margins> m = MarginsAt(game, setting);
    if (!m) continue;
    // The line can be read here because MarginsAt gives nothing for a game without one.
    const backtest::Side side = ProgramPlay(*m, *game.home_line);
    if (side != backtest::Side::kNone) r.Add(side == backtest::Side::kHome ? game.home_play : game.visitor_play);
  }
  return r;
}

}  // namespace compare
