// The shipped levels against what the game looks up in them: the spawn marker, the berth and its
// volumes (which every ship must fit), the arrival volume before it, the pick-ups the star tray
// and fuel gauge count and a ship can reach, and buoys that stay on their moorings.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Contact.h"

namespace hp::test {
namespace {

// Names what a ship touches: "trigger NAME" for volumes it is inside, "hit NAME" for solids.
class Touches : public Behaviour {
    HP_CLASS(Touches)
public:
    std::vector<std::string> seen;
    void onTriggerStay(Collider& c) override { note("trigger " + c.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override { note("hit " + c.gameObject->name()); }
    bool saw(const std::string& what) const { return std::find(seen.begin(), seen.end(), what) != seen.end(); }

private:
    void note(const std::string& what) {
        if (!saw(what)) seen.push_back(what);
    }
};

const ClassInfo& Touches::staticClass() {
    static const ClassInfo info = ClassBuilder<Touches>("Touches");
    return info;
}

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

// The captain's arrival speech starts in a volume the ship crosses on its way into the berth.
TEST_P(LevelContent, TheArrivalVolumeLiesOnTheApproachToTheBerth) {
    const GameObject* spawn = world.find("PlayerPos");
    const GameObject* berth = world.find("ParkHere");
    const GameObject* arrival = world.find("DestinationTrigger");
    ASSERT_NE(spawn, nullptr);
    ASSERT_NE(berth, nullptr);
    ASSERT_NE(arrival, nullptr) << "the arrival lines would never be spoken";
    EXPECT_TRUE(isTrigger(arrival));
    const glm::vec3 at = arrival->transform().position();
    const float toBerth = glm::length(berth->transform().position() - at);
    EXPECT_LT(toBerth, 120.0f) << "spoken near the bay";
    EXPECT_LT(toBerth, glm::length(berth->transform().position() - spawn->transform().position()));
    EXPECT_LT(glm::length(at - spawn->transform().position()),
              glm::length(berth->transform().position() - spawn->transform().position()))
        << "before the bay, not behind it";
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

TEST_P(LevelContent, EveryShipFitsTheBerthAndLiesInItsFrontVolume) {
    const GameObject* front = world.find("Front");
    ASSERT_NE(front, nullptr);
    const Transform& bay = front->transform();
    for (const char* name : {"Player1", "Player2", "Player3", "Player4", "Player5"}) {
        SCOPED_TRACE(name);
        // Bow 0.6 m short of the quay face at the head of the berth, at rest.
        GameObject* ship = world.loader().instantiate(name, {0, 0.3f, 0}, bay.rotation());
        ASSERT_NE(ship, nullptr);
        const Transform* bow = ship->transform().find("front wheel");
        ASSERT_NE(bow, nullptr);
        const float reach = bow->localPosition().z + 0.5f * bow->gameObject().getComponent<BoxCollider>()->size.z;
        const float head = bay.transformPoint({0, 0, 2.0f + 0.4f}).z; // the Front box ends 0.4 m short of the face
        ship->transform().setPosition({bay.position().x, 0.3f, head - 0.6f - reach});
        auto& touches = ship->addComponent<Touches>();
        world.advance(3.0);
        EXPECT_TRUE(touches.saw("trigger Front"));
        for (const std::string& t : touches.seen) EXPECT_EQ(t.rfind("hit", 0), std::string::npos) << t;
        EXPECT_LT(glm::length(ship->getComponent<Rigidbody>()->velocity()), 0.5f);
        world.engine().destroyImmediate(*ship);
    }
}

TEST_P(LevelContent, AShipOnAPickUpIsInsideItsVolume) {
    std::vector<GameObject*> pickUps = world.engine().findAllWithTag("Medal");
    for (GameObject* f : world.engine().findAllWithTag("Fuel")) pickUps.push_back(f);
    for (GameObject* p : pickUps) {
        const glm::vec3 at = p->transform().position();
        const std::string name = p->name();
        const Ref<GameObject> pickUp(p);
        GameObject* ship = world.loader().instantiate("Player1", {at.x, 0.3f, at.z}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(ship, nullptr);
        auto& touches = ship->addComponent<Touches>();
        world.advance(0.5);
        // Either this test's listener heard it, or the ship itself collected it first.
        EXPECT_TRUE(touches.saw("trigger " + name) || !pickUp || !pickUp->activeInHierarchy()) << name;
        world.engine().destroyImmediate(*ship);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelContent,
                         ::testing::Values(Level{"Level1", 3, 1}, Level{"Level2", 3, 1}, Level{"Level3", 3, 1},
                                           Level{"Level4", 3, 1}, Level{"Level5", 3, 1}, Level{"Level6", 3, 1},
                                           Level{"Level7", 3, 1}, Level{"Level8", 3, 1}, Level{"Level9", 3, 1},
                                           Level{"Level10", 3, 2}),
                         [](const auto& info) { return std::string(info.param.scene); });

} // namespace
} // namespace hp::test
