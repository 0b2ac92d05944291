// A fuel can in a shipped level, as the player sees it: the can's icon flies from the corner to
// the fuel gauge, the tank fills, the gauge flashes for two seconds and then stands still; the
// next can flies its icon again.
#include "ChosenLevel.h"
#include "PlayedScreen.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/ui/Image.h"

namespace hp::test {
namespace {

TEST(FuelPickUp, TheIconFliesToTheGaugeWhichThenFlashesForTwoSecondsAndTheNextCanFliesAgain) {
    ChosenLevel level(2);
    PlayedScreen p;
    ASSERT_NO_FATAL_FAILURE(p.launch("Level2"));
    p.world.advance(1.0);
    IngameUiManager& hud = p.hud();
    GameObject* ship = p.world.engine().findWithTag("Player");
    ASSERT_NE(ship, nullptr);
    Image& icon = *hud.fuelObj;
    Transform& gauge = hud.fuelBar->gameObject().transform();
    Animator& flash = *gauge.gameObject().getComponent<Animator>();
    Transform* glow = gauge.find("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(flash.enabled()) << "still at the start";

    auto pickUp = [&](GameObject& can) {
        can.transform().setPosition(ship->transform().position());
        p.world.frames(3);
        ASSERT_TRUE(icon.enabled());
        EXPECT_GT(icon.gameObject().transform().localPosition().x, 300.0f) << "from the corner";
        p.world.advance(0.3);
        EXPECT_LT(icon.gameObject().transform().localPosition().x, 0.0f) << "on its way to the gauge";
    };

    hud.newValue = 0.5f;
    ASSERT_NO_FATAL_FAILURE(pickUp(*p.world.find("Fuel1")));
    p.world.advance(0.4);
    EXPECT_FALSE(icon.enabled()) << "the icon has reached the gauge";
    EXPECT_GT(hud.newValue, 0.99f);
    EXPECT_TRUE(flash.enabled());
    bool lit = false, dark = false;
    float tallest = 1.0f;
    for (double t = 0.0; t < 1.7; t += TestWorld::kFrame) {
        p.world.frame();
        (glow->gameObject().activeSelf() ? lit : dark) = true;
        tallest = std::max(tallest, gauge.localScale().y);
    }
    EXPECT_TRUE(lit && dark) << "the gauge flashes";
    EXPECT_GT(tallest, 1.2f);
    p.world.advance(0.6);
    EXPECT_FALSE(flash.enabled()) << "two seconds of flashing";
    EXPECT_FALSE(glow->gameObject().activeSelf());
    EXPECT_EQ(gauge.localScale(), glm::vec3(1.0f));

    GameObject* second = p.world.loader().instantiate("FuelCan", {0, -50, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(second, nullptr);
    p.world.frame();
    ASSERT_NO_FATAL_FAILURE(pickUp(*second));
}

} // namespace
} // namespace hp::test
