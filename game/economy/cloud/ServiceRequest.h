#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/text/Json.h"
#include "game/economy/cloud/IServiceListener.h"

namespace Cloud::detail {

// A finished request as its operation's reply handling sees it.
struct Reply {
    engine::Ref<IServiceListener> listener;  // tests false once a listening component is destroyed
    bool success = false;
    long status = 0;
    std::string text;  // the reply body
    std::string error; // the transport's error text
    std::string msg;   // the body if not empty, else the transport's error text

    // Calls f on the listener if it is still there.
    template <class F> void Notify(F&& f) const {
        if (auto* l = listener.get()) f(*l);
    }
};

// What a request that could not be sent at all reports to its operation's failure handling,
// as the transport's error text of a reply with no status.
inline constexpr const char* kNotSent = "The request could not be sent";

// Sends one POST to the back end (base address from the settings + path) with the JSON body
// that `body` builds and, for registration, the unscrambled access key. The handler runs in the
// network phase of the frame in which the transfer is found done; whatever it throws is logged
// and ends that request only. When nothing can be sent (no usable address, no key material, an
// error while building the body) the cause is logged and the handler still runs, on the next
// frame, with a failure carrying kNotSent: a caller waiting for the outcome always hears back,
// and never before its start call has returned.
void SendRequest(IServiceListener* listener, const char* path, bool withAccessKey,
                 const std::function<engine::ordered_json()>& body, std::function<void(const Reply&)> handler);

// The back end's address for a path, from the settings; none (with an error line) when the
// address is missing, does not parse, carries user information, or is plain HTTP to a host
// other than this machine.
std::optional<std::string> BackendUrl(const char* path);

// The access key that registration sends, unscrambled; none (with an error line) when the
// settings hold none.
std::optional<std::string> AccessKey();

// Runs a listener callback made at start (a missing log-in) so that a throwing listener
// cannot take the caller down with it.
void Guarded(const char* what, const std::function<void()>& f);

// Typed reads of reply members: missing (or null) members give 0, false, "". Anything that
// is there with another type throws, which the guarded step turns into "Failed to parse data".
int ReadInt(const engine::json& obj, const char* key);
// A JSON integer that fits 32 signed bits; none for anything else, however large.
std::optional<int32_t> Int32(const engine::json& value);
bool ReadBool(const engine::json& obj, const char* key);
std::string ReadText(const engine::json& obj, const char* key);
// The reply text as a JSON object, or throws.
engine::json ParseObject(const std::string& text);

}  // namespace Cloud::detail
