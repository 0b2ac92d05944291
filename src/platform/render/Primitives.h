#pragma once
// Procedural meshes for level geometry made of simple shapes, and their names as scenes write
// them. Sizes follow the usual unit shapes: a cube of side 1, a sphere of diameter 1, a cylinder
// and a capsule 2 tall with radius 0.5, a plane of 10 x 10 facing +y, all centred on the origin.
#include "platform/render/Mesh.h"

#include <memory>
#include <string_view>

namespace hp::primitives {

Mesh box(glm::vec3 size = glm::vec3(1.0f));
Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
/// Base at -height/2, apex at +height/2.
Mesh cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// Total height includes both caps.
Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
/// A grid in the xz plane facing +y with `divisions` cells along each side.
Mesh plane(glm::vec2 size = glm::vec2(10.0f), glm::ivec2 divisions = glm::ivec2(10));
/// A round grid facing +y for the ocean, meant to be centred under the camera: rings close
/// together near the centre and wider apart towards `radius` (ring i at radius·(i/rings)²), so
/// the detail is where the waves are seen up close. Its triangles come in kOceanGridSectors
/// wedges round the centre (oceanGridSpoke(segments, k) to oceanGridSpoke(segments, k + 1)),
/// each ring by ring from the centre out, so a renderer can leave out the wedges a camera does
/// not see and still draw the rings near the centre first.
Mesh oceanGrid(float radius = 400.0f, int rings = 64, int segments = 96);
constexpr int kOceanGridSectors = 24;
/// The first spoke of wedge `sector` of an oceanGrid with `segments` spokes (`sector` up to
/// kOceanGridSectors, which gives `segments`).
constexpr int oceanGridSpoke(int segments, int sector) { return segments * sector / kOceanGridSectors; }
/// A unit square facing -z (towards a camera looking along +z), for world-space sprites.
Mesh quad(glm::vec2 size = glm::vec2(1.0f));
/// Flat shapes in the xy plane facing -z like quad(), within the unit square, pointing up (+y):
/// icons that lie on the radar's marker plane.
/// A five-pointed star of outer radius 0.5 about the origin, a point at +y.
Mesh star(float innerRatio = 0.42f);
/// A dart pointing to +y: tip at y 0.5, wings at y -0.5, x within ±0.4, notched at the back.
Mesh arrow();
/// A circle of radius 0.5.
Mesh flatDisc(int segments = 32);
/// A square of side 1 with rounded corners of `radius`.
Mesh roundedSquare(float radius = 0.16f, int cornerSegments = 6);
/// The letter P, 0.7 tall, with a round bowl: a parking sign.
Mesh letterP();

/// A boat hull: pointed bow at +z, flat transom at -z, flat deck at y = 0, keel at -depth.
Mesh hull(float length = 6.0f, float beam = 2.0f, float depth = 1.0f, int stations = 12);

/// The shared mesh for a scene's primitive name ("Cube", "Sphere", "Cylinder", "Cone", "Capsule",
/// "Plane", "Quad", "Hull", and the flat "Star", "Arrow", "Disc", "RoundedSquare", "LetterP"), or
/// null for a name we do not know. Built once, then shared.
std::shared_ptr<const Mesh> byName(std::string_view name);

} // namespace hp::primitives
