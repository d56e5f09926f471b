#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Json.h"

namespace engine {

// The deployment settings: back-end address and access key, cipher material, scramble table,
// advert unit id, stand-in behaviour. One JSON file read at start; keys are dotted paths into
// it ("account.baseUrl"). Secrets live only here, never in code, and are never logged.
class Settings {
public:
    // The current runtime's settings. On first use it reads $VELLMOR_SETTINGS, else the first
    // of settings.json and the development settings.example.json found in the runtime's content
    // folder, then in the packaged one.
    static Settings& Current();
    static std::filesystem::path DefaultFile();

    // Loading the development settings.example.json logs a warning naming the file.
    bool LoadFile(const std::filesystem::path& file);
    // baseDir resolves relative paths (GetPath); the file's folder when loaded from a file.
    bool LoadText(std::string_view text, std::filesystem::path baseDir = {});
    bool loaded() const { return _loaded; }

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    // A byte string written as hex; no value (and an error line naming the key, not the value)
    // when it is missing, not hex or not exactly `size` bytes long.
    std::optional<std::string> GetHexBytes(std::string_view key, size_t size) const;
    // A file path, relative ones taken from the settings file's folder; empty when unset.
    std::filesystem::path GetPath(std::string_view key) const;

    // Overrides one value (tests, command-line flags).
    void Set(std::string_view key, json value);
    const json& root() const { return _root; }

private:
    const json* Find(std::string_view key) const;
    json _root = json::object();
    std::filesystem::path _baseDir;
    bool _loaded = false;
    bool _autoLoaded = false;
};

}  // namespace engine
