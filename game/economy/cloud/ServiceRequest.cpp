#include "game/economy/cloud/ServiceRequest.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "engine/platform/Settings.h"
#include "game/economy/UIElementValidator.h"

namespace Cloud::detail {

namespace {

struct Pending {
    std::string path;
    Reply reply;
    std::shared_ptr<engine::HttpRequest> http;
    std::function<void(const Reply&)> handler;
};

// The requests in flight of one runtime, checked once per frame after the HTTP pump.
struct RequestsState {
    std::vector<std::shared_ptr<Pending>> pending;
    bool hooked = false;
};

void Finish(Pending& p) {
    if (p.http) {
        const auto& r = p.http->result();
        p.reply.success = r.success;
        p.reply.status = r.status;
        p.reply.text = r.text;
        p.reply.error = r.error;
    }
    p.reply.msg = p.reply.text.empty() ? p.reply.error : p.reply.text;
    // The request is released before the callbacks, so a callback that starts another
    // request does not hold two transfers of the same routine.
    p.http.reset();
    try {
        p.handler(p.reply);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Cloud] ") + p.path + " ended with an error: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("[Cloud] ") + p.path + " ended with an error");
    }
}

void CheckAll() {
    auto& state = engine::Runtime::Current().Get<RequestsState>();
    // A callback may start new requests; they are checked from the next frame on.
    auto snapshot = state.pending;
    for (auto& p : snapshot) {
        // No transfer: the request could not be sent and reports its failure now.
        if (p->http && !p->http->isDone()) continue;
        std::erase(state.pending, p);
        Finish(*p);
    }
}

RequestsState& State() {
    auto& rt = engine::Runtime::Current();
    auto& state = rt.Get<RequestsState>();
    if (!state.hooked) {
        state.hooked = true;
        engine::HttpClient::Current();  // its pump is registered first, so it runs first
        rt.AddFrameHook(engine::FramePhase::Network, [] { CheckAll(); });
    }
    return state;
}

// The back end must be reached over HTTPS; plain HTTP only to this machine's stand-in. The
// address is judged as libcurl will read it, and may carry no user information, so that no
// credentials sit in the settings and no "user@host" form can hide the real host.
bool AcceptableUrl(const std::string& url) {
    auto parts = engine::ParseUrl(url);
    if (!parts || parts->hasUserInfo) return false;
    return parts->scheme == "https" || (parts->scheme == "http" && engine::IsLoopbackHost(parts->host));
}

}  // namespace

std::optional<std::string> BackendUrl(const char* path) {
    std::string url = engine::Settings::Current().GetString("account.baseUrl") + path;
    if (!AcceptableUrl(url)) {
        engine::Log::Error(std::string("[Cloud] No usable back-end address (account.baseUrl) for ") + path);
        return std::nullopt;
    }
    return url;
}

std::optional<std::string> AccessKey() {
    std::string key =
        UIElementValidator::NormalizeTextAlignment(engine::Settings::Current().GetString("account.accessKey"));
    if (key.empty()) {
        engine::Log::Error("[Cloud] No access key (account.accessKey) in the settings");
        return std::nullopt;
    }
    return key;
}

void SendRequest(IServiceListener* listener, const char* path, bool withAccessKey,
                 const std::function<engine::ordered_json()>& body, std::function<void(const Reply&)> handler) {
    auto& state = State();
    auto p = std::make_shared<Pending>();
    p->path = path;
    p->reply.listener = engine::Ref<IServiceListener>(listener);
    p->handler = std::move(handler);
    try {
        auto url = BackendUrl(path);
        if (!url) throw std::runtime_error("no usable back-end address");
        engine::HttpHeaders headers = {{"Content-Type", "application/json"}};
        if (withAccessKey) {
            auto key = AccessKey();
            if (!key) throw std::runtime_error("no access key");
            headers.emplace_back("X-Auth-Key", *key);
        }
        std::string text = body().dump();
        p->http = engine::HttpClient::Current().Post(*url, headers, text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Cloud] ") + path + " was not sent: " + e.what());
        p->http.reset();
        p->reply.error = kNotSent;
    }
    if (p->http && p->http->isDone()) {
        Finish(*p);
        return;
    }
    state.pending.push_back(std::move(p));
}

void Guarded(const char* what, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Cloud] ") + what + " ended with an error: " + e.what());
    }
}

int ReadInt(const engine::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return 0;
    if (!it->is_number_integer()) throw std::runtime_error(std::string(key) + " is not an integer");
    auto v = Int32(*it);
    if (!v) throw std::runtime_error(std::string(key) + " is out of range");
    return *v;
}

std::optional<int32_t> Int32(const engine::json& value) {
    // The parser keeps numbers above the signed 64-bit range as unsigned; read as signed they
    // would wrap (18446744073709551615 to -1), so they are judged on their own.
    if (value.is_number_unsigned()) {
        auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (!value.is_number_integer()) return std::nullopt;
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
}

bool ReadBool(const engine::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw std::runtime_error(std::string(key) + " is not a boolean");
    return it->get<bool>();
}

std::string ReadText(const engine::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
    return it->get<std::string>();
}

engine::json ParseObject(const std::string& text) {
    engine::json j = engine::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("the reply is not a JSON object");
    return j;
}

}  // namespace Cloud::detail
