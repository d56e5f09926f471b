/*
 * Boots the packaged content in a harness, optionally seeds the stored distance, and loads the
 * free-drive scene, after which scripts run through a scenario player whose output collects in one
 * list.
 */
#include "support/FreeDriveSession.h"

#include <cstdio>

#include "content/ContentBoot.h"
#include "content/scenario/ScenarioPlayer.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "game/data/Catalogue.h"
#include "game/data/CatalogueRules.h"

namespace test {

bool FreeDriveSession::Load(bool editorUnlocked) {
    if (!content::Boot(_h.rt())) return false;
    engine::Runtime::Scope scope(_h.rt());
    if (editorUnlocked) _h.store().SetInt("km", SO::EditorUnlockKm(SO::Catalogue::Current().trains));
    _h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
    _h.Step();
    return true;
}

bool FreeDriveSession::Play(const std::string& script) {
    content::ScenarioPlayer player(_h.rt(), _h.frameDt(), [this](const std::string& l) { lines.push_back(l); });
    std::string error;
    if (!player.Parse(script, &error)) {
        std::printf("scenario does not parse: %s\n", error.c_str());
        return false;
    }
    // Lines from earlier scripts stay in the list, so a failure prints only from this index on:
    // with 12 lines already held, printing starts at lines[12].
    const size_t before = lines.size();
    const bool ok = player.Run();
    if (!ok)
        for (size_t i = before; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
    return ok;
}

}  // namespace test
