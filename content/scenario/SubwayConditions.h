#pragma once
#include <string>

namespace content {

// What the scripted player can ask of the subway scene:
//   subway-speed >= K | <= K   the leading carriage's speed, world units per second
//   location >= N | <= N       index of the present underground location (-1: the first chunk)
//   aboard, not-aboard         the walker rides a carriage, or not
//   aboard-car N               the walker rides carriage N (0 = head)
//   light outside|tunnel|station   the light mode applied last
//   doors-left open|closed|moving, doors-right ...   every carriage's side, as its leaves are
//   doors-flag-left open|closed, doors-flag-right ...  the train-wide wanted state
//   camera N                   the camera ring's active entry
//   path-finished              the leading carriage has reached the end of its path
// Returns false when cond is none of these; value is set otherwise.
bool SubwayCondition(const std::string& cond, bool& value);

// ", subway speed ..., location ..., ..." for the print line; empty outside the subway.
std::string SubwayStatus();

}  // namespace content
