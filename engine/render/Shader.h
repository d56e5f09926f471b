#pragma once
#include <string_view>

namespace engine {

// Shader property names as integer ids. The id is a pure function of the name, so game code may
// cache ids in statics before any runtime exists and every runtime agrees on them.
class Shader {
public:
    static int PropertyToID(std::string_view name);
};

}  // namespace engine
