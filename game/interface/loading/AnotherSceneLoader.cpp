/*
 * Runs the way out of a scene as one routine: darken the overlay, wait, show the caption and a
 * tip, then load the next scene and poll until it is done. Start launches the routine and Load
 * sets the order, with LoadTip and SetOpacity as its steps. Progress of the fade lives in _opacity
 * and not in the image, so the scene still loads when no overlay is set.
 */
#include "game/interface/loading/AnotherSceneLoader.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/data/Localization/Localization.h"
#include "game/interface/small/NewsChannel.h"

// The array is built on the first call and shared afterwards. Its strings are passed whole to the
// localisation lookup, so rewording a tip, or changing the link joined to two of them, also
// changes the key its translation is found by. Fewer than TipCount entries would still compile and
// leave empty strings at the end for LoadTip to pick.
const std::array<std::string, AnotherSceneLoader::TipCount>& AnotherSceneLoader::Tips() {
    static const std::array<std::string, TipCount> tips = {
        "In the editor, you can create any train to your liking! Combine carriages and locomotives. Decide where "
        "the restaurant will be. The editor is available in free mode in the menu.",
        "Try multiplayer if you're tired of playing alone. Create a room, invite friends by telling them the room "
        "name, or join an existing game yourself.",
        "The routes in free mode have the same distances and stops as in real life. Don't want to spend time "
        "traveling? Try suburban routes.",
        "Want to see an unusual station? Choose the train AERO. Your train will arrive at the airport, where "
        "there's a dead-end station with a roof and flying planes!",
        "Stop being bored on long journeys! You can buy various items in the shop, which you can use in free mode "
        "and multiplayer.",
        "You can load the trains you've created in the editor into multiplayer! To do this, open the editor, "
        "create a train, and save it by clicking on the floppy disk icon.",
        std::string("Most trains in Vellmor were suggested by players in the Tarnwickhub Telegram channel. Join "
                    "and participate in discussions. ") +
            NewsChannelLink,
        std::string("Find out what's coming in the next update and other game news in the Tarnwickhub Telegram "
                    "channel. Join and participate in discussions. ") +
            NewsChannelLink,
        "In the settings, you can completely customize the game based on what you want! Adjust realistic graphics "
        "or simplify them if your device lags.",
        "VellmorID is a useful tool that helps you play on different devices without losing progress. It's also "
        "needed for purchases and multiplayer games.",
        "Ready to spend a lot of time for big earnings? You should complete a freight train route! Payment at the "
        "end of the route is doubled. The longer the route, the bigger the income!",
        "EVS1 is the fastest train in the game! Its maximum speed is 330 km/h. Additionally, it has smooth and "
        "comfortable handling. The train also has a restaurant.",
        "You can cause crashes at level crossings if you want. To do this, open the editor, start creating your "
        "route, and choose locations with accidents.",
        "You can replace the locomotive at any passenger station if you wish! To do this, make a proper stop, and "
        "the editor must be unlocked.",
        "You can create and enter your own text to be shown on train electronic signs! This can be done in the "
        "settings.",
    };
    return tips;
}

void AnotherSceneLoader::Start() { StartRoutine(Load()); }

engine::Routine AnotherSceneLoader::Load() {
    // The fade counts physics steps, not seconds. A speed that is not positive would never
    // reach full opacity and so never load the scene; such a screen darkens at once instead.
    const float gain = darkningSpeed * 3;
    // With darkningSpeed 0.1 the gain is 0.3, so the opacity goes 0.3, 0.6, 0.9 and then 1 by the
    // cap, four physics steps in all. The cap also keeps the alpha from passing 1.
    while (_opacity < 1) {
        _opacity = gain > 0 ? std::min(1.0f, _opacity + gain) : 1.0f;
        SetOpacity(_opacity);
        co_await engine::NextFixedStep();
    }
    // The caption and tip wait until the overlay has been fully dark for a second, so they do not
    // appear over the old scene.
    co_await engine::Seconds(1.0f);

    // Caption and tip are independent of each other: either may be unset and the load goes ahead.
    if (auto* caption = loadingText.get()) caption->SetActive(true);
    if (tipText) LoadTip();
    co_await engine::NextFixedStep();

    // A scene that cannot be loaded is logged by the scene manager and reported done at once;
    // the routine then ends and the screen stays up.
    auto op = engine::SceneManager::Current().LoadSceneAsync(sceneName);
    while (!op->isDone) co_await engine::NextFrame();
}

void AnotherSceneLoader::LoadTip() {
    // The result indexes the array unchecked, so it must stay within 0 to TipCount - 1. It is kept
    // in _lastTip, which reads -1 until a tip has been picked.
    _lastTip = engine::Random::Range(0, TipCount);
    if (auto* label = tipText.get()) label->SetText(Localization::Localization::GetLocalizedText(Tips()[_lastTip]));
}

void AnotherSceneLoader::SetOpacity(float alpha) {
    if (auto* overlay = img.get()) overlay->color.a = alpha;
}
