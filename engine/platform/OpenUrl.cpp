#include "engine/platform/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The opener exits once it has handed the link to the browser; its exit status is collected
// from the frame loop so no zombie is left behind and nothing blocks.
void ReapChildren(OpenUrlState& s) {
    auto done = [](int pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    };
    s.children.erase(std::remove_if(s.children.begin(), s.children.end(), done), s.children.end());
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    size_t schemeLength;
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    if (url.size() == schemeLength) return false;
    // A blank or control character has no place in a link and could confuse the opener's own
    // argument handling.
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // The link itself is not logged: a query may carry something private.
        Log::Warning("OpenURL refused: only http and https links are opened");
        return false;
    }
    auto& s = Runtime::Current().Get<OpenUrlState>();
    if (s.hook) {
        s.hook(url);
        return true;
    }
    ReapChildren(s);
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error(std::string("OpenURL: could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    s.children.push_back(pid);
    if (s.reaperHook < 0) {
        Runtime& rt = Runtime::Current();
        s.reaperHook = rt.AddFrameHook(FramePhase::EndOfFrame, [&rt] {
            if (auto* st = rt.TryGet<OpenUrlState>()) ReapChildren(*st);
        });
    }
    return true;
}

}  // namespace engine
