#pragma once
#include <string>

// The stored progress counters ("km", "coins") grow by additions from many places; every one of
// them goes through here so that none can wrap past the int range.
namespace ProgressCounter {

// value + amount, held at the int range's ends instead of overflowing.
int SaturatingAdd(int value, int amount);
// Adds amount to the stored integer under key (absent: 0), saturating.
void Add(const std::string& key, int amount);

}  // namespace ProgressCounter
