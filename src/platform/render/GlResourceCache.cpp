/*
 * Hands out GL names for meshes and textures, uploading when an entry's stored revision differs
 * from the resource's. mesh() and texture() stamp the entries they touch with the current frame,
 * and nextFrame() advances that count and sweeps out stale entries. Both lookups change GL
 * bindings only when they upload, so a caller has to bind what it gets back.
 */
#include "platform/render/GlResourceCache.h"

#include "platform/render/Mesh.h"
#include "platform/render/Picture.h"
#include "platform/render/Texture.h"

#include <cstddef>
#include <glm/geometric.hpp>

namespace hp {

namespace {
// Frames an upload may go unused before its GPU copy is freed (five seconds at 60 fps).
constexpr std::uint64_t kKeepFrames = 300;
} // namespace

GlResourceCache::GlResourceCache() {
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    // GL's default minifying filter expects mip levels; with only level 0 present the texture
    // would be incomplete and sample as black, so a filter without mips is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResourceCache::~GlResourceCache() {
    for (auto& [id, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
}

const GlResourceCache::GpuMesh& GlResourceCache::mesh(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    g.lastFrame = frame_;
    // A new entry starts at revision 0, so the first upload depends on the mesh's revision being
    // something else.
    if (g.revision == mesh.revision()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        // This call records the buffer bound to GL_ARRAY_BUFFER in the vertex array, so the vbo
        // has to be bound first.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(11); // 3..10 are the per-instance attributes
        glVertexAttribPointer(11, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        glBindVertexArray(g.vao);
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so the
        // latter is bound again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh.indices().size());
    glm::vec3 lo(0.0f), hi(0.0f);
    // Starting from a real vertex keeps the origin out of the box; an empty mesh gets radius 0 at
    // the origin.
    if (!mesh.vertices().empty()) lo = hi = mesh.vertices().front().position;
    for (const Vertex& v : mesh.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The sphere sits at the middle of the bounding box with half its diagonal as radius: corners
    // (0,0,0) and (2,4,4) give centre (1,2,2) and radius 3. It encloses every vertex but need not
    // be the tightest.
    g.center = 0.5f * (lo + hi);
    g.radius = 0.5f * glm::length(hi - lo);
    g.revision = mesh.revision();
    return g;
}

GLuint GlResourceCache::texture(const Texture* texture) {
    if (!texture || texture->image().empty()) return white_;
    GpuTexture& g = textures_[texture->id()];
    g.lastFrame = frame_;
    if (g.revision == texture->revision()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    const Picture& img = texture->image();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    const GLint filter = texture->filter() == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture->repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // A tiled texture fades to its average into the distance instead of shimmering; the nearest
    // mip level, not a blend of two, keeps the software rasteriser to one level's fetches.
    if (texture->repeat()) glGenerateMipmap(GL_TEXTURE_2D);
    // Mips are built only for repeating textures, so the others must keep a filter that reads
    // level 0 alone.
    const GLint minFilter = !texture->repeat()                      ? filter
                            : texture->filter() == Texture::Filter::Nearest ? GL_NEAREST_MIPMAP_NEAREST
                                                                            : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.revision = texture->revision();
    return g.id;
}

void GlResourceCache::nextFrame() {
    ++frame_;
    // Sweeps run on every 300th frame and free entries idle for more than 300, so a copy goes
    // after 301 to 600 idle frames: last used at frame 10, it survives the sweep at 300 and is
    // freed at 600.
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace hp
