// The shipped levels against what the game looks up in them: the spawn marker, the berth and its
// volumes, the pick-ups the star tray and fuel gauge count, and buoys that stay on their moorings.
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "GameClasses.h"
#include "TestWorld.h"
#include "physics/Collider.h"
#include "render/MeshRenderer.h"

namespace hp::test {
namespace {

struct Level {
    const char* scene;
    int medals; ///< at most three: the star tray has three slots
    int fuelCans;
};

std::ostream& operator<<(std::ostream& os, const Level& l) { return os << l.scene; }

class LevelContent : public ::testing::TestWithParam<Level> {
protected:
    void SetUp() override {
        registerGameClasses();
        world.load(GetParam().scene);
        ASSERT_EQ(world.loader().lastErrors(), std::vector<std::string>{});
    }
    static bool isTrigger(const GameObject* go) {
        const auto* c = go ? go->getComponent<Collider>() : nullptr;
        return c && c->isTrigger;
    }
    TestWorld world;
};

TEST_P(LevelContent, HasItsSpawnBerthAndPickUps) {
    const GameObject* spawn = world.find("PlayerPos");
    ASSERT_NE(spawn, nullptr);

    const auto parking = world.engine().findAllWithTag("Parking");
    ASSERT_EQ(parking.size(), 1u);
    EXPECT_EQ(parking[0]->name(), "ParkHere");
    const auto* marker = parking[0]->getComponent<MeshRenderer>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->material().hasColor("_TintColor")); // the game tints it green on arrival
    EXPECT_TRUE(isTrigger(world.find("Front")));
    const auto walls = world.engine().findAllWithTag("ParkingArea");
    EXPECT_GE(walls.size(), 3u);
    for (const GameObject* w : walls) EXPECT_FALSE(isTrigger(w)) << w->name();

    const float toBerth = glm::length(parking[0]->transform().position() - spawn->transform().position());
    EXPECT_GT(toBerth, 400.0f);
    EXPECT_LT(toBerth, 900.0f);

    const auto medals = world.engine().findAllWithTag("Medal");
    const auto fuel = world.engine().findAllWithTag("Fuel");
    EXPECT_EQ(static_cast<int>(medals.size()), GetParam().medals);
    EXPECT_EQ(static_cast<int>(fuel.size()), GetParam().fuelCans);
    for (const GameObject* p : medals) EXPECT_TRUE(isTrigger(p)) << p->name();
    for (const GameObject* p : fuel) EXPECT_TRUE(isTrigger(p)) << p->name();
}

TEST_P(LevelContent, BuoysRideTheSwellOnTheirMoorings) {
    const auto buoys = world.engine().findAllWithTag("Bouy");
    ASSERT_FALSE(buoys.empty());
    std::vector<glm::vec3> laid;
    for (const GameObject* b : buoys) laid.push_back(b->transform().position());
    world.advance(8.0);
    for (std::size_t i = 0; i < buoys.size(); ++i) {
        const glm::vec3 p = buoys[i]->transform().position();
        EXPECT_NEAR(p.y, -0.3f, 0.5f) << buoys[i]->name(); // afloat, not sunk nor flung
        EXPECT_LT(glm::length(glm::vec2(p.x - laid[i].x, p.z - laid[i].z)), 0.05f) << buoys[i]->name();
        EXPECT_GT(buoys[i]->transform().up().y, 0.999f) << buoys[i]->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelContent, ::testing::Values(Level{"Level2", 3, 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

} // namespace
} // namespace hp::test
