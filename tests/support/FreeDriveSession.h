#pragma once
#include <string>
#include <vector>

#include "support/Harness.h"

namespace test {

// From the depot to a standstill at the start station's platforms.
inline const std::string kDriveToFirstStop = R"(
        hold Throttle
        until speed >= 60 within 120s
        release Throttle
        until station within 600s
        until brake-point within 600s
        hold Brake
        until stopped within 300s
        release Brake
)";

// The packaged free drive in a harness, played by the scripted player: every press goes through
// the input layer and the event system to the widgets a player sees.
class FreeDriveSession {
public:
    explicit FreeDriveSession(Harness& h) : _h(h) {}

    // Boots the content and loads the free-drive scene (after the stored settings are in place,
    // since slot rows and the menu read them when they start). With editorUnlocked the store holds
    // the distance that opens the editors, as a player's who has driven that far.
    bool Load(bool editorUnlocked = false);
    // Plays a script; false (with the failing line printed) when a step fails.
    bool Play(const std::string& script);

    std::vector<std::string> lines;

private:
    Harness& _h;
};

}  // namespace test
