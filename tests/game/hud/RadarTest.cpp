// The radar: which of a target's blip and edge marker the radar camera sees, and how the pairs
// survive collected medals.
#include "game/hud/Radar.h"

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Transform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace hp::test {
namespace {

class RadarTest : public ::testing::Test {
  protected:
    void SetUp() override { registerGameClasses(); }

    /// A radar at `centre` (its bearing helper at the same point) over the given medals and bays.
    void build(glm::vec3 centre, const std::vector<glm::vec3>& medals, const std::vector<glm::vec3>& bays) {
        auto vec = [](glm::vec3 v) {
            return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
        };
        std::string objects = R"({"name": "Radar", "position": )" + vec(centre) +
                              R"(, "components": [{"type": "Radar", "radarPrefab": "RadarMarker",
              "starPrefab": "RadarMarker", "switchDistance": 100, "helpTransform": "Radar/Help"}],
              "children": [{"name": "Help"}]})";
        int n = 0;
        for (glm::vec3 m : medals)
            objects += R"(, {"name": "M)" + std::to_string(n++) + R"(", "tag": "Medal", "position": )" + vec(m) + "}";
        for (glm::vec3 b : bays)
            objects += R"(, {"name": "B)" + std::to_string(n++) + R"(", "tag": "Parking", "position": )" + vec(b) + "}";
        world.reset(); // the old world goes first: it uninstalls the store
        world.emplace(HARBOR_FIXTURE_DIR);
        ASSERT_EQ(world->loadText(R"({"objects": [)" + objects + "]}"), std::vector<std::string>{});
        world->frame(); // start builds the markers, the first update sorts them
        radar = world->find("Radar")->getComponent<Radar>();
        ASSERT_NE(radar, nullptr);
    }
    GameObject& blip(std::size_t i) { return *radar->radarObjects.at(i); }
    GameObject& edge(std::size_t i) { return *radar->borderObjects.at(i); }
    bool onRim(std::size_t i) {
        EXPECT_NE(blip(i).layer(), edge(i).layer()) << "entry " << i << " shows both or neither";
        return edge(i).layer() == Layers::Radar && blip(i).layer() == Layers::Invisible;
    }

    std::optional<TestWorld> world; // one per case: loading a scene text adds to the world
    Radar* radar = nullptr;
};

TEST_F(RadarTest, ABlipWithinRangeShowsAndBeyondItsEdgeMarkerStandsOnTheRim) {
    struct Case {
        float centreY, bayX;
        bool rim;
    };
    const Case cases[] = {
        {320.0f, 670.0f, false}, // exactly at range
        {320.0f, 670.5f, true},
        {0.0f, 600.0f, true},    // the blip's height counts: 680 away
        {0.0f, 500.0f, false},   // 593.6 away
        {320.0f, -800.0f, true}, // bearing behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre y " << c.centreY << ", bay x " << c.bayX);
        build({0.0f, c.centreY, 0.0f}, {}, {{c.bayX, 0.0f, 0.0f}});
        ASSERT_EQ(radar->radarObjects.size(), 1u);
        EXPECT_EQ(blip(0).transform().position(), glm::vec3(c.bayX, 320.0f, 0.0f));
        EXPECT_EQ(onRim(0), c.rim);
        if (c.rim) {
            const glm::vec3 bearing = glm::normalize(glm::vec3(c.bayX, 320.0f - c.centreY, 0.0f));
            const glm::vec3 at = edge(0).transform().position();
            const glm::vec3 want = glm::vec3(0.0f, 320.0f, 0.0f) + 100.0f * bearing;
            EXPECT_NEAR(glm::distance(at, want), 0.0f, 1e-3f) << at.x << " " << at.y << " " << at.z;
        }
    }
}

TEST_F(RadarTest, ACollectedMedalDropsItsPairAndTheOthersStayPaired) {
    // Medals near, far, near, then one far bay; each case collects one medal.
    const std::vector<glm::vec3> medals = {{100, 0, 0}, {0, 0, 900}, {-100, 0, 0}};
    for (std::size_t gone = 0; gone < medals.size(); ++gone) {
        SCOPED_TRACE(testing::Message() << "medal " << gone << " collected");
        build({0, 320, 0}, medals, {{0, 0, -1000}});
        ASSERT_EQ(radar->radarObjects.size(), 4u);
        world->engine().destroy(*world->find("M" + std::to_string(gone)));
        world->frames(2); // removed at the end of one frame's updates, dropped in the next pass
        ASSERT_EQ(radar->radarObjects.size(), 3u);
        ASSERT_EQ(radar->borderObjects.size(), 3u);
        std::size_t i = 0;
        for (std::size_t m = 0; m < medals.size(); ++m) {
            if (m == gone) continue;
            const Transform* medal = &world->find("M" + std::to_string(m))->transform();
            EXPECT_EQ(blip(i).transform().parent(), medal) << "entry " << i;
            EXPECT_EQ(edge(i).transform().parent(), medal) << "entry " << i;
            EXPECT_EQ(onRim(i), m == 1) << "entry " << i;
            ++i;
        }
        EXPECT_EQ(blip(2).transform().parent(), nullptr); // the bay's markers stay unattached
        EXPECT_TRUE(onRim(2));
    }
}

TEST_F(RadarTest, CollectingTheLastEntrysMedalLeavesTheEarlierOnesAsTheyWere) {
    build({0, 320, 0}, {{100, 0, 0}, {0, 0, 900}}, {});
    world->engine().destroy(*world->find("M1"));
    world->frames(2);
    ASSERT_EQ(radar->radarObjects.size(), 1u);
    EXPECT_FALSE(onRim(0));
}

TEST_F(RadarTest, ALevelWithoutTargetsHasAnEmptyRadar) {
    build({0, 320, 0}, {}, {});
    world->frames(3);
    EXPECT_TRUE(radar->radarObjects.empty());
    EXPECT_TRUE(radar->borderObjects.empty());
}

TEST(RadarLevel, TheSecondHarbourShowsItsMedalsAndBerthOnTheRadarCameraOnly) {
    registerGameClasses();
    TestWorld world;
    world.load("Level2");
    world.frames(3);
    const Radar* radar = world.find("Radar")->getComponent<Radar>();
    ASSERT_EQ(radar->radarObjects.size(), 4u); // three medals, one berth
    const Camera* radarCam = world.engine().findAny("RadarCam")->getComponent<Camera>();
    const Camera* orbit = world.engine().findAny("OrbitCamera")->getComponent<Camera>();
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned blip = Layers::mask(radar->radarObjects[i]->layer());
        const unsigned edge = Layers::mask(radar->borderObjects[i]->layer());
        // From the spawn point the medals are in range; the berth, 693 away, is on the rim.
        const bool rim = i == 3;
        EXPECT_EQ((radarCam->cullingMask.bits & blip) != 0, !rim) << "entry " << i;
        EXPECT_EQ((radarCam->cullingMask.bits & edge) != 0, rim) << "entry " << i;
        EXPECT_FALSE(orbit->cullingMask.bits & (blip | edge)) << "entry " << i;
    }
}

TEST(RadarLevel, TheRadarRidesOverTheShipAtTheMarkerHeightAndItsMarkerTurnsWithTheHeading) {
    registerGameClasses();
    TestWorld world;
    world.load("Level2");
    world.frames(3);
    GameObject* ship = world.engine().findWithTag("Player");
    ASSERT_NE(ship, nullptr);
    Transform& centre = world.find("Radar")->transform();
    Transform& camera = world.engine().findAny("RadarCam")->transform();
    Transform& marker = world.engine().findAny("PlayerMarker")->transform();
    struct Case {
        glm::vec3 at, euler;
    };
    const Case cases[] = {
        {{120.0f, 0.3f, 60.0f}, {0.0f, 90.0f, 0.0f}},
        {{-80.0f, 0.3f, 200.0f}, {15.0f, 225.0f, 20.0f}}, // pitched and heeled: the marker stays flat
        {{30.0f, 5.0f, -350.0f}, {0.0f, 350.0f, 0.0f}},   // lifted by a swell: the radar is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ship at " << c.at.x << " " << c.at.z << ", heading " << c.euler.y);
        ship->transform().setPosition(c.at);
        ship->transform().setRotation(Transform::quatFromEuler(c.euler));
        world.frame();
        const glm::vec3 s = ship->transform().position();
        for (const auto& [t, height] : {std::pair<Transform*, float>{&centre, Radar::kMarkerHeight},
                                        {&camera, 400.0f},
                                        {&marker, Radar::kMarkerHeight + 12.0f}}) {
            const glm::vec3 p = t->position();
            EXPECT_NEAR(p.x, s.x, 1e-3f) << t->gameObject().name();
            EXPECT_NEAR(p.z, s.z, 1e-3f) << t->gameObject().name();
            EXPECT_NEAR(p.y, height, 1e-3f) << t->gameObject().name();
        }
        glm::vec3 heading = ship->transform().forward();
        heading.y = 0.0f;
        heading = glm::normalize(heading);
        EXPECT_NEAR(glm::distance(marker.up(), heading), 0.0f, 1e-4f);                  // the arrow's tip
        EXPECT_NEAR(glm::distance(marker.forward(), glm::vec3(0, -1, 0)), 0.0f, 1e-4f); // face up
    }
}

} // namespace
} // namespace hp::test
