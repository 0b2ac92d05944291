// Every screen at every screen shape we ship for, checked by the rectangles of what it shows:
// each tappable control and each caption lies wholly on screen, no two of them overlap (a
// caption inside its own button is its button's), and nothing sits under the top-right banner
// on the screens that request it. No drawing: the interface lays out headless exactly as on screen.
// HP_LAYOUT_LIST=1 prints every rectangle checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/hud/HelpManager.h"
#include "game/hud/IngameUiManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace hp::test {
namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}, {540, 960}};

// The placeholder banner the stand-in network draws: 320 x 50 pixels in the top-right corner.
constexpr float kBannerWidth = 320.0f, kBannerHeight = 50.0f;

struct Screen {
    const char* name;
    const char* scene;
    bool banner;
    /// Brings the screen up after the scene loaded; the panel (if any) that the check covers.
    std::function<std::string(TestWorld&)> show;
};

std::string settle(TestWorld& w, double seconds) {
    w.advance(seconds, 0.1f);
    return {};
}

// A finger down and up on the named control's centre, as a player taps it.
void tap(TestWorld& w, const char* name) {
    const glm::vec2 at = w.engine().findAny(name)->getComponent<RectTransform>()->screenRect().center();
    w.input().touchDown(0, at);
    w.frame();
    w.input().touchUp(0, at);
    w.frame();
}

const Screen kScreens[] = {
    {"menu", "Menu", true, [](TestWorld& w) { return settle(w, 4.0); }},
    {"settings", "Menu", false,
     [](TestWorld& w) {
         settle(w, 4.0);
         tap(w, "SettingsBtn");
         settle(w, 1.0);
         return std::string("SettingPopup");
     }},
    {"ship selection", "ShipSelection", true, [](TestWorld& w) { return settle(w, 2.0); }},
    {"level selection", "LevelSelection", true, [](TestWorld& w) { return settle(w, 2.0); }},
    {"level HUD", "Level2", false, [](TestWorld& w) { return settle(w, 3.0); }},
    {"failed panel", "Level2", false,
     [](TestWorld& w) {
         settle(w, 2.0);
         IngameUiManager::instance->fuelBarValue(0.0f); // the tank runs dry
         settle(w, 5.0);
         return std::string("Failed");
     }},
    {"complete panel", "Level2", false,
     [](TestWorld& w) {
         settle(w, 2.0);
         IngameUiManager::instance->isGameOver = true;
         IngameUiManager::instance->startSequence("showLevelCompleteScreen");
         settle(w, 10.0); // past the count-up, once the buttons have popped in
         return std::string("Complete");
     }},
};

struct Item {
    std::string path;
    UiRect rect;
    const GameObject* owner;
    std::string text; // a caption's words; empty for a control
};

bool visible(const Graphic& g) { return g.enabled() && g.color().a > 0.02f; }

bool isControl(const GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<const PointerHandler*>(c.get()) && c->enabled()) return true;
    return false;
}

// Controls and the captions that are not part of one, on active objects under `t`.
void collect(const Transform& t, const GameObject* control, std::vector<Item>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (const auto* rt = go.getComponent<RectTransform>()) {
        const UiRect r = rt->screenRect();
        if (r.width > 0.5f && r.height > 0.5f) {
            if (!control && isControl(go)) {
                control = &go;
                out.push_back({go.path(), r, &go, {}});
            } else if (const auto* text = go.getComponent<Text>(); text && !control && visible(*text) &&
                                                                     !text->text().empty()) {
                out.push_back({go.path(), r, &go, text->text()});
            }
        }
    }
    for (int i = 0; i < t.childCount(); ++i) collect(*t.child(i), control, out);
}

float overlapArea(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

std::string describe(const UiRect& r) {
    char s[96];
    std::snprintf(s, sizeof s, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return s;
}

// The faults of one screen at one size, one line each.
std::vector<std::string> faults(const std::vector<Item>& items, ScreenSize size, bool banner) {
    std::vector<std::string> out;
    constexpr float kSlack = 1.0f; // pixels of rounding
    for (const Item& i : items) {
        const UiRect& r = i.rect;
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > size.width + kSlack ||
            r.y + r.height > size.height + kSlack)
            out.push_back(i.path + " " + describe(r) + " is cut by the screen's edge");
        if (banner) {
            const UiRect ad{size.width - kBannerWidth, size.height - kBannerHeight, kBannerWidth, kBannerHeight};
            if (overlapArea(r, ad) > 1.0f) out.push_back(i.path + " " + describe(r) + " lies under the banner");
        }
    }
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            const Item& p = items[a];
            const Item& q = items[b];
            // Stacked copies of one caption (a title's glow and edges) are one caption.
            if (!p.text.empty() && p.text == q.text) continue;
            if (overlapArea(p.rect, q.rect) > 1.0f)
                out.push_back(p.path + " " + describe(p.rect) + " overlaps " + q.path + " " + describe(q.rect));
        }
    return out;
}

TEST(ScreenLayout, NothingOverlapsOrIsCutOnAnyScreenShape) {
    registerGameClasses();
    for (const Screen& screen : kScreens)
        for (ScreenSize size : kSizes) {
            const std::string where = std::string(screen.name) + " at " + std::to_string(size.width) + "x" +
                                      std::to_string(size.height) + ": ";
            TestWorld world(HARBOR_ASSET_DIR);
            world.host().render().setHeadlessSize({size.width, size.height}); // the frame the interface fills
            world.host().ui().setScreenSize(size.width, size.height);
            world.load("Splash");
            prepareDirectScene(screen.scene);
            world.load(screen.scene);
            const std::string panel = screen.show(world);
            world.host().ui().layout();

            // Upright, a screen that only plays sideways shows the turn-your-phone card alone.
            const GameObject* root = world.engine().findAny("TurnYourPhone");
            if (root && !root->activeInHierarchy()) root = nullptr;
            if (!root && !panel.empty()) root = world.engine().findAny(panel);
            std::vector<Item> items;
            if (root) {
                ASSERT_TRUE(root->activeInHierarchy()) << where << root->path() << " is not up";
                collect(root->transform(), nullptr, items);
            } else {
                for (GameObject* r : world.engine().roots()) collect(r->transform(), nullptr, items);
            }
            EXPECT_FALSE(items.empty()) << where << "nothing to tap or read";
            if (std::getenv("HP_LAYOUT_LIST"))
                for (const Item& i : items) std::printf("%s%s %s\n", where.c_str(), i.path.c_str(), describe(i.rect).c_str());
            for (const std::string& f : faults(items, size, screen.banner && !root)) ADD_FAILURE() << where << f;
        }
}

// Turned upright mid-level, the card covers the screen and the level's clock stands still; turned
// back, the card goes and the clock runs at the pace it had.
TEST(ScreenLayout, UprightALevelShowsTheTurnYourPhoneCardAndHoldsItsClock) {
    registerGameClasses();
    TestWorld world(HARBOR_ASSET_DIR);
    world.load("Splash");
    prepareDirectScene("Level2");
    world.load("Level2");
    world.advance(1.0, 0.05f);
    const GameObject* card = world.engine().findAny("TurnYourPhone");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->activeInHierarchy());
    struct Turn {
        int width, height;
        bool card;
        float timeScale;
    };
    for (const Turn t : {Turn{540, 960, true, 0.0f}, Turn{1280, 720, false, 1.0f}, Turn{1080, 2400, true, 0.0f},
                         Turn{2400, 1080, false, 1.0f}}) {
        SCOPED_TRACE(std::to_string(t.width) + "x" + std::to_string(t.height));
        world.host().render().setHeadlessSize({t.width, t.height});
        world.frames(2);
        EXPECT_EQ(card->activeInHierarchy(), t.card);
        EXPECT_FLOAT_EQ(Time::timeScale(), t.timeScale);
    }
}

// The tutorial's throttle hint turns off the horn's highlight (its own image and first child);
// the round face under the icon is a child of its own, so the horn keeps its look and its tap.
TEST(ScreenLayout, TheHornKeepsItsFaceAndItsTapAfterTheThrottleHint) {
    registerGameClasses();
    TestWorld world(HARBOR_ASSET_DIR);
    world.load("Splash");
    prepareDirectScene("Level1");
    world.load("Level1");
    world.advance(1.0, 0.1f);
    HelpManager* help = HelpManager::instance.get();
    ASSERT_NE(help, nullptr);
    GameObject* horn = help->Horn.get(); // the tutorial holds it back until its hint
    ASSERT_NE(horn, nullptr);
    ASSERT_EQ(horn->path(), "HUD/Buttons/HornBtn");
    horn->setActive(true); // as the horn hint does
    help->showTutorial("throttle");
    world.frame();
    EXPECT_FALSE(horn->getComponent<Image>()->enabled()) << "the highlight is off";
    const GameObject* face = world.find("HUD/Buttons/HornBtn/Face");
    ASSERT_NE(face, nullptr) << "the face is still up";
    EXPECT_TRUE(face->getComponent<Image>()->enabled());
    const UiRect r = face->getComponent<RectTransform>()->screenRect();
    const GameObject* hit = world.host().ui().hitTest(r.center());
    while (hit && hit != horn) hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr;
    EXPECT_EQ(hit, horn) << "a tap on the face reaches the horn";
}

} // namespace
} // namespace hp::test
