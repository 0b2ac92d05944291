// The state hash sees a body's last bit of velocity, an object switched off, a gauge and the
// coins, and nothing else changes it.
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/StateHash.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"

namespace hp::test {
namespace {

TEST(StateHash, ChangesWithTheSmallestChangeOfWhatItCovers) {
    registerGameClasses();
    TestWorld world;
    world.load("SeaTrial");
    // A few frames run first, so the hash is taken of a scene that has been moving.
    world.frames(10);
    const std::uint64_t before = StateHash::of(world.engine());
    EXPECT_EQ(StateHash::of(world.engine()), before) << "looking changes nothing";
    // The value is padded to 16 hex digits, so the leading zero must be kept.
    EXPECT_EQ(StateHash::line(0x0123456789abcdefull), "state hash: 0123456789abcdef");

    auto* body = world.find("Player1")->getComponent<Rigidbody>();
    const glm::vec3 v = body->velocity();
    // The next float above v.z, the smallest step upwards that the velocity can take.
    body->setVelocity({v.x, v.y, std::nextafter(v.z, 1e9f)});
    EXPECT_NE(StateHash::of(world.engine()), before) << "one bit of a velocity";
    body->setVelocity(v);
    // With the old value back the hash is back too, so it depends on the present state and not on
    // the changes made on the way.
    EXPECT_EQ(StateHash::of(world.engine()), before);

    GameObject* hud = world.find("HUD");
    ASSERT_NE(hud, nullptr);
    hud->setActive(false);
    EXPECT_NE(StateHash::of(world.engine()), before) << "an object switched off";
    hud->setActive(true);
    EXPECT_EQ(StateHash::of(world.engine()), before);

    Image* gauge = hud->getComponentInChildren<Image>();
    ASSERT_NE(gauge, nullptr);
    const float fill = gauge->fillAmount();
    // Halving changes the gauge only if it is not at zero, so the scene has to start with some
    // fill in it.
    gauge->setFillAmount(fill * 0.5f);
    EXPECT_NE(StateHash::of(world.engine()), before) << "a gauge";
    // Put back first, so that the coins alone differ from the first hash below.
    gauge->setFillAmount(fill);

    GameStore::setInt("TotalCoins", GameStore::getInt("TotalCoins") + 1);
    EXPECT_NE(StateHash::of(world.engine()), before) << "the coins";
}

} // namespace
} // namespace hp::test
