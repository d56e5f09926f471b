/*
 * Splits an address with libcurl's own parser and tells whether a host is a loopback one. The
 * parts are copied into std::string, so what ParseUrl returns outlives the curl handle.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <memory>

#include <curl/curl.h>

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// A part the address lacks comes back as nullopt, which ParseUrl relies on to detect user info.
// curl_url_get allocates the text, so it is copied and then released with curl_free.
std::optional<std::string> Part(CURLU* u, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return std::nullopt;
    std::string s(value);
    curl_free(value);
    return s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<UrlParts> ParseUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    auto scheme = Part(u.get(), CURLUPART_SCHEME);
    auto host = Part(u.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return std::nullopt;
    UrlParts parts;
    parts.scheme = Lower(*scheme);
    parts.host = *host;
    parts.hasUserInfo = Part(u.get(), CURLUPART_USER).has_value() || Part(u.get(), CURLUPART_PASSWORD).has_value();
    return parts;
}

bool IsLoopbackHost(const std::string& host) {
    if (Lower(host) == "localhost") return true;
    if (host == "[::1]") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

}  // namespace engine
