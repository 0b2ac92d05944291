// Model files: a good one is drawn with its vertex colours under the material's and shared by
// every renderer naming it; a damaged one is refused with one line saying where and what.
#include "RenderFixture.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneLoader.h"

#include <cmath>
#include <cstring>
#include <gmock/gmock.h>
#include <limits>

namespace hp::test {
namespace {

using ::testing::ElementsAre;

// One triangle as the format lays it out, for the cases below to damage.
struct Bytes {
    // The file image built so far; each helper appends to its end, so the order of the calls is
    // the layout.
    std::string b;
    void u32(std::uint32_t v) {
        // Low byte first whatever the host's byte order: 3 goes out as 03 00 00 00.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    void f32(float f) {
        // Copies the bit pattern rather than converting the value, so a NaN reaches the file as a
        // NaN.
        std::uint32_t v;
        std::memcpy(&v, &f, sizeof v);
        u32(v);
    }
};

// Each argument spoils one thing and the defaults give a good file. The size is 12 bytes of
// header, 28 per vertex and 4 per index: 12 + 3 * 28 + 3 * 4 = 108, the figure the size errors
// quote. Keep `vertices` above zero while there are indices, since the index loop takes a
// remainder by it.
std::string triangle(std::string magic = "HPM1", std::uint32_t vertices = 3, std::uint32_t indices = 3,
                     float x0 = 0.0f, float nz = -1.0f, std::uint32_t last = 2, bool trailing = false) {
    Bytes out;
    out.b = magic;
    out.u32(vertices);
    out.u32(indices);
    const float xs[] = {x0, 0.0f, 1.0f}, ys[] = {0.0f, 1.0f, 0.0f};
    for (std::uint32_t i = 0; i < vertices; ++i) {
        out.f32(xs[i % 3]);
        out.f32(ys[i % 3]);
        out.f32(0.0f);
        out.f32(0.0f);
        out.f32(0.0f);
        // The other two components are zero, so `nz` alone sets the normal's length: -1 is a unit
        // normal, 0 has no length.
        out.f32(nz);
        // Written low byte first this is ff 00 00 ff, which reads back as opaque red (255, 0, 0,
        // 255).
        out.u32(0xff0000ffu);
    }
    // Only the final index is replaced by `last`. With 3 vertices, 6 indices and `last` 3 they run
    // 0 1 2, 0 1 3, so the fault lies in triangle 1 and triangle 0 stays good.
    for (std::uint32_t i = 0; i < indices; ++i)
        out.u32(i + 1 == indices ? last : i % vertices);
    if (trailing) out.b.push_back('x');
    return out.b;
}

TEST(MeshFile, ReadsPositionsNormalsColoursAndTriangles) {
    std::string why;
    auto mesh = meshfile::parse(triangle(), "t.mesh", &why);
    ASSERT_NE(mesh, nullptr) << why;
    // Asserted, not expected, because the lines below index up to vertex 2.
    ASSERT_EQ(mesh->vertices().size(), 3u);
    EXPECT_EQ(mesh->triangleCount(), 1u);
    EXPECT_EQ(mesh->vertices()[2].position, glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh->vertices()[1].normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(mesh->vertices()[0].color, glm::u8vec4(255, 0, 0, 255));
}

TEST(MeshFile, DamagedFilesAreRefusedWithTheirPlaceAndProblem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Some cases are wrong in more than one way and so fix which problem is reported: with 2
    // vertices the last index, 2, is also out of range, yet the header's complaint must come
    // first.
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"", "t.mesh: header: magic: not a mesh file (it must start with \"HPM1\")"},
        {triangle("glTF"), "t.mesh: header: magic: not a mesh file (it must start with \"HPM1\")"},
        {triangle("HPM1", 2), "t.mesh: header: vertices: 2 is fewer than a triangle needs"},
        {triangle("HPM1", 3, 4), "t.mesh: header: indices: 4 is not a whole number of triangles"},
        {triangle("HPM1", 3, 3, 0, -1, 2, true), "t.mesh: file: size: 109 bytes where 3 vertices and 3 indices take 108"},
        {triangle().substr(0, 100), "t.mesh: file: size: 100 bytes where 3 vertices and 3 indices take 108"},
        {triangle("HPM1", 3, 3, nan), "t.mesh: vertex 0: position: not a finite number"},
        {triangle("HPM1", 3, 3, 0, 0.0f), "t.mesh: vertex 0: normal: not of unit length"},
        {triangle("HPM1", 3, 6, 0, -1, 3), "t.mesh: triangle 1: index: 3 is past the last vertex (2)"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string why;
        EXPECT_EQ(meshfile::parse(c.bytes, "t.mesh", &why), nullptr) << c.error;
        EXPECT_EQ(why, c.error);
    }
}

TEST(MeshFile, ASceneNamingABrokenOrMissingFileIsRefusedWhole) {
    registerRenderClasses();
    Engine engine;
    SceneLoader loader(engine, HARBOR_FIXTURE_DIR);
    engine.addSubsystem(loader); // as the game has it: mesh files are found under its folder
    EXPECT_FALSE(loader.loadScene("BadMesh"));
    // Matches the exact number and order of errors: the load must go on past Wreck's bad mesh to
    // report Ghost's too.
    EXPECT_THAT(loader.lastErrors(),
                ElementsAre("scenes/BadMesh.json: Wreck: components[0].MeshRenderer.mesh: meshes/Broken.mesh: "
                            "triangle 1: index: 9 is past the last vertex (3)",
                            "scenes/BadMesh.json: Ghost: components[0].MeshRenderer.mesh: meshes/Missing.mesh: "
                            "file: cannot be read"));
    EXPECT_EQ(engine.find("Wreck"), nullptr);
    // The loader is declared after the engine and so destroyed before it; it is taken out while
    // both still exist.
    engine.removeSubsystem(loader);
}

class MeshFileRenderTest : public RenderFixture {};

TEST_F(MeshFileRenderTest, AModelIsPaintedByItsVertexColoursAndSharedBetweenRenderers) {
    registerRenderClasses();
    Engine engine;
    RenderSystem system(*renderer_, context_.get(), HARBOR_ASSET_DIR);
    engine.addSubsystem(system);
    SceneLoader loader(engine, HARBOR_FIXTURE_DIR);
    engine.addSubsystem(loader);
    ASSERT_TRUE(loader.loadScene("PaintedTiles"));
    const MeshRenderer* left = engine.find("Left")->getComponent<MeshRenderer>();
    const MeshRenderer* right = engine.find("Right")->getComponent<MeshRenderer>();
    // Without this, two renderers that both failed to get a mesh would pass the next check, null
    // being equal to null.
    ASSERT_NE(left->meshData(), nullptr);
    // Compares addresses, not contents: two equal copies of the model would fail.
    EXPECT_EQ(left->meshData(), right->meshData());

    engine.frame(0.02f);
    Picture f;
    ASSERT_TRUE(renderer_->readPixels(f));
    EXPECT_TRUE(near(f.pixel(16, 32), {255, 0, 0, 255}));  // red vertices under a white material
    EXPECT_TRUE(near(f.pixel(48, 32), {128, 0, 0, 255}));  // and under a half-red one
    EXPECT_TRUE(near(f.pixel(32, 4), {0, 0, 255, 255}));   // the clear colour between and around
    engine.removeSubsystem(loader);
    engine.removeSubsystem(system);
}

} // namespace
} // namespace hp::test
