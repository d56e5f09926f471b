/*
 * Turns stored ownership flags into the one text an account record carries, and takes such a text
 * apart again. Build and CountOwned walk the same numbered keys of the current store with the same
 * test, while Split and IsOwnedKey look at text alone. Split does not judge its pieces, so each
 * one needs IsOwnedKey before it is used as a key.
 */
#include "game/economy/progress/OwnedList.h"

#include "engine/storage/KeyValueStore.h"

namespace Cloud {

std::string OwnedList::Build(const std::string& prefix, int amount) {
    auto& store = engine::KeyValueStore::Current();
    std::string text;
    for (int i = 1; i <= amount; ++i) {
        std::string key = prefix + std::to_string(i);
        if (store.GetInt(key, 0) == 1) text += key + "/";
    }
    return text;
}

std::vector<std::string> OwnedList::Split(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // For "sk1/sk4/" the pieces start at 0 and 4; start then reaches 8, the text's size, yields an
    // empty piece that is skipped, and becomes 9, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool OwnedList::IsOwnedKey(std::string_view key, std::string_view prefix) {
    // Nine digits at most, so the number always fits an int.
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 9 || key.substr(0, prefix.size()) != prefix)
        return false;
    // The size check above leaves at least one character here, so front() has something to read.
    auto digits = key.substr(prefix.size());
    if (digits.front() == '0') return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

int OwnedList::CountOwned(const std::string& prefix, int amount) {
    auto& store = engine::KeyValueStore::Current();
    int count = 0;
    for (int i = 1; i <= amount; ++i)
        if (store.GetInt(prefix + std::to_string(i), 0) == 1) ++count;
    return count;
}

}  // namespace Cloud
