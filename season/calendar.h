// Where each week's games are: the calendar's game records by week, and
// how many game records a stored week has in the season file.
//
// The calendar holds the regular season's 224 games week by week from
// record 22; week w has WeekGames(w) of them, starting at record
// 22 + WeekOffset(w). Weeks 4-8, 10 and 14 had byes (12 games), the others
// 14. The play-off weeks have no calendar games; their stored weeks hold
// 4, 4, 2 and 1 games.
#pragma once

namespace season {

/// Games of week w: 12 in weeks 4-8, 10 and 14, else 14 (play-off weeks
/// included, as the week set-up counts them).
int WeekGames(int w);
/// Calendar games of the weeks 1 .. w - 1 (0 for week 1 and below).
int WeekOffset(int w);
/// Game records of a stored week: 12 for weeks 4-8, 10, 14; 4 for 18 and
/// 19; 2 for 20; 1 for 21; 14 otherwise (0 and 22 included).
int StoredGameCountFor(int stored_week);

}  // namespace season
