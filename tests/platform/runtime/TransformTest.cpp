// Axis conventions, Euler angles and parent chains.
#include "platform/runtime/Engine.h"
#include "platform/runtime/Mathf.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace hp {
namespace {

// Compares each component within 1e-4, since rotations leave small rounding errors. The text names
// the failing case.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Transform, EulerAnglesFollowTheShipAxes) {
    struct Case {
        glm::vec3 euler, forwardIs, rightIs;
        const char* what;
    };
    // Forward is +z, right is +x and up is +y. The last row fixes the order of rotation: pitch
    // first takes +z to -y, and the yaw about y leaves it there. With yaw first, forward would end
    // at +x instead.
    for (const Case& c : {
             Case{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, "yaw turns the bow to starboard"},
             Case{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, "pitch dips the bow"},
             Case{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, "roll lifts the starboard side"},
             Case{{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, "pitch is applied before yaw"},
         }) {
        const glm::quat q = Transform::quatFromEuler(c.euler);
        expectNear(q * glm::vec3(0, 0, 1), c.forwardIs, c.what);
        expectNear(q * glm::vec3(1, 0, 0), c.rightIs, c.what);
    }
}

// Angles come back in the range from 0 up to but not including 360, so -10 is read as 350 and 720
// as 0. deltaAngle measures the shortest way between two angles, which lets these pairs count as
// equal.
TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    for (const glm::vec3 e :
         {glm::vec3(10, 20, 30), glm::vec3(-10, -20, -30), glm::vec3(80, 350, 5), glm::vec3(0, 720, 0)}) {
        const glm::vec3 back = Transform::eulerFromQuat(Transform::quatFromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_NEAR(mathf::deltaAngle(back[i], e[i]), 0.0f, 1e-3f) << i;
        }
    }
}

TEST(Transform, ParentChainsApplyScaleRotationAndTranslation) {
    Engine engine;
    Transform& parent = engine.createObject("parent").transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = engine.createObject("child", &parent).transform();
    child.setLocalPosition({0, 0, 1});
    // The offset (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by the
    // parent's position to (12, 0, 0). Another order of the three steps would give another point.
    expectNear(child.position(), {12, 0, 0}, "child one unit ahead of a scaled, turned parent");
    expectNear(parent.inverseTransformPoint({12, 0, 0}), {0, 0, 1}, "world to local");

    // The second argument asks to keep the world pose. With no parent left to supply it, the scale
    // of 2 has to move into the child's own local scale.
    child.setParent(nullptr, true);
    expectNear(child.position(), {12, 0, 0}, "keeps its world position when unparented");
    expectNear(child.localScale(), {2, 2, 2}, "and its scale");
}

TEST(Transform, KeptWorldPosesFollowEveryChangeUpTheChain) {
    // World rotation and the world-to-local matrix are kept between calls: each change above a
    // transform, or a value written again unchanged, must leave them as a fresh computation.
    Engine engine;
    Transform& top = engine.createObject("top").transform();
    Transform& mid = engine.createObject("mid", &top).transform();
    Transform& leaf = engine.createObject("leaf", &mid).transform();
    Transform& other = engine.createObject("other").transform();
    other.setPosition({-3, 1, 0});
    other.setEulerAngles({0, 0, 30});
    leaf.setLocalPosition({0, 0, 2});
    // Works out the world rotation from local rotations alone, walking up from the transform and
    // putting each parent on the left. It uses no kept value, so it can serve as the reference.
    auto fresh = [](const Transform& t) {
        glm::quat q = t.localRotation();
        for (const Transform* p = t.parent(); p; p = p->parent())
            q = p->localRotation() * q;
        return q;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on one another, because all of them change the same objects. The last must
    // come after the leaf has moved below "other", or writing that pose again would not touch the
    // leaf's chain.
    for (const Case& c : {
             Case{"top moves", [&] { top.setPosition({4, 0, 1}); }},
             Case{"top turns", [&] { top.setEulerAngles({0, 90, 0}); }},
             Case{"mid turns", [&] { mid.setLocalEulerAngles({20, 0, 0}); }},
             Case{"mid scales", [&] { mid.setLocalScale({2, 1, 2}); }},
             Case{"leaf moves to another parent", [&] { leaf.setParent(&other, false); }},
             Case{"the same pose written again", [&] { other.setPosition(other.position()); }},
         }) {
        (void)leaf.rotation(); // fill what is kept
        (void)leaf.inverseTransformPoint({0, 0, 0});
        // The two reads just before have filled the kept values, so a change that failed to mark
        // them as outdated would show up in the checks below.
        c.change();
        const glm::quat q = leaf.rotation(), want = fresh(leaf);
        // A quaternion and its negative stand for the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(q, want)), 1.0f, 1e-5f) << c.what;
        const glm::vec3 p{1, 2, 3};
        // Going to world space and back must return the same point, which ties the kept inverse to
        // the current forward matrix. The next check compares it with an inverse computed on the
        // spot.
        expectNear(leaf.inverseTransformPoint(leaf.transformPoint(p)), p, c.what);
        expectNear(glm::vec3(glm::inverse(leaf.localToWorldMatrix()) * glm::vec4(5, 0, 0, 1)),
                   leaf.inverseTransformPoint({5, 0, 0}), c.what);
    }
}

TEST(Transform, LookAtAndMoves) {
    Engine engine;
    Transform& t = engine.createObject("t").transform();
    t.lookAt({5, 0, 0});
    expectNear(t.forward(), {1, 0, 0}, "look along +x");
    expectNear(t.up(), {0, 1, 0}, "up stays up");
    // The transform still sits at the origin, so the target gives no direction to look in. The
    // rotation falls back to identity instead of keeping the earlier heading.
    t.lookAt({0, 0, 0}); // zero direction
    expectNear(t.forward(), {0, 0, 1}, "identity");
    t.translate({0, 0, 2}); // own axes
    expectNear(t.position(), {0, 0, 2}, "translate along the bow");
    t.rotate({0, 90, 0});
    // translate moves along the transform's own axes. After the yaw its +z points to world +x, so
    // (0, 0, 2) becomes (1, 0, 2).
    t.translate({0, 0, 1});
    expectNear(t.position(), {1, 0, 2}, "after turning to starboard");
}

TEST(Mathf, HelpersKeepTheirEdges) {
    // The short way from 350 to 10 is +20 degrees, and half of that added to 350 gives 360, not 0.
    EXPECT_FLOAT_EQ(mathf::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f); // not wrapped
    EXPECT_FLOAT_EQ(mathf::moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    // A step of 0.3 from 0.9 would overshoot, so the result stops at the target.
    EXPECT_FLOAT_EQ(mathf::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    // Halves go to the nearest even number: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    EXPECT_EQ(mathf::roundToInt(2.5f), 2);
    EXPECT_EQ(mathf::roundToInt(3.5f), 4);
    EXPECT_EQ(mathf::roundToInt(-0.5f), 0);
    // The factor 2 is limited to 1, so the result does not pass the end value.
    EXPECT_FLOAT_EQ(mathf::lerp(0.0f, 10.0f, 2.0f), 10.0f);
}

} // namespace
} // namespace hp
