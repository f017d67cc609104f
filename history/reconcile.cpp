#include "history/reconcile.h"

#include <algorithm>
#include <set>

#include "season/season_model.h"

namespace history {

namespace {

bool SameTeams(const GameRow& row, int visitor, int home) { return row.visitor == visitor && row.home == home; }

// The line, the play and the bet as the save stored them: when they are
// unchanged, so is what the screens predicted for them.
bool SamePlan(const GameRow& a, const GameRow& b) {
  return SameTeams(a, b.visitor, b.home) && a.home_line == b.home_line && a.hfa == b.hfa && a.play == b.play &&
         a.bet == b.bet && a.stake == b.stake && a.vig_percent == b.vig_percent;
}

// Settled, but the score and so the results were told to no one: only
// what follows from the row itself is filled in.
void SettleUnknown(GameRow& row) {
  row.settled = true;
  row.visitor_score.reset();
  row.home_score.reset();
  row.play_result = row.play == Side::kNone ? std::optional<Outcome>(Outcome::kNone) : std::nullopt;
  row.bet_result = row.bet == Side::kNone ? std::optional<Outcome>(Outcome::kNone) : std::nullopt;
  row.money = row.bet == Side::kNone ? std::optional<double>(0) : std::nullopt;
}

void Settle(GameRow& row, const SettledGame& s) {
  row.settled = true;
  row.visitor_score = s.visitor_score;
  row.home_score = s.home_score;
  row.play_result = s.play_result;
  row.bet_result = s.bet_result;
  row.money = s.money;
}

}  // namespace

std::vector<GameRow> ReconcileWeek(const StoredWeek& stored, const std::vector<GameRow>& old_rows,
                                   const UnitFacts& facts) {
  std::vector<bool> used(old_rows.size(), false);
  auto find = [&](auto&& wanted) -> int {
    for (std::size_t i = 0; i < old_rows.size(); ++i) {
      if (!used[i] && wanted(old_rows[i])) return static_cast<int>(i);
    }
    return -1;
  };
  const bool facts_apply = facts.week == stored.week;

  std::vector<GameRow> rows;
  for (const auto& game : stored.games) {
    GameRow row = RowOf(game, stored.week, stored.vig_percent);
    // The row already at the game's number, for the same two teams.
    const int at = find([&](const GameRow& r) { return r.game == game.game && SameTeams(r, game.visitor, game.home); });
    if (game.reviewed) {
      // The game as it was settled; a save of its week that kept the game
      // may have moved it to another number.
      int settled = at >= 0 && old_rows[static_cast<std::size_t>(at)].settled ? at : -1;
      if (settled < 0 && at < 0) {
        settled = find([&](const GameRow& r) { return r.settled && SameTeams(r, game.visitor, game.home); });
      }
      if (settled >= 0) {
        used[static_cast<std::size_t>(settled)] = true;
        row = old_rows[static_cast<std::size_t>(settled)];
        row.game = game.game;
      } else {
        if (at >= 0) {
          used[static_cast<std::size_t>(at)] = true;
          if (SamePlan(old_rows[static_cast<std::size_t>(at)], row)) row.predicted = old_rows[static_cast<std::size_t>(at)].predicted;
        }
        const auto& s = facts.settled;
        if (facts_apply && s && s->game == game.game && s->visitor == game.visitor && s->home == game.home) {
          Settle(row, *s);
        } else {
          SettleUnknown(row);
        }
      }
    } else {
      if (at >= 0 && !old_rows[static_cast<std::size_t>(at)].settled) {
        used[static_cast<std::size_t>(at)] = true;
        if (SamePlan(old_rows[static_cast<std::size_t>(at)], row)) row.predicted = old_rows[static_cast<std::size_t>(at)].predicted;
      }
      if (facts_apply) {
        for (const auto& p : facts.predicted) {
          if (p.game == game.game && p.visitor == game.visitor && p.home == game.home) row.predicted = p.scores;
        }
      }
    }
    rows.push_back(std::move(row));
  }

  // Settled rows no stored game took stay, at their number when it is
  // free, else after every number in use.
  std::set<int> taken;
  int last = season::kMaxGames;
  for (const auto& row : rows) taken.insert(row.game);
  for (const auto& row : old_rows) last = std::max(last, row.game);
  std::vector<std::size_t> order(old_rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return old_rows[a].game < old_rows[b].game; });
  for (std::size_t i : order) {
    if (used[i] || !old_rows[i].settled) continue;
    GameRow row = old_rows[i];
    if (taken.count(row.game) != 0) row.game = ++last;
    taken.insert(row.game);
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const GameRow& a, const GameRow& b) { return a.game < b.game; });
  return rows;
}

}  // namespace history
