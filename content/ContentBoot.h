#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Fills the runtime's asset registry (templates, clips, materials, scenes) and loads the
// packaged catalogue into its slot. Returns false, with error lines, if the catalogue is refused.
bool Boot(engine::Runtime& rt);

// Only the assets, for tests that load catalogue texts of their own.
void RegisterAssets(engine::Runtime& rt);

}  // namespace content
