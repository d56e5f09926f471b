/*
 * Turns internal ids into readable names in two steps: an id first becomes English text, from a
 * fixed table or by rewriting the id itself, and that text is then handed to the localization
 * lookup. Because the English wording doubles as the translation key, rewording a table entry also
 * means updating its key in the translations.
 */
#include "content/ui/DisplayNames.h"

#include <cctype>
#include <map>

#include "game/data/Localization/Localization.h"
#include "game/data/SO/TrainData.h"

namespace content::ui {

namespace {
const std::map<std::string, std::string>& Names() {
    // Built once, on the first call, and shared by reference afterwards.
    static const std::map<std::string, std::string> names = {
        {"suburban_emu", "Suburban EMU"},
        {"yard_shunter", "Yard shunter"},
        {"freight_electric", "Electric freight"},
        {"freight_diesel", "Diesel freight"},
        {"intercity_electric", "Intercity"},
        {"regional_dmu", "Regional DMU"},
        {"heavy_freight", "Heavy freight"},
        {"express_electric", "Electric express"},
        {"passenger_diesel", "Diesel passenger"},
        {"vintage_steam", "Vintage steam"},
        {"suburban_emu_new", "New suburban EMU"},
        {"twin_freight", "Twin freight"},
        {"high_speed", "High-speed"},
        {"mountain_freight", "Mountain freight"},
        {"night_express", "Night express"},
        {"rail_bus", "Rail bus"},
        {"tram_train", "Tram-train"},
        {"airport_express", "Airport express"},
        {"redactor_loco_electric", "Electric locomotive"},
        {"redactor_loco_diesel", "Diesel locomotive"},
        {"redactor_loco_shunter", "Shunter"},
        {"redactor_loco_passenger", "Passenger locomotive"},
        {"redactor_car_coach", "Coach"},
        {"redactor_car_sleeper", "Sleeper"},
        {"redactor_car_open_wagon", "Open wagon"},
        {"redactor_car_tank_wagon", "Tank wagon"},
        {"dining_car", "Dining car"},
        {"baggage_car", "Baggage car"},
        {"additional_car_mail", "Mail car"},
        {"additional_car_flat_wagon", "Flat wagon"},
    };
    return names;
}
}  // namespace

// The table is matched on the whole id, so "rail_bus" finds "Rail bus", while "train_rail_bus"
// misses and falls through to the rewriting, giving "Train rail bus".
std::string EnglishName(const std::string& id) {
    if (auto it = Names().find(id); it != Names().end()) return it->second;
    std::string words = id;
    for (char& c : words)
        if (c == '_') c = ' ';
    // An empty id has no first letter to raise and comes back empty. The cast to unsigned char
    // matters because toupper is undefined for negative char values.
    if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}

std::string DisplayName(const std::string& id) { return Localization::Localization::GetLocalizedText(EnglishName(id)); }

std::string TrainName(const SO::TrainData& train) { return DisplayName(train.name); }

}  // namespace content::ui
