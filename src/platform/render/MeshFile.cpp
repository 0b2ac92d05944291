/*
 * Turns the bytes of a model file into a Mesh and keeps one result per path for the life of the
 * program. shared() looks the path up in a cache under a lock and, on a miss, reads the whole file
 * and hands it to parse(). parse() checks the header, then the exact size, then each vertex and
 * index, and stops at the first problem with a null mesh and a message saying where it is.
 */
#include "platform/render/MeshFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace hp::meshfile {

namespace {

// Four bytes of magic and two 4-byte counts.
constexpr std::size_t kHeader = 12;
// Six 4-byte floats and four colour bytes: 24 + 4.
constexpr std::size_t kVertexBytes = 28;

// Builds the value from the highest byte down, so neither the host's byte order nor alignment
// matters: bytes 1, 2, 0, 0 give 2 * 256 + 1 = 513. The unsigned cast keeps bytes above 127 from
// being sign-extended.
std::uint32_t u32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

float f32(const char* p) {
    const std::uint32_t bits = u32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

std::shared_ptr<const Mesh> parse(std::string_view bytes, const std::string& label, std::string* error) {
    auto fail = [&](const std::string& where) {
        if (error) *error = label + ": " + where;
        return nullptr;
    };
    if (bytes.size() < kHeader || bytes.substr(0, 4) != "HPM1")
        return fail("header: magic: not a mesh file (it must start with \"HPM1\")");
    const std::uint64_t v = u32(bytes.data() + 4);
    const std::uint64_t n = u32(bytes.data() + 8);
    if (v < 3) return fail("header: vertices: " + std::to_string(v) + " is fewer than a triangle needs");
    if (n == 0 || n % 3 != 0)
        return fail("header: indices: " + std::to_string(n) + " is not a whole number of triangles");
    // Worked out in 64 bits, so 32-bit counts cannot make it wrap; 3 vertices and 3 indices take
    // 12 + 84 + 12 = 108 bytes. Comparing sizes before the vectors are made means a bad count
    // cannot cause a huge allocation, and the reads below stay inside the buffer.
    const std::uint64_t want = kHeader + v * kVertexBytes + n * 4;
    if (bytes.size() != want)
        return fail("file: size: " + std::to_string(bytes.size()) + " bytes where " + std::to_string(v) +
                    " vertices and " + std::to_string(n) + " indices take " + std::to_string(want));

    std::vector<Vertex> vertices(v);
    const char* p = bytes.data() + kHeader;
    for (std::uint64_t i = 0; i < v; ++i, p += kVertexBytes) {
        Vertex& out = vertices[i];
        out.position = {f32(p), f32(p + 4), f32(p + 8)};
        out.normal = {f32(p + 12), f32(p + 16), f32(p + 20)};
        out.color = {static_cast<unsigned char>(p[24]), static_cast<unsigned char>(p[25]),
                     static_cast<unsigned char>(p[26]), static_cast<unsigned char>(p[27])};
        const std::string where = "vertex " + std::to_string(i) + ": ";
        if (!finite(out.position)) return fail(where + "position: not a finite number");
        // A normal that is not finite counts as length 0, so the next test turns it down. A length
        // of 0.995 passes and 0.98 does not.
        const float len = finite(out.normal) ? glm::length(out.normal) : 0.0f;
        if (!(std::abs(len - 1.0f) < 0.01f)) return fail(where + "normal: not of unit length");
    }
    std::vector<std::uint32_t> indices(n);
    for (std::uint64_t i = 0; i < n; ++i, p += 4) {
        indices[i] = u32(p);
        if (indices[i] >= v)
            return fail("triangle " + std::to_string(i / 3) + ": index: " + std::to_string(indices[i]) +
                        " is past the last vertex (" + std::to_string(v - 1) + ")");
    }
    return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<const Mesh> shared(const std::filesystem::path& assetDir, const std::string& relative,
                                   std::string* error) {
    struct Entry {
        std::shared_ptr<const Mesh> mesh;
        std::string error;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;
    // The normalised path is the key, so "meshes/../meshes/A.mesh" and "meshes/A.mesh" share one
    // entry.
    const std::string path = (assetDir / relative).lexically_normal().string();
    // Held through reading and parsing too, so two threads asking for one new file cannot both
    // load it.
    std::lock_guard lock(mutex);
    auto it = cache.find(path);
    if (it == cache.end()) {
        Entry e;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            e.error = relative + ": file: cannot be read";
        else
            e.mesh = parse(std::string(std::istreambuf_iterator<char>(in), {}), relative, &e.error);
        // Failures are stored as well, so a file repaired while the program runs is not read
        // again.
        it = cache.emplace(path, std::move(e)).first;
    }
    // On success this writes an empty string, clearing what the caller had there.
    if (error) *error = it->second.error;
    return it->second.mesh;
}

bool isFileName(std::string_view meshName) {
    return meshName.size() > 5 && meshName.substr(meshName.size() - 5) == ".mesh";
}

} // namespace hp::meshfile
