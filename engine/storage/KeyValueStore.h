#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

// The stored settings: ints, floats and texts by key, held in memory and written as a whole
// to the persistent data folder on Save, pause and quit (and by the runtime within a second of
// a change and at every scene change). A read with the wrong type or an
// absent key gives the caller's default; the wrong type also logs a warning, once per key.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    KeyValueStore() = default;
    // Bound to a file; nothing is read until Load.
    explicit KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {}

    // Reads the file. A missing file is an empty store; a file that does not parse is kept
    // aside under another name with an error line, and the store starts empty. Entries of a
    // type the store has no room for (a number beyond 32 bits, true, null, an array) are
    // dropped one by one with a warning naming the key, and the file as it was is kept aside.
    void Load();
    // Writes the whole store atomically and durably. Returns false (with an error line) on failure.
    bool Save();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool dirty() const { return _dirty; }
    const std::filesystem::path& file() const { return _file; }
    const std::map<std::string, Value>& values() const { return _values; }

    // The current runtime's store.
    static KeyValueStore& Current();

private:
    template <typename T>
    const T* Find(const std::string& key, const char* typeName) const;
    // A name beside the file that no earlier set-aside copy holds.
    std::filesystem::path AsidePath() const;

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    mutable std::set<std::string> _wrongTypeReported;
    bool _dirty = false;
};

}  // namespace engine
