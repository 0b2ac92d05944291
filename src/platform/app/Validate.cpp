/*
 * Loads every scene and template through a real GameHost and counts what goes wrong, printing what
 * the loader does not log itself. For each scene that loads, the radar map is compared with the
 * level: solid pieces and map shapes are both reduced to rectangles seen from above, and points
 * along each shape's centre line must fall inside some solid rectangle. A result of 0 means no
 * problem was counted.
 */
#include "platform/app/Validate.h"

#include "platform/app/GameHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hp {

namespace fs = std::filesystem;

namespace {

/// What a box covers seen from above, in world metres.
struct Footprint {
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    bool contains(float x, float z) const {
        // One centimetre of tolerance, so that a point on an edge, or in the seam between two
        // touching boxes, is not lost to rounding.
        constexpr float kEdge = 0.01f;
        return x >= x0 - kEdge && x <= x1 + kEdge && z >= z0 - kEdge && z <= z1 + kEdge;
    }
};

// Gives the axis-aligned bounds of the transformed box. For a box turned about the vertical that
// is more than it really covers: a 1 by 1 square at 45 degrees counts as about 1.41 by 1.41.
Footprint footprint(const Transform& t, glm::vec3 center, glm::vec3 half) {
    const glm::mat4 m = t.localToWorldMatrix();
    // Starts inside out, so the first corner sets all four bounds.
    Footprint f{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs: i = 5 is +x, -y, +z.
        const glm::vec3 corner = center + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec4 w = m * glm::vec4(corner, 1.0f);
        f.x0 = std::min(f.x0, w.x), f.x1 = std::max(f.x1, w.x);
        f.z0 = std::min(f.z0, w.z), f.z1 = std::max(f.z1, w.z);
    }
    return f;
}

/// The level's solid pieces: boxes that stop a ship and the cubes that draw land, quays and walls.
/// The radar and the interface are no part of the level's geometry.
void collectSolids(const GameObject& go, std::vector<Footprint>& out) {
    // Returning here leaves out the object's children too, whatever their layer.
    if (go.layer() == Layers::Radar || go.layer() == Layers::UI) return;
    for (const auto& c : go.components()) {
        if (auto* box = dynamic_cast<const BoxCollider*>(c.get()); box && !box->isTrigger)
            out.push_back(footprint(go.transform(), box->center, box->size * 0.5f));
        else if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get()); mesh && mesh->mesh.name == "Cube")
            out.push_back(footprint(go.transform(), glm::vec3(0.0f), glm::vec3(0.5f)));
    }
    for (const Transform* child : go.transform().children())
        collectSolids(child->gameObject(), out);
}

// Unlike collectSolids(), this looks below objects on other layers as well; only the object itself
// has to be on the radar layer and have a renderer.
void collectShapes(const GameObject& go, std::vector<const GameObject*>& out) {
    if (go.layer() == Layers::Radar && go.getComponent<MeshRenderer>()) out.push_back(&go);
    for (const Transform* child : go.transform().children())
        collectShapes(child->gameObject(), out);
}

std::string at(float x, float z) {
    char s[64];
    std::snprintf(s, sizeof s, "(%g, %g)", std::round(x * 10) / 10, std::round(z * 10) / 10);
    return s;
}

/// One problem with a shape, or "".
std::string shapeProblem(const Footprint& shape, const std::vector<Footprint>& solids) {
    // A shape is drawn a little generously at its ends and much wider than a breakwater or a
    // reef, so only its centre line is held to the geometry, short of its ends by kInset.
    constexpr float kMark = 40.0f, kInset = 4.0f, kCovered = 0.8f;
    // Twenty-one samples make twenty equal steps with both ends included.
    constexpr int kSamples = 21;
    auto solid = [&](float x, float z) {
        return std::any_of(solids.begin(), solids.end(), [&](const Footprint& f) { return f.contains(x, z); });
    };
    const float cx = (shape.x0 + shape.x1) / 2, cz = (shape.z0 + shape.z1) / 2;
    // The longer side gives the direction of the centre line; a square counts as lying along x.
    const bool alongX = shape.x1 - shape.x0 >= shape.z1 - shape.z0;
    const float length = alongX ? shape.x1 - shape.x0 : shape.z1 - shape.z0;
    // A short shape is a mark and is tested at its centre only.
    if (length < kMark)
        return solid(cx, cz) ? "" : "the mark at " + at(cx, cz) + " is over no solid piece of the level";
    // Length is at least kMark here, so at least 32 metres remain after both insets and `from`
    // stays below `to`. A shape from 0 to 60 is sampled from 4 to 56, every 2.6 metres.
    const float from = (alongX ? shape.x0 : shape.z0) + kInset, to = (alongX ? shape.x1 : shape.z1) - kInset;
    auto point = [&](int i, float& x, float& z) {
        const float s = from + (to - from) * static_cast<float>(i) / (kSamples - 1);
        x = alongX ? s : cx;
        z = alongX ? cz : s;
    };
    int on = 0;
    // A miss at either end is reported at once; misses in between only lower the count.
    for (int i = 0; i < kSamples; ++i) {
        float x, z;
        point(i, x, z);
        if (solid(x, z))
            ++on;
        else if (i == 0 || i == kSamples - 1)
            return "its end at " + at(x, z) + " is over no solid piece of the level";
    }
    // 0.8 of 21 is 16.8, so 17 hits pass and 16 fail, reported as 76%.
    if (on < kCovered * kSamples) {
        float x0, z0, x1, z1;
        point(0, x0, z0), point(kSamples - 1, x1, z1);
        return "from " + at(x0, z0) + " to " + at(x1, z1) + " only " + std::to_string(on * 100 / kSamples) +
               "% lies over the level's solid pieces";
    }
    return "";
}

} // namespace

// Collects the solids of all the other roots before judging any shape, because the map may come
// before them in the root list. A scene without a RadarMap root has nothing to check and gives an
// empty list.
std::vector<std::string> radarMapProblems(const Engine& engine, const std::string& file) {
    const GameObject* map = nullptr;
    std::vector<Footprint> solids;
    for (const GameObject* root : engine.roots()) {
        if (root->name() == "RadarMap")
            map = root;
        else
            collectSolids(*root, solids);
    }
    std::vector<std::string> problems;
    if (!map) return problems;
    std::vector<const GameObject*> shapes;
    collectShapes(*map, shapes);
    for (const GameObject* s : shapes) {
        // A quad lies in its object's XY plane.
        const std::string p = shapeProblem(footprint(s->transform(), glm::vec3(0.0f), {0.5f, 0.5f, 0.0f}), solids);
        if (!p.empty()) problems.push_back(file + ": " + s->path() + ": " + p);
    }
    return problems;
}

// Build list, scenes and templates are handled in turn with one host, and a failure in one file
// does not stop the rest.
int validateContent(const fs::path& assets) {
    int problems = 0;
    GameHost host(HostSettings{assets, true});
    Engine& engine = host.engine();
    SceneLoader& loader = host.loader();
    std::vector<std::string> errors;
    loader.readBuildList(errors);
    for (const auto& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    problems += static_cast<int>(errors.size());
    // With an error code, a folder that cannot be opened gives no entries instead of throwing.
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(assets / "scenes", ec))
        if (entry.path().extension() == ".json" && entry.path().stem() != "build") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // The loader logs its own problems, set pieces whose targets are missing among them.
        if (!loader.loadScene(file.stem().string()))
            problems += static_cast<int>(loader.lastErrors().size());
        else
            for (const std::string& p : radarMapProblems(engine, "scenes/" + file.filename().string())) {
                std::fprintf(stderr, "%s\n", p.c_str());
                ++problems;
            }
        // Runs after a failed load too, so that objects left by one scene are not taken for solids
        // or a map of the next.
        for (GameObject* root : engine.roots())
            engine.destroyImmediate(*root);
    }
    // Each template is built once only to see whether it can be, then destroyed before the next.
    for (const auto& entry : fs::directory_iterator(assets / "templates", ec)) {
        if (entry.path().extension() != ".json") continue;
        if (GameObject* go = loader.instantiate(entry.path().stem().string()))
            engine.destroyImmediate(*go);
        else
            problems += static_cast<int>(loader.lastErrors().size());
    }
    return problems;
}

} // namespace hp
