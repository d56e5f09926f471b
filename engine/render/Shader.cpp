#include "engine/render/Shader.h"

#include <cstdint>

namespace engine {

int Shader::PropertyToID(std::string_view name) {
    // 32-bit FNV-1a: cheap, well spread over short identifiers, and identical in every process.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
