#pragma once
#include "game/data/SO/TrainsDB.h"

namespace traintest {

// A catalogue of one train with round figures, so that expected speeds can be worked by hand:
// at 100 t and gear 1 the full traction is 100 / (100000 + 2/3) units per step, the top speed
// -4 (120 km/h at scale -30), the start-phase limit -2/3 (20 km/h), the brake 0.001 per step
// and the roll-out 1.5e-5 per step.
struct Catalogue {
    SO::TrainData record;
    SO::TrainData editorLoco;
    SO::TrainsDB db;
    Catalogue() {
        record.name = "test_train";
        record.MaxSpeed = 120;
        record.StartPhaseLimit = 20;
        record.EnginePowerKw = 1000;
        record.MaxBrakingForceKn = 500;
        record.GearRatio = 1;
        record.CabinPosX = -0.5f;
        record.CabinPosY = 3.0f;
        record.Type = SO::TrainType::Freight;
        editorLoco = record;
        editorLoco.name = "editor_loco";
        editorLoco.CabinPosX = 0.25f;
        db.DisplaySpeedScale = -30;
        db.RollOutCoefficient = 1.5f;
        db.AllTrains = {&record};
        db.LocomotiveOrderedHolders = {&editorLoco};
    }
};

}  // namespace traintest
