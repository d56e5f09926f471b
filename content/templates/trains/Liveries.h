#pragma once
#include <string>

namespace engine {
struct AssetRegistry;
class GameObject;
}  // namespace engine

namespace content {

struct CarModel;

// Every train is its own livery family, with this many liveries besides its own paint.
constexpr int kLiveriesPerFamily = 3;

// The stored key of a train template's livery ("livery_suburban_emu").
std::string LiveryTag(const std::string& trainTemplate);
// The template name of livery n (from 1) of a train ("livery_suburban_emu_2").
std::string LiveryTemplateName(const std::string& trainTemplate, int n);

// Livery models of a train family, shaped like its head car's paint.
void RegisterLiveryTemplates(engine::AssetRegistry& assets, const std::string& trainTemplate, const CarModel& head);

// Puts the livery loader on the head car of a train the catalogue marks repaintable.
void FitLiveryLoader(engine::GameObject* train, const std::string& trainTemplate);

}  // namespace content
