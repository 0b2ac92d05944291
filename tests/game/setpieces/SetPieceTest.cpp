// The scripted set pieces: volumes that answer to the ship's bow by moving, turning, showing or
// hiding named level objects.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/runtime/Log.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>

namespace hp::test {
namespace {

// NaN compares unequal to everything, itself included, so the table's users must test for it with
// std::isnan and not with ==. Only the x component of a turnTo is looked at.
constexpr float kNo = std::numeric_limits<float>::quiet_NaN(); // no rotation expected

// A volume at the origin, the objects it works on, and a ship waiting far away with the bow
// collider of the ship templates and an untagged probe of another name.
std::string level(const std::string& component, const std::string& objects) {
    // The component text follows a comma inside the volume's component list, so it must be one
    // JSON object. The volume reaches 2 units from the origin on each axis, which leaves the Ship
    // at y -500 and the Probe at y -900 well outside. With no extra objects the joining comma is
    // dropped too, keeping the JSON valid.
    return R"({"objects": [
        {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, )" +
           component + R"(]},
        {"name": "Ship", "position": [0, -500, 0], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}],
         "children": [{"name": "front wheel", "tag": "Frontwheel", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]},
        {"name": "Probe", "position": [0, -900, 0], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                                                                  {"type": "BoxCollider", "size": [1, 1, 1]}]})" +
           (objects.empty() ? "" : ", " + objects) + "]}";
}

// Holds one world at a time. load() has to run before the other helpers, since they all
// dereference that world.
class SetPieces : public ::testing::Test {
  protected:
    void SetUp() override { registerGameClasses(); }
    void load(const std::string& component, const std::string& objects) {
        // The old world is destroyed before the next is built. Assigning straight from make_unique
        // would leave both alive for a moment.
        world.reset();
        world = std::make_unique<TestWorld>();
        const auto errors = world->loadText(level(component, objects));
        ASSERT_TRUE(errors.empty()) << errors.front();
        world->frame();
    }
    /// Puts `who` into the volume and runs the frame in which it enters; returns that frame's time.
    double enter(const char* who) {
        // The bow collider is a child without an offset of its own, so moving the Ship to the
        // origin puts the bow at the volume's centre.
        world->find(who)->transform().setPosition({0, 0, 0});
        world->frame();
        return world->engine().time().time;
    }
    // Two frames pass with the object outside, so that a later enter() of the same object counts
    // as a new entry.
    void leave(const char* who) {
        world->find(who)->transform().setPosition({0, -300, 0});
        world->frames(2);
    }
    // Steps whole frames, so it may stop up to one frame past t. A time already gone returns at
    // once without a frame, which is why callers ask for times in rising order.
    void until(double t) {
        while (world->engine().time().time < t)
            world->frame();
    }
    glm::vec3 at(const char* name) { return world->engine().findAny(name)->transform().position(); }
    glm::quat turn(const char* name) { return world->engine().findAny(name)->transform().rotation(); }
    // Hidden objects are asked about here, so the lookup has to be findAny, which returns inactive
    // objects as well.
    bool active(const char* name) { return world->engine().findAny(name)->activeSelf(); }

    std::unique_ptr<TestWorld> world;
};

// The tolerance holds for each axis separately, not for the distance, and a miss on one axis does
// not stop the others from being reported.
void expectNear(glm::vec3 a, glm::vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(SetPieces, EachTweenSetPieceMovesItsObjectsToTheirPlacesOnItsOwnTimetable) {
    struct Piece {
        const char* name;
        glm::vec3 from;
        glm::vec3 to;      // world position at the end
        glm::vec3 turnTo;  // world Euler angles at the end (kNo: it does not turn)
        double begin, end; // seconds after the entry
    };
    struct Case {
        const char* component;
        std::vector<Piece> pieces;
    };
    // The timetables overlap: in Animation5, platform3 starts at 1.2 while platform2 runs until
    // 1.5. The checks therefore go through the pieces by time and not one piece after another.
    const Case cases[] = {
        {R"({"type": "Animation2", "curveleft2": "curveleft2", "curverot": "curverot"})",
         {{"curveleft2", {60, 60, 0}, {67.234f, 61.29729f, -4.735123f}, {kNo, 0, 0}, 0.0, 2.0},
          {"curverot", {80, 50, 40}, {90.61884f, 51.54366f, 43.32632f}, {kNo, 0, 0}, 0.0, 2.0}}},
        {R"({"type": "Animation2_3", "curveanim": "curveanim"})",
         {{"curveanim", {9, 80, 0}, {9.047461f, 85.91605f, -4.786154f}, {kNo, 0, 0}, 0.0, 1.0}}},
        {R"({"type": "Animation3"})",
         {{"curveRight2", {60, 110, 0}, {69.98221f, 115.0199f, -5.111698f}, {kNo, 0, 0}, 0.0, 1.0},
          {"curveRot", {90, 40, 0}, {91.03265f, 47.7346f, -4.831588f}, {300, 270, 90}, 0.0, 0.5}}},
        {R"({"type": "Animation4", "cubemove": "cubemove"})",
         {{"cubemove", {100, 60, 0}, {112.2627f, 60.71103f, -4.770049f}, {kNo, 0, 0}, 1.0, 3.0}}},
        {R"({"type": "Animation5", "platform2": "platform2", "platform3": "platform3", "platform4": "platform4",
             "platform5": "platform5"})",
         {{"platform2", {130, 40, -3}, {140, 52.40697f, -3}, {kNo, 0, 0}, 0.5, 1.5},
          {"platform3", {130, 40, -4}, {146, 52.13207f, -4}, {kNo, 0, 0}, 1.2, 3.2},
          {"platform4", {130, 40, -5}, {152, 51.85661f, -5}, {kNo, 0, 0}, 1.5, 3.5},
          {"platform5", {130, 40, -6}, {158, 51.57875f, -6}, {kNo, 0, 0}, 2.0, 4.0}}},
        {R"({"type": "Animation6", "rotateplanks": "rotateplanks", "platform1_1": "platform1_1",
             "platform1_2": "platform1_2", "rotateplanks2": "rotateplanks2", "platform2_1": "platform2_1",
             "platform2_2": "platform2_2"})",
         {{"rotateplanks", {-80, 90, 0}, {-80, 90, 0}, {0, 0, 120}, 0.0, 1.5},
          {"platform1_1", {-70, 90, 0}, {-74.77985f, 93.3774f, -4.252806f}, {kNo, 0, 0}, 1.0, 2.0},
          {"platform1_2", {-70, 90, -1}, {-74.77985f, 93.3774f, -5.790123f}, {kNo, 0, 0}, 1.0, 2.0},
          {"rotateplanks2", {-60, 90, 0}, {-60, 90, 0}, {0, 0, 120}, 1.0, 3.0},
          {"platform2_1", {-60, 92, 0}, {-65, 95, -4.252806f}, {kNo, 0, 0}, 1.0, 2.0},
          {"platform2_2", {-60, 92, -1}, {-65, 95, -5.790123f}, {kNo, 0, 0}, 1.0, 2.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        std::string objects;
        for (const Piece& p : c.pieces)
            objects += std::string(objects.empty() ? "" : ", ") + R"({"name": ")" + p.name +
                       R"(", "position": [)" + std::to_string(p.from.x) + ", " + std::to_string(p.from.y) +
                       ", " + std::to_string(p.from.z) + "]}";
        load(c.component, objects);

        enter("Probe"); // not the bow: nothing moves
        // Five seconds outlast the latest end in the table, 4.0, so a tween started by the probe
        // would have shown itself by now.
        world->advance(5.0);
        for (const Piece& p : c.pieces)
            expectNear(at(p.name), p.from, 1e-4f, p.name);
        leave("Probe");

        // Each piece is looked at on its own time: earliest first.
        auto by = [&](auto key) {
            // Sorts a copy, leaving the case's own order alone; pieces with equal keys stay in
            // table order.
            std::vector<Piece> sorted = c.pieces;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const Piece& a, const Piece& b) { return key(a) < key(b); });
            return sorted;
        };
        // The end of the entry frame is the zero point for all begin and end times of the case.
        const double t0 = enter("Ship");
        for (const Piece& p : by([](const Piece& p) { return p.begin; })) {
            // A piece that begins at 0 has no waiting time to look at.
            if (p.begin <= 0.0) continue;
            // The 0.06 s margin leaves room for until() stopping late: a begin of 0.5 is checked
            // from 0.44 on.
            until(t0 + p.begin - 0.06);
            expectNear(at(p.name), p.from, 1e-4f, std::string(p.name) + " before it starts");
        }
        // Sorting by the sum gives the same order as sorting by the midpoint. Some midpoints are
        // already past: in Animation5 the loop above ends near 1.94, after platform2's midpoint of
        // 1.0. The check still holds, as it only asks whether the piece has left its start.
        for (const Piece& p : by([](const Piece& p) { return p.begin + p.end; })) {
            until(t0 + (p.begin + p.end) / 2);
            // Pieces such as rotateplanks turn on the spot, so a rotation counts as well as a
            // shift. The dot product with the identity is the cosine of half the angle: a 60
            // degree turn gives about 0.87. The absolute value is needed because q and -q are the
            // same rotation.
            const bool moved = glm::distance(at(p.name), p.from) > 1e-3f ||
                               std::fabs(glm::dot(turn(p.name), glm::quat(1, 0, 0, 0))) < 0.9999f;
            EXPECT_TRUE(moved) << p.name << " under way halfway";
        }
        for (const Piece& p : by([](const Piece& p) { return p.end; })) {
            // Pieces that ended earlier are looked at late, so this also requires them to stay at
            // their end position.
            until(t0 + p.end + 0.06);
            expectNear(at(p.name), p.to, 1e-3f, std::string(p.name) + " at its end");
            if (!std::isnan(p.turnTo.x)) {
                // Comparing quaternions accepts any Euler triple for the same orientation. The
                // limit of 0.99999 allows about half a degree.
                const float d = std::fabs(glm::dot(turn(p.name), Transform::quatFromEuler(p.turnTo)));
                EXPECT_GT(d, 0.99999f) << p.name << " turned to its angles";
            }
        }
    }
}

TEST_F(SetPieces, EveryEntryOfTheBowStartsTheTweensAgain) {
    load(R"({"type": "Animation4", "cubemove": "cubemove"})",
         R"({"name": "cubemove", "position": [100, 60, 0]})");
    const glm::vec3 end{112.2627f, 60.71103f, -4.770049f};
    enter("Ship");
    world->advance(3.1);
    expectNear(at("cubemove"), end, 1e-3f, "first entry");
    leave("Ship");
    // Left at its end position, the object would pass the second check without any tween. From x 0
    // it has to be carried back to x 112.26.
    world->find("cubemove")->transform().setPosition({0, 60, 0}); // pushed off its mark
    enter("Ship");
    world->advance(3.1);
    expectNear(at("cubemove"), end, 1e-3f, "second entry");
}

TEST_F(SetPieces, ShowAndHideSetPiecesSwitchTheirObjectsOnlyWhenTheBowEnters) {
    struct Case {
        const char* component;
        std::vector<const char*> objects;
        std::vector<bool> before, after; // active, in the order of objects
        const char* logLine;             // written at the entry ("" for none)
    };
    // The level text gives no object an active flag, so a false in the before list means that the
    // component itself hid the object by the end of the first frame.
    const Case cases[] = {
        {R"({"type": "Animation8"})", {"curve2_1"}, {false}, {true}, "hi"},
        {R"({"type": "Animation8_1"})",
         {"circleround", "circleround2", "PinkCurve1_2"},
         {true, false, false},
         {false, true, true},
         ""},
        {R"({"type": "Animation8_2"})", {"ramp"}, {false}, {true}, ""},
        {R"({"type": "Animation8_3"})", {"platform3_anim"}, {true}, {false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        std::string objects;
        for (const char* name : c.objects)
            objects += std::string(objects.empty() ? "" : ", ") + R"({"name": ")" + name + R"("})";
        load(c.component, objects);
        // Capturing starts after load(), so only lines written from the probe's entry onwards are
        // counted.
        LogCapture log;
        for (std::size_t i = 0; i < c.objects.size(); ++i)
            EXPECT_EQ(active(c.objects[i]), c.before[i]) << c.objects[i];
        enter("Probe");
        world->frames(3);
        for (std::size_t i = 0; i < c.objects.size(); ++i)
            EXPECT_EQ(active(c.objects[i]), c.before[i]) << c.objects[i];
        enter("Ship");
        // Checked straight after the entry frame: the switch has to happen within it, without a
        // delay.
        for (std::size_t i = 0; i < c.objects.size(); ++i)
            EXPECT_EQ(active(c.objects[i]), c.after[i]) << c.objects[i];
        if (*c.logLine) {
            // Counted before the second entry, so the figure covers the probe's visit and one
            // entry of the bow.
            EXPECT_EQ(log.count(c.logLine), 1);
        }
        leave("Ship");
        enter("Ship"); // and they stay as the entry left them
        for (std::size_t i = 0; i < c.objects.size(); ++i)
            EXPECT_EQ(active(c.objects[i]), c.after[i]) << c.objects[i];
    }
}

TEST_F(SetPieces, MissingObjectsAreReportedAtLoadNamingTheVolumeAndWhatIsMissing) {
    struct Case {
        const char* component;
        const char* objects;
        const char* missing;
    };
    // Each case leaves out at least one object. In the first, curveleft2 is pointed at the
    // existing "A", so only curverot is left to complain about.
    const Case cases[] = {
        {R"({"type": "Animation2", "curveleft2": "A"})", R"({"name": "A"})", "curverot"},
        {R"({"type": "Animation6"})", "", "rotateplanks"},
        {R"({"type": "Animation3"})", R"({"name": "curveRight2"})", "\"curveRot\""},
        {R"({"type": "Animation8_1"})", R"({"name": "circleround"}, {"name": "circleround2"})",
         "\"PinkCurve1_2\""},
        {R"({"type": "Animation8_3"})", "", "\"platform3_anim\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        TestWorld fresh;
        const auto errors = fresh.loadText(level(c.component, c.objects));
        // Animation6 finds none of its objects, yet one message is expected for the whole
        // component. The assertion also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Volume"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.missing), std::string::npos) << errors[0];
    }
}

TEST_F(SetPieces, AnObjectHiddenBeforeTheSetPieceStartsIsLoggedOnceAndSkipped) {
    // "curveRot" exists but is hidden: Animation3 cannot find it by name and moves the rest.
    load(R"({"type": "Animation3"})",
         R"({"name": "curveRight2", "position": [60, 110, 0]}, {"name": "curveRot", "active": false})");
    // load() has already required an empty error list, so a hidden object counts as present at
    // load and is reported only later.
    LogCapture log;
    enter("Ship");
    leave("Ship");
    enter("Ship");
    // The curveRight2 tween lasts 1.0 s, so 1.1 s after the second entry it must be at its end.
    world->advance(1.1);
    expectNear(at("curveRight2"), {69.98221f, 115.0199f, -5.111698f}, 1e-3f, "curveRight2");
    int lines = 0;
    // Matches on the quoted name alone, leaving the rest of the wording free. Two entries must add
    // up to a single such line.
    for (const std::string& l : log.lines())
        lines += l.find("\"curveRot\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace hp::test
