// Prints the scrambled form of a text for the deployment settings (the access key, the advert
// unit id), using the scramble table of the settings file in use:
//   settings-scramble [--settings FILE] TEXT
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "game/economy/UIElementValidator.h"

int main(int argc, char** argv) {
    std::filesystem::path file;
    std::string text;
    bool haveText = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--settings" && i + 1 < argc) file = argv[++i];
        else {
            text = a;
            haveText = true;
        }
    }
    if (!haveText) {
        std::cerr << "usage: settings-scramble [--settings FILE] TEXT\n";
        return 2;
    }
    engine::RuntimeOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "vellmor-settings-scramble";
    options.loadStore = false;
    engine::Runtime rt(options);
    auto& settings = engine::Settings::Current();
    if (!file.empty() && !settings.LoadFile(file)) return 1;
    std::string out = UIElementValidator::PrepareValidationToken(text);
    if (out.empty() && !text.empty()) return 1;
    std::cout << out << "\n";
    return 0;
}
