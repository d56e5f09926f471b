#pragma once
#include <string>
#include <vector>

namespace test {

class Harness;

// Plays a scripted player on the harness's runtime at its frame step; the player's lines are
// kept in `lines` and echoed to stdout. False when the script does not parse or a step fails.
bool PlayScenario(Harness& h, const std::string& script, std::vector<std::string>& lines);

}  // namespace test
