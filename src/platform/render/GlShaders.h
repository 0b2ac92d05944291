#pragma once
// GLSL 3.30 sources of the GL backend's programs. Internal to the backend.

namespace hp::glsl {

/// Meshes; built with "#define LIT" for lit and transparent materials, TEXTURED for a texture and
/// DETAIL for a tiled greyscale detail texture laid over the colour; SHADOW (with LIT) takes the
/// sun away where the shadow map says it is hidden.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// The ocean grid, displaced by the wave sum; SHORE adds the surf along the shore field.
extern const char* const kOceanVertex;
extern const char* const kOceanFragment;
/// A full-screen triangle shading the sky by view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Camera-facing particle sprites, already in world space.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// A full-screen triangle at the far plane that keeps only a disc of window pixels: opens a
/// round viewport (see GlRenderer's drawCamera).
extern const char* const kDiscMaskVertex;
extern const char* const kDiscMaskFragment;
/// Depth only, from the sun, for the shadow map (ShadowMap.cpp).
extern const char* const kShadowCasterVertex;
extern const char* const kShadowCasterFragment;
/// The 2D pass.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

} // namespace hp::glsl
