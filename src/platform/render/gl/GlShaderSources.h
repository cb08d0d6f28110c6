#pragma once
// Shader sources of the GL backend, written in the common subset of GLSL
// ES 3.00 and GLSL 3.30: the same bodies compile on desktop and on Android.
// Only the first lines differ (glslHeader). Rules kept in the bodies:
// float literals always with a decimal point, no implicit int-to-float
// conversions, `layout(location)` only on vertex inputs and fragment
// outputs, no uniform blocks bound by layout, texture() only.
namespace platform::glsl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

// "#version 330 core" on desktop; "#version 300 es" with default precisions on ES.
const char* header(bool es);

constexpr int kMaxLights = 8;

}  // namespace platform::glsl
