#pragma once

namespace engine {
class Transform;
struct AssetRegistry;
}  // namespace engine

namespace content {

// The traffic a chunk carries under its own "Traffic" child: level crossings with their road
// vehicle, traffic light and flashing warning lights, flyers, road movers and bobbing props.

void LevelCrossing(engine::Transform* traffic, float z);
void Flyers(engine::Transform* traffic, int count, float height);
void RoadMover(engine::Transform* traffic, float x, float speed);
void BobbingProp(engine::Transform* traffic, float x, float z);

// The red-signal message ("red_signal_message") and the neighbouring-track train models
// ("traffic_train_*"), which the scene's traffic generator picks from.
void RegisterTrafficTemplates(engine::AssetRegistry& assets);
const char* const kTrafficTrainTemplates[] = {"traffic_train_passenger", "traffic_train_freight",
                                              "traffic_train_suburban"};

}  // namespace content
