#include "content/scenes/drive_test/DriveTestScene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/data/Catalogue.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/doors/GlobalDoorController.h"
#include "game/train/lights/FrontLightsData.h"

namespace content {

void RegisterDriveTestScene(engine::Runtime& rt) {
    rt.sceneManager().RegisterScene("drive_test", [] {
        auto& catalogue = SO::Catalogue::Current();
        auto* root = engine::GameObject::Create("TrainController");
        auto* controller = root->AddComponent<DefaultTrainController>();
        controller->trainData = &catalogue.trains;
        controller->gameStarted = true;
        // The scene-wide state that the doors and lamps on every train model report to.
        auto* state = engine::GameObject::Create("TrainState");
        state->AddComponent<AdvancedCarriageDoorData>();
        state->AddComponent<GlobalDoorController>();
        state->AddComponent<FrontLightsData>();
        // The controller's menu set-up places the first catalogue train one frame after it starts.
        const engine::Template* stop = engine::Runtime::Current().assets().templates.Find("end_trigger");
        if (stop) engine::Instantiate(*stop, engine::Vector3(0, 0, kDriveTestEndZ), engine::Quaternion::identity());
    });
}

}  // namespace content
