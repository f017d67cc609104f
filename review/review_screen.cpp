/*
 * Draws the upper half of the review screen at fixed rows and columns, counted from 1, and reads
 * the scores of a game. DrawReviewScreen lays down the frame and has to come first, since it
 * blanks the whole screen; ShowGame then fills in one game, and ShowResult writes where the
 * placeholder stood. EnterScores repeats its two fields and the confirmation until the scores are
 * accepted or the game is skipped. Rectangles are given as top, left, bottom, right.
 */
#include "review/review_screen.h"

#include "engine/play_code.h"
#include "season/season_model.h"
#include "services/number_text.h"
#include "services/screen.h"
#include "ui/widgets.h"

namespace review {

namespace colour = services::colour;

namespace {

using services::NumberField;
using services::PrintAt;
using services::SignedField;

constexpr char kSectionTitle[] = "   The Week In Review    ";
constexpr int kScoreLimit = 3;  // two digits
constexpr int kHomeScoreCol = 28;
constexpr int kVisitorScoreCol = 67;
constexpr int kScoreRow = 7;

std::string BetLine(engine::PlayCode code, float stake, const std::string& home_name, const std::string& visitor_name,
                    float home_line) {
  // This check must come first: below, whatever is not the home side is written as a bet on the
  // visitor. The line is held from the home team's view, so a home line of -3.5 is passed on as
  // 3.5 for the visitor.
  if (!code.HoldsBet()) return "Bet:  None";
  const bool home = code.Bet() == engine::Side::kHome;
  // With a play beside it, the line ends in blanks over the play's column.
  return "Bet:  $" + NumberField(stake) + " on " + (home ? home_name : visitor_name) + " " +
         SignedField(home ? home_line : -home_line) + (code.HoldsPlay() ? "     " : "");
}

std::string PlayLine(engine::PlayCode code, const std::string& home_name, const std::string& visitor_name,
                     float home_line) {
  // The sign is turned for the visitor as in BetLine, and a code without a play falls through to
  // the "None" text.
  switch (code.Play()) {
    case engine::Side::kHome: return "Play: " + home_name + " " + SignedField(home_line);
    case engine::Side::kVisitor: return "Play: " + visitor_name + " " + SignedField(-home_line);
    case engine::Side::kNone: break;
  }
  return "Play:  None";
}

// One score field: "0 " shown, the cursor on it, the digit editor.
int ReadScore(pc::VirtualPc& pc, int col) {
  services::Locate(pc, kScoreRow, col);
  services::ShowCursor(pc, true, 1, 8);
  return ui::DigitValue(ui::FieldEditor(pc, kScoreLimit, kScoreRow, col, 7, 1));
}

enum class Confirmation { kCorrect, kAgain, kSkip };

Confirmation ConfirmScores(pc::VirtualPc& pc, std::vector<std::uint8_t>& saved) {
  // The saved area is larger than the panel by its shadow, two columns to the right and one row
  // below. It must be saved before the panel is drawn and match the rectangle restored at the end.
  services::SaveRect(pc, 13, 22, 16, 60, saved);
  DrawShadowedPanel(pc, {13, 22, 15, 58}, services::attr::kGreyOnRed, services::attr::kGreyOnRed);
  // ReadScore turns the cursor on again when the scores are typed anew.
  services::ShowCursor(pc, false);
  PrintAt(pc, 14, 25, "Scores Correct ?", colour::kWhite, colour::kRed);
  // The gaps in this text are for the key letters, printed over it in white: counting from column
  // 43, they fall on columns 44, 48 and 51.
  PrintAt(pc, 14, 43, "( es/ o/ kip)", colour::kGrey, colour::kRed);
  PrintAt(pc, 14, 44, "Y", colour::kWhite, colour::kRed);
  PrintAt(pc, 14, 48, "N", colour::kWhite, colour::kRed);
  PrintAt(pc, 14, 51, "S", colour::kWhite, colour::kRed);
  services::Color(pc, colour::kGrey, colour::kBlue);
  for (;;) {
    const pc::Key key = pc.WaitKey();
    Confirmation answer;
    if (key.IsLetter('Y')) {
      answer = Confirmation::kCorrect;
    } else if (key.IsLetter('N') || key.Is(pc::keys::kEsc)) {
      answer = Confirmation::kAgain;
    } else if (key.IsLetter('S')) {
      answer = Confirmation::kSkip;
    } else {
      // Other keys only beep and wait again, so the loop is left with an answer set and the screen
      // is restored on the single way out.
      pc.Beep();
      continue;
    }
    services::RestoreRect(pc, 13, 22, 16, 60, saved);
    return answer;
  }
}

}  // namespace

void DrawShadowedPanel(pc::VirtualPc& pc, const services::Rect& panel, int fill, int frame) {
  const auto [top, left, bottom, right] = panel;
  services::FillRect(pc, panel, fill);
  // The shadow is set off from the panel: the right strip starts one row lower and the bottom
  // strip two columns further in. For a panel of 13, 22, 15, 58 it covers rows 14-15 in columns
  // 59-60 and row 16 from column 24 to 60, so that much room must be left on the screen.
  services::SetAttrRect(pc, {top + 1, right + 1, bottom, right + 2}, services::attr::kDarkGreyOnBlack);
  services::SetAttrRect(pc, {bottom + 1, left + 2, bottom + 1, right + 2}, services::attr::kDarkGreyOnBlack);
  services::DrawBox(pc, panel, services::BoxStyle::kDouble, frame);
}

void DrawReviewScreen(pc::VirtualPc& pc, int stored_week, float stored_vig) {
  services::FillRect(pc, {1, 1, 25, 80}, services::attr::kGreyOnBlue);
  services::DrawBox(pc, {2, 27, 4, 54}, services::BoxStyle::kSingle, services::attr::kGreyOnRed);
  // These two fills are the title box's shadow, at the same offsets as in DrawShadowedPanel but in
  // plain black.
  services::FillRect(pc, {3, 55, 4, 56}, services::attr::kBlack);
  services::FillRect(pc, {5, 29, 5, 56}, services::attr::kBlack);
  // The added blank and the 25 characters of the title fill columns 28 to 53, the whole inside of
  // the box.
  PrintAt(pc, 3, 28, std::string(" ") + kSectionTitle, colour::kGrey, colour::kRed);
  PrintAt(pc, 2, 6, "Week #", colour::kGrey, colour::kBlue);
  PrintAt(pc, 2, 12, NumberField(static_cast<float>(stored_week)), colour::kWhite, colour::kBlue);
  PrintAt(pc, 2, 64, "Game #", colour::kGrey, colour::kBlue);

  services::DrawBox(pc, {6, 9, 8, 22}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  services::FillRect(pc, {7, 11, 7, 20}, services::attr::kBlackOnGrey);
  services::DrawBox(pc, {6, 25, 8, 32}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  PrintAt(pc, 7, 37, "- VS -", colour::kGrey, colour::kBlue);
  services::DrawBox(pc, {6, 48, 8, 61}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  services::FillRect(pc, {7, 50, 7, 59}, services::attr::kBlackOnGrey);
  services::DrawBox(pc, {6, 64, 8, 71}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);

  services::DrawBox(pc, {12, 34, 14, 46}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  ShowResultPlaceholder(pc);
  PrintAt(pc, 13, 6, "Vig:", colour::kGrey, colour::kBlue);
  PrintAt(pc, 13, 10, NumberField(stored_vig * 100) + "%", colour::kWhite, colour::kBlue);
  services::Color(pc, colour::kGrey, colour::kBlue);
}

void ShowResultPlaceholder(pc::VirtualPc& pc) {
  PrintAt(pc, 13, 36, std::string(9, '\xB1'), colour::kGrey, colour::kBlue);
}

void ShowResult(pc::VirtualPc& pc, const std::string& result_text) {
  // Nothing is cleared first: the text starts on the placeholder's first cell and needs nine
  // characters to cover it.
  PrintAt(pc, 13, 36, result_text, colour::kGrey, colour::kBlue);
}

void ShowGame(pc::VirtualPc& pc, const GameToReview& to_review) {
  const season::GameRecord& game = to_review.game;
  const int g = to_review.g;
  const std::string& home_name = to_review.home_name;
  // A copy, because the capitals are changed in place and the caller's name must stay as stored.
  std::string visitor_name = to_review.visitor_name;
  const engine::PlayCode code(static_cast<int>(game.GamePlayCode));
  const float home_line = code.HomeLine(game.GameSpread);
  season::CapitaliseName(visitor_name);

  PrintAt(pc, 7, 12, home_name, colour::kBlack, colour::kGrey);
  PrintAt(pc, 7, 51, visitor_name, colour::kBlack, colour::kGrey);
  PrintAt(pc, 2, 70, NumberField(static_cast<float>(g)), colour::kWhite, colour::kBlue);
  // Clears the row of the game before, whose bet and play lines may have been longer.
  services::FillRect(pc, {10, 11, 10, 75}, services::attr::kMagentaOnBlue);

  PrintAt(pc, 10, 11, BetLine(code, game.GameStake, home_name, visitor_name, home_line), colour::kGrey, colour::kBlue);
  PrintAt(pc, 10, 47, PlayLine(code, home_name, visitor_name, home_line), colour::kGrey, colour::kBlue);
  if (home_line == 0 && code.value() != 1) {
    // Both places get the words and the one whose line names no team is then blanked. The fills
    // must therefore come after the prints.
    PrintAt(pc, 10, 35, "Pick 'em");
    PrintAt(pc, 10, 63, "Pick 'em");
    if (!code.HoldsBet()) services::FillRect(pc, {10, 35, 10, 43}, services::attr::kGreyOnBlue);
    if (!code.HoldsPlay()) services::FillRect(pc, {10, 63, 10, 70}, services::attr::kGreyOnBlue);
  }
}

ScoreEntry EnterScores(pc::VirtualPc& pc, std::vector<std::uint8_t>& save_buffer) {
  for (;;) {
    PrintAt(pc, kScoreRow, kHomeScoreCol, "0 ", colour::kGrey, colour::kBlue);
    PrintAt(pc, kScoreRow, kVisitorScoreCol, "0 ");
    // A fresh entry for every round; together with the "0 " printed above, nothing typed before a
    // "no" is carried over.
    ScoreEntry entry;
    entry.home_score = ReadScore(pc, kHomeScoreCol);
    entry.visitor_score = ReadScore(pc, kVisitorScoreCol);
    switch (ConfirmScores(pc, save_buffer)) {
      case Confirmation::kCorrect: return entry;
      // The typed scores are returned along with the flag, so the caller has to look at `skipped`
      // before using them.
      case Confirmation::kSkip: entry.skipped = true; return entry;
      // Leaves the switch only; the loop around it then asks for both scores again.
      case Confirmation::kAgain: break;
    }
  }
}

}  // namespace review
