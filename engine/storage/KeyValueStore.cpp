#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
// Floats are written as {"f": value} so that a float 1.0 and an int 1 stay apart.
constexpr const char* kFloatTag = "f";
}

KeyValueStore& KeyValueStore::Current() { return Runtime::Current().store(); }

namespace {

// The value a stored entry holds, or nothing when the store has no type for it.
std::optional<KeyValueStore::Value> ReadEntry(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        // Read unsigned first: a value above the signed 64-bit range would wrap on a signed read.
        auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object() && v.size() == 1 && v.contains(kFloatTag) && v[kFloatTag].is_number()) {
        auto f = v[kFloatTag].get<double>();
        if (!std::isfinite(f) || std::fabs(f) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(f);
    }
    return std::nullopt;
}

}  // namespace

void KeyValueStore::Load() {
    _values.clear();
    _wrongTypeReported.clear();
    _dirty = false;
    if (_file.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::string error;
    auto text = Files::ReadFile(_file, &error);
    std::optional<nlohmann::json> parsed;
    if (text) {
        try {
            parsed = nlohmann::json::parse(*text);
            if (!parsed->is_object()) {
                parsed.reset();
                error = "not a settings object";
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (!parsed) {
        // Never overwrite a damaged file silently: move it aside for inspection.
        auto aside = AsidePath();
        std::filesystem::rename(_file, aside, ec);
        Log::Error("Stored settings file " + _file.string() + " could not be read (" + error + "); kept as " +
                   aside.string() + ", starting with empty settings");
        return;
    }
    std::vector<std::string> dropped;
    for (auto& [k, v] : parsed->items()) {
        if (auto value = ReadEntry(v)) _values.emplace_hint(_values.end(), k, std::move(*value));
        else dropped.push_back(k);
    }
    if (dropped.empty()) return;
    // One odd entry must not cost the player the rest; the file as it was stays beside the
    // store, since the next save rewrites it without the dropped entries.
    auto aside = AsidePath();
    std::filesystem::copy_file(_file, aside, ec);
    for (const auto& k : dropped)
        Log::Warning("Stored settings entry \"" + k + "\" holds a value the store cannot keep; dropped" +
                     (ec ? std::string() : ", the file as it was is kept as " + aside.string()));
}

std::filesystem::path KeyValueStore::AsidePath() const {
    // The time alone names files set aside within one second alike; the count keeps them apart.
    const std::string stem = _file.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::filesystem::path aside = stem;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
}

bool KeyValueStore::Save() {
    if (_file.empty()) {
        _dirty = false;
        return true;
    }
    // The keys come sorted, so each one goes in at the end: an ordered or searched insert would
    // make a save of a big store quadratic.
    nlohmann::json j = nlohmann::json::object();
    auto& object = j.get_ref<nlohmann::json::object_t&>();
    for (const auto& [k, v] : _values) {
        nlohmann::json value;
        if (auto* i = std::get_if<int>(&v)) value = *i;
        else if (auto* f = std::get_if<float>(&v)) value = {{kFloatTag, *f}};
        else value = std::get<std::string>(v);
        object.emplace_hint(object.end(), k, std::move(value));
    }
    std::string error;
    if (!Files::WriteFileAtomic(_file, j.dump(1), &error)) {
        Log::Error("Stored settings could not be saved: " + error);
        return false;
    }
    _dirty = false;
    return true;
}

template <typename T>
const T* KeyValueStore::Find(const std::string& key, const char* typeName) const {
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    if (auto* v = std::get_if<T>(&it->second)) return v;
    // The caller falls back to its default and a later save would overwrite the stored value, so
    // the mismatch has to be visible; once per key keeps a per-frame reader from flooding the log.
    if (_wrongTypeReported.insert(key).second)
        Log::Warning("Stored settings entry \"" + key + "\" is not " + typeName + "; read as the default");
    return nullptr;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto* v = Find<int>(key, "an integer");
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto* v = Find<float>(key, "a float");
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto* v = Find<std::string>(key, "a text");
    return v ? *v : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    _wrongTypeReported.erase(key);
    _values[key] = value;
    _dirty = true;
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Refused to store a non-finite value under \"" + key + "\"");
        return;
    }
    _wrongTypeReported.erase(key);
    _values[key] = value;
    _dirty = true;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    _wrongTypeReported.erase(key);
    _values[key] = value;
    _dirty = true;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    _wrongTypeReported.erase(key);
    if (_values.erase(key)) _dirty = true;
}

void KeyValueStore::DeleteAll() {
    _wrongTypeReported.clear();
    _values.clear();
    _dirty = true;
}

}  // namespace engine
