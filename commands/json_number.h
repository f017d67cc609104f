// Numbers as the season tools write them, in text and in JSON, so that one
// value reads the same in export, history and every other command.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace commands {

/// The shortest text that reads back as the value ("0.1", "1718", "-3.5");
/// -0 gives "0".
std::string ShortestText(float value);
std::string ShortestText(double value);

/// A number as JSON: a whole number as an integer (3, not 3.0); a single
/// with a fraction as the double nearest its shortest text (0.1f gives 0.1,
/// not 0.10000000149); a double with a fraction as it is.
nlohmann::ordered_json JsonNumber(float value);
nlohmann::ordered_json JsonNumber(double value);

/// `x` to `decimals` places: FixedText(10.3114, 3) is "10.311".
std::string FixedText(double x, int decimals);
/// Money as the tools' text writes it: always with its sign, zero too, as
/// the program's own money fields do ("+$0.00", "-$110.00", "+$1,240.00").
std::string SignedMoneyText(double dollars);

}  // namespace commands
