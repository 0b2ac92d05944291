// Interactive obstacles: gates, sliding blocks, toppling posts, falling bridges, a tumbling group,
// lifts, flashing obstacles and rising or sinking bridge sections.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Reflect.h"
#include "game/setpieces/BridgeAnimation.h"
#include "game/setpieces/Loopmove.h"

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

// A body far below the course that tests move into volumes; its name is the case's.
std::string visitor(const std::string& name) {
    // Kinematic and without gravity, so it stays where a test puts it. At y -500 it is clear of
    // every volume until then.
    return R"({"name": ")" + name + R"(", "position": [0, -500, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "size": [1, 1, 1]}]})";
}

// A volume at the origin.
std::string volume(const std::string& component) {
    // The argument is one complete component object; it follows the trigger collider in the same
    // list. The box reaches 2 units from the origin on each side, so a body placed at the origin
    // is well inside.
    return R"({"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, )" +
           component + "]}";
}

// Expects an angle from 0 to 360 as Euler angles are read back: 330 becomes -30, while 180 stays
// 180.
float angle(float a) {
    return a > 180.0f ? a - 360.0f : a;
} // read back in (-180, 180]

// Builds a new world at every load, so a test can run many scenes in turn without one case's state
// reaching the next.
class Obstacles : public ::testing::Test {
  public:
    void SetUp() override { registerGameClasses(); }
    void load(const std::string& objects) {
        // The old world is destroyed before the new one is made. Assigning directly would
        // construct the new world while the old was still alive, leaving two engines at once.
        world.reset();
        world = std::make_unique<TestWorld>();
        const auto errors = world->loadText(R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(errors.empty()) << errors.front();
        // One frame is run here, so the components have started by the time a test moves or calls
        // anything.
        world->frame();
    }
    // Finds inactive objects as well and dereferences the result at once, so the name must exist
    // in the scene.
    GameObject& get(const char* name) { return *world->engine().findAny(name); }
    /// Puts the named body into the volume at the origin and runs the frame in which it enters.
    void enter(const std::string& who) {
        world->find(who)->transform().setPosition({0, 0, 0});
        world->frame();
    }

    std::unique_ptr<TestWorld> world;
};

// Crosses four obstacles with five visitors, each pair in its own world, to show which names set
// an obstacle off.
TEST_F(Obstacles, TriggerObstaclesAnswerOnlyToTheWheelsTheyKnowNamesExactly) {
    struct Case {
        const char* what;
        std::string objects;
        // A check on the obstacle's visible effect, taking the fixture so that it can look up
        // objects in whichever world is current.
        std::function<bool(Obstacles&)> fired; // looked at 1.2 s after the entry
        bool rearWheel;                        // whether "rear wheel" counts too
    };
    const Case cases[] = {
        {"Rotateto",
         volume(R"({"type": "Rotateto", "Objecttorotate": "Gate", "Rotatevalue": 90, "Rotateaxis": "y"})") +
             R"(, {"name": "Gate"})",
         [](Obstacles& t) {
             // The gate has no authored time and uses its default of half a second, so it has
             // finished turning when this looks.
             return std::fabs(angle(t.get("Gate").transform().eulerAngles().y) - 90.0f) < 1e-2f;
         },
         false},
        {"Moveto",
         volume(
             R"({"type": "Moveto", "Moveobj": "Block", "Moveaxis": "x", "Timetofinish": 1, "Movevalue": 7})") +
             R"(, {"name": "Block", "position": [0, 2, 3]})",
         [](Obstacles& t) {
             // The block moves along x alone: y and z must still be exactly the authored 2 and 3,
             // which is why they are compared without a tolerance.
             const glm::vec3 p = t.get("Block").transform().position();
             return std::fabs(p.x - 7.0f) < 1e-4f && p.y == 2.0f && p.z == 3.0f;
         },
         true},
        {"enabellift",
         volume(R"({"type": "enabellift", "Liftbase": "Lift"})") +
             R"(, {"name": "Lift", "position": [20, 0, 0], "components": [{"type": "Loopmove", "waypoints": ["Top"]}]},
                {"name": "Top", "position": [20, 10, 0]})",
         [](Obstacles& t) { return t.get("Lift").transform().position().y > 1.0f; }, true},
        {"Grouprotater",
         volume(R"({"type": "Grouprotater", "Rotateobject": "Arm", "Rotaterparent": "Group", "Axis": "z",
                    "Timetofinish": 1, "Rotvalue": 45, "Group1": "Group1", "Group2": "Group2",
                    "Diablecollidergrp": "Fence"})") +
             R"(, {"name": "Arm"},
                {"name": "Group", "position": [30, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                                                                      {"type": "BoxCollider", "size": [1, 1, 1]}]},
                {"name": "Group1", "children": [{"name": "Circle", "children": [{"name": "circleround"}]}]},
                {"name": "Group2"},
                {"name": "Fence", "position": [40, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})",
         [](Obstacles& t) { return !t.get("Group").getComponent<Rigidbody>()->isKinematic; }, true},
    };
    struct Who {
        const char* name;
        bool front, rear; // fires for obstacles that know only the bow / both wheels
    };
    // The third and fourth names differ from a known wheel by one capital letter and by one
    // trailing space, so they fail under an exact comparison but would pass a looser one.
    const Who visitors[] = {{"front wheel", true, true},
                            {"rear wheel", false, true},
                            {"Front wheel", false, false},
                            {"front wheel ", false, false},
                            {"Hull", false, false}};
    for (const Case& c : cases)
        for (const Who& w : visitors) {
            SCOPED_TRACE(std::string(c.what) + " entered by '" + w.name + "'");
            load(c.objects + ", " + visitor(w.name));
            enter(w.name);
            // Longer than the one-second moves of the cases, so a movement that was started has
            // ended, and the absence of one is not merely a late start.
            world->advance(1.2);
            EXPECT_EQ(c.fired(*this), c.rearWheel ? w.rear : w.front);
        }
}

// Samples the gate's angle part of the way through, which tells the easing curves apart; the end
// angle would be the same for all of them.
TEST_F(Obstacles, AGateTurnsOnItsCurveOverItsTime) {
    struct Case {
        const char* extra; // authored beside the object, axis and angle
        double at;         // seconds after the tween's first step (whole frames)
        float fraction;    // of the 90 degrees
    };
    // With p as time over duration, 0.1 s of 0.5 gives p = 0.2 and 2 x 0.04 = 0.08, and 0.4 s
    // gives p = 0.8 and 1 - 2 x 0.04 = 0.92. The linear case is 0.5 / 2 = 0.25, and easeOutExpo at
    // half time is 1 - 2^-5 = 0.96875.
    const Case cases[] = {
        {"", 0.1, 0.08f}, // easeInOutQuad over 0.5 s: 2p² below half way,
        {"", 0.2, 0.32f},
        {"", 0.4, 0.92f},                                             // 1 - 2(1 - p)² above,
        {"", 0.52, 1.0f},                                             // and there it stays
        {R"(, "Timetofall": 2, "Easetyping": "LINEAR")", 0.5, 0.25f}, // names in any case
        {R"(, "Timetofall": 1, "Easetyping": "easeOutExpo")", 0.5, 0.96875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extra) + " at " + std::to_string(c.at));
        load(
            volume(
                std::string(
                    R"({"type": "Rotateto", "Objecttorotate": "Gate", "Rotatevalue": 90, "Rotateaxis": "x")") +
                c.extra + "}") +
            R"(, {"name": "Gate"}, )" + visitor("front wheel"));
        enter("front wheel");
        // Time is counted from this frame, not from the entry. Leaving it out would shift every
        // sample by one frame.
        world->frame(); // the tween's first step, at progress 0
        EXPECT_NEAR(angle(get("Gate").transform().eulerAngles().x), 0.0f, 1e-3f);
        // Rounded to the nearest whole frame because the division may land just below an integer,
        // and a plain cast would then lose a frame. 0.1 s is 5 frames and 0.52 s is 26.
        world->frames(static_cast<int>(std::lround(c.at / TestWorld::kFrame)));
        EXPECT_NEAR(angle(get("Gate").transform().eulerAngles().x) / 90.0f, c.fraction, 0.01f);
    }
}

// A body moving at 5 m/s along z into a solid object at z 5, without gravity.
std::string striker(const std::string& name) {
    // The speed is not part of the scene; the tests set it on the rigidbody after loading. The
    // body is not kinematic, so it collides with the solid post.
    return R"({"name": ")" + name + R"(", "position": [0, 0, 0], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [1, 1, 1]}]})";
}

// Covers objects struck by a solid body instead of entered as volumes. The gate needs its
// collision switch for this, while the post reacts without one.
TEST_F(Obstacles, SolidStrikesByTheBowTurnTheirObjects) {
    struct Case {
        const char* what;
        std::string obstacle; // the component on the struck object at z 5
        const char* striker;
        bool turns;
        const char* logLine; // "" for none
    };
    // Left without its closing brace so that a case can either append the collision switch or
    // close it as it is.
    const std::string gate =
        R"({"type": "Rotateto", "Objecttorotate": "Gate", "Rotatevalue": 60, "Rotateaxis": "z")";
    const std::string post =
        R"({"type": "Falloncollision", "Fallobj": "Gate", "Gear": "Gear", "Axis": "z", "Value": 60})";
    const Case cases[] = {
        {"gate struck, collisions on", gate + R"(, "Iscollision": true})", "front wheel", true,
         "Istriggered"},
        {"gate struck, collisions off", gate + "}", "front wheel", false, ""},
        {"gate struck by the stern", gate + R"(, "Iscollision": true})", "rear wheel", false, ""},
        {"post struck by the bow", post, "front wheel", true, ""},
        {"post struck by the stern", post, "rear wheel", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case and before the load, so the count below covers this case
        // alone.
        LogCapture log;
        load(
            R"({"name": "Post", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 1]}, )" +
            c.obstacle + R"(]}, {"name": "Gate"}, {"name": "Gear"}, )" + striker(c.striker));
        get(c.striker).getComponent<Rigidbody>()->setVelocity({0, 0, 5});
        world->advance(3.0); // struck after about 0.7 s; the post's tween takes 2 s
        const float z = angle(get("Gate").transform().eulerAngles().z);
        EXPECT_NEAR(z, c.turns ? 60.0f : 0.0f, 1e-2f);
        // Comparing the component text picks out the two post cases, the ones whose obstacle has a
        // Gear. The gear turns to -90 about y, whatever angle the post itself is given.
        if (c.obstacle == post) {
            EXPECT_NEAR(angle(get("Gear").transform().eulerAngles().y), c.turns ? -90.0f : 0.0f, 1e-2f);
        }
        // An empty string's first character is the terminator, which counts as false, so cases
        // without a log line skip this check.
        if (*c.logLine) {
            EXPECT_EQ(log.count(c.logLine), 1);
        }
    }
}

// Finds the frame in which the post first moves and then follows the fall frame by frame for one
// second, the authored time.
TEST_F(Obstacles, APostTopplesWithABounceAndItsGearWindsOutQuickly) {
    load(R"({"name": "Post", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 1]},
            {"type": "Falloncollision", "Fallobj": "Gate", "Gear": "Gear", "Axis": "x", "Value": 80, "timetofinish": 1}]},
            {"name": "Gate"}, {"name": "Gear"}, )" +
         striker("front wheel"));
    get("front wheel").getComponent<Rigidbody>()->setVelocity({0, 0, 5});
    float gate = 0.0f, gear = 0.0f;
    // The time limit ends the loop if the post is never struck; the checks after it then fail
    // instead of the test hanging.
    while (gate == 0.0f && world->engine().time().time < 2.0) {
        world->frame();
        gate = angle(get("Gate").transform().eulerAngles().x);
    }
    // From here on: the bounce curve overshoots nothing but dips back on its way; the gear's
    // exponential ease is past 90 % at a third of the time.
    bool dipped = false;
    float last = gate;
    // 50 frames of 0.02 s cover the whole one-second fall.
    for (int i = 0; i < 50; ++i) {
        world->frame();
        const float now = angle(get("Gate").transform().eulerAngles().x);
        // Any frame that is clearly lower than the one before counts as the bounce; the small
        // margin keeps rounding noise from passing as one.
        dipped = dipped || now < last - 1e-3f;
        last = now;
        // By now 21 frames, or 0.42 s, have run since the first movement. A one-second exponential
        // ease-out is then at about 1 - 2^-4.2 = 0.95, above the 90 percent demanded below.
        if (i == 20) gear = angle(get("Gear").transform().eulerAngles().y);
        EXPECT_LE(now, 80.0f + 1e-3f);
    }
    EXPECT_TRUE(dipped);
    EXPECT_NEAR(last, 80.0f, 1e-2f);
    // The gear turns in the negative direction, so being further than 90 percent means being below
    // -81 degrees.
    EXPECT_LT(gear, -0.9f * 90.0f);
}

// Drops the same body onto the bridge twice, changing nothing but its name, so any difference in
// the outcome comes from the name.
TEST_F(Obstacles, AFallingBridgeIsSetFreeOnlyByTheToppledPost) {
    for (const char* name : {"Fallobj", "Rock"}) {
        SCOPED_TRACE(name);
        const bool frees = std::string(name) == "Fallobj";
        load(
            R"({"name": "Bridge", "components": [{"type": "Rigidbody", "constraints": 126},
                                                  {"type": "BoxCollider", "size": [6, 0.5, 2]},
                                                  {"type": "Fallbridge", "Fallingobject": "Span"}]},
                {"name": "Span", "position": [10, 0, 0], "components": [{"type": "Rigidbody", "constraints": 126},
                                                                        {"type": "BoxCollider", "size": [6, 0.5, 2]}]},
                {"name": ")" +
            std::string(name) +
            R"(", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1, 1, 1]}]})");
        world->advance(2.0);
        EXPECT_EQ(get("Bridge").getComponent<Rigidbody>()->constraints, frees ? 0 : 126);
        // The span lies 10 units away, out of reach of the falling body, so it can be released
        // only through the bridge's Fallingobject field.
        EXPECT_EQ(get("Span").getComponent<Rigidbody>()->constraints, frees ? 0 : 126);
        // Cleared constraints alone would not show a fall, so the heights are checked too: both
        // pieces drop when freed, and the span stays at its authored height when not.
        if (frees) {
            EXPECT_LT(get("Bridge").transform().position().y, -1.0f);
            EXPECT_LT(get("Span").transform().position().y, -1.0f);
        } else {
            EXPECT_NEAR(get("Span").transform().position().y, 0.0f, 1e-4f);
        }
    }
}

// Goes through the obstacle's whole life in order: set off by the first wheel, deaf to the second,
// then stopped by the body named Flashend.
TEST_F(Obstacles, AGroupTumblesAtTheFirstWheelAndIsHeldAgainWhenFlashendArrives) {
    LogCapture log;
    load(volume(R"({"type": "Grouprotater", "Rotateobject": "Arm", "Rotaterparent": "Group", "Axis": "z",
                    "Timetofinish": 1, "Rotvalue": 45, "Group1": "Group1", "Group2": "Group2",
                    "Diablecollidergrp": "Fence"})") +
         R"(, {"name": "Arm"},
            {"name": "Group", "position": [30, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                                                                  {"type": "BoxCollider", "size": [1, 1, 1]}]},
            {"name": "Group1", "position": [0, 5, 0], "children": [{"name": "Circle", "position": [1, 0, 0],
                                                                  "children": [{"name": "circleround", "position": [0, 0, 2]}]}]},
            {"name": "Group2"},
            {"name": "Fence", "position": [40, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}, )" +
         visitor("front wheel") + ", " + visitor("rear wheel") + ", " + visitor("Flashend"));
    Rigidbody& group = *get("Group").getComponent<Rigidbody>();
    enter("front wheel");
    // Were the second wheel to start the turn again, the log line would appear twice and the count
    // below would not be 1.
    enter("rear wheel"); // disarmed: the second wheel changes nothing
    world->advance(1.1);
    EXPECT_FALSE(group.isKinematic);
    EXPECT_FALSE(get("Fence").getComponent<Collider>()->enabled());
    EXPECT_NEAR(angle(get("Arm").transform().eulerAngles().z), 45.0f, 1e-2f);
    EXPECT_EQ(log.count(" nop fo time"), 1);

    // Looked up while still nested under Group1. The reference is used afterwards to watch the
    // same object once it has been detached.
    GameObject& circle = get("circleround");
    // One entry has to do all of this in a single frame: hold the group again, switch off the
    // volume's own collider, hide Group2 and detach the circle from its parent.
    enter("Flashend");
    EXPECT_TRUE(group.isKinematic);
    EXPECT_FALSE(get("Volume").getComponent<Collider>()->enabled());
    EXPECT_FALSE(get("Group2").activeSelf());
    EXPECT_EQ(circle.transform().parent(), nullptr);
    // The nested positions add up to (0, 5, 0) + (1, 0, 0) + (0, 0, 2) = (1, 5, 2). Detaching
    // without keeping the world position would leave (0, 0, 2).
    const glm::vec3 p = circle.transform().position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(1, 5, 2)), 0.0f, 1e-4f) << "it keeps its world place";
    world->advance(1.1);
    // 330 is -30 degrees about the local x axis as read back; the wait allows the circle to finish
    // its turn.
    EXPECT_NEAR(circle.transform().localEulerAngles().x, 330.0f, 1e-2f);
    EXPECT_EQ(log.count(" nop fo time"), 1);
}

// Records each change of the target index, which is enough to tell visiting, wrapping round and
// stopping apart.
TEST_F(Obstacles, APlatformVisitsItsPointsOneAFrameAtMostAndStopsAfterTheLastUnlessItLoops) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        bool loop;
        std::vector<int> targets; // targetwaypoint after each change, in order
        bool enabledAtEnd;
    };
    // The index goes back to 0 after the last point even in the cases that do not loop. What
    // differs is that the component is then disabled.
    const Case cases[] = {
        {"three points once", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false, {1, 2, 0}, false},
        {"three points round", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, true, {1, 2, 0, 1, 2, 0}, true},
        // The second point is within reach of the first: counted the frame after, not visited.
        {"a point within reach", {{0, 0, 0}, {0.5f, 0, 0}, {10, 0, 0}}, false, {1, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string objects, names;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const glm::vec3 p = c.points[i];
            // Each point brings its own leading comma because the list is appended after the lift;
            // the quoted names, which fill an array of their own, have commas between them only.
            objects += R"(, {"name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(p.x) +
                       ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]}";
            names += std::string(i ? ", " : "") + "\"P" + std::to_string(i) + "\"";
        }
        world.reset();
        world = std::make_unique<TestWorld>();
        // Loads directly instead of through the fixture's load, which would already run a frame;
        // here frame 0 of the loop must be the platform's first.
        const auto errors = world->loadText(
            R"({"objects": [{"name": "Lift", "components": [{"type": "Loopmove", "speed": 10, "loop": )" +
            std::string(c.loop ? "true" : "false") + R"(, "waypoints": [)" + names + "]}]}" + objects + "]}");
        ASSERT_TRUE(errors.empty()) << errors.front();
        Loopmove& lift = *get("Lift").getComponent<Loopmove>();
        Transform& t = get("Lift").transform();
        std::vector<int> seen;
        int last = lift.targetwaypoint;
        glm::vec3 before{0.0f};
        // Stops right after the last expected change, so the two positions at hand are those
        // before and after that very frame. The limit of 400 frames ends a case whose targets do
        // not all come.
        for (int frame = 0; frame < 400 && seen.size() < c.targets.size(); ++frame) {
            before = t.position();
            world->frame();
            if (lift.targetwaypoint != last) {
                last = lift.targetwaypoint;
                seen.push_back(last);
                if (seen.size() == 1) {
                    EXPECT_EQ(frame, 0) << "at P0 already";
                }
                // Applies to the third case alone, the one whose second point lies at x 0.5.
                if (seen.size() == 2 && c.points[1].x < 1.0f) {
                    EXPECT_EQ(frame, 1) << "one point a frame";
                    // At speed 10 a frame of 0.02 s moves the platform 0.2, so two steps reach
                    // 0.4, still short of 0.5.
                    EXPECT_NEAR(t.position().x, 0.4f, 1e-5f) << "two steps, neither of them past P1";
                }
            }
        }
        EXPECT_EQ(seen, c.targets);
        EXPECT_EQ(lift.enabled(), c.enabledAtEnd);
        const glm::vec3 start = c.points[0], end = c.points.back();
        // The expected lists all end with target 0, so the step taken in the frame of the last
        // change must already lead back to the start.
        EXPECT_LT(glm::distance(t.position(), start), glm::distance(before, start))
            << "a step towards the first point";
        if (!c.loop) {
            // The platform takes one more full step of 10 x 0.02 = 0.2 in the frame in which it
            // switches itself off.
            EXPECT_NEAR(glm::distance(t.position(), before), 0.2f, 1e-4f);
            // A point counts as reached from up to one unit away, so the platform need not stand
            // on it exactly.
            EXPECT_LE(glm::distance(before, end), 1.0f);
            const glm::vec3 stopped = t.position();
            // Once disabled it must not drift, so a second later the position is compared exactly.
            world->advance(1.0);
            EXPECT_EQ(t.position(), stopped);
        }
    }
}

// Loopmove is authored disabled, which keeps the lift still while its contact handling is tested.
TEST_F(Obstacles, APlayerRestingOnALiftGoesUnderTheLiftsParentAndComesOffWithTheContact) {
    load(R"({"name": "Rig", "children": [{"name": "Lift", "components": [
                {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "size": [6, 1, 6]},
                {"type": "Loopmove", "enabled": false, "waypoints": ["Rig/Lift"]}]}]},
            {"name": "Boat", "tag": "Player", "position": [0, 1.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
            {"name": "Crate", "position": [2, 1.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1, 1, 1]}]})");
    // Both bodies start with their undersides at y 1.0, half a unit above the lift's top at 0.5,
    // and need this time to fall and come to rest.
    world->advance(0.5);
    // The boat becomes a sibling of the lift under Rig, not a child of the lift itself.
    EXPECT_EQ(get("Boat").transform().parent(), &get("Rig").transform());
    EXPECT_EQ(get("Crate").transform().parent(), nullptr) << "only the player rides";
    get("Lift").transform().setPosition({0, -50, 0}); // the platform drops away
    // With the contact gone the boat must return to the top level, which is what a null parent
    // means here.
    world->advance(0.3);
    EXPECT_EQ(get("Boat").transform().parent(), nullptr);
}

TEST_F(Obstacles, AFlashingObstacleShowsItsChildAtOnceAndAgainEveryThreeSeconds) {
    load(R"({"name": "Flasher", "components": [{"type": "flashobstacle", "child": "Flasher/Blade"}],
             "children": [{"name": "Blade", "active": false}]})");
    GameObject& blade = get("Blade");
    // Two frames are far less than the three-second interval, so a blade that waited for the first
    // repeat would still be hidden.
    world->frames(2);
    EXPECT_TRUE(blade.activeSelf()) << "not only after 3 seconds";
    // Hides the blade through the obstacle's own method, so that the next appearance can be
    // credited to the repeat.
    EXPECT_TRUE(callMethod(get("Flasher"), "Deactive"));
    EXPECT_FALSE(blade.activeSelf());
    const double off = world->engine().time().time;
    // Runs to just before the three-second mark and then just past it, so the repeat is caught
    // between 2.9 and 3.1 s.
    while (world->engine().time().time < 2.9)
        world->frame();
    EXPECT_FALSE(blade.activeSelf());
    while (world->engine().time().time < 3.1)
        world->frame();
    EXPECT_TRUE(blade.activeSelf()) << "switched off at " << off;
}

// The flag is raised and lowered by calling the methods by name, with 5 s of movement in between
// and a second of rest on either side.
TEST_F(Obstacles, BridgeSectionsMoveAlongTheirOwnUpAxisWhileTheSharedFlagHolds) {
    struct Case {
        const char* section; // fields and placement
        glm::vec3 moved;     // over the 5-second window
    };
    // Over 5 s the distances mean 30 units per second downwards by default, 10 upwards with
    // is_negative, and 2 upwards with a factor of 2. In the last case a 90-degree turn about z
    // points the section's up axis along -x, so the same 50 units appear as x -50.
    const Case cases[] = {
        {R"("components": [{"type": "BridgeAnimation"}])", {0, -150, 0}},
        {R"("components": [{"type": "BridgeAnimation", "is_negative": true}])", {0, 50, 0}},
        {R"("components": [{"type": "BridgeAnimation", "is_negative": true, "upward_factor": 2}])",
         {0, 10, 0}},
        {R"("rotation": [0, 0, 90], "components": [{"type": "BridgeAnimation", "is_negative": true}])",
         {-50, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        load(std::string(R"({"name": "Section", )") + c.section + "}");
        Transform& t = get("Section").transform();
        world->advance(1.0);
        EXPECT_EQ(t.position(), glm::vec3(0.0f)) << "still until the flag rises";
        EXPECT_TRUE(callMethod(get("Section"), "StartAnimation"));
        world->frames(250); // 5 s
        EXPECT_TRUE(callMethod(get("Section"), "StopAnimation"));
        const glm::vec3 p = t.position();
        EXPECT_NEAR(p.x, c.moved.x, 1e-2f);
        EXPECT_NEAR(p.y, c.moved.y, 1e-2f);
        EXPECT_NEAR(p.z, c.moved.z, 1e-2f);
        // After the stop the section must stay exactly where it was, so this comparison has no
        // tolerance.
        world->advance(1.0);
        EXPECT_EQ(t.position(), p);
    }
}

// The flag is shared by all sections and lives outside any world, so one left raised would set the
// sections of the next level moving at once.
TEST_F(Obstacles, TheSharedBridgeFlagDoesNotOutliveTheLastSection) {
    load(
        R"({"name": "A", "components": [{"type": "BridgeAnimation"}]}, {"name": "B", "components": [{"type": "BridgeAnimation"}]})");
    EXPECT_TRUE(callMethod(get("A"), "StartAnimation"));
    // Destroying A, the section that raised the flag, must not lower it while B is still there.
    // The frame after it lets the removal take effect.
    world->engine().destroy(get("A"));
    world->frame();
    EXPECT_TRUE(BridgeAnimation::is_animating) << "B still moves";
    // Takes the last section away while the flag is still raised, with no StopAnimation
    // beforehand.
    world.reset(); // the level goes inside the ship's 5-second window
    EXPECT_FALSE(BridgeAnimation::is_animating);
}

// The errors come back from the load itself, so no frame is run. Exactly one is expected per case,
// so a bad field must not set off further complaints.
TEST_F(Obstacles, BadlyAuthoredObstaclesAreReportedAtLoadNamingObjectAndField) {
    struct Case {
        const char* objects;
        const char* expect; // in the one error line, beside the object's name "Thing"
    };
    // The two Grouprotater cases belong together: without a Rigidbody the Rotaterparent field is
    // reported, and once the body is added the missing child path is.
    const Case cases[] = {
        {R"({"name": "Thing", "components": [{"type": "Rotateto", "Objecttorotate": "Thing", "Rotateaxis": "w"}]})",
         "Rotateaxis"},
        {R"({"name": "Thing", "components": [{"type": "Rotateto", "Objecttorotate": "Thing", "Rotateaxis": "x",
                                               "Easetyping": "easeInOutBounce"}]})",
         "Easetyping"},
        {R"({"name": "Thing", "components": [{"type": "Rotateto", "Rotateaxis": "x"}]})", "Objecttorotate"},
        {R"({"name": "Thing", "components": [{"type": "Moveto", "Moveobj": "Thing", "Moveaxis": "w"}]})",
         "Moveaxis"},
        {R"({"name": "Thing", "components": [{"type": "Falloncollision", "Fallobj": "Thing", "Axis": "z"}]})",
         "Gear"},
        {R"({"name": "Thing", "components": [{"type": "Fallbridge", "Fallingobject": "Thing"}]})",
         "Rigidbody"},
        {R"({"name": "Thing", "components": [{"type": "enabellift", "Liftbase": "Thing"}]})", "Loopmove"},
        {R"({"name": "Thing", "components": [{"type": "Loopmove"}]})", "waypoints"},
        {R"({"name": "Thing", "components": [{"type": "flashobstacle"}]})", "child"},
        {R"({"name": "Thing", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Grouprotater",
              "Rotateobject": "Thing", "Rotaterparent": "Thing", "Axis": "y", "Group1": "Thing", "Group2": "Thing",
              "Diablecollidergrp": "Thing"}]})",
         "Rotaterparent"},
        {R"({"name": "Thing", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Rigidbody"}, {"type": "Grouprotater",
              "Rotateobject": "Thing", "Rotaterparent": "Thing", "Axis": "y", "Group1": "Thing", "Group2": "Thing",
              "Diablecollidergrp": "Thing"}]})",
         "Circle/circleround"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        TestWorld fresh;
        const auto errors = fresh.loadText(std::string(R"({"objects": [)") + c.objects + "]}");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Thing"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    }
}

// The kit's swing gate, drawbridge section and lift, in the demonstration yard, driven through
// by the autopilot with the real controls.
TEST_F(Obstacles, TheYardsGateBridgeAndLiftAnswerToAShipDrivenThrough) {
    // Built by hand because the fixture's load takes scene text, while this test loads the yard by
    // its name.
    world = std::make_unique<TestWorld>();
    world->load("SetPieceYard");
    InputScriptPlayer hands(world->engine(), world->input(), world->host().ui(), {});
    // Built on the input player above and given a reference to it, so it has to come second and be
    // destroyed first, as the declaration order ensures.
    Autopilot pilot(world->engine(), hands);
    GameObject& hinge = *world->find("Yard/Gate/Hinge");
    GameObject& bridge = *world->find("Yard/Bridge");
    GameObject& platform = *world->find("Yard/Lift/Platform");
    // Remembered before the drive, as the bridge's rise is measured from its starting height.
    const float deck = bridge.transform().position().y;
    bool gateOpenBeforeTheShip = false, liftRose = false;
    // 50 frames a second for 90 seconds, or 4500 frames, is the limit for the drive; reaching it
    // leaves arrived false and fails the test.
    for (int i = 0; i < 50 * 90 && !pilot.arrived(); ++i) {
        world->frame();
        const float z = world->find("Player1")->transform().position().z;
        // Overwritten in every frame spent between z 37 and 39, so the value that counts is the
        // one from the last of them. The hinge must then be within one degree of -90.
        if (z > 37.0f && z < 39.0f) // the bow reaches the gate's line
            gateOpenBeforeTheShip = std::fabs(angle(hinge.transform().eulerAngles().y) + 90.0f) < 1.0f;
        // Kept once seen, because the lift may have come down again by the end of the drive.
        liftRose = liftRose || platform.transform().position().y > 2.0f;
    }
    EXPECT_TRUE(pilot.arrived());
    EXPECT_TRUE(gateOpenBeforeTheShip);
    EXPECT_NEAR(bridge.transform().position().y, deck + 10.0f, 0.1f) << "2 m/s for the 5-second window";
    EXPECT_TRUE(liftRose);
    EXPECT_GT(world->find("Player1")->transform().position().z, 100.0f)
        << "through the gate and under the bridge";
}

} // namespace
} // namespace hp::test
