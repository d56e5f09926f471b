/*
 * Holds one JSON tree and reads it by dotted keys. Current() loads the default file on first use
 * unless a load or a Set came before. The getters go through Find and return the caller's fallback
 * for a missing or wrongly typed value, while GetHexBytes logs an error and returns nothing.
 * Relative paths are resolved against the folder of the loaded file.
 */
#include "engine/platform/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <openssl/crypto.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
constexpr const char* kExampleFile = "settings.example.json";

// "adverts.standIn" gives {"adverts", "standIn"}. Even an empty key gives one empty part, so Set
// can rely on back().
std::vector<std::string> SplitKey(std::string_view key) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        if (dot == std::string_view::npos) dot = key.size();
        parts.emplace_back(key.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}
}  // namespace

std::filesystem::path Settings::DefaultFile() {
    // A path from the environment is taken without checking that it exists, so a wrong one shows
    // up as a read error in LoadFile and not as a silent fallback.
    if (const char* env = std::getenv("VELLMOR_SETTINGS"); env && *env) return env;
    std::vector<std::filesystem::path> folders;
    if (auto* rt = Runtime::TryCurrent(); rt && !rt->contentDir().empty()) folders.push_back(rt->contentDir());
    // A content folder of a test or a mod may hold no settings; the packaged ones apply then.
    folders.emplace_back(VELLMOR_CONTENT_DIR);
    // The folder outranks the file name: an example file in the runtime's content folder wins over
    // a packaged settings.json.
    for (const auto& folder : folders)
        for (const char* name : {"settings.json", kExampleFile})
            if (std::filesystem::exists(folder / name)) return folder / name;
    return std::filesystem::path(VELLMOR_CONTENT_DIR) / kExampleFile;
}

Settings& Settings::Current() {
    auto& s = Runtime::Current().Get<Settings>();
    if (!s._loaded && !s._autoLoaded) {
        // Set before loading, so a file that cannot be read is tried and logged once, not on every
        // access.
        s._autoLoaded = true;
        s.LoadFile(DefaultFile());
    }
    return s;
}

bool Settings::LoadFile(const std::filesystem::path& file) {
    std::string error;
    auto text = Files::ReadFile(file, &error);
    if (!text) {
        Log::Error("Settings: cannot read " + file.string() + ": " + error);
        return false;
    }
    if (!LoadText(*text, file.parent_path())) return false;
    // The example file ships with the sources, so its keys and vectors protect nothing: say so
    // every time they are what the game runs with.
    if (file.filename() == kExampleFile)
        Log::Warning("Settings: using the development values of " + file.string() +
                     ", whose keys are public; give this installation its own settings.json");
    return true;
}

bool Settings::LoadText(std::string_view text, std::filesystem::path baseDir) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Settings: the settings file is not a JSON object");
        return false;
    }
    // State changes only once the text has proved valid, so a failed load keeps the old settings.
    // A successful one replaces the whole tree, including values from earlier Set calls.
    _root = std::move(parsed);
    _baseDir = std::move(baseDir);
    _loaded = true;
    return true;
}

// The result points into the tree, so it must not be kept across a load or a Set. Arrays are not
// indexed, and a member whose own name contains a dot cannot be reached.
const json* Settings::Find(std::string_view key) const {
    const json* node = &_root;
    for (const auto& part : SplitKey(key)) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, const std::string& fallback) const {
    const json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    const json* v = Find(key);
    // A number written as 3.0 is not an integer to the parser and yields the fallback without a
    // log line.
    if (!v || !v->is_number_integer()) return fallback;
    // Read wide first: get<int>() would wrap a large or unsigned number into a plausible value.
    bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                        : v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX;
    // For example, 3000000000 is above 2147483647, so it is logged and replaced by the fallback.
    if (!fits) {
        Log::Error("Settings: " + std::string(key) + " is out of range; using the default");
        return fallback;
    }
    return static_cast<int>(v->get<int64_t>());
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    const json* v = Find(key);
    // Integers are accepted too, so 2 reads as 2.0.
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::optional<std::string> Settings::GetHexBytes(std::string_view key, size_t size) const {
    const json* v = Find(key);
    if (!v || !v->is_string()) {
        Log::Error("Settings: missing " + std::string(key));
        return std::nullopt;
    }
    const auto& hex = v->get_ref<const std::string&>();
    if (hex.empty() && size == 0) return std::string();
    long len = 0;
    unsigned char* buf = OPENSSL_hexstr2buf(hex.c_str(), &len);
    // With size 2, "0aff" passes as the bytes 0x0a and 0xff; text that is not hex gives a null
    // buffer, and "0a" fails on length.
    if (!buf || static_cast<size_t>(len) != size) {
        OPENSSL_free(buf);
        Log::Error("Settings: " + std::string(key) + " must be " + std::to_string(size) + " bytes of hex");
        return std::nullopt;
    }
    // Built with an explicit length because the bytes may include zeros.
    std::string out(reinterpret_cast<char*>(buf), static_cast<size_t>(len));
    // Wiped before it is freed, as the bytes may be a key; the returned copy is the caller's to
    // look after.
    OPENSSL_clear_free(buf, static_cast<size_t>(len));
    return out;
}

std::filesystem::path Settings::GetPath(std::string_view key) const {
    std::string s = GetString(key);
    if (s.empty()) return {};
    std::filesystem::path p(s);
    // With no base folder, as after LoadText with an empty one, a relative path stays relative to
    // the working directory.
    return p.is_relative() && !_baseDir.empty() ? _baseDir / p : p;
}

void Settings::Set(std::string_view key, json value) {
    _autoLoaded = true;  // an explicit value counts as configured; do not load over it later
    json* node = &_root;
    auto parts = SplitKey(key);
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        // A value in the way is overwritten: setting "a.b" while "a" holds 5 turns "a" into an
        // object and loses the 5. Missing levels start as null and become objects here too.
        if (!node->is_object()) *node = json::object();
        node = &(*node)[parts[i]];
    }
    if (!node->is_object()) *node = json::object();
    (*node)[parts.back()] = std::move(value);
}

}  // namespace engine
