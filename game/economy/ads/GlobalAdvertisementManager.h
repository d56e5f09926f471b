#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AndroidBridge.h"
#include "game/economy/ads/IAdEventHandler.h"

namespace GlobalMonetization {

// The one gateway to rewarded adverts for the whole run. It lives on the object the Java
// bridge messages ("AdMobReceiver"), survives scene loads, and reports every outcome to every
// registered handler with the requester's advert number.
class GlobalAdvertisementManager : public engine::Component, public engine::IJavaMessageReceiver {
public:
    static constexpr float LoadCooldown = 5;
    // Real seconds a shown advert may go without an answer before it counts as failed; a bridge
    // that never answers would otherwise keep every requester waiting for good.
    static constexpr float AnswerTimeout = 90;
    static constexpr const char* kBridgeClass = "com.tarnwick.ads.AdMobBridge";
    static constexpr const char* kObjectName = "AdMobReceiver";

    // The kept manager, or null when the first scene held none.
    static GlobalAdvertisementManager* Instance();

    // Registers a handler once (there is no removal: destroyed ones are dropped before each
    // request) and initialises the bridge if that has not succeeded yet.
    void Init(IAdEventHandler* handler);
    // Asks for one rewarded advert for the caller's number; the outcome comes through the
    // handlers, at once for a refusal, later from the bridge otherwise.
    void ShowRewardedAd(int id);

    // The advert number being shown; none when idle.
    std::optional<int> BusyOnAdId;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnJavaMessage(const std::string& method, const std::string& argument) override;

    // The bridge's messages.
    void OnRewardReceived(const std::string& amount);
    void OnAdFailed(const std::string& error);
    void OnAdFailedToShow(const std::string& error);
    void OnAdClosed(const std::string& message);
    void OnAdLoaded(const std::string& message);
    void OnAdOpened(const std::string& message);

    size_t handlerCount() const { return _registredHandlers.size(); }

private:
    void InitializeBridge();
    bool IsAdReady();
    void DropDeadHandlers();
    void ReportSuccess(std::optional<int> id);
    void ReportFailure(std::optional<int> id, const std::string& message);
    // Tells the handlers a request was refused while another advert runs: that advert keeps
    // its mark, so its reward still reaches the one who asked for it.
    void Refuse(int id, const std::string& message);
    bool Notify(const std::function<void(IAdEventHandler&)>& report);

    std::vector<engine::Ref<IAdEventHandler>> _registredHandlers;
    float _lastLoadRequestTime = 0;
    float _busySince = 0;
    bool _sdkInitialized = false;
    bool _duplicate = false;
};

}  // namespace GlobalMonetization
