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

GameRow MergeKnown(const GameRow& existing, GameRow put) {
  if (!SamePlan(existing, put)) return put;
  if (existing.settled && existing.home_score && (!put.settled || !put.home_score)) return existing;
  if (!put.predicted) put.predicted = existing.predicted;
  return put;
}

std::vector<GameRow> ReconcileWeek(const StoredWeek& stored, const std::vector<GameRow>& old_rows,
                                   const UnitFacts& facts) {
  std::vector<bool> used(old_rows.size(), false);
  // The first old row not yet taken that `wanted` picks, taken now; null
  // when there is none.
  auto take = [&](auto&& wanted) -> const GameRow* {
    for (std::size_t i = 0; i < old_rows.size(); ++i) {
      if (!used[i] && wanted(old_rows[i])) {
        used[i] = true;
        return &old_rows[i];
      }
    }
    return nullptr;
  };
  const bool facts_apply = facts.week == stored.week;

  std::vector<GameRow> rows;
  for (const auto& game : stored.games) {
    GameRow row = RowOf(game, stored.week, stored.vig_percent);
    auto same_game = [&](const GameRow& r) { return SameTeams(r, game.visitor, game.home); };
    auto at_number = [&](const GameRow& r) { return r.game == game.game && same_game(r); };
    // The row at the game's number stays the game's, settled or not, as
    // the file has it; a settled one stands as it was settled.
    const GameRow* old = take([&](const GameRow& r) { return at_number(r) && (game.reviewed || !r.settled); });
    // A game settled and kept by a later save of its week may have been
    // moved to another number.
    const bool anywhere = game.reviewed && old == nullptr && std::none_of(old_rows.begin(), old_rows.end(), at_number);
    if (anywhere) old = take([&](const GameRow& r) { return r.settled && same_game(r); });

    if (old != nullptr && old->settled) {
      row = *old;
      row.game = game.game;
    } else {
      if (old != nullptr && SamePlan(*old, row)) row.predicted = old->predicted;
      if (game.reviewed) {
        const auto& s = facts.settled;
        if (facts_apply && s && s->game == game.game && s->visitor == game.visitor && s->home == game.home) {
          Settle(row, *s);
        } else {
          SettleUnknown(row);
        }
      } else if (facts_apply) {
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
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return old_rows[a].game < old_rows[b].game; });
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
