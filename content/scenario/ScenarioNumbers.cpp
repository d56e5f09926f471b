/*
 * Parses script numbers with strtod and splits lines into words with a string stream.
 */
#include "content/scenario/ScenarioNumbers.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace content {

bool Number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Trailing text as in "3x" leaves end short; isfinite refuses "inf", "nan" and overflow.
    return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace content
