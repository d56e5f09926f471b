#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpResult {
    bool success = false;   // the exchange completed with a status below 400
    long status = 0;        // 0 when no reply arrived
    std::string text;       // the reply body as received
    std::string error;      // transport error text, or "HTTP error <status>" for an error status
};

namespace detail {
struct HttpTransfer;
struct HttpClientCore;
}  // namespace detail

// One request in flight. Dropping the last handle before the transfer is done cancels it, so a
// request is released however its owner ends.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const;
    // Valid once isDone().
    const HttpResult& result() const;

private:
    friend class HttpClient;
    HttpRequest() = default;
    std::shared_ptr<detail::HttpTransfer> _transfer;
    std::weak_ptr<detail::HttpClientCore> _core;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// HTTP(S) on libcurl's multi interface: requests advance only when Poll runs, which the frame
// loop does once per frame, so no thread is ever involved. Certificates are always verified;
// the only knob is which CA file to trust (the local stand-in's own certificate).
class HttpClient {
public:
    static constexpr long kDefaultTimeoutMs = 30000;

    // The current runtime's client, pumped in the network phase of every frame. Its CA file
    // comes from the setting "http.caFile".
    static HttpClient& Current();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Post(const std::string& url, const HttpHeaders& headers, std::string body);
    // url already carries its query; build it with EscapeQuery.
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpHeaders& headers = {});
    static std::string EscapeQuery(std::string_view text);

    // Advances every transfer without blocking and completes the finished ones.
    void Poll();
    // Blocks up to maxMs for socket activity: for the headless loop and tests, which would
    // otherwise spin through frames faster than a local server answers.
    void WaitForActivity(int maxMs);
    size_t inFlight() const;

    void SetCaFile(std::filesystem::path file);
    // A transfer (connect included) that takes longer ends as a transport error.
    void SetTimeoutMs(long ms);

    // False when the device has no network interface up. A per-runtime override lets tests
    // and the local stand-in set it ("network.assumeReachable" in the settings).
    static bool IsNetworkReachable();
    static void SetReachableOverride(std::optional<bool> value);

private:
    std::shared_ptr<HttpRequest> Start(const std::string& url, const HttpHeaders& headers, const std::string* body);
    std::shared_ptr<detail::HttpClientCore> _core;
    bool _hooked = false;
};

}  // namespace engine
