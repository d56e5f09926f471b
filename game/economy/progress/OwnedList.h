#pragma once
#include <string>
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
    // How many stored keys prefix+1 .. prefix+amount hold exactly 1.
    static int CountOwned(const std::string& prefix, int amount);
};

}  // namespace Cloud
