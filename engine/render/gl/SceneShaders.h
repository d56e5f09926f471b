#pragma once
#include <string>

namespace engine::gl {

// The lit surface, the shadow depth pass and the sky, as GLSL 3.30 sources.
extern const char* const kLitVertex;
// The lit surface's fragment stage with only the lighting a draw needs: shadowMode 0 none,
// 1 hard, 2 soft; lamps for the lamp loop; volumes for the interior light volumes.
std::string LitFragmentSource(int shadowMode, bool lamps, bool volumes);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// Lamps and interior light volumes a draw can take at once.
inline constexpr int kMaxLamps = 8;
inline constexpr int kMaxVolumes = 8;

}  // namespace engine::gl
