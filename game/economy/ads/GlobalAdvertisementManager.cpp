/*
 * Runs one rewarded advert at a time through a Java bridge and tells the registered handlers how
 * it ended. ShowRewardedAd keeps the request's id in BusyOnAdId and asks the bridge to show the
 * advert; the answer comes back through OnJavaMessage, whose callbacks report success or failure
 * by way of Notify. That mark is the shared state: while it is set, further requests are refused.
 * Update ends a request left unanswered for AnswerTimeout.
 */
#include "game/economy/ads/GlobalAdvertisementManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/economy/UIElementValidator.h"
#include "game/economy/ads/AdvertisementPerformanceData.h"

namespace GlobalMonetization {

namespace {
struct AdsInstance {
    engine::Ref<GlobalAdvertisementManager> instance;
};

engine::AndroidJavaClass Bridge() { return engine::AndroidJavaClass(GlobalAdvertisementManager::kBridgeClass); }
std::string UnitId() {
    return UIElementValidator::NormalizeTextAlignment(AdvertisementPerformanceData::RewardedAdUnitId());
}
}  // namespace

// Null without a current runtime, before an instance has claimed the slot, or once that instance
// is gone, so callers must check.
GlobalAdvertisementManager* GlobalAdvertisementManager::Instance() {
    auto* rt = engine::Runtime::TryCurrent();
    if (!rt) return nullptr;
    auto* slot = rt->TryGet<AdsInstance>();
    return slot ? slot->instance.get() : nullptr;
}

void GlobalAdvertisementManager::Awake() {
    auto& slot = engine::Runtime::Current().Get<AdsInstance>();
    // The first live instance keeps the slot. A later one marks itself, so that Start and
    // OnJavaMessage do nothing on it, and leaves the slot as it was.
    if (auto* kept = slot.instance.get(); kept && kept != this) {
        _duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    slot.instance = engine::Ref<GlobalAdvertisementManager>(this);
    transform()->SetParent(nullptr);
    gameObject()->SetName(kObjectName);
    engine::DontDestroyOnLoad(gameObject());
    // Delivery of the bridge's messages starts with the bridge itself.
    engine::AndroidBridge::Current();
}

void GlobalAdvertisementManager::Start() {
    if (!_duplicate) InitializeBridge();
}

void GlobalAdvertisementManager::Update() {
    if (!BusyOnAdId || engine::Time::realtimeSinceStartup() - _busySince < AnswerTimeout) return;
    engine::Log::Warning("[ADS] No answer from the advert bridge; the request counts as failed");
    ReportFailure(BusyOnAdId, "ad timed out");
    // A throwing handler must not leave the mark set: the time-out exists to clear it.
    BusyOnAdId.reset();
}

// A null handler just makes sure the bridge is started. Registering the same handler twice keeps
// one entry.
void GlobalAdvertisementManager::Init(IAdEventHandler* handler) {
    if (handler) {
        // Compared among live entries only: a new handler may reuse a destroyed one's address.
        bool known = std::any_of(_registredHandlers.begin(), _registredHandlers.end(),
                                 [&](const auto& h) { return h.get() == handler; });
        if (!known) _registredHandlers.emplace_back(handler);
    }
    if (!_sdkInitialized) InitializeBridge();
}

void GlobalAdvertisementManager::InitializeBridge() {
    try {
        Bridge().CallStatic("loadRewardedAd", {UnitId()});
        Bridge().CallStatic("init");
        // Reached only if both calls succeed; after an exception the flag stays false and the next
        // Init tries again.
        _sdkInitialized = true;
        engine::Log::Info("[ADS] Native bridge initialized and load called");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ADS] Bridge Error: ") + e.what());
    }
}

bool GlobalAdvertisementManager::IsAdReady() {
    try {
        return Bridge().CallStatic<bool>("isRewardedAdReady");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ADS] Error checking readiness: ") + e.what());
        return false;
    }
}

void GlobalAdvertisementManager::DropDeadHandlers() {
    // Runs backwards so that an erase shifts only entries already checked: size 3 visits 2, 1, 0,
    // and an empty list is never entered.
    for (size_t i = _registredHandlers.size(); i-- > 0;)
        if (!_registredHandlers[i]) _registredHandlers.erase(_registredHandlers.begin() + static_cast<long>(i));
}

void GlobalAdvertisementManager::ShowRewardedAd(int id) {
    DropDeadHandlers();
    if (IsAdReady()) {
        if (BusyOnAdId) return Refuse(id, "ad system busy");
        // Marked before the bridge call, so an answer that arrives at once already finds its id.
        BusyOnAdId = id;
        _busySince = engine::Time::realtimeSinceStartup();
        try {
            Bridge().CallStatic("showRewardedAd");
        } catch (const std::exception& e) {
            // The requester hears of it instead of waiting for an advert that never comes.
            engine::Log::Error(std::string("[ADS] Error showing ad: ") + e.what());
            ReportFailure(id, e.what());
        }
        return;
    }
    // With another request pending, ReportFailure would clear that request's mark; Refuse leaves
    // it alone.
    if (BusyOnAdId) Refuse(id, "not ready, view logs");
    else ReportFailure(id, "not ready, view logs");
    float now = engine::Time::unscaledTime();
    if (now - _lastLoadRequestTime > LoadCooldown) {
        // Stamped before the attempt, so a load that throws also waits out the cooldown.
        _lastLoadRequestTime = now;
        engine::Log::Warning("[ADS] Ad not ready. Triggering manual load...");
        try {
            Bridge().CallStatic("loadRewardedAd", {UnitId()});
        } catch (const std::exception&) {
        }
    }
}

// Returns false at the first handler that throws, and those after it are not called. A handler
// registered during the round hears only later reports.
bool GlobalAdvertisementManager::Notify(const std::function<void(IAdEventHandler&)>& report) {
    auto handlers = _registredHandlers;  // a handler may register another
    try {
        for (auto& h : handlers)
            if (auto* p = h.get()) report(*p);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ADS] Handler error: ") + e.what());
        return false;
    }
    return true;
}

// The mark is still set while handlers run, so a new request made from inside one is refused. If a
// handler throws, the mark stays until a later report or the time-out in Update clears it.
void GlobalAdvertisementManager::ReportSuccess(std::optional<int> id) {
    if (Notify([&](IAdEventHandler& h) { h.OnSuccess(id); })) BusyOnAdId.reset();
}

void GlobalAdvertisementManager::ReportFailure(std::optional<int> id, const std::string& message) {
    if (Notify([&](IAdEventHandler& h) { h.OnFailure(id, message); })) BusyOnAdId.reset();
}

void GlobalAdvertisementManager::Refuse(int id, const std::string& message) {
    Notify([&](IAdEventHandler& h) { h.OnFailure(id, message); });
}

void GlobalAdvertisementManager::OnJavaMessage(const std::string& method, const std::string& argument) {
    if (_duplicate) return;
    if (method == "OnRewardReceived") OnRewardReceived(argument);
    else if (method == "OnAdFailed") OnAdFailed(argument);
    else if (method == "OnAdFailedToShow") OnAdFailedToShow(argument);
    else if (method == "OnAdClosed") OnAdClosed(argument);
    else if (method == "OnAdLoaded") OnAdLoaded(argument);
    else if (method == "OnAdOpened") OnAdOpened(argument);
    else engine::Log::Warning("[ADS] Unknown message from native: " + method);
}

// With no request pending, as after a time-out, handlers get an empty id. The amount is only
// logged.
void GlobalAdvertisementManager::OnRewardReceived(const std::string& amount) {
    engine::Log::Info("[ADS] Reward received from native: " + amount);
    ReportSuccess(BusyOnAdId);
}

void GlobalAdvertisementManager::OnAdFailed(const std::string& error) {
    engine::Log::Error("[ADS] Ad failed: " + error);
    ReportFailure(BusyOnAdId, error);
}

void GlobalAdvertisementManager::OnAdFailedToShow(const std::string& error) {
    engine::Log::Error("[ADS] Ad failed to show natively: " + error);
    ReportFailure(BusyOnAdId, error);
}

void GlobalAdvertisementManager::OnAdClosed(const std::string&) {
    engine::Log::Info("[ADS] Ad closed natively.");
    // A reward has normally cleared the mark by now, so a mark still set means no reward came. For
    // request 7, reward then close gives OnSuccess(7) alone; close first gives OnFailure(7, "ad
    // skipped").
    if (BusyOnAdId) ReportFailure(BusyOnAdId, "ad skipped");
}

void GlobalAdvertisementManager::OnAdLoaded(const std::string&) { engine::Log::Info("[ADS] Ad loaded and ready to show."); }

void GlobalAdvertisementManager::OnAdOpened(const std::string&) { engine::Log::Info("[ADS] Ad opened on screen."); }

}  // namespace GlobalMonetization
