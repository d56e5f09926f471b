#include "content/scenes/drive_test/DriveTestScene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/data/Catalogue.h"
#include "game/train/DefaultTrainController.h"

namespace content {

void RegisterDriveTestScene(engine::Runtime& rt) {
    rt.sceneManager().RegisterScene("drive_test", [] {
        auto& catalogue = SO::Catalogue::Current();
        auto* root = engine::GameObject::Create("TrainController");
        auto* controller = root->AddComponent<DefaultTrainController>();
        controller->trainData = &catalogue.trains;
        controller->gameStarted = true;
        const auto& trains = catalogue.trains.AllTrains;
        if (trains.empty() || !trains[0] || !trains[0]->Prefab) {
            engine::Log::Error("drive_test: the catalogue has no first train to place");
            return;
        }
        engine::Instantiate(*trains[0]->Prefab, root->transform());
        const engine::Template* stop = engine::Runtime::Current().assets().templates.Find("end_trigger");
        if (stop) engine::Instantiate(*stop, engine::Vector3(0, 0, kDriveTestEndZ), engine::Quaternion::identity());
    });
}

}  // namespace content
