#pragma once
#include <map>
#include <string>

namespace Localization {

// The text lookup: the English text is the key; the table maps it to "ru" and "uk" texts.
// Its state lives for the whole run (one copy per runtime) and is loaded on the first lookup.
class Localization {
public:
    static std::string GetLocalizedText(const std::string& key);
    static void LoadLocalization();
    static void UpdateLocalization(const std::string& newJson);

    static inline const std::map<int, std::string> LangByIndex = {{0, "en"}, {1, "ru"}, {2, "uk"}};
    static constexpr const char* ResourcePath = "translations";
    static constexpr const char* FileName = "translations.json";

    // The run's state, for the engine's per-runtime slot.
    struct State {
        std::map<std::string, std::map<std::string, std::string>> _localizations;
        std::string _currentLanguage;
        bool _isLoaded = false;
    };
    static State& state();
};

}  // namespace Localization
