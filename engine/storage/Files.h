#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Whole-file access to the persistent data folder of the current runtime, plus the plain
// file helpers the engine itself uses.
class Files {
public:
    static std::filesystem::path PersistentDataPath();
    // name is a file name inside the persistent data folder.
    static bool Exists(const std::string& name);
    static std::optional<std::string> ReadAllText(const std::string& name, std::string* error = nullptr);
    // Written atomically: a crash leaves the old file or the new one, never half of either.
    static bool WriteAllText(const std::string& name, const std::string& text, std::string* error = nullptr);

    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);
    static bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text,
                                std::string* error = nullptr);

    // The user's data folder for the game when no --data-dir is given: $XDG_DATA_HOME/vellmor
    // or ~/.local/share/vellmor.
    static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
