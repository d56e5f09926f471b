/*
 * Turns the three catalogue texts into one Catalogue, checking values as they are copied and
 * wiring the lists to the records by raw pointer. LoadPackaged calls LoadFolder, which reads the
 * files and hands them to LoadTexts; that runs ReadTrains, ReadRoutes and ReadLighting over a
 * local Catalogue. Each of these fills its record map first, because its lists are then looked up
 * by name in that map. A structural fault throws Reject, which LoadTexts catches, so the target
 * changes only once all three have passed. Asset names the registry lacks are logged and become
 * null pointers instead.
 */
#include "game/data/CatalogueLoader.h"

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/text/Json.h"

namespace SO {

using engine::json;

// The same slot that LoadPackaged fills, so `loaded` on the result tells whether a catalogue has
// been put there yet.
Catalogue& Catalogue::Current() { return engine::Runtime::Current().Get<Catalogue>(); }

namespace {

// A structural fault in the files: the whole load is refused.
struct Reject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Typed access to JSON fields. `where` is the path put in front of each message, such as
// routes.json.Routes, so a refusal names the field at fault. An absent optional field takes its
// fallback, but a number, flag or list that is present with the wrong type is refused even when it
// is optional.
class Reader {
public:
    // Keeps a reference, not a copy, so the registry must outlive the reader; LoadTexts uses both
    // within one call.
    Reader(const engine::AssetRegistry& assets) : _assets(assets) {}

    // The result refers into obj and is valid only while the parsed document lives. A key that
    // holds null counts as present here and is left to the caller's type check.
    const json& Member(const json& obj, const std::string& key, const std::string& where) {
        if (!obj.is_object() || !obj.contains(key)) throw Reject(where + ": missing \"" + key + "\"");
        return obj.at(key);
    }

    // Only warns, so extra fields do not block a load. A misspelt optional field shows up here
    // while the real one takes its fallback: "GearRato" is reported and GearRatio stays 1. Callers
    // make sure obj is an object first.
    void WarnUnknown(const json& obj, const std::set<std::string>& known, const std::string& where) {
        for (auto& [k, v] : obj.items())
            if (!known.count(k)) engine::Log::Warning("Catalogue: " + where + ": unknown field \"" + k + "\" ignored");
    }

    float Float(const json& obj, const std::string& key, const std::string& where, float fallback, bool required) {
        if (!obj.contains(key)) {
            if (required) throw Reject(where + ": missing \"" + key + "\"");
            return fallback;
        }
        const json& v = obj.at(key);
        if (!v.is_number()) throw Reject(where + "." + key + " must be a number");
        float f = v.get<float>();
        // Tested after the narrowing to float: 1e39 is finite as a double but too large for a
        // float.
        if (!std::isfinite(f)) throw Reject(where + "." + key + " must be finite");
        return f;
    }

    int32_t Int(const json& obj, const std::string& key, const std::string& where, int32_t fallback, bool required) {
        if (!obj.contains(key)) {
            if (required) throw Reject(where + ": missing \"" + key + "\"");
            return fallback;
        }
        const json& v = obj.at(key);
        // A number written as 5.0 is floating point to the parser and is refused, even though its
        // value is whole.
        if (!v.is_number_integer()) throw Reject(where + "." + key + " must be an integer");
        // Read in 64 bits so that the range test comes before the narrowing: 3000000000 is refused
        // here instead of wrapping to a negative int32_t.
        long long n = v.get<long long>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            throw Reject(where + "." + key + " is out of range");
        return static_cast<int32_t>(n);
    }

    bool Bool(const json& obj, const std::string& key, const std::string& where, bool fallback) {
        if (!obj.contains(key)) return fallback;
        if (!obj.at(key).is_boolean()) throw Reject(where + "." + key + " must be true or false");
        return obj.at(key).get<bool>();
    }

    std::string Text(const json& v, const std::string& where) {
        if (!v.is_string()) throw Reject(where + " must be a text");
        return v.get<std::string>();
    }

    std::vector<std::string> Texts(const json& obj, const std::string& key, const std::string& where, bool required) {
        std::vector<std::string> out;
        if (!obj.contains(key)) {
            if (required) throw Reject(where + ": missing \"" + key + "\"");
            return out;
        }
        const json& arr = obj.at(key);
        if (!arr.is_array()) throw Reject(where + "." + key + " must be a list");
        // One element of the wrong type refuses the load. Nothing is skipped, so positions in the
        // result match those in the file, and the index in the message points at the culprit.
        for (size_t i = 0; i < arr.size(); ++i) out.push_back(Text(arr[i], where + "." + key + "[" + std::to_string(i) + "]"));
        return out;
    }

    // Asset references: an unknown name is reported and leaves the field empty.
    template <class T>
    T* Resolve(const engine::NamedRegistry<T>& reg, const json& obj, const std::string& key, const std::string& where,
               const char* kind) {
        // Null means "none" just as an absent key does, and neither is logged. Any other value
        // that is not a text is a Reject, since that is a fault of structure and not a missing
        // asset.
        if (!obj.contains(key) || obj.at(key).is_null()) return nullptr;
        std::string name = Text(obj.at(key), where + "." + key);
        return ResolveName(reg, name, where + "." + key, kind);
    }
    template <class T>
    T* ResolveName(const engine::NamedRegistry<T>& reg, const std::string& name, const std::string& where,
                   const char* kind) {
        T* found = reg.Find(name);
        if (!found) engine::Log::Error("Catalogue: " + where + ": no " + kind + " named \"" + name + "\"");
        return found;
    }
    std::vector<const engine::Template*> Templates(const json& obj, const std::string& key, const std::string& where) {
        std::vector<const engine::Template*> out;
        // An unknown name still adds an entry, as null. Three names with the middle one unknown
        // give three entries, so lists paired by index stay aligned and the length checks below
        // count names, not resolved assets. Users of these lists must expect null.
        for (const auto& n : Texts(obj, key, where, false))
            out.push_back(ResolveName(_assets.templates, n, where + "." + key, "template"));
        return out;
    }

    const engine::AssetRegistry& _assets;
};

// Builds one record from its JSON object. Fields read with `required` set refuse the load when
// absent; the 0 passed beside them is then never used. Clips and the prefab may end up null.
std::unique_ptr<TrainData> ReadTrain(Reader& r, const std::string& name, const json& j) {
    std::string where = "train \"" + name + "\"";
    if (!j.is_object()) throw Reject(where + " must be an object");
    static const std::set<std::string> known = {
        "EngineStart", "EngineLoop", "EngineEnd", "SvistokStart", "SvistokLoop", "SvistokEnd", "TifonStart",
        "TifonLoop", "TifonEnd", "SpeedClicking", "RequiresInformator", "Repaintable", "MaxSpeed",
        "StartPhaseLimit", "MinKm", "CabinPosY", "CabinPosX", "EnginePowerKw", "MaxBrakingForceKn", "GearRatio",
        "Type", "Prefab"};
    // A field read below must also be in `known`, or it is reported as ignored although it is
    // used.
    r.WarnUnknown(j, known, where);
    auto t = std::make_unique<TrainData>();
    t->name = name;
    const auto& clips = r._assets.clips;
    t->EngineStart = r.Resolve(clips, j, "EngineStart", where, "clip");
    t->EngineLoop = r.Resolve(clips, j, "EngineLoop", where, "clip");
    t->EngineEnd = r.Resolve(clips, j, "EngineEnd", where, "clip");
    t->SvistokStart = r.Resolve(clips, j, "SvistokStart", where, "clip");
    t->SvistokLoop = r.Resolve(clips, j, "SvistokLoop", where, "clip");
    t->SvistokEnd = r.Resolve(clips, j, "SvistokEnd", where, "clip");
    t->TifonStart = r.Resolve(clips, j, "TifonStart", where, "clip");
    t->TifonLoop = r.Resolve(clips, j, "TifonLoop", where, "clip");
    t->TifonEnd = r.Resolve(clips, j, "TifonEnd", where, "clip");
    t->SpeedClicking = r.Bool(j, "SpeedClicking", where, false);
    t->RequiresInformator = r.Bool(j, "RequiresInformator", where, false);
    t->Repaintable = r.Bool(j, "Repaintable", where, false);
    t->MaxSpeed = r.Int(j, "MaxSpeed", where, 0, true);
    t->StartPhaseLimit = r.Float(j, "StartPhaseLimit", where, 0, true);
    t->MinKm = r.Int(j, "MinKm", where, 0, true);
    t->CabinPosY = r.Float(j, "CabinPosY", where, 0, false);
    t->CabinPosX = r.Float(j, "CabinPosX", where, 0, false);
    t->EnginePowerKw = r.Float(j, "EnginePowerKw", where, 0, true);
    t->MaxBrakingForceKn = r.Float(j, "MaxBrakingForceKn", where, 0, true);
    // A value of 0 or below is accepted and stored as it is; EffectiveGearRatio turns it into 1
    // when it is read.
    t->GearRatio = r.Float(j, "GearRatio", where, 1.0f, false);
    // An absent Type means Freight. The comparison is exact, so "freight" is refused.
    std::string type = j.contains("Type") ? r.Text(j.at("Type"), where + ".Type") : "Freight";
    if (type == "Freight") t->Type = TrainType::Freight;
    else if (type == "Passenger") t->Type = TrainType::Passenger;
    else throw Reject(where + ".Type must be \"Freight\" or \"Passenger\"");
    t->Prefab = r.Resolve(r._assets.templates, j, "Prefab", where, "template");
    // The speed model divides by the start-phase limit: 0 or below would give no finite speed.
    if (!(t->StartPhaseLimit > 0)) throw Reject(where + ".StartPhaseLimit must be above 0");
    if (t->MaxSpeed <= 0) throw Reject(where + ".MaxSpeed must be above 0");
    return t;
}

// Fills trainRecords and the TrainsDB. The order matters: the records must exist before AllTrains
// and LocomotiveOrderedHolders are looked up, and both sides of a paired list must be read before
// their lengths are compared.
void ReadTrains(Reader& r, const json& j, Catalogue& c) {
    const std::string where = "trains.json";
    if (!j.is_object()) throw Reject(where + " must hold an object");
    r.WarnUnknown(j, {"DisplaySpeedScale", "RollOutCoefficient", "TrainRecords", "AllTrains", "RedactorLocomotives",
                      "LocomotiveOrderedHolders", "RedactorCars", "DiningCar", "BaggageCar", "AdditionalCars",
                      "AdditionalCarIndexes"},
                  where);
    TrainsDB& db = c.trains;
    db.DisplaySpeedScale = r.Float(j, "DisplaySpeedScale", where, 0, true);
    // Zero is refused along with positive values.
    if (!(db.DisplaySpeedScale < 0))
        throw Reject(where + ": DisplaySpeedScale must be negative (forward speeds are negative; -30 keeps every "
                             "readout in step)");
    db.RollOutCoefficient = r.Float(j, "RollOutCoefficient", where, 0, true);
    const json& records = r.Member(j, "TrainRecords", where);
    if (!records.is_object()) throw Reject(where + ".TrainRecords must be an object");
    // The map owns the records through unique_ptr, so their addresses stay the same when the map
    // grows or the whole Catalogue is moved. The pointers stored in the lists below rely on this.
    for (auto& [name, tj] : records.items()) c.trainRecords[name] = ReadTrain(r, name, tj);
    // Unlike an asset name, a record name that is not found refuses the load, so the lists built
    // through this never hold null. The pointer returned is not owning.
    auto lookup = [&](const std::string& name, const std::string& list) {
        auto it = c.trainRecords.find(name);
        if (it == c.trainRecords.end()) throw Reject(where + "." + list + ": no train record \"" + name + "\"");
        return it->second.get();
    };
    // Keeps the order of the file, whereas the record map sorts by name. A record that is not
    // listed is still loaded and owned, but does not appear in AllTrains.
    for (const auto& n : r.Texts(j, "AllTrains", where, true)) db.AllTrains.push_back(lookup(n, "AllTrains"));
    if (db.AllTrains.empty()) throw Reject(where + ".AllTrains must list at least one train");
    db.RedactorLocomotives = r.Templates(j, "RedactorLocomotives", where);
    for (const auto& n : r.Texts(j, "LocomotiveOrderedHolders", where, false))
        db.LocomotiveOrderedHolders.push_back(lookup(n, "LocomotiveOrderedHolders"));
    // Entry i of one list belongs to entry i of the other. Unknown templates still count, as null,
    // so a missing asset does not cause a refusal here.
    if (db.LocomotiveOrderedHolders.size() != db.RedactorLocomotives.size())
        throw Reject(where + ": LocomotiveOrderedHolders has " + std::to_string(db.LocomotiveOrderedHolders.size()) +
                     " entries but RedactorLocomotives has " + std::to_string(db.RedactorLocomotives.size()) +
                     "; each locomotive needs its record at the same index");
    db.RedactorCars = r.Templates(j, "RedactorCars", where);
    db.DiningCar = r.Resolve(r._assets.templates, j, "DiningCar", where, "template");
    db.BaggageCar = r.Resolve(r._assets.templates, j, "BaggageCar", where, "template");
    db.AdditionalCars = r.Templates(j, "AdditionalCars", where);
    // Leaving the field out gives an empty list, which passes the length check below only if
    // AdditionalCars is empty too.
    if (j.contains("AdditionalCarIndexes")) {
        const json& ids = j.at("AdditionalCarIndexes");
        if (!ids.is_array()) throw Reject(where + ".AdditionalCarIndexes must be a list");
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!ids[i].is_number_integer()) throw Reject(where + ".AdditionalCarIndexes must hold integers");
            long long id = ids[i].get<long long>();
            // The bound is exclusive: 2000 is refused and 2001 is the lowest id accepted. The
            // upper test keeps the cast to int32_t from changing the value.
            if (id <= 2000 || id > std::numeric_limits<int32_t>::max())
                throw Reject(where + ".AdditionalCarIndexes[" + std::to_string(i) + "] must be above 2000");
            db.AdditionalCarIndexes.push_back(static_cast<int32_t>(id));
        }
    }
    if (db.AdditionalCarIndexes.size() != db.AdditionalCars.size())
        throw Reject(where + ": AdditionalCarIndexes must give one id per AdditionalCars entry");
    // A set drops repeats, so a smaller size shows a duplicate: 2001, 2002, 2001 gives 2 against
    // 3.
    if (std::set<int32_t>(db.AdditionalCarIndexes.begin(), db.AdditionalCarIndexes.end()).size() !=
        db.AdditionalCarIndexes.size())
        throw Reject(where + ": AdditionalCarIndexes must not repeat an id");
}

// Fills routeRecords and then the RoutesDB, whose Routes and AirportRoute point into that map.
void ReadRoutes(Reader& r, const json& j, Catalogue& c) {
    const std::string where = "routes.json";
    if (!j.is_object()) throw Reject(where + " must hold an object");
    r.WarnUnknown(j, {"RouteRecords", "Routes", "AirportRoute", "DefaultLocations", "AllLocationNames", "AllLocations"},
                  where);
    const json& records = r.Member(j, "RouteRecords", where);
    if (!records.is_object()) throw Reject(where + ".RouteRecords must be an object");
    for (auto& [name, rj] : records.items()) {
        std::string w = "route \"" + name + "\"";
        if (!rj.is_object()) throw Reject(w + " must be an object");
        r.WarnUnknown(rj, {"RouteName", "Reward", "RoutePoints", "RouteDistances", "EndStation"}, w);
        auto route = std::make_unique<RouteData>();
        route->name = name;
        route->RouteName = r.Text(r.Member(rj, "RouteName", w), w + ".RouteName");
        route->Reward = r.Int(rj, "Reward", w, 0, true);
        route->RoutePoints = r.Texts(rj, "RoutePoints", w, true);
        const json& dist = r.Member(rj, "RouteDistances", w);
        if (!dist.is_array()) throw Reject(w + ".RouteDistances must be a list");
        for (const auto& d : dist) {
            // The integer test must come first, because get would turn 2.5 into 2 without
            // complaint. The limit of 100000 also guarantees that the cast below fits. A distance
            // of 0 is allowed.
            if (!d.is_number_integer() || d.get<long long>() < 0 || d.get<long long>() > 100000)
                throw Reject(w + ".RouteDistances must hold whole numbers of chunks from 0");
            route->RouteDistances.push_back(static_cast<int32_t>(d.get<long long>()));
        }
        if (route->RoutePoints.empty()) throw Reject(w + ".RoutePoints must name at least one city");
        // Legs past the end reuse the last entry, so one entry is the least a route with a leg needs.
        if (route->RoutePoints.size() > 1 && route->RouteDistances.empty())
            throw Reject(w + ".RouteDistances must have at least one entry");
        route->EndStation = r.Resolve(r._assets.templates, rj, "EndStation", w, "template");
        c.routeRecords[name] = std::move(route);
    }
    auto lookup = [&](const std::string& name, const std::string& field) {
        auto it = c.routeRecords.find(name);
        if (it == c.routeRecords.end()) throw Reject(where + "." + field + ": no route record \"" + name + "\"");
        return it->second.get();
    };
    RoutesDB& db = c.routes;
    for (const auto& n : r.Texts(j, "Routes", where, true)) db.Routes.push_back(lookup(n, "Routes"));
    if (db.Routes.empty()) throw Reject(where + ".Routes must list at least one route");
    // Needs a route record but not a place in Routes, so this route can be kept out of that list.
    db.AirportRoute = lookup(r.Text(r.Member(j, "AirportRoute", where), where + ".AirportRoute"), "AirportRoute");
    db.DefaultLocations = r.Templates(j, "DefaultLocations", where);
    // Counts entries, including those whose template was not found and are null.
    if (db.DefaultLocations.size() < 2)
        throw Reject(where + ".DefaultLocations needs the station chunk and at least one plain chunk");
    db.AllLocationNames = r.Texts(j, "AllLocationNames", where, false);
    db.AllLocations = r.Templates(j, "AllLocations", where);
    // The two lists are paired by index, so a name added to one needs its template at the same
    // position in the other.
    if (db.AllLocationNames.size() != db.AllLocations.size())
        throw Reject(where + ": AllLocationNames and AllLocations must have the same length");
}

// Requires all four channels, alpha included, as integers: [255, 128, 0, 255] passes, while
// fractions such as 0.5 are refused. The range is checked before the cast to uint8_t, which would
// otherwise wrap 256 to 0.
engine::Color32 ReadColor(Reader& r, const json& obj, const std::string& key, const std::string& where) {
    const json& v = r.Member(obj, key, where);
    if (!v.is_array() || v.size() != 4) throw Reject(where + "." + key + " must be [r, g, b, a]");
    uint8_t ch[4];
    for (int i = 0; i < 4; ++i) {
        if (!v[i].is_number_integer() || v[i].get<long long>() < 0 || v[i].get<long long>() > 255)
            throw Reject(where + "." + key + " channels must be whole numbers 0 to 255");
        ch[i] = static_cast<uint8_t>(v[i].get<int>());
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

// Fills lightRecords, then lists the presets in the order the file gives under SceneLightData.
// Presets left out of that list stay owned by the map, and the list itself may be empty.
void ReadLighting(Reader& r, const json& j, Catalogue& c) {
    const std::string where = "lighting.json";
    if (!j.is_object()) throw Reject(where + " must hold an object");
    r.WarnUnknown(j, {"PresetRecords", "SceneLightData"}, where);
    const json& records = r.Member(j, "PresetRecords", where);
    if (!records.is_object()) throw Reject(where + ".PresetRecords must be an object");
    for (auto& [name, lj] : records.items()) {
        std::string w = "lighting preset \"" + name + "\"";
        if (!lj.is_object()) throw Reject(w + " must be an object");
        r.WarnUnknown(lj, {"ModeName", "Skybox", "AmbientColor", "SunColor", "SunIntensity", "SunRotationY",
                           "SunRotationX", "UseWorldLights"},
                      w);
        auto l = std::make_unique<SceneLightData>();
        l->name = name;
        l->ModeName = r.Text(r.Member(lj, "ModeName", w), w + ".ModeName");
        l->Skybox = r.Resolve(r._assets.materials, lj, "Skybox", w, "material");
        l->AmbientColor = ReadColor(r, lj, "AmbientColor", w);
        l->SunColor = ReadColor(r, lj, "SunColor", w);
        l->SunIntensity = r.Float(lj, "SunIntensity", w, 0, true);
        l->SunRotationY = r.Float(lj, "SunRotationY", w, 0, true);
        l->SunRotationX = r.Float(lj, "SunRotationX", w, 0, true);
        l->UseWorldLights = r.Bool(lj, "UseWorldLights", w, false);
        c.lightRecords[name] = std::move(l);
    }
    for (const auto& n : r.Texts(j, "SceneLightData", where, true)) {
        auto it = c.lightRecords.find(n);
        if (it == c.lightRecords.end()) throw Reject(where + ".SceneLightData: no preset \"" + n + "\"");
        c.lighting.SceneLightData.push_back(it->second.get());
    }
}

// Turns the parser's exceptions into Reject, the one type LoadTexts catches; without this a syntax
// error would escape to the caller.
json Parse(const std::string& text, const char* file) {
    try {
        return json::parse(text);
    } catch (const std::exception& e) {
        throw Reject(std::string(file) + " is not valid JSON: " + e.what());
    }
}

}  // namespace

bool CatalogueLoader::LoadTexts(const std::string& trainsJson, const std::string& routesJson,
                                const std::string& lightingJson, const engine::AssetRegistry& assets, Catalogue& out) {
    // Everything is built here and not in `out`, so a refusal halfway through discards the partial
    // records and leaves the caller's catalogue as it was.
    Catalogue fresh;
    Reader r(assets);
    try {
        ReadTrains(r, Parse(trainsJson, "trains.json"), fresh);
        ReadRoutes(r, Parse(routesJson, "routes.json"), fresh);
        ReadLighting(r, Parse(lightingJson, "lighting.json"), fresh);
    } catch (const Reject& e) {
        engine::Log::Error(std::string("Catalogue refused: ") + e.what());
        return false;
    }
    fresh.loaded = true;
    // Moving the maps hands over the records without relocating them, so the list pointers stay
    // valid. The records `out` owned before are destroyed, so pointers taken from an earlier load
    // must not be kept across this call.
    out = std::move(fresh);
    return true;
}

bool CatalogueLoader::LoadFolder(const std::filesystem::path& folder, const engine::AssetRegistry& assets,
                                 Catalogue& out) {
    std::string texts[3];
    // The order must match the parameters of LoadTexts, since the texts are passed on by index.
    const char* names[3] = {"trains.json", "routes.json", "lighting.json"};
    for (int i = 0; i < 3; ++i) {
        std::string error;
        auto t = engine::Files::ReadFile(folder / names[i], &error);
        // All three files are needed: the first one that cannot be read ends the load before
        // anything is parsed.
        if (!t) {
            engine::Log::Error("Catalogue refused: " + error);
            return false;
        }
        texts[i] = std::move(*t);
    }
    return LoadTexts(texts[0], texts[1], texts[2], assets, out);
}

bool CatalogueLoader::LoadPackaged() {
    auto& rt = engine::Runtime::Current();
    return LoadFolder(rt.contentDir() / "catalogue", rt.assets(), rt.Get<Catalogue>());
}

}  // namespace SO
