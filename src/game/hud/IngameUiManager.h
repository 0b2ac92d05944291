#pragma once
// The hub of a level: spawns the chosen ship, fades the screen, takes the HUD's buttons, runs
// the fuel and hull gauges and the timed sequences that end the level. Its fields are the
// level's shared state (coins, stars, throttle sliders, camera view).
#include <string>
#include <vector>

#include "game/core/ShipHud.h"
#include "platform/runtime/Engine.h"

namespace hp {

class Animator;
class BoatController;
class Image;
class Slider;
class Text;

class IngameUiManager : public Behaviour, public ShipHud {
    HP_CLASS(IngameUiManager)
public:
    // Authored unless noted; the code only reads what the scene sets.
    Ref<Image> fuelBar;    ///< fill 0..1 is the fuel; its object's animator is the refuel flash
    Ref<Image> damageBar;  ///< fill 1 intact, 0 destroyed
    Ref<Image> DamageIcon; ///< its object's animator has the boolean "db" while warning
    float tempTime = 0.0f; ///< game time at start of play (state)
    float remainingTime = 0.0f;
    Ref<GameObject> levelCompleteScreen;
    Ref<GameObject> levelFailedScreen;
    static inline Ref<IngameUiManager> instance;
    Ref<GameObject> DamagePanel; ///< "Damage_Fuel_Star", looked up at creation
    Ref<Text> captainsSpeechText;
    Ref<GameObject> SpeechBackGround;
    int camCount = 0;        ///< camera view 0..3 (state)
    bool isGameOver = false; ///< the level is decided; the gauges stand still (state)
    std::vector<Ref<GameObject>> UI_To_Hide;
    Ref<Image> star;
    Ref<GameObject> SteeringWheel;
    Ref<Slider> MainViewScroll;  ///< throttle of the outside views; 0.5 neutral
    Ref<Slider> CabinViewScroll; ///< throttle of the cabin view; 0.5 neutral
    Ref<Animator> PopUpAnimator; ///< speech panel: triggers "down" and "up"
    std::vector<Ref<Image>> starflash = std::vector<Ref<Image>>(3);
    int coins = 0;       ///< +100 per medal (state)
    int bonus_coins = 0; ///< kept as the scene stores it
    int total_coins = 0; ///< coins + bonus_coins, written by the complete screen
    std::vector<Ref<GameObject>> starTray = std::vector<Ref<GameObject>>(3);
    std::vector<Ref<GameObject>> starObj = std::vector<Ref<GameObject>>(3);
    Ref<GameObject> blackBG; ///< full-screen cover of the fades (an image)
    Ref<Image> fuelObj;      ///< fuel-can icon that flies to the gauge
    Ref<GameObject> arrow;   ///< "arrow", looked up at start of play
    Ref<GameObject> parking; ///< "ParkHere", looked up at start of play
    bool isFuelOver = false; ///< the failure came from fuel (state)
    Ref<GameObject> playerPos; ///< "PlayerPos"
    Ref<GameObject> playerObj; ///< the spawned ship
    Ref<GameObject> SpeedBoat;
    float newValue = 1.0f;      ///< fuel level, fraction of a full tank (state)
    int captainVoiceTiming = 0; ///< extra seconds before each captain's speech
    std::string levelFailText;  ///< why the level failed (state)
    int targetFrameRate = 40;   ///< frames per second
    Ref<GameObject> PausePopup; ///< "PausePanel", looked up every frame

    void awake() override;
    void start() override;
    void update() override;

    /// Next camera view (0, 1, 2, 3, 0 ...) and apply it.
    void SwitchCamCount();
    void startGame();
    /// HUD buttons by their fixed names; other names do nothing.
    void OnButtonClick(std::string name);
    /// BUTTON effect, sea silent, time crawling at 0.01.
    void OnPause();
    /// Closes the screen to black, holds a second and reopens it.
    void screenEyesBlinkEffect() override;
    void fadeIn(float value);
    void fadeOut(float value);

    Sequence playCaptainsVoice(int index);
    Sequence playCaptainsArrivalVoice(int index);
    Sequence showLevelCompleteScreen();
    Sequence showLevelFailedScreen();

    // Gauges.
    /// Shows a fuel level without changing newValue; exactly 0 fails the level.
    void fuelBarValue(float level);
    /// Full tank and a 2 s flash of the gauge.
    void Refueling();

    Sequence RefuellingDelay();
    /// Pauses every tween for `delay` seconds of game time.
    Sequence pauseAndResumeFuelBar(float delay);
    /// One hit: the hull gauge loses `damage` (0..1 of the hull) and warns for 3 s.
    void damageControl(float damage) override;
    Sequence Delay();

    // What the player's ship reports (see ShipHud).
    void neutralThrottle() override;
    void medalTaken(std::size_t slot) override;
    void medalFlash(std::size_t slot) override;
    void medalKept(std::size_t slot) override;
    void fuelCanTaken() override;
    void fuelCanArrived() override;
    bool levelDecided() const override { return isGameOver; }
    void parked() override;
    void leftBay() override;
    void arrived() override;
    void chooseView(int view) override { camCount = view; }
    void showArrow() override;
    void launchSpeedBoat() override;

    static constexpr float kFuelBurn = 0.007f; ///< of a full tank per second of game time
    static constexpr float kLowFuel = 0.3f;

private:
    void gaugeStep();
    void paintFuel(float level);
    void setDamageWarning(bool on);
    void setFuelFlash(bool on);
    void fadeTween(float from, float to, const char* callback);
    void startFailure();
    void speechPanel(const char* trigger);
    void subtitle(const std::string& line);
    void backdrop(bool on);
    BoatController* ship() const;
    void tintParking(float r, float g, float b, float a);
    void switchView();

    bool failStarted_ = false; // one failure presentation per level
};

} // namespace hp
