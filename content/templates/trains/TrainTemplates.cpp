#include "content/templates/trains/TrainTemplates.h"

#include <string>
#include <vector>

#include "content/templates/Looks.h"
#include "content/templates/trains/Liveries.h"
#include "content/templates/trains/RailVehicle.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/world/scenery/LightEnabledReceiver.h"

namespace content {

namespace {

CarModel Loco(float length, float tonnes) { return {"Locomotive", length, tonnes * 1000, true}; }
CarModel Car(float length, float tonnes) { return {"Car", length, tonnes * 1000, false}; }
// A motor car of a multiple unit: it drives, but the consist is one fixed set.
CarModel Motor(float length, float tonnes) {
    CarModel m{"MotorCar", length, tonnes * 1000, true};
    m.multipleUnit = true;
    return m;
}

// Passenger cars (and the motor cars of a multiple unit, which carry passengers too) get the
// doors of the train's family; freight wagons get none.
std::vector<CarModel> Consist(CarModel head, int heads, CarModel tail, int tails, DoorFamily doors = DoorFamily::None,
                              const char* paint = "train_paint") {
    std::vector<CarModel> out;
    for (int i = 0; i < heads; ++i) out.push_back(head);
    for (int i = 0; i < tails; ++i) out.push_back(tail);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].name += std::to_string(i);
        out[i].paint = paint;
        if (!out[i].isLocomotive) out[i].multipleUnit = head.multipleUnit;
        if (!out[i].isLocomotive || out[i].multipleUnit) out[i].doors = doors;
    }
    return out;
}

struct TrainEntry {
    const char* name;
    std::vector<CarModel> cars;
};

// Masses are game figures, not real ones: a held throttle approaches the top speed with a time
// scale of about top speed x mass / (0.1 x power x gear) steps, and these make that 30 seconds
// for every train (freight trains get the heavier cars their power allows).
std::vector<TrainEntry> MenuTrains() {
    return {
        {"train_suburban_emu", Consist(Motor(22, 22.5f), 1, Car(22, 22.5f), 5, DoorFamily::Sliding, "train_paint_suburban")},
        {"train_yard_shunter", Consist(Loco(16, 84), 1, Car(0, 0), 0, DoorFamily::None, "train_paint_freight")},
        {"train_freight_electric", Consist(Loco(20, 63), 1, Car(14, 31), 8, DoorFamily::None, "train_paint_freight_electric")},
        {"train_freight_diesel", Consist(Loco(20, 32), 1, Car(14, 16), 6, DoorFamily::None, "train_paint_freight")},
        {"train_intercity_electric", Consist(Loco(20, 39), 1, Car(26, 20), 6, DoorFamily::Plug, "train_paint_intercity")},
        {"train_regional_dmu", Consist(Motor(24, 22), 1, Car(24, 22), 2, DoorFamily::Sliding, "train_paint_regional")},
        {"train_heavy_freight", Consist(Loco(22, 85), 1, Car(14, 42), 11, DoorFamily::None, "train_paint_freight")},
        {"train_express_electric", Consist(Loco(20, 32), 1, Car(26, 16), 8, DoorFamily::Plug, "train_paint_express")},
        {"train_passenger_diesel", Consist(Loco(21, 30), 1, Car(26, 15), 5, DoorFamily::StagedPlug, "train_paint_passenger")},
        {"train_vintage_steam", Consist(Loco(18, 30), 1, Car(20, 15), 4, DoorFamily::Swing, "train_paint_vintage")},
        {"train_suburban_emu_new", Consist(Motor(22, 23), 1, Car(22, 23), 5, DoorFamily::Sliding, "train_paint_suburban")},
        {"train_twin_freight", Consist(Loco(20, 73), 2, Car(14, 36), 10, DoorFamily::None, "train_paint_freight_electric")},
        {"train_high_speed", Consist(Motor(25, 17), 1, Car(25, 17), 7, DoorFamily::Sliding, "train_paint_express")},
        {"train_mountain_freight", Consist(Loco(22, 105), 1, Car(14, 52), 9, DoorFamily::None, "train_paint_freight_electric")},
        {"train_night_express", Consist(Loco(20, 32), 1, Car(26, 16), 9, DoorFamily::Plug, "train_paint_express")},
        {"train_rail_bus", Consist(Motor(14, 36), 1, Car(0, 0), 0, DoorFamily::StagedPlug, "train_paint_regional")},
        {"train_tram_train", Consist(Motor(12, 18), 1, Car(12, 18), 2, DoorFamily::Sliding, "train_paint_regional")},
        {"train_airport_express", Consist(Motor(24, 29), 1, Car(24, 29), 4, DoorFamily::Sliding, "train_paint_airport")},
    };
}

// The lead car's look per family; the cars behind are coaches where they have doors, a unit's
// trailers where it is one, or a mix of freight wagons.
const std::pair<const char*, CarLook> kLeadLooks[] = {
    {"train_suburban_emu", CarLook::ElectricUnit},     {"train_yard_shunter", CarLook::Shunter},
    {"train_freight_electric", CarLook::ElectricLoco}, {"train_freight_diesel", CarLook::DieselLoco},
    {"train_intercity_electric", CarLook::ElectricLoco}, {"train_regional_dmu", CarLook::DieselUnit},
    {"train_heavy_freight", CarLook::DieselLoco},      {"train_express_electric", CarLook::ElectricLoco},
    {"train_passenger_diesel", CarLook::DieselLoco},   {"train_vintage_steam", CarLook::SteamLoco},
    {"train_suburban_emu_new", CarLook::ElectricUnit}, {"train_twin_freight", CarLook::ElectricLoco},
    {"train_high_speed", CarLook::HighSpeedUnit},       {"train_mountain_freight", CarLook::ElectricLoco},
    {"train_night_express", CarLook::ElectricLoco},    {"train_rail_bus", CarLook::DieselUnit},
    {"train_tram_train", CarLook::ElectricUnit},       {"train_airport_express", CarLook::ElectricUnit},
};

constexpr CarLook kFreightMix[] = {CarLook::BoxWagon, CarLook::TankWagon, CarLook::HopperWagon, CarLook::FlatWagon};

void Dress(const char* train, std::vector<CarModel>& cars) {
    CarLook lead = CarLook::Auto;
    for (auto [name, look] : kLeadLooks)
        if (std::string(name) == train) lead = look;
    size_t wagon = 0;
    for (CarModel& car : cars) {
        if (car.isLocomotive) {
            car.look = lead;
        } else if (car.doors != DoorFamily::None) {
            car.look = CarLook::Coach;
        } else {
            car.look = kFreightMix[wagon++ % std::size(kFreightMix)];
        }
    }
}

CarModel Coach(float length, float tonnes) {
    CarModel m = Car(length, tonnes);
    m.doors = DoorFamily::Plug;
    m.look = CarLook::Coach;
    return m;
}

CarModel Looking(CarModel m, CarLook look) {
    m.look = look;
    return m;
}

// Single vehicles of the train editor; it couples them under its own train root.
std::vector<std::pair<const char*, CarModel>> EditorVehicles() {
    return {
        {"redactor_loco_electric", Looking(Loco(20, 120), CarLook::ElectricLoco)},
        {"redactor_loco_diesel", Looking(Loco(20, 110), CarLook::DieselLoco)},
        {"redactor_loco_shunter", Looking(Loco(16, 60), CarLook::Shunter)},
        {"redactor_loco_passenger", Looking(Loco(20, 90), CarLook::ElectricLoco)},
        {"redactor_car_coach", Coach(26, 48)},
        {"redactor_car_sleeper", Coach(26, 52)},
        {"redactor_car_open_wagon", Looking(Car(14, 25), CarLook::HopperWagon)},
        {"redactor_car_tank_wagon", Looking(Car(14, 30), CarLook::TankWagon)},
        {"dining_car", Coach(26, 50)},
        {"baggage_car", Car(24, 40)},
        {"additional_car_mail", Car(24, 42)},
        {"additional_car_flat_wagon", Looking(Car(14, 22), CarLook::FlatWagon)},
    };
}

// Two head lamps on the front of an editor locomotive, direct children of the car, so the
// locomotive swap can put them out while the locomotive backs up.
void AddHeadLamps(engine::GameObject* loco) {
    static const auto lens = engine::Mesh::Box({0.4f, 0.4f, 0.1f});
    for (float x : {-1.0f, 1.0f}) {
        auto* lamp = engine::GameObject::Create(x < 0 ? "HeadLampLeft" : "HeadLampRight", loco->transform());
        lamp->transform()->SetLocalPosition({x, 2.2f, -0.05f});
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->range = 60;
        lamp->AddComponent<LightEnabledReceiver>();
        AddLook(lamp, lens, "train_lamp_white");
    }
}

// An editor vehicle: its origin is the front coupler, the car reaching back along +z from there,
// so the editor's rule (each carriage one carriageLength behind the one before) couples cars
// without overlap. A locomotive stands one length ahead of its template's origin, so the first
// carriage, placed at the train's origin, couples right behind it whatever the locomotive's
// length.
engine::GameObject* BuildEditorVehicle(const CarModel& model) {
    engine::GameObject* car = BuildCar(model, nullptr, 0);
    const engine::Vector3 back(0, 0, model.length * 0.5f);
    for (engine::Transform* part : car->transform()->children()) part->SetLocalPosition(part->localPosition() + back);
    for (auto* box : car->GetComponents<engine::BoxCollider>()) box->SetCenter(box->center() + back);
    if (model.isLocomotive) {
        car->transform()->SetLocalPosition({0, 0, -model.length});
        AddHeadLamps(car);
    }
    return car;
}

}  // namespace

void RegisterTrainTemplates(engine::AssetRegistry& assets) {
    for (auto& entry : MenuTrains()) {
        std::string name = entry.name;
        auto cars = entry.cars;
        Dress(entry.name, cars);
        assets.AddTemplate(name, [name, cars] {
            engine::GameObject* train = BuildTrain(name, cars);
            FitLiveryLoader(train, name);
            return train;
        });
        RegisterLiveryTemplates(assets, name, cars.front());
    }
    for (auto& [name, model] : EditorVehicles()) {
        CarModel s = model;
        s.name = name;
        assets.AddTemplate(name, [s] { return BuildEditorVehicle(s); });
    }
    assets.AddTemplate("end_trigger", [] { return BuildEndTrigger("end_trigger"); });
}

}  // namespace content
