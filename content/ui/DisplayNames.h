#pragma once
#include <string>

namespace SO {
class TrainData;
}

namespace content::ui {

// The name a player reads for a catalogue entry or template (a train, an editor car, a livery
// family), in the player's language. Ids are never shown: one the table lacks is written as
// words ("open_wagon" reads "Open wagon").
std::string DisplayName(const std::string& id);
std::string TrainName(const SO::TrainData& train);
// The English name, the key of its translations.
std::string EnglishName(const std::string& id);

}  // namespace content::ui
