#pragma once
// Store keys of a level's kept best run (written by the level's BestRunKeeper, shown by level
// selection): its medals, stars, coins and milliseconds to park.
#include <string>

namespace hp::BestRunKeys {

inline std::string medals(int level) { return "BestRunMedals" + std::to_string(level); }
inline std::string stars(int level) { return "BestRunStars" + std::to_string(level); }
inline std::string coins(int level) { return "BestRunCoins" + std::to_string(level); }
inline std::string millis(int level) { return "BestRunMs" + std::to_string(level); }

} // namespace hp::BestRunKeys
