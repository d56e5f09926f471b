/*
 * Parses a script and runs it at the harness's frame step, gathering each reported line as it
 * comes and printing the whole list once the run has ended.
 */
#include "support/ScenarioRun.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "content/scenario/ScenarioPlayer.h"
#include "support/Harness.h"

namespace test {

bool PlayScenario(Harness& h, const std::string& script, std::vector<std::string>& lines) {
    content::ScenarioPlayer player(h.rt(), h.frameDt(), [&lines](const std::string& l) { lines.push_back(l); });
    std::string error;
    EXPECT_TRUE(player.Parse(script, &error)) << error;
    bool ok = player.Run();
    for (const auto& l : lines) std::printf("%s\n", l.c_str());
    return ok;
}

}  // namespace test
