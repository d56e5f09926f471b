#pragma once
#include <string>
#include <vector>

namespace content {

// A script's number: whole and finite, nothing before or after it. Anything else is refused,
// never read as zero.
bool Number(const std::string& text, double& out);

// The words of a line, split at white space.
std::vector<std::string> Words(const std::string& text);

}  // namespace content
