#pragma once

namespace engine::gl {

// The lit surface, the shadow depth pass and the sky, as GLSL 3.30 sources.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// Lamps and interior light volumes a draw can take at once.
inline constexpr int kMaxLamps = 8;
inline constexpr int kMaxVolumes = 8;

}  // namespace engine::gl
