#pragma once
// Level selection: ten level buttons behind lock covers, a description panel per level, and the
// way on to the loading screen or back to ship selection. Its class-wide `levelIndexNo` is the
// level being played: the loading screen loads it, the complete screen's NEXT raises it.
#include <string>
#include <vector>

#include "game/core/ChosenLevel.h"
#include "game/core/Levels.h"
#include "platform/runtime/Engine.h"

namespace hp {

class Text;

class LevelSelectionScript : public Behaviour {
    HP_CLASS(LevelSelectionScript)
public:
    // Authored.
    /// Panels by index: 1 the description panel (first child of "LevelSelectPoup"), 2 the shade
    /// behind panels, 4 the waiting panel shown while leaving.
    std::vector<Ref<GameObject>> levelSelectionUI = std::vector<Ref<GameObject>>(10);
    /// Description records by level number; entry 0 is unused.
    std::vector<Levels> levelNo;
    /// The chosen level, 1-based; 0 before anything chose one. Kept in core, where the HUD reads it.
    static inline int& levelIndexNo = ChosenLevel::number;
    std::vector<Ref<Text>> levelInfoText = std::vector<Ref<Text>>(3); ///< description lines
    std::vector<Ref<GameObject>> levelTab = std::vector<Ref<GameObject>>(10);    ///< lock covers
    std::vector<Ref<GameObject>> activeLevel = std::vector<Ref<GameObject>>(10); ///< level buttons
    Ref<Text> coin_text;
    Ref<GameObject> PlayButton;
    // Pop-up roots, looked up by name every frame.
    Ref<GameObject> LevelPopup;
    Ref<GameObject> ComingSoon;
    Ref<GameObject> LevelLockedPopup;

    // State.
    int numver = 0; ///< level whose description was shown last

    void start() override;
    void update() override; ///< the back key

    /// A level button's choice: the level for play.
    void ProcessLevel(int level);
    /// "level1".."level10", "nextBtn", "BackBtn", "infoTextCloseBtn"; every name hides the banner.
    void buttoClick(std::string btnName);
    void CheckForLevelUnlock();
    void showInfoText(int number);
    void showLevelInfoDummyText();

    /// Level n (1..10) is open when n <= unlocked + 1; level 1 is open whatever is stored.
    static bool isUnlocked(int level, int storedUnlocked);

private:
    /// Lights each open level's best stars on its tile ("Stars/Star1".."Star3", child "Lit").
    void showStars();
    /// The tile's "Best" line: the kept best run's time to park and medals; hidden without one.
    void showBestRun(GameObject& tile, int level);

    bool leaving_ = false; // a scene change is under way: the back key starts no second one
};

} // namespace hp
