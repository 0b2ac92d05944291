#pragma once
// The level complete panel: unlocks the next level, awards one to three stars by the medals,
// credits the level's coins and bonus to the purse, counts both up with a tick and pops in
// HOME, RETRY and NEXT.
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace hp {

class Text;

class levelCompleteScript : public Behaviour {
    HP_CLASS(levelCompleteScript)
public:
    // Authored.
    std::vector<Ref<GameObject>> bugal = std::vector<Ref<GameObject>>(2);
    std::vector<Ref<GameObject>> stars = std::vector<Ref<GameObject>>(3); ///< inactive until awarded
    Ref<Text> scoreText;      ///< level coins count-up
    Ref<Text> totalScoreText; ///< coins + bonus count-up
    Ref<Text> bonusText;
    std::vector<Ref<GameObject>> levelCompleteBtn = std::vector<Ref<GameObject>>(3);
    Ref<GameObject> levelUpPopUp; ///< the panel body, scaled in
    std::vector<int> levelScore = std::vector<int>(10);
    static inline Ref<levelCompleteScript> instance;
    int rewardsPoints = 0;

    void awake() override;
    void start() override;

    /// Stars one after another, then the count-up.
    Sequence init();
    /// Credits coins + bonus to the purse and starts the level coins count-up.
    void calculateScore();
    void ingameScoreDisplay(int value);
    void totalScoreDisplay(int value);
    void showBtns();
    /// "HOME", "RETRY", "NEXT"; other names do nothing.
    void OnButtonClick(std::string name);

    /// Stars for the level's coins: up to 100 one, up to 200 two, beyond three.
    static int starsFor(int coins);
    /// The store key of a level's best stars so far, 0 to 3 ("LevelStars" + level number).
    static std::string starsKey(int level);

private:
    bool totalStarted_ = false; // a level without medals reaches its first target on every step
};

} // namespace hp
