#pragma once
// Mesh files: the game's models, written by tools/models/make.py into assets/meshes/ and
// named by a MeshRenderer's "mesh" field ("meshes/Player1.mesh"). Each file is read once and
// the mesh shared by every renderer naming it, so one draw call covers all copies.
//
// The format, little-endian throughout:
//     bytes 0-3   "HPM1"
//     u32         vertex count V (at least 3)
//     u32         index count I (a multiple of 3)
//     V x 28      position (3 x f32), normal (3 x f32), colour (4 x u8, RGBA)
//     I x u32     triangle corners, each below V, triangles clockwise seen from outside
// and nothing after. The colour multiplies the material's: paint and baked shading together.
#include "platform/render/Mesh.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace hp::meshfile {

/// Decodes a mesh file's bytes; null with "label: place: field: problem" in `error`.
std::shared_ptr<const Mesh> parse(std::string_view bytes, const std::string& label, std::string* error);

/// Reads `relative` under `assetDir` once for the whole program and shares it; a file that
/// cannot be used gives null and the same error line every time it is asked for.
std::shared_ptr<const Mesh> shared(const std::filesystem::path& assetDir, const std::string& relative,
                                   std::string* error);

/// True for a mesh field naming a file rather than a built-in shape.
bool isFileName(std::string_view meshName);

} // namespace hp::meshfile
