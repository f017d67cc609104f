/*
 * Takes a game from its two team records to a stored prediction: it asks for the spread and the
 * home-field advantage, predicts, draws the result and waits for a choice. GameOnScreen carries
 * the state between these steps, and BringUp must fill it before the first question. Next Game
 * turns that state into a GameOutcome, which StoreGame writes to the plays list, the week's games
 * and the week's stake. RunStoredGames does this for each game of a saved week; a filled
 * GameToRun::stored marks such a re-run.
 */
#include "picks/game_run.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/half_point.h"
#include "engine/play_code.h"
#include "picks/bet_dialog.h"
#include "picks/framed_page.h"
#include "picks/game_frame.h"
#include "picks/plays_summary.h"
#include "services/line_input.h"
#include "services/number_text.h"
#include "services/printer.h"
#include "services/screen.h"
#include "ui/widgets.h"

namespace picks {

namespace colour = services::colour;

using services::Color;
using services::FillRect;
using services::Locate;
using services::NumberField;
using services::NumberText;
using services::Print;
using services::PrintAt;
using services::SignedField;

namespace {

constexpr char kBlock = '\xFE';  // the square of the title line

// -0 shows as 0 anyway, but a line kept as -0 would print its sign in the
// signed forms of some readers; keep every line a plain 0.
float Negate(float x) { return x == 0 ? 0.0f : -x; }

void BringUp(ui::RunState& state, GameOnScreen& game) {
  auto& pc = state.pc;
  const GameToRun& p = game.to_run;
  season::RecordFile season_file(pc, season::kSeasonFile, season::kSeasonRecordLength);
  const auto visitor = season::TeamRecord::From(season_file.Read(p.VisitorTeam));
  game.visitor_name = visitor.TeamRecordName;
  // Only the visitor's name goes through CapitaliseName; the home name stays as its record has it.
  season::CapitaliseName(game.visitor_name);
  game.visitor_season = visitor.stats;
  PrintAt(pc, 22, 21, game.visitor_name, colour::kBlack, colour::kGrey);
  Color(pc, colour::kCyan, colour::kBlack);
  const auto home = season::TeamRecord::From(season_file.Read(p.HomeTeam));
  game.home_name = home.TeamRecordName;
  game.home_season = home.stats;
  // Read once per game brought up: Run Again reuses them.
  game.previous.included = state.week.IncludePrevious == 1;
  // The previous season's file is opened only when the week asks for it, and CheckPreviousFile
  // runs before its records are used.
  if (game.previous.included) {
    season::RecordFile previous(pc, season::kPreviousFile, season::kSeasonRecordLength);
    season::CheckPreviousFile(previous);
    game.previous.visitor = season::TeamRecord::From(previous.Read(p.VisitorTeam)).stats;
    game.previous.home = season::TeamRecord::From(previous.Read(p.HomeTeam)).stats;
  }
}

// The spread, typed as the home team's line, until it is a whole or half
// point and confirmed.
void EnterSpread(ui::RunState& state, GameOnScreen& game, bool clear_first) {
  auto& pc = state.pc;
  const auto& stored = game.to_run.stored;
  bool clear = clear_first;
  for (;;) {
    if (clear) ClearGameArea(state.pc);
    // Only a refused number skips the next clearing. A No to the verify box does clear, so the
    // question on rows 14 and 16 does not stay behind.
    clear = true;
    PrintAt(pc, 8, 15, "What Is The Spread For The " + game.home_name);
    if (stored) {
      // Printing the stored line at column 62 moves the cursor; the saved column brings it back to
      // the end of the prompt for the input.
      const int resume_col = pc.cursor().col;
      PrintAt(pc, 8, 62, "{" + NumberField(engine::StoredHomeLine(stored->LoadedPlayCode, stored->LoadedSpread)) + "}",
              colour::kBlack, colour::kGrey);
      Color(pc, colour::kGrey, colour::kBlack);
      Locate(pc, 8, resume_col);
    }
    const float line = services::InputNumber(pc);
    // A value such as 3.25 beeps and blanks only columns 52-60, so the stored line stays. The next
    // pass prints the prompt again, which also puts the cursor back.
    if (!engine::IsHalfPointLine(line)) {
      pc.Beep();
      FillRect(pc, {8, 52, 8, 60}, services::attr::kBlack);
      clear = false;
      continue;
    }
    // Set before it is confirmed: after a No the next accepted number replaces it. VisitorLine
    // follows only on a Yes, so a home line of -3.5 gives 3.5.
    game.HomeLine = line;
    PrintAt(pc, 14, 28, "Verify The Spread, Is It");
    if (line == 0)
      PrintAt(pc, 16, 35, " Pick 'Em ", colour::kBlack, colour::kGrey);
    else
      PrintAt(pc, 16, 33, " " + game.home_name + " " + SignedField(line), colour::kBlack, colour::kGrey);
    Color(pc, colour::kCyan, colour::kBlack);
    if (!ui::YesNoBox(state.pc)) continue;
    game.VisitorLine = Negate(game.HomeLine);
    return;
  }
}

// The home-field advantage: no digits or "00" take the default, "0" is no
// advantage, more than 10 is refused.
void EnterHfa(ui::RunState& state, GameOnScreen& game) {
  auto& pc = state.pc;
  const int hfa_default = game.to_run.HfaDefault;
  for (;;) {
    ClearGameArea(state.pc);
    PrintAt(pc, 22, 65, " " + SignedField(game.HomeLine) + (game.HomeLine <= 0 ? " " : ""), colour::kBlack,
            colour::kGrey);
    Color(pc, colour::kGrey, colour::kBlack);
    PrintAt(pc, 6, 10,
            "How Many Points As A Home Field Advantage ? [" + services::kEnterSign + " =" +
                NumberText(static_cast<float>(hfa_default)) + "]");
    Locate(pc, 6, 65);
    const std::string text = ui::FieldEditor(pc, 3, 6, 65, 7, 0);
    Color(pc, colour::kGrey, colour::kBlack);
    // "0" and "00" have the same value, so the typed text is needed to tell them apart. With a
    // default of 3, "00" gives 3, "12" beeps and asks again, and "0" first becomes 3 and is then
    // set to 0 by the text test below.
    int hfa = ui::DigitValue(text);
    if (hfa == 0) hfa = hfa_default;
    if (hfa > 10) {
      pc.Beep();
      continue;
    }
    if (text == "0") hfa = 0;
    PrintAt(pc, 10, 20, "Home Field Advantage = " + NumberField(static_cast<float>(hfa)) + " ?");
    if (!ui::YesNoBox(state.pc)) continue;
    game.Hfa = hfa;
    return;
  }
}

// Declared noreturn, so EndProgram must leave by an exception or an exit; coming back from here
// would be undefined behaviour.
[[noreturn]] void ZeroGuard(ui::RunState& state) {
  auto& pc = state.pc;
  services::Cls(pc);
  ui::ShowError(pc, 8, 8, 0, "  You Must Enter Team Data To Use Zantrel!");
  PrintAt(pc, 10, 20, "Team Yardage / Points Can Not Equal Zero.");
  ui::EndProgram(pc);
}

void Predict(ui::RunState& state, GameOnScreen& game) {
  const GameToRun& p = game.to_run;
  const engine::PredictionInput in = engine::GameInput(game.visitor_season, game.home_season, {p.WpVisitor, p.WpHome},
                                                       game.previous, game.HomeLine, game.Hfa);
  game.visitor = in.visitor;
  game.home = in.home;
  game.result = engine::Predict(in);
  if (game.result.zero_guard) ZeroGuard(state);
}

// Fields start at column 10 and are seven apart; the offset lines up the last digits. A positive
// number's text begins with a blank, so 7 printed at column 13 and 85 printed at column 12 both
// end in column 14, under the last letter of RYF.
void StatisticsRow(pc::VirtualPc& pc, int row, const std::string& name, const std::vector<float>& values) {
  PrintAt(pc, row, 1, name);
  int c = 10;
  for (float v : values) {
    PrintAt(pc, row, c + StatisticsOffset(v), NumberField(v));
    c += 7;
  }
}

void DrawChoiceBar(pc::VirtualPc& pc) {
  ui::DrawKeyLine(pc, 25,
                  {{13, " B ", " Bet "},
                   {23, " N ", " Next Game "},
                   {39, " P ", " Print "},
                   {51, " R ", " Run Again "},
                   {67, "F10", " Quit "}},
                  colour::kCyan, colour::kBlack);
}

void DrawChoicePrompt(pc::VirtualPc& pc) { ui::DrawChoiceLine(pc, 22, 6, "Please Enter Your Choice... ", " N "); }

void DrawResultScreen(ui::RunState& state, const GameOnScreen& game) {
  auto& pc = state.pc;
  const GameToRun& p = game.to_run;
  const BetOnScreen& bet = game.bet;
  const float week_stake = state.picks.WeekStakeTotal;
  const auto& r = game.result;
  FillRect(pc, {1, 1, 25, 80}, services::attr::kBlack);

  std::string product = "Zantrel";
  product.resize(29, ' ');
  PrintAt(pc, 1, 1, product + kBlock + "  ", colour::kCyan, colour::kBlack);
  PrintAt(pc, 1, 33, "Week Of Sunday ");
  PrintAt(pc, 1, 48, state.week.SundayText + "  ");
  PrintAt(pc, 1, 58, std::string(1, kBlock) + std::string(9, ' '));
  PrintAt(pc, 1, 68, "Game # " + NumberField(static_cast<float>(p.GameNumber)));

  const float L = game.VisitorLine;
  std::string teams = game.visitor_name + "  ";
  // The line is shown once, beside the favoured team: a visitor line of 3.5 prints nothing here
  // and -3.5 after the home name. An even game shows 0 at the home team.
  if (L < 0) teams += NumberField(L);
  teams += "  AT  ";
  teams += "  " + game.home_name;
  if (L >= 0) teams += "  " + NumberField(Negate(L));
  PrintAt(pc, 3, 26, teams, colour::kGrey, colour::kBlack);

  PrintAt(pc, 5, 1, "TEAM");
  PrintAt(pc, 5, 12, "RYF    RYA    PYF    PYA    PTF    PTA    TYF    TYA    #WP    HFA");
  PrintAt(pc, 6, 1, "----       ---    ---    ---    ---    ---    ---    ---    ---    ---    ---");
  const auto& v = game.visitor;
  const auto& h = game.home;
  StatisticsRow(pc, 7, game.visitor_name,
                {v.RYF, v.RYA, v.PYF, v.PYA, v.PTF, v.PTA, r.TYFV, r.TYAV, static_cast<float>(p.WpVisitor)});
  StatisticsRow(pc, 8, game.home_name,
                {h.RYF, h.RYA, h.PYF, h.PYA, h.PTF, h.PTA, r.TYFH, r.TYAH, static_cast<float>(p.WpHome),
                 static_cast<float>(game.Hfa)});

  if (state.week.IncludePrevious == 1)
    PrintAt(pc, 10, 8, "[ Previous Season Statistics Included ]", colour::kWhite, colour::kBlack);
  PrintAt(pc, 10, 54, "   Under / Over:  " + NumberField(r.UnderOver), colour::kGrey, colour::kBlack);

  PrintAt(pc, 12, 1, " Points/Yard:   " + game.visitor_name);
  PrintAt(pc, 12, 27, NumberField(r.PyScoreV));
  PrintAt(pc, 12, 34, game.home_name);
  PrintAt(pc, 12, 43, NumberField(r.PyScoreH));
  Print(pc, "   Differential  " + NumberField(r.PyDiff));
  PrintAt(pc, 14, 1, " Sum/Averages:  " + game.visitor_name);
  PrintAt(pc, 14, 27, NumberField(r.SaScoreV));
  PrintAt(pc, 14, 34, game.home_name);
  PrintAt(pc, 14, 43, NumberField(r.SaScoreH));
  Print(pc, "   Differential  " + NumberField(r.SaDiff));

  services::DrawBox(pc, {16, 55, 18, 77}, services::BoxStyle::kDouble, services::attr::kGreyOnBlack);
  PrintAt(pc, 17, 1, " Bet:  $" + NumberField(p.stored ? p.stored->LoadedStake : 0));
  PrintAt(pc, 17, 17, "Team: " + bet.BetSideText);
  // This is the program's own play, 7 for the visitor and 4 for the home team, whatever the user
  // has bet. The line is that of the team named.
  if (r.play_code == 7)
    PrintAt(pc, 17, 57, "BET " + game.visitor_name + " " + SignedField(L));
  else if (r.play_code == 4)
    PrintAt(pc, 17, 57, "BET " + game.home_name + " " + SignedField(Negate(L)));
  else
    PrintAt(pc, 17, 63, "NO PLAY");
  // In a re-run the week's total already holds the stored bets, so both figures start out equal.
  // In a live game the brackets hold 0 until BetDialog rewrites them.
  PrintAt(pc, 19, 1,
          " $ Bet This Week:   $" + NumberField(week_stake) + "(" +
              (p.stored ? NumberField(week_stake) : std::string(" 0 ")) + ")");

  DrawChoiceBar(pc);
  DrawChoicePrompt(pc);
}

// The bet as the result screen offers it: the prediction's play, and in a
// re-run the stored bet's side.
void OfferBet(GameOnScreen& game) {
  BetOnScreen& bet = game.bet;
  if (const auto& stored = game.to_run.stored) {
    // Only the side's name comes from the stored code. CurrentPlayCode becomes the bare
    // prediction, so in a re-run Outcome must look at BetEntered before using it.
    const engine::Side side = engine::PlayCode(stored->LoadedPlayCode).Bet();
    if (side == engine::Side::kHome) bet.BetSideText = game.home_name;
    if (side == engine::Side::kVisitor) bet.BetSideText = game.visitor_name;
  }
  bet.CurrentPlayCode = game.result.play_code;
}

void ShowChoiceKey(pc::VirtualPc& pc, const pc::Key& key) {
  PrintAt(pc, 22, 35, std::string(1, static_cast<char>(key.ch)), colour::kBlack, colour::kGrey);
  Color(pc, colour::kCyan, colour::kBlack);
}

void PrintResultScreen(ui::RunState& state) {
  auto& pc = state.pc;
  // PrinterWait is asked only when the printer is not ready; any answer but "Y" skips the page and
  // goes back to the choices.
  if (services::PrinterReady(pc) || services::PrinterWait(pc, 0) == "Y")
    PrintFramedPage(pc, FramedPage::kGameRun, state.model.StarLine);
  DrawChoiceBar(pc);
  DrawChoicePrompt(pc);
}

enum class Choice { kRunAgain, kNextGame };

// Bet and Print return to the loop and may be repeated; only Run Again and Next Game leave it. F10
// has no branch because the armed quit trap catches that key before it is stored and raises
// QuitRequest instead.
Choice ChoiceLoop(ui::RunState& state, GameOnScreen& game) {
  auto& pc = state.pc;
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.IsLetter('B')) {
      ShowChoiceKey(pc, key);
      BetDialog(state, game);
      Locate(pc, 22, 35);
    } else if (key.IsLetter('P')) {
      ShowChoiceKey(pc, key);
      PrintResultScreen(state);
    } else if (key.IsLetter('R')) {
      ShowChoiceKey(pc, key);
      return Choice::kRunAgain;
    } else if (key.IsLetter('N') || key.Is(pc::keys::kEnter)) {
      return Choice::kNextGame;
    } else {
      pc.Beep();
    }
  }
}

// The game's heading and its two team bars with both names in them.
void DrawTeamsFrame(ui::RunState& state, int g, const std::string& visitor_name, const std::string& home_name) {
  auto& pc = state.pc;
  // The heading comes first because it clears the whole screen and would wipe out the bars and
  // names.
  DrawGameHeading(state.pc, g);
  DrawAtFrame(state.pc);
  PrintAt(pc, 22, 21, visitor_name, colour::kBlack, colour::kGrey);
  PrintAt(pc, 22, 51, home_name, colour::kBlack, colour::kGrey);
  Color(pc, colour::kGrey, colour::kBlack);
}

// The week's calendar games, for the re-run's games-played figures.
std::vector<season::ScheduleGameRecord> WeekCalendar(ui::RunState& state) {
  const auto& week = state.week;
  // i counts from 1, so the week's first game is record kFirstScheduleGame + ScheduleOffset.
  season::RecordFile schedule(state.pc, season::kScheduleFile, season::kScheduleRecordLength);
  std::vector<season::ScheduleGameRecord> games;
  for (int i = 1; i <= week.CurrentGames; ++i)
    games.push_back(
        season::ScheduleGameRecord::From(schedule.Read(season::kFirstScheduleGame - 1 + week.ScheduleOffset + i)));
  return games;
}

void RunAgain(ui::RunState& state, GameOnScreen& game) {
  BetOnScreen& bet = game.bet;
  // OfferBet sets a side only where the stored code has a bet, so a side left from the last pass
  // would stay on the screen. The play code needs no reset, since OfferBet overwrites it after the
  // next prediction.
  bet.BetSideText.clear();
  if (game.to_run.stored) {
    // The game goes back to the bet it was loaded with; a new bet after
    // this works as usual.
    bet.CurrentStake = game.to_run.stored->LoadedStake;
    bet.StakeChange = 0;
    // Outcome chooses between stored and new bet by this flag; a leftover 1 would replace the
    // stored bet although the new one was just undone.
    bet.BetEntered = 0;
  } else {
    bet.CurrentStake = 0;
  }
  DrawTeamsFrame(state, game.to_run.GameNumber, game.visitor_name, game.home_name);
}

// What Next Game keeps of the game on the screen.
GameOutcome Outcome(const GameOnScreen& game) {
  const GameToRun& p = game.to_run;
  const BetOnScreen& bet = game.bet;
  GameOutcome out;
  // In a re-run without a new bet the stored play, bet and line stand, and
  // the plays list follows the stored play, not the line just typed. So they
  // do for a game the review already settled, whatever was done to it now:
  // the week's save keeps its record as it is.
  const bool keep_stored = p.stored && (bet.BetEntered == 0 || p.stored->settled);
  const engine::Side play = engine::PlayCode(keep_stored ? p.stored->LoadedPlayCode : game.result.play_code).Play();
  const float visitor_line =
      keep_stored ? Negate(engine::StoredHomeLine(p.stored->LoadedPlayCode, p.stored->LoadedSpread)) : game.VisitorLine;
  // The line is listed as the played team's own: with a home line of -3.5, a visitor play gets 3.5
  // and a home play -3.5.
  if (play == engine::Side::kVisitor) out.play = GameOutcome::Play{game.visitor_name, game.home_name, visitor_line};
  if (play == engine::Side::kHome)
    out.play = GameOutcome::Play{game.home_name, game.visitor_name, Negate(visitor_line)};

  const auto& r = game.result;
  out.predicted = {r.PyScoreV, r.PyScoreH, r.SaScoreV, r.SaScoreH};
  out.GameHfa = static_cast<float>(game.Hfa);
  out.GameStake = bet.CurrentStake;
  if (keep_stored) {
    out.GamePlayCode = p.stored->LoadedPlayCode;
    out.GameSpread = p.stored->LoadedSpread;
  } else {
    out.GamePlayCode = bet.CurrentPlayCode;
    // The stored spread depends on the play code, and StoredHomeLine needs both to get the home
    // line back, so the two must be saved as a pair.
    out.GameSpread = engine::PlayCode(bet.CurrentPlayCode).StoredSpread(game.HomeLine);
  }
  // A re-run adds only what a new bet changed to the money at stake.
  out.stake_added = !p.stored ? bet.CurrentStake : (keep_stored ? 0 : bet.StakeChange);
  return out;
}

}  // namespace

int StatisticsOffset(float value) {
  // Rounding comes first, so 99.6 is placed as the three-digit 100. Anything that rounds below 10,
  // negative values included, gets offset 3.
  const double whole = std::nearbyint(static_cast<double>(value));
  if (whole >= 1000) return 0;
  if (whole >= 100) return 1;
  if (whole >= 10) return 2;
  return 3;
}

void RerunGamesPlayed(const std::vector<season::ScheduleGameRecord>& week_games, int home_team, int week,
                      int& wp_visitor, int& wp_home) {
  // The first game with this home team decides. If none matches, both figures fall back to the
  // week number, so the two references are set either way.
  for (const auto& game : week_games) {
    if (game.SchedHome == home_team) {
      const engine::GamesPlayed played =
          engine::GamesPlayedIn(week, engine::kFirstPlayoffWeek, game.SchedVisitorGames, game.SchedHomeGames);
      wp_visitor = played.visitor;
      wp_home = played.home;
      return;
    }
  }
  wp_visitor = week;
  wp_home = week;
}

GameOutcome RunGame(ui::RunState& state, const GameToRun& to_run) {
  GameOnScreen game;
  game.to_run = to_run;
  // Next Game without a new bet must hand back the loaded stake, and Outcome takes it from here.
  if (to_run.stored) game.bet.CurrentStake = to_run.stored->LoadedStake;
  BringUp(state, game);
  bool clear_first = true;
  for (;;) {
    EnterSpread(state, game, clear_first);
    EnterHfa(state, game);
    Predict(state, game);
    OfferBet(game);
    DrawResultScreen(state, game);
    if (ChoiceLoop(state, game) == Choice::kNextGame) break;
    RunAgain(state, game);
    // RunAgain has just redrawn the whole screen, so the next spread question need not clear the
    // game area.
    clear_first = false;
  }
  return Outcome(game);
}

void StoreGame(ui::RunState& state, const GameToRun& game, const GameOutcome& outcome) {
  auto& m = state.model;
  const int g = game.GameNumber;
  if (outcome.play && m.PlayCount < season::kMaxGames) {
    // Raised first, so entries count from 1 and kMaxGames is the last index written. When the list
    // is full the play is left out, but the game is still stored below.
    ++m.PlayCount;
    m.PlayTeam[m.PlayCount] = outcome.play->team;
    m.PlayOpponent[m.PlayCount] = outcome.play->opponent;
    m.PlaySpread[m.PlayCount] = outcome.play->line;
  }
  auto& games = state.picks.games;
  // Game g sits at index g - 1, so GameNumber must be at least 1. The reference is taken after the
  // resize, which may move the entries.
  if (games.size() < static_cast<std::size_t>(g)) games.resize(static_cast<std::size_t>(g));
  engine::WeekGame& stored = games[static_cast<std::size_t>(g - 1)];
  stored.home = game.HomeTeam;
  stored.visitor = game.VisitorTeam;
  stored.spread = outcome.GameSpread;
  stored.hfa = outcome.GameHfa;
  stored.stake = outcome.GameStake;
  stored.code = outcome.GamePlayCode;
  stored.predicted = outcome.predicted;
  // The amount can be negative: a stored $30 replaced by $0 adds 0 - 30 = -30, taking a total of
  // 40 to 10.
  state.picks.WeekStakeTotal += outcome.stake_added;
}

ui::NextStep RunStoredGames(ui::RunState& state) {
  auto& pc = state.pc;
  const auto& week = state.week;
  state.selection.GamePhase = 1;
  // The total starts from the stored sum because each re-run game adds only its difference; from
  // 0, the stakes of unchanged games would be missing.
  state.picks.WeekStakeTotal = week.StoredStake;
  season::RecordFile season_file(pc, season::kSeasonFile, season::kSeasonRecordLength);
  // Read at the first game that needs it, once for the whole re-run.
  std::optional<std::vector<season::ScheduleGameRecord>> week_games;
  // After week 17 the count comes from the team slots, two to a game: 8 slots give 4 games.
  const int count = week.WeekNumber > 17 ? week.TeamSlots / 2 : week.CurrentGames;
  for (int g = 1; g <= count; ++g) {
    const int record_number = season::kWeekRecord + g;
    const auto stored = season::GameRecord::From(season_file.Read(record_number));
    // Checked before the team numbers are used below as record numbers.
    season::CheckGameTeams(stored, record_number);
    GameToRun game;
    game.GameNumber = g;
    game.HomeTeam = static_cast<int>(stored.GameHome);
    game.VisitorTeam = static_cast<int>(stored.GameVisitor);
    game.HfaDefault = static_cast<int>(std::lround(stored.GameHfa));
    game.stored = GameToRun::Stored{stored.GameSpread, stored.GameStake,
                                    static_cast<int>(std::lround(stored.GamePlayCode)), !season::AwaitsReview(stored)};

    DrawTeamsFrame(state, g, season::TeamRecord::From(season_file.Read(game.VisitorTeam)).TeamRecordName,
                   season::TeamRecord::From(season_file.Read(game.HomeTeam)).TeamRecordName);

    // Playoff weeks take their figures from ScheduleWeek and do not read the calendar.
    if (week.WeekNumber >= engine::kFirstPlayoffWeek) {
      const engine::GamesPlayed played = engine::GamesPlayedIn(week.ScheduleWeek, engine::kFirstPlayoffWeek, 0, 0);
      game.WpVisitor = played.visitor;
      game.WpHome = played.home;
    } else {
      if (!week_games) week_games = WeekCalendar(state);
      RerunGamesPlayed(*week_games, game.HomeTeam, week.WeekNumber, game.WpVisitor, game.WpHome);
    }
    // RunGame finishes before StoreGame begins, and each game is stored before the next is shown,
    // so the next result screen has the updated stake total.
    StoreGame(state, game, RunGame(state, game));
  }
  WeeklyPlaysSummary(state);
  return ui::NextStep::kQuit;
}

}  // namespace picks
