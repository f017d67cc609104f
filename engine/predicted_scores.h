// Both methods' predicted scores of one game, as its result screen last
// showed them (with the home-field advantage the game is stored with).
#pragma once

namespace engine {

struct PredictedScores {
  float PyScoreV = 0, PyScoreH = 0;
  float SaScoreV = 0, SaScoreH = 0;
  bool operator==(const PredictedScores&) const = default;
};

}  // namespace engine
