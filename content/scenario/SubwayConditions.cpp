/*
 * Turns a line of script text into a question about the subway scene and answers it from the live
 * objects, and also writes a one-line summary of the same state. SubwayCondition splits the text
 * into words, finds the matching form and reports separately whether it knew the form and whether
 * the condition holds. The light and walker helpers serve both the conditions and the summary, so
 * the two agree. Nothing is stored between calls.
 */
#include "content/scenario/SubwayConditions.h"

#include <sstream>

#include "content/scenario/ScenarioNumbers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"
#include "game/subway/SubwayCameraSwitcher.h"
#include "game/subway/SubwayCentralDoorController.h"
#include "game/subway/SubwayDoorController.h"
#include "game/subway/SubwayLightModeSwitcher.h"
#include "game/subway/SubwayLocationLoader.h"
#include "game/subway/SubwayPhysicalFpc.h"
#include "game/subway/SubwayTrainController.h"

namespace content {

namespace {

using namespace SubwayMode;

// Tells the modes apart by comparing pointers, not contents, so the applied data must be the very
// object the switcher holds. "none" and "other" appear only in the status line, as the light
// condition accepts just the three named modes.
const char* LightName() {
    auto* lights = engine::FindObjectOfType<SubwayLightModeSwitcher>();
    const SO::SceneLightData* applied = lights ? lights->appliedMode() : nullptr;
    if (!applied) return "none";
    if (applied == lights->internalLightMode) return "tunnel";
    if (applied == lights->stationLightMode) return "station";
    if (applied == lights->externalLightMode) return "outside";
    return "other";
}

// The walker's carriage as an index from the head, -1 when it rides none.
int WalkerCar(const SubwayTrainController* train, const SubwayPhysicalFpc* walker) {
    if (!train || !walker || !walker->InTrain()) return -1;
    const auto& cars = train->carriages();
    // The walker has to be parented directly to the carriage's transform. Empty slots are skipped
    // but still take up an index, so the numbers stay true to the carriage order.
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].get() && walker->transform()->parent() == cars[i]->transform()) return static_cast<int>(i);
    return -1;
}

// Every door controller has to agree, so one lagging carriage keeps the answer false.
bool DoorsAre(bool left, const std::string& state) {
    auto doors = engine::Runtime::Current().FindObjectsOfType<SubwayDoorController>();
    if (doors.empty()) return false;
    for (const SubwayDoorController* d : doors) {
        const bool moving = left ? d->isLeftDoorProcessing() : d->isRightDoorProcessing();
        const bool open = left ? d->isLeftOpen() : d->isRightOpen();
        // Doors in motion are neither open nor closed. For "open", a side that is still sliding
        // fails on moving, and one standing shut fails because false differs from true.
        if (state == "moving" ? !moving : (moving || open != (state == "open"))) return false;
    }
    return true;
}

}  // namespace

// The return value says whether the text was understood and value says whether it holds. A missing
// scene object leaves a known condition false instead of making it unknown.
bool SubwayCondition(const std::string& cond, bool& value) {
    auto* train = engine::FindObjectOfType<SubwayTrainController>();
    auto* walker = engine::FindObjectOfType<SubwayPhysicalFpc>();
    auto* loader = engine::FindObjectOfType<SubwayLocationLoader>();
    auto* ring = engine::FindObjectOfType<SubwayCameraSwitcher>();
    const std::vector<std::string> words = Words(cond);
    const std::string what = words.size() > 0 ? words[0] : "", op = words.size() > 1 ? words[1] : "";
    double number = 0;
    // A comparison needs its number whole: "subway-speed >= abc" is no condition, not a zero.
    const bool numbered = words.size() == 3 && Number(words[2], number);
    // Treats everything except ">=" as "<=", so the branches that use it check the operator first.
    auto compared = [&](double v) { return op == ">=" ? v >= number : v <= number; };
    value = false;
    if (what == "subway-speed" && numbered && (op == ">=" || op == "<=")) {
        value = train && compared(train->GetTrainSpeed());
    } else if (what == "location" && numbered && (op == ">=" || op == "<=")) {
        value = loader && compared(loader->currentLocationIndex());
    } else if (cond == "aboard" || cond == "not-aboard") {
        // Without a walker both "aboard" and "not-aboard" are false.
        value = walker && walker->InTrain() == (cond == "aboard");
    } else if (what == "aboard-car" && words.size() == 2 && Number(op, number)) {
        // The index is compared with a double, so a fraction such as 1.5 matches no carriage.
        value = WalkerCar(train, walker) == number;
    } else if (what == "light" && words.size() == 2 && (op == "outside" || op == "tunnel" || op == "station")) {
        value = op == LightName();
    } else if (what == "doors-left" || what == "doors-right") {
        value = DoorsAre(what == "doors-left", op);
    } else if (what == "doors-flag-left" || what == "doors-flag-right") {
        auto* central = engine::FindObjectOfType<SubwayCentralDoorController>();
        const bool open = central && (what == "doors-flag-left" ? central->leftDoorsOpened : central->rightDoorsOpened);
        value = central && open == (op == "open");
    } else if (what == "camera" && words.size() == 2 && Number(op, number)) {
        value = ring && ring->camIndex() == number;
    } else if (cond == "path-finished") {
        // The head carriage being switched off is what counts as the end of the path; a missing
        // head carriage does not.
        value = train && train->headCar && !train->headCar->enabled();
    } else {
        return false;
    }
    return true;
}

// The train decides whether there is a subway to report on. A missing loader or camera ring is
// printed as -1, so the line keeps its shape.
std::string SubwayStatus() {
    auto* train = engine::FindObjectOfType<SubwayTrainController>();
    if (!train) return "";
    auto* loader = engine::FindObjectOfType<SubwayLocationLoader>();
    auto* ring = engine::FindObjectOfType<SubwayCameraSwitcher>();
    std::ostringstream line;
    line << ", subway speed " << train->GetTrainSpeed() << ", location "
         << (loader ? loader->currentLocationIndex() : -1) << ", light " << LightName() << ", camera "
         << (ring ? ring->camIndex() : -1) << ", walker car "
         << WalkerCar(train, engine::FindObjectOfType<SubwayPhysicalFpc>());
    return line.str();
}

}  // namespace content
