#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <ctime>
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

void KeyValueStore::Load() {
    _values.clear();
    _dirty = false;
    if (_file.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::string error;
    auto text = Files::ReadFile(_file, &error);
    bool ok = false;
    std::map<std::string, Value> loaded;
    if (text) {
        try {
            auto j = nlohmann::json::parse(*text);
            if (j.is_object()) {
                ok = true;
                for (auto& [k, v] : j.items()) {
                    if (v.is_number_integer()) {
                        auto n = v.get<long long>();
                        if (n < INT32_MIN || n > INT32_MAX) { ok = false; break; }
                        loaded[k] = static_cast<int>(n);
                    } else if (v.is_string()) {
                        loaded[k] = v.get<std::string>();
                    } else if (v.is_object() && v.size() == 1 && v.contains(kFloatTag) && v[kFloatTag].is_number()) {
                        loaded[k] = v[kFloatTag].get<float>();
                    } else {
                        ok = false;
                        break;
                    }
                }
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (ok) {
        _values = std::move(loaded);
        return;
    }
    // Never overwrite a damaged file silently: move it aside for inspection.
    auto aside = _file;
    aside += ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::filesystem::rename(_file, aside, ec);
    Log::Error("Stored settings file " + _file.string() + " could not be read (" +
               (error.empty() ? std::string("not a settings object") : error) + "); kept as " + aside.string() +
               ", starting with empty settings");
}

bool KeyValueStore::Save() {
    if (_file.empty()) {
        _dirty = false;
        return true;
    }
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : _values) {
        if (auto* i = std::get_if<int>(&v)) j[k] = *i;
        else if (auto* f = std::get_if<float>(&v)) j[k] = {{kFloatTag, *f}};
        else j[k] = std::get<std::string>(v);
    }
    std::string error;
    if (!Files::WriteFileAtomic(_file, j.dump(1), &error)) {
        Log::Error("Stored settings could not be saved: " + error);
        return false;
    }
    _dirty = false;
    return true;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
    _dirty = true;
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Refused to store a non-finite value under \"" + key + "\"");
        return;
    }
    _values[key] = value;
    _dirty = true;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    _dirty = true;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) _dirty = true;
}

void KeyValueStore::DeleteAll() {
    _values.clear();
    _dirty = true;
}

}  // namespace engine
