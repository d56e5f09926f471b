#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The VellmorID account screens.
constexpr const char* kAccountScene = "Account";

void RegisterAccountScene(engine::Runtime& rt);

}  // namespace content
