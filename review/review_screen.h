// The upper half of the review screen (rows 1-14): the frame of a game with
// the home team on the left, the visiting team on the right, the bet and
// play lines, the result box; and the score entry with its confirmation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/virtual_pc.h"
#include "season/datafiles.h"
#include "services/screen.h"

namespace review {

/// A panel over the review screen: filled in the attribute `fill`, a double
/// frame in `frame`, and a shadow two columns wide on its right and one row
/// below, where the cells turn dark grey on black and keep their text.
void DrawShadowedPanel(pc::VirtualPc& pc, const services::Rect& panel, int fill, int frame);

/// The whole screen blank in 7 on 1, the title, the stored week's number,
/// the team and score boxes, the result box with its placeholder and the
/// stored week's vig (a fraction).
void DrawReviewScreen(pc::VirtualPc& pc, int stored_week, float stored_vig);

/// The result box's placeholder, nine shade characters.
void ShowResultPlaceholder(pc::VirtualPc& pc);
/// The result text of a settled game in the result box.
void ShowResult(pc::VirtualPc& pc, const std::string& result_text);

/// A stored game as the review shows it.
struct GameToReview {
  int g = 0;  ///< game number; the record is 30 + g
  season::GameRecord game;
  std::string home_name, visitor_name;  ///< as stored, upper case
};

/// Shows the game: both names (the home name as stored, the visitor's in
/// title case), the game number, the bet line, the play line and "Pick 'em"
/// beside each line that names a team when the line is 0.
void ShowGame(pc::VirtualPc& pc, const GameToReview& game);

/// Both scores typed and confirmed, or the game skipped.
struct ScoreEntry {
  bool skipped = false;
  int home_score = 0;
  int visitor_score = 0;
};

/// Asks the home and then the visitor's score (two digits each) and
/// "Scores Correct ?": Y settles, N or Esc asks both again, S skips. The
/// confirmation's panel saves what it covers in `save_buffer`.
ScoreEntry EnterScores(pc::VirtualPc& pc, std::vector<std::uint8_t>& save_buffer);

}  // namespace review
