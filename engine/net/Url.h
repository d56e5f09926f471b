#pragma once
#include <optional>
#include <string>

namespace engine {

// An absolute address split as libcurl splits it, so a check on these parts is a check on
// what the transfer will really use (a prefix test on the text is not: "http://127.0.0.1:@x/"
// goes to x).
struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // IPv6 in brackets; IPv4 in its normal dotted form
    bool hasUserInfo = false;
};

// None when the text is not an absolute address libcurl accepts.
std::optional<UrlParts> ParseUrl(const std::string& url);

// True for the names and addresses that can only reach this machine: "localhost", 127.0.0.0/8
// and [::1].
bool IsLoopbackHost(const std::string& host);

}  // namespace engine
