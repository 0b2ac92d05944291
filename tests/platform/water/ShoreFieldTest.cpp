#include "platform/water/ShoreField.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace hp {
namespace {

void addQuad(ShoreField& f, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    f.addTriangle(a, b, c);
    f.addTriangle(a, c, d);
}

// The six faces of a box from `lo` to `hi`.
void addBox(ShoreField& f, glm::vec3 lo, glm::vec3 hi) {
    const auto p = [&](int i) { return glm::vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : faces)
        addQuad(f, p(q[0]), p(q[1]), p(q[2]), p(q[3]));
}

// A quay block standing in the water, a beach sloping into the sea, and a pier's deck over open
// water: the quay's walls and the beach's waterline are shore, the
// beach's drowned foot and the deck high above the sea are not.
TEST(ShoreField, NearZeroAtTheWaterlineAndGrowingToOpenWater) {
    ShoreField field(0.0f, 1500.0f);
    addBox(field, {-20.0f, -1.4f, 0.0f}, {20.0f, 1.6f, 10.0f});                  // quay: z 0..10
    addQuad(field, {100.0f, -6.0f, -40.0f}, {100.0f, -6.0f, 40.0f}, {130.0f, 3.0f, 40.0f},
            {130.0f, 3.0f, -40.0f});                                               // beach: waterline x = 120
    addQuad(field, {-20.0f, 1.5f, -100.0f}, {20.0f, 1.5f, -100.0f}, {20.0f, 1.5f, -80.0f},
            {-20.0f, 1.5f, -80.0f});                                               // deck over open water
    field.build();
    ASSERT_FALSE(field.empty());

    struct Probe {
        const char* what;
        glm::vec2 at;
        float lo, hi;
    } probes[] = {
        {"at the quay's face", {0.0f, -0.5f}, 0.0f, 1.6f},
        {"by its end", {20.5f, 5.0f}, 0.0f, 1.6f},
        {"ten metres off the quay", {0.0f, -10.0f}, 8.5f, 11.5f},
        {"at the beach's waterline", {120.0f, 0.0f}, 0.0f, 1.6f},
        {"over the beach's drowned foot", {104.0f, 0.0f}, 8.5f, 14.0f},
        {"under the deck", {0.0f, -90.0f}, ShoreField::kMaxDistance - 0.01f, ShoreField::kMaxDistance},
        {"open water", {-200.0f, -300.0f}, ShoreField::kMaxDistance - 0.01f, ShoreField::kMaxDistance},
    };
    for (const Probe& p : probes) {
        const float d = field.distanceAt(p.at);
        EXPECT_GE(d, p.lo) << p.what;
        EXPECT_LE(d, p.hi) << p.what;
    }
    // What the sea shader reads: 0 at the shore, 255 at the far end.
    const std::vector<std::uint8_t> bytes = field.bytes();
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(field.width() * field.height()));
    EXPECT_EQ(*std::min_element(bytes.begin(), bytes.end()), 0);
    EXPECT_EQ(*std::max_element(bytes.begin(), bytes.end()), 255);
}

TEST(ShoreField, OpenSeaHasNoField) {
    ShoreField field(0.0f, 1500.0f);
    field.addTriangle({0.0f, -30.0f, 0.0f}, {10.0f, -30.0f, 0.0f}, {0.0f, -30.0f, 10.0f}); // the sea bed
    field.addTriangle({0.0f, 5.0f, 0.0f}, {10.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 10.0f});       // a bridge deck
    field.build();
    EXPECT_TRUE(field.empty());
    EXPECT_EQ(field.distanceAt({0.0f, 0.0f}), ShoreField::kMaxDistance);
}

} // namespace
} // namespace hp
