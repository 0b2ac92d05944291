#pragma once
// The game state that outlives every scene: first-run coins and ship locks, an optional wipe of
// the store, the captain's lines of every level, and the front end's delayed scene change.
#include "game/core/captainsSpeech.h"
#include "game/core/gameSates.h"
#include "platform/runtime/Engine.h"

#include <string>
#include <vector>

namespace hp {

class GameManager : public Behaviour {
    HP_CLASS(GameManager)
  public:
    /// The screen-flow state the front end entered last.
    static inline gameSates buttonClick = gameSates::menu;
    /// The live game state (a later copy replaces an earlier one).
    static inline Ref<GameManager> instance;

    int totalCoinsNumber = 100000; ///< coins granted on the first run
    std::string TotalCoins = "TotalCoins";
    std::string TruckID =
        "TruckId";           ///< prefix of the lock keys "TruckId0".."TruckId4" (not the key "TruckID")
    bool deleteData = false; ///< wipe the whole store each time this starts
    std::vector<captainsSpeech> captainVoiceText;

    void awake() override;
    void start() override;

    /// First-run coin balance and ship locks, guarded by the absence of the coin key.
    void init();
    /// Waits 0.1 s of game time, then loads the scene. Start it on `instance`, which survives.
    Sequence changeScene(std::string sceneName);
};

void registerCoreClasses();

} // namespace hp
