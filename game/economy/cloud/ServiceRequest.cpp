#include "game/economy/cloud/ServiceRequest.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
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
    const auto& r = p.http->result();
    p.reply.success = r.success;
    p.reply.status = r.status;
    p.reply.text = r.text;
    p.reply.error = r.error;
    p.reply.msg = r.text.empty() ? r.error : r.text;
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
        if (!p->http || !p->http->isDone()) continue;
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

// The back end must be reached over HTTPS; plain HTTP only to this machine's stand-in.
bool AcceptableBase(const std::string& base) {
    if (base.rfind("https://", 0) == 0) return true;
    for (const char* local : {"http://127.0.0.1:", "http://localhost:", "http://127.0.0.1/", "http://localhost/"})
        if (base.rfind(local, 0) == 0) return true;
    return false;
}

}  // namespace

std::optional<std::string> BackendUrl(const char* path) {
    std::string base = engine::Settings::Current().GetString("account.baseUrl");
    if (!AcceptableBase(base)) {
        engine::Log::Error(std::string("[Cloud] No usable back-end address (account.baseUrl) for ") + path);
        return std::nullopt;
    }
    return base + path;
}

bool SendRequest(IServiceListener* listener, const char* path, const engine::ordered_json& body,
                 bool withAccessKey, std::function<void(const Reply&)> handler) {
    auto& state = State();
    auto url = BackendUrl(path);
    if (!url) return false;
    engine::HttpHeaders headers = {{"Content-Type", "application/json"}};
    if (withAccessKey) {
        std::string key =
            UIElementValidator::NormalizeTextAlignment(engine::Settings::Current().GetString("account.accessKey"));
        headers.emplace_back("X-Auth-Key", key);
    }
    auto p = std::make_shared<Pending>();
    p->path = path;
    p->reply.listener = engine::Ref<IServiceListener>(listener);
    p->handler = std::move(handler);
    p->http = engine::HttpClient::Current().Post(*url, headers, body.dump());
    if (p->http->isDone()) {
        Finish(*p);
        return true;
    }
    state.pending.push_back(std::move(p));
    return true;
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
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw std::runtime_error(std::string(key) + " is out of range");
    return static_cast<int>(v);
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
