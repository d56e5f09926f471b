#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Per-runtime state of the link opener. A test (or the headless app) sets `hook`; the request
// then goes to it and no browser is started.
struct OpenUrlState {
    std::function<void(const std::string& url)> hook;
    std::vector<int> children;  // spawned openers not yet reaped
    int reaperHook = -1;        // frame hook that reaps them
};

// True for the only links the opener hands to the system: http:// and https:// (scheme in any
// case), something after the scheme, and no control characters or blanks.
bool IsOpenableUrl(std::string_view url);

// Opens the link in the system browser: "xdg-open" started directly with the link as its one
// argument, never through a shell. Anything but an http or https link is refused with a log
// line. Returns whether the request was handed on (to the hook or to a started process).
bool OpenURL(const std::string& url);

}  // namespace engine
