#pragma once
// Names of the preference keys the screens share, and the level chosen last.
#include <string>

namespace hp {

class GameEnums {
  public:
    GameEnums() = delete;

    static inline const std::string Quality = "Quality"; // declared; nothing stores it
    static inline const std::string Control = "Control";
    static inline const std::string Music = "Music";
    static inline const std::string BGMusic = "BGMusic";
    static inline const std::string FirstRun = "FirstRun";
    static inline const std::string TotalLevelUnlocked = "TotalLevelUnlocked";
    static inline const std::string LevelSelected = "LevelSelected";
    static inline const std::string FirstFortuneTruck = "FirstFortuneTruck";   // declared; nothing stores it
    static inline const std::string SecondFortuneTruck = "SecondFortuneTruck"; // declared; nothing stores it
    /// Number of the level chosen last (level selection writes it with levelIndexNo).
    static inline int currentLevel = 0;
    static inline const std::string Train1_video_count = "Train1_video_count";
    static inline const std::string Train2_video_count = "Train2_video_count";
    static inline const std::string Train3_video_count = "Train3_video_count";
    static inline const std::string Train4_video_count = "Train4_video_count";
    static inline const std::string Train5_video_count = "Train5_video_count";
};

} // namespace hp
