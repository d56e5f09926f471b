#pragma once
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace test {

// Looks at the interface on the screen as a player would and lists what is wrong with it: a
// pressable widget outside the screen, without a caption or icon, or covered at its centre by
// another pressable widget; a text that does not fit its box; a text below 4.5:1 contrast
// against what it is drawn on. Only the screen canvases are looked at (a cab's desk is scenery).
// Each line names the widget and the fault.
std::vector<std::string> CheckLayout(engine::Runtime& rt);

}  // namespace test
