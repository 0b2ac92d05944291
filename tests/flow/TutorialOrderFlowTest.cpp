// A first-time player in the tutorial level, from a fresh store, through the real input path:
// they listen to the captain, then answer each hint with its control only after a long look
// (longer than any hint used to stay up), and otherwise sail the route with the autopilot's
// hands. The hints must come in the order of the route, each with its control on screen, and
// those that ask for a control must still be up when the player finally uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ChosenLevel.h"
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/AutopilotRoute.h"
#include "platform/app/InputScript.h"
#include "game/hud/HelpManager.h"
#include "game/hud/IngameUiManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hp::test {
namespace {

constexpr double kHesitate = 8.0; // real seconds a first-timer looks before using a control

// The hints of the route, in its order: how each begins, and the control it names (empty:
// it names none, or only the gauges that are up all along).
struct Hint {
    const char* starts;
    const char* control;
};
const std::vector<Hint> kRoute{
    {"Sound the HORN", "HUD/Buttons/HornBtn"},
    {"Push the lever", "HUD/MainViewScroll"},
    {"Turn the wheel", "HUD/WheelPanel/SteeringWheel"},
    {"Tap CAM", "HUD/Buttons/CamBtn"},
    {"Collect the three medals", "HUD/Damage_Fuel_Star/StarTray"},
    {"The radar shows", ""},
    {"Knocks wear the hull", ""}, // these two come up together with the rest of the HUD
    {"PAUSE stops", "HUD/Buttons/PauseBtn"},
    {"Watch your fuel", ""},
    {"Boat crossing!", "Tutorial/HintCanvas/Stop/StopBtn"},
    {"Follow the arrow", ""},
    {"Ease into the bay", ""},
};

bool drawn(GameObject* go) {
    const RectTransform* rect = go ? go->getComponent<RectTransform>() : nullptr;
    if (!rect || !go->activeInHierarchy()) return false;
    const Image* image = go->getComponent<Image>();
    return (!image || image->enabled()) && rect->screenRect().width > 1.0f && rect->screenRect().height > 1.0f;
}

void visibleTexts(GameObject& go, std::vector<std::string>& out) {
    if (!go.activeInHierarchy()) return;
    if (const Text* t = go.getComponent<Text>(); t && t->text().size() > 8 && drawn(&go)) out.push_back(t->text());
    for (Transform* c : go.transform().children()) visibleTexts(c->gameObject(), out);
}

class FirstTimePlayer {
  public:
    TestWorld world;
    std::vector<std::string> seen; ///< hint texts in the order they came up
    std::vector<std::string> faults;

    FirstTimePlayer() {
        registerGameClasses();
        world.load("Splash");
        world.load("Level1");
        hud = IngameUiManager::instance.get();
        // The player's own fingers tap the buttons, when they are ready.
        if (AutopilotRoute* route = AutopilotRoute::active()) route->taps.clear();
    }

    double now() { return world.engine().time().unscaledTime; }

    /// One frame, and what the player sees in it.
    void frame() {
        world.frame();
        std::vector<std::string> up;
        if (GameObject* canvas = world.find("Tutorial/HintCanvas")) visibleTexts(*canvas, up);
        for (const std::string& text : up) {
            if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
            for (const Hint& h : kRoute)
                if (text.rfind(h.starts, 0) == 0 && *h.control && !drawn(world.find(h.control)))
                    note("\"" + text + "\" names a control that is not on screen");
        }
        showing = up;
    }

    bool up(const char* starts) {
        return std::any_of(showing.begin(), showing.end(), [&](const std::string& t) { return t.rfind(starts, 0) == 0; });
    }

    /// Frames until the hint is up (false after `limit` real seconds).
    bool waitFor(const char* starts, double limit) {
        for (const double end = now() + limit; now() < end; frame())
            if (up(starts)) return true;
        note(std::string("never saw \"") + starts + "\"");
        return false;
    }

    /// Looks at the hint a long while; it must still be there, asking.
    void hesitate(const char* starts) {
        for (const double end = now() + kHesitate; now() < end;) frame();
        if (!up(starts)) note(std::string("\"") + starts + "\" went before the player used its control");
    }

    void tap(const char* button) { hands.perform({now(), InputCommand::Kind::Button, 0.0f, {}, button}); }

    void note(std::string what) {
        if (std::find(faults.begin(), faults.end(), what) == faults.end()) faults.push_back(std::move(what));
    }

    IngameUiManager* hud = nullptr;
    std::vector<std::string> showing;
    InputScriptPlayer hands{world.engine(), world.input(), world.host().ui(), {}};
    std::unique_ptr<Autopilot> pilot;

  private:
    ChosenLevel level_{1};
};

TEST(TutorialOrder, AFirstTimePlayerMeetsEachHintOnTheRouteWithItsControlAndItWaitsForThem) {
    FirstTimePlayer p;
    ASSERT_NE(p.hud, nullptr);
    ASSERT_NE(HelpManager::instance.get(), nullptr) << "a fresh store runs the tutorial";

    // The captain speaks first; nothing to do until the horn comes up.
    ASSERT_TRUE(p.waitFor("Sound the HORN", 40.0));
    p.hesitate("Sound the HORN");
    p.tap("HUD/Buttons/HornBtn");
    ASSERT_TRUE(p.waitFor("Push the lever", 2.0));
    p.hesitate("Push the lever");
    p.pilot = std::make_unique<Autopilot>(p.world.engine(), p.hands); // hands on lever and wheel from here

    bool camAnswered = false, stopAnswered = false;
    double camSince = -1.0, stopSince = -1.0, camTapAt = 0.0;
    while (p.now() < 400.0 && !p.hud->isGameOver) {
        p.frame();
        // The camera hint asks for the view from above: tap CAM until it comes.
        if (!camAnswered && p.up("Tap CAM")) {
            if (camSince < 0.0) camSince = p.now();
            if (p.now() - camSince > kHesitate && p.now() >= camTapAt) {
                p.tap("HUD/Buttons/CamBtn"); // once a second, until the view from above
                camTapAt = p.now() + 1.0;
            }
        } else if (camSince >= 0.0 && !camAnswered) {
            if (p.hud->camCount != 3) p.note("\"Tap CAM\" went before the player reached the view from above");
            camAnswered = true;
        }
        if (!stopAnswered && p.up("Boat crossing!")) {
            if (stopSince < 0.0) stopSince = p.now();
            if (p.now() - stopSince > kHesitate) {
                p.tap("Tutorial/HintCanvas/Stop/StopBtn");
                stopAnswered = true;
            }
        } else if (stopSince >= 0.0 && !stopAnswered) {
            p.note("\"Boat crossing!\" went before the player tapped STOP");
            stopAnswered = true;
        }
    }
    for (double end = p.now() + 5.0; p.now() < end;) p.frame();

    EXPECT_EQ(p.faults, std::vector<std::string>{});
    std::vector<std::string> order;
    for (const std::string& text : p.seen)
        for (const Hint& h : kRoute)
            if (text.rfind(h.starts, 0) == 0) order.push_back(h.starts);
    std::vector<std::string> expected;
    for (const Hint& h : kRoute) expected.push_back(h.starts);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(p.seen.size(), order.size()) << "every hint text is one of the route's";

    EXPECT_TRUE(p.hud->isGameOver && !p.hud->levelFailedScreen->activeSelf()) << p.hud->levelFailText;
    EXPECT_TRUE(p.pilot && p.pilot->arrived());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    HelpManager* help = HelpManager::instance.get();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->faded->enabled()) << "no dimmed screen left over";
    EXPECT_FALSE(drawn(p.world.find("Tutorial/HintCanvas/Stop/StopBtn"))) << "STOP has done its work";
    EXPECT_TRUE(p.showing.empty()) << p.showing.front();
}

} // namespace
} // namespace hp::test
