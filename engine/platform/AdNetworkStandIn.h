#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace engine {

class Settings;

// Desktop stand-in of the rewarded-advert bridge class. It simulates an advert network:
// loads that fill or fail after some frames, a show that rewards, is skipped, fails or never
// answers, and calls that throw. Its script starts from "adverts.standIn" in the settings and
// tests change it freely. Answers go to the "AdMobReceiver" object as the real bridge's do.
class AdNetworkStandIn : public JavaClassStandIn {
public:
    static constexpr const char* kClassName = "com.tarnwick.ads.AdMobBridge";
    static constexpr const char* kReceiver = "AdMobReceiver";

    enum class Outcome { Reward, Skip, FailToShow, Silent };
    struct Script {
        bool fill = true;                 // a load succeeds
        int loadFrames = 1;               // frames until a load answers
        Outcome outcome = Outcome::Reward;
        std::string rewardAmount = "1";
        std::string showError = "Internal error";
        std::string loadError = "No fill";
        std::set<std::string> throwOn;    // methods that raise instead of running
        std::string expectedUnitId;       // when set, loads for another unit id fail
        bool reloadAfterShow = false;
    };

    AdNetworkStandIn(AndroidBridge& bridge, const Settings& settings);

    JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args) override;
    void OnFrame() override;

    Script script;
    // Every call received, by method name, for tests.
    std::vector<std::string> calls;
    int Count(const std::string& method) const;
    bool ready() const { return _ready; }
    // Makes an advert ready at once, as if a load had finished.
    void SetReady(bool ready) { _ready = ready; }

private:
    void StartLoad(const std::string& unitId);
    AndroidBridge& _bridge;
    bool _initialized = false;
    bool _ready = false;
    int _loadCountdown = -1;
    bool _loadWillFill = false;
};

}  // namespace engine
