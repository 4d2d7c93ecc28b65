#pragma once
// The renderer's shader sources (GLSL 3.30 core) and how they are built into programs. Needs a
// current context.

#include <string>

namespace engine::gl_shaders {

// Without a version line (see WithDefines); SHADOWS passes the point in the shadow map on. MESH
// takes a file mesh's own vertices and places them on the device, by uModel or, when SKINNED, by
// MAX_JOINTS joint matrices.
extern const char* const kLitVertex;
// Unrolled for POINT_LIGHTS slots; CUTOUT discards below the alpha threshold; SHADOWS darkens
// the sun's light where the shadow map says it is blocked.
extern const char* const kLitFragment;
// Depth only, as the sun sees it.
extern const char* const kShadowVertex;
// A file mesh's vertex into the world, for the MESH variants (given with their defines): by its
// model matrix, or when SKINNED by up to four of MAX_JOINTS joint matrices blended by weight, the
// normal turned by the same blend.
extern const char* const kMeshPlacement;
// Depth only for a file mesh placed on the device (after kMeshPlacement): without a version line.
extern const char* const kShadowMeshVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kLabelVertex;
extern const char* const kLabelFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// A source body with the version line and the given defines.
std::string WithDefines(const char* source, const char* defines = "");
// A fragment body with the version line, the given defines and the shared fog function.
std::string WithFog(const char* fragment, const char* defines = "");
// Compiles and links two sources; 0 with error when either fails.
unsigned Link(const std::string& vertex, const std::string& fragment, std::string* error);

}  // namespace engine::gl_shaders
