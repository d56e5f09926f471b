#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The scene the game opens first: progress, account state and the ways into the other scenes.
constexpr const char* kMenuScene = "Menu";

void RegisterMenuScene(engine::Runtime& rt);

}  // namespace content
