// The texts of the report pages: HTML escaping and the figures as words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/figures.h"

namespace report {

/// How the program chooses its plays, said beside every record of them:
/// "each on the side both methods expect to fall short of the line, ...".
extern const char* const kPlayRule;
/// What the record of the plays' opposite counts, said beside it.
extern const char* const kOppositeRule;

/// Text for HTML content or a quoted attribute value: & < > " ' become
/// entities, so a team name or file name can never open a tag.
std::string Escape(std::string_view text);
/// Dollars with the sign, "$", comma groups and cents, rounded half away from
/// zero: "+$1,234.50", "-$110.00", "$0.00" (no sign on zero).
std::string MoneyText(double dollars);
/// Dollars without a sign, for a stake: "$1,234.50", "$110.00".
std::string StakeText(double dollars);
/// Whole dollars for an axis: "+$1,200", "-$300", "$0".
std::string MoneyTickText(double dollars);
/// A figure of its own as a percentage rounded to one decimal (the
/// break-even, the vig, a return): "52.4 %"; "-" for none.
std::string PercentText(std::optional<double> fraction);
/// A record's rate as the screens show it, cut to a tenth: "42.8 %" for
/// 3-4; "-" while nothing is decided.
std::string RateText(const Record& record);
/// "won-lost-tied", e.g. "9-7-1".
using engine::RecordText;
/// Why a week has fewer games than it played: "no line" or "no team data"
/// when none of its `games` could be played, else "2 no line", "1 no team
/// data" (both, joined by ", "); "" when none was left out.
std::string SkippedGamesNote(int games, int no_line, int no_data);
/// A line to at most one decimal with its sign: "-3.5", "+7", "0".
std::string LineText(double line);

}  // namespace report
