#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Cloud {

// The owned skins or items as one text: each owned key ("sk4", "item2") followed by "/", in
// ascending number order. The account record carries these texts; the stored settings keep one
// integer key per entry (1 = owned).
class OwnedList {
public:
    // The text of the stored keys prefix+1 .. prefix+amount whose value is exactly 1.
    static std::string Build(const std::string& prefix, int amount);
    // The key names of a text; empty pieces (a doubled or missing "/") are dropped.
    static std::vector<std::string> Split(const std::string& text);
    // Whether key is prefix followed by a number from 1 in plain decimal ("sk4", not "sk04",
    // "sk" or "skin"): the only names an owned key has.
    static bool IsOwnedKey(std::string_view key, std::string_view prefix);
    // How many stored keys prefix+1 .. prefix+amount hold exactly 1.
    static int CountOwned(const std::string& prefix, int amount);
};

}  // namespace Cloud
