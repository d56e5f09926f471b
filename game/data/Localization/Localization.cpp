/*
 * Looks up interface texts by key and language, loading the table on the first lookup and keeping
 * it in a runtime slot. The saved file comes before the packaged resource, and UpdateLocalization
 * replaces both that file and the table in memory. English uses the key itself as the text, which
 * is also the fallback when a translation is missing.
 */
#include "game/data/Localization/Localization.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "engine/text/Json.h"

namespace Localization {

using Table = std::map<std::string, std::map<std::string, std::string>>;

namespace {

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON object of objects of texts. nullopt means the text was JSON null ("nothing").
std::optional<Table> ParseTable(const std::string& text) {
    engine::json j;
    try {
        j = engine::json::parse(text);
    } catch (const std::exception& e) {
        throw ParseError(e.what());
    }
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw ParseError("the table must be a JSON object");
    Table table;
    for (auto& [key, langs] : j.items()) {
        if (langs.is_null()) {
            // Indexing creates an empty row, so a null entry is a known key without translations.
            table[key];
            continue;
        }
        if (!langs.is_object()) throw ParseError("the entry \"" + key + "\" must be an object of texts");
        auto& row = table[key];
        for (auto& [lang, value] : langs.items()) {
            if (!value.is_string()) throw ParseError("the entry \"" + key + "\"." + lang + " must be a text");
            row[lang] = value.get<std::string>();
        }
    }
    return table;
}

}  // namespace

Localization::State& Localization::state() { return engine::Runtime::Current().Get<State>(); }

void Localization::LoadLocalization() {
    State& s = state();
    if (s._isLoaded) return;

    int index = engine::KeyValueStore::Current().GetInt("lang", 0);
    auto it = LangByIndex.find(index);
    // An index that is not in the map falls back to English.
    s._currentLanguage = it != LangByIndex.end() ? it->second : "en";

    std::optional<std::string> text;
    if (engine::Files::Exists(FileName)) {
        std::string error;
        text = engine::Files::ReadAllText(FileName, &error);
        if (!text) engine::Log::Warning("Persistent file read failed: " + error);
    }
    // An absent, unreadable or empty saved file leads here.
    if (!text || text->empty()) text = engine::Resources::LoadText(ResourcePath);
    if (!text || text->empty()) return;  // nothing to load: try again at the next lookup

    try {
        if (auto table = ParseTable(*text)) s._localizations = std::move(*table);
        // JSON null leaves the table as it was but still counts as loaded.
        s._isLoaded = true;
        engine::Log::Info("Localization successfully loaded.");
    } catch (const ParseError& e) {
        engine::Log::Error(std::string("JSON Parsing error: ") + e.what() + ". Using empty dict.");
        s._localizations.clear();
        // Set after a failure too, so a broken text is parsed and reported once, not at each
        // lookup.
        s._isLoaded = true;
    }
}

std::string Localization::GetLocalizedText(const std::string& key) {
    LoadLocalization();
    const State& s = state();
    // Returns before the table is searched, so an "en" entry in it has no effect.
    if (s._currentLanguage == "en") return key;
    auto row = s._localizations.find(key);
    if (row == s._localizations.end()) return key;
    auto entry = row->second.find(s._currentLanguage);
    return entry == row->second.end() ? key : entry->second;
}

void Localization::UpdateLocalization(const std::string& newJson) {
    try {
        auto table = ParseTable(newJson);
        if (!table) return;
        std::string error;
        // Written before the table is replaced: if the write fails, memory keeps the old texts.
        if (!engine::Files::WriteAllText(FileName, newJson, &error)) throw ParseError(error);
        state()._localizations = std::move(*table);
        engine::Log::Info("Localization updated and saved.");
    } catch (const ParseError&) {
        engine::Log::Error("Failed to update localization: Invalid JSON");
    }
}

}  // namespace Localization
