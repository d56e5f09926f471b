/*
 * Runs HTTP requests without blocking the caller, using one libcurl multi handle per client. Start
 * configures a transfer and adds it to the core's active map; Poll, which Current hooks into the
 * network phase, advances the transfers, and Finish stores each outcome where the caller's
 * HttpRequest reads it. Request and map share ownership of the transfer, while the request holds
 * the core only weakly, so either side can go first. Dropping a request cancels its transfer.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {
// Replies larger than this are cut off as a transport error rather than held in memory.
constexpr size_t kMaxReplyBytes = 8u << 20;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
void EnsureCurlGlobal() { static CurlGlobal once; }

struct ReachabilityState {
    std::optional<bool> override;
};
}  // namespace

namespace detail {
struct HttpTransfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string reply;
    char errbuf[CURL_ERROR_SIZE] = {0};
    bool done = false;
    HttpResult result;

    // The easy handle still refers to the header list, so it is cleaned up first.
    ~HttpTransfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

struct HttpClientCore {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer>> active;
    std::filesystem::path caFile;
    long timeoutMs = HttpClient::kDefaultTimeoutMs;

    HttpClientCore() {
        EnsureCurlGlobal();
        multi = curl_multi_init();
    }
    ~HttpClientCore() {
        // Each easy handle must leave the multi handle before either is cleaned up; a request may
        // keep its transfer alive beyond this point.
        for (auto& [easy, t] : active) curl_multi_remove_handle(multi, easy);
        active.clear();
        curl_multi_cleanup(multi);
    }
    void Finish(CURL* easy, CURLcode code) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        auto t = it->second;
        active.erase(it);
        curl_multi_remove_handle(multi, easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // The body is handed over on failure too, so callers can read what an error reply said.
        t->result.text = std::move(t->reply);
        if (code != CURLE_OK) {
            t->result.status = status;
            std::string detail = t->errbuf[0] ? std::string(t->errbuf) : std::string(curl_easy_strerror(code));
            // The transport names a time-out differently at each stage; callers see one text.
            t->result.error = code == CURLE_OPERATION_TIMEDOUT ? "Request timed out (" + detail + ")" : detail;
            t->result.success = false;
        } else {
            t->result.status = status;
            // Redirects are not followed, so a 302 ends here as a success with status 302, while a
            // 404 becomes "HTTP error 404".
            t->result.success = status > 0 && status < 400;
            if (!t->result.success) t->result.error = "HTTP error " + std::to_string(status);
        }
        t->done = true;
    }
    // Does nothing once the transfer is done, so an outcome already stored is not overwritten. The
    // easy handle is only detached here; the transfer's destructor frees it.
    void Cancel(const std::shared_ptr<HttpTransfer>& t) {
        if (t->done || !t->easy) return;
        if (active.erase(t->easy)) curl_multi_remove_handle(multi, t->easy);
        t->done = true;
        t->result.error = "cancelled";
    }
};
}  // namespace detail

namespace {
// Returning less than n makes libcurl abort with a write error, which Finish then reports. A reply
// of exactly 8388608 bytes still passes.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<detail::HttpTransfer*>(user);
    size_t n = size * count;
    if (t->reply.size() + n > kMaxReplyBytes) return 0;
    t->reply.append(data, n);
    return n;
}
}  // namespace

HttpRequest::~HttpRequest() {
    if (auto core = _core.lock(); core && _transfer) core->Cancel(_transfer);
}
bool HttpRequest::isDone() const { return _transfer && _transfer->done; }
// Meaningful only after isDone(): the body collects in the transfer and moves into the result at
// the end.
const HttpResult& HttpRequest::result() const { return _transfer->result; }

HttpClient::HttpClient() : _core(std::make_shared<detail::HttpClientCore>()) {}
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Current() {
    auto& rt = Runtime::Current();
    auto& client = rt.Get<HttpClient>();
    // Limits the setup to the first call per client; a second hook would poll twice a frame.
    if (!client._hooked) {
        client._hooked = true;
        auto ca = Settings::Current().GetPath("http.caFile");
        if (!ca.empty()) client.SetCaFile(ca);
        HttpClient* self = &client;
        rt.AddFrameHook(FramePhase::Network, [self] { self->Poll(); });
    }
    return client;
}

void HttpClient::SetCaFile(std::filesystem::path file) { _core->caFile = std::move(file); }
// Read when a request starts, so transfers in flight keep their old limit.
void HttpClient::SetTimeoutMs(long ms) { _core->timeoutMs = ms; }
size_t HttpClient::inFlight() const { return _core->active.size(); }

std::string HttpClient::EscapeQuery(std::string_view text) {
    EnsureCurlGlobal();
    // Characters with a meaning in a query are percent-encoded: "a b&c" becomes "a%20b%26c". The
    // buffer is libcurl's and must go back through curl_free.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const HttpHeaders& headers, std::string body) {
    return Start(url, headers, &body);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpHeaders& headers) {
    return Start(url, headers, nullptr);
}

// Returns a request in every case; when setup fails it is already done and carries the error. A
// null body means GET, while an empty one still sends a POST.
std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, const HttpHeaders& headers,
                                               const std::string* body) {
    auto t = std::make_shared<detail::HttpTransfer>();
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest());
    request->_transfer = t;
    request->_core = _core;
    t->easy = curl_easy_init();
    if (!t->easy) {
        t->done = true;
        t->result.error = "cannot create a transfer";
        return request;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_core->caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, _core->caFile.c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, _core->timeoutMs);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
    // libcurl keeps raw pointers to errbuf and to the transfer; the active map holds the transfer
    // until its handle is removed.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    for (const auto& [name, value] : headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    // libcurl would otherwise add "Expect: 100-continue" to larger bodies and wait for it.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (body) {
        // POSTFIELDS does not copy the data, so the transfer needs its own body for as long as it
        // runs.
        t->body = *body;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(_core->multi, e) != CURLM_OK) {
        t->done = true;
        t->result.error = "cannot start the transfer";
        return request;
    }
    _core->active.emplace(e, t);
    return request;
}

void HttpClient::Poll() {
    if (_core->active.empty()) return;
    int running = 0;
    curl_multi_perform(_core->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(_core->multi, &queued)) {
        // Finish removes the handle, which invalidates msg, so msg must not be read after this
        // call.
        if (msg->msg == CURLMSG_DONE) _core->Finish(msg->easy_handle, msg->data.result);
    }
}

// Only waits, until a socket is ready or maxMs has passed; Poll must still run to move data.
void HttpClient::WaitForActivity(int maxMs) {
    if (_core->active.empty()) return;
    int fds = 0;
    curl_multi_poll(_core->multi, nullptr, 0, maxMs, &fds);
}

// The override wins, then the setting; without a runtime only the interfaces count. One interface
// other than loopback that is up and running is enough, which does not prove that a server
// answers.
bool HttpClient::IsNetworkReachable() {
    if (auto* rt = Runtime::TryCurrent()) {
        if (auto o = rt->Get<ReachabilityState>().override) return *o;
        if (Settings::Current().GetBool("network.assumeReachable")) return true;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) up = true;
    }
    freeifaddrs(list);
    return up;
}

void HttpClient::SetReachableOverride(std::optional<bool> value) {
    Runtime::Current().Get<ReachabilityState>().override = value;
}

}  // namespace engine
