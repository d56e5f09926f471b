/*
 * Plays the Java side of a rewarded-ad network from a script read out of the settings. CallStatic
 * takes the calls that would go to Java, and answers come back as messages through the bridge. A
 * load runs as a countdown that OnFrame advances, and when it ends the ad is either ready or
 * reported as failed. Showing an ad uses it up and sends the messages of the scripted outcome.
 */
#include "engine/platform/AdNetworkStandIn.h"

#include <algorithm>

#include "engine/platform/Settings.h"

namespace engine {

AdNetworkStandIn::AdNetworkStandIn(AndroidBridge& bridge, const Settings& settings) : _bridge(bridge) {
    // The script's present value is passed as the fallback, so an absent setting keeps the
    // default.
    script.fill = settings.GetBool("adverts.standIn.fill", script.fill);
    script.loadFrames = settings.GetInt("adverts.standIn.loadFrames", script.loadFrames);
    std::string outcome = settings.GetString("adverts.standIn.outcome", "reward");
    // An unknown word falls through to Reward.
    script.outcome = outcome == "skip"         ? Outcome::Skip
                     : outcome == "failToShow" ? Outcome::FailToShow
                     : outcome == "silent"     ? Outcome::Silent
                                               : Outcome::Reward;
    script.rewardAmount = settings.GetString("adverts.standIn.rewardAmount", script.rewardAmount);
    script.showError = settings.GetString("adverts.standIn.showError", script.showError);
    script.loadError = settings.GetString("adverts.standIn.loadError", script.loadError);
    // Indexing a const JSON object needs an existing key, so both levels are checked first.
    if (const auto& root = settings.root(); root.contains("adverts") && root["adverts"].contains("standIn")) {
        const auto& throwOn = root["adverts"]["standIn"].value("throwOn", json::array());
        for (const auto& m : throwOn)
            if (m.is_string()) script.throwOn.insert(m.get<std::string>());
    }
}

int AdNetworkStandIn::Count(const std::string& method) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
}

JavaValue AdNetworkStandIn::CallStatic(const std::string& method, const std::vector<JavaValue>& args) {
    // Recorded before anything can throw, so Count includes failed calls too.
    calls.push_back(method);
    if (script.throwOn.count(method)) throw JavaException("java.lang.IllegalStateException: " + method + " failed");
    if (method == "init") {
        _initialized = true;
        return {};
    }
    if (method == "loadRewardedAd") {
        // get_if yields null for a value of another type, so a missing and a mistyped argument end
        // in the same exception.
        const std::string* unit = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        if (!unit) throw JavaException("java.lang.IllegalArgumentException: loadRewardedAd(String)");
        StartLoad(*unit);
        return {};
    }
    if (method == "isRewardedAdReady") return _ready;
    if (method == "showRewardedAd") {
        if (!_ready) {
            _bridge.SendMessage(kReceiver, "OnAdFailedToShow", "The ad is not ready.");
            return {};
        }
        // Cleared whatever the outcome, even Silent, so another show fails until a load has filled
        // again.
        _ready = false;
        switch (script.outcome) {
            case Outcome::Reward:
                _bridge.SendMessage(kReceiver, "OnAdOpened", "");
                _bridge.SendMessage(kReceiver, "OnRewardReceived", script.rewardAmount);
                _bridge.SendMessage(kReceiver, "OnAdClosed", "");
                break;
            case Outcome::Skip:
                _bridge.SendMessage(kReceiver, "OnAdOpened", "");
                _bridge.SendMessage(kReceiver, "OnAdClosed", "");
                break;
            case Outcome::FailToShow:
                _bridge.SendMessage(kReceiver, "OnAdFailedToShow", script.showError);
                break;
            case Outcome::Silent:
                break;
        }
        // Reloading with the expected id makes the id check in StartLoad pass, which leaves
        // script.fill to decide.
        if (script.reloadAfterShow) StartLoad(script.expectedUnitId);
        return {};
    }
    throw JavaException("java.lang.NoSuchMethodError: " + method);
}

void AdNetworkStandIn::StartLoad(const std::string& unitId) {
    // The result is settled now but reported later by OnFrame. An empty expected id accepts every
    // unit.
    _loadWillFill = script.fill && (script.expectedUnitId.empty() || unitId == script.expectedUnitId);
    _loadCountdown = std::max(0, script.loadFrames);
}

void AdNetworkStandIn::OnFrame() {
    if (_loadCountdown < 0) return;
    // A count of 2 passes two frames and reports on the third; 0 reports on the next frame. The
    // decrement then leaves -1, which marks that no load is pending, so each load reports once.
    if (_loadCountdown-- > 0) return;
    if (_loadWillFill) {
        _ready = true;
        _bridge.SendMessage(kReceiver, "OnAdLoaded", "");
    } else {
        _bridge.SendMessage(kReceiver, "OnAdFailed", script.loadError);
    }
}

}  // namespace engine
