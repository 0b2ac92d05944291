/*
 * Keeps one object alive across scene loads, seeds the store on a first run and loads scenes after
 * a short delay. The wipe has to come before the seeding: with the coin key gone, init writes the
 * starting values again within the same start.
 */
#include "game/core/GameManager.h"

#include "game/core/PlaySound.h"
#include "game/core/SoundManager.h"
#include "platform/store/GameStore.h"

namespace hp {

const ClassInfo& GameManager::staticClass() {
    static const ClassInfo info = ClassBuilder<GameManager>("GameManager")
                                      .field("totalCoinsNumber", &GameManager::totalCoinsNumber)
                                      .field("TotalCoins", &GameManager::TotalCoins)
                                      .field("TruckID", &GameManager::TruckID)
                                      .field("deleteData", &GameManager::deleteData)
                                      .field("captainVoiceText", &GameManager::captainVoiceText)
                                      .method("init", &GameManager::init)
                                      .method("changeScene", &GameManager::changeScene);
    return info;
}

void GameManager::awake() {
    engine().dontDestroyOnLoad(gameObject());
    instance = this;
}

void GameManager::start() {
    if (deleteData) GameStore::deleteAll();
    init();
}

void GameManager::init() {
    // The coin key doubles as the first-run mark. Its presence counts, not its value, so a player
    // who has spent everything is not granted coins again.
    if (GameStore::hasKey(TotalCoins)) return;
    GameStore::setInt(TotalCoins, totalCoinsNumber);
    // Writes "TruckId0" = 0 and "TruckId1" to "TruckId4" = 1.
    for (int i = 0; i < 5; ++i) GameStore::setInt(TruckID + std::to_string(i), i == 0 ? 0 : 1);
}

// The name is taken by value so that the coroutine owns its copy across the wait.
Sequence GameManager::changeScene(std::string sceneName) {
    co_await waitSeconds(0.1f);
    engine().scenes().load(sceneName);
}

void registerCoreClasses() {
    ClassRegistry::add(GameManager::staticClass());
    ClassRegistry::add(SoundManager::staticClass());
    ClassRegistry::add(PlaySound::staticClass());
}

} // namespace hp
