#pragma once
#include <string>

#include "engine/net/rooms/RoomTypes.h"

// Reading handler arguments whose types the dispatcher has already checked against the schema.
namespace RoomMessages {

inline int32_t Int(const engine::RoomArgs& a, size_t i) { return std::get<int32_t>(a[i]); }
inline float Float(const engine::RoomArgs& a, size_t i) { return std::get<float>(a[i]); }
inline bool Bool(const engine::RoomArgs& a, size_t i) { return std::get<bool>(a[i]); }
inline const std::string& Text(const engine::RoomArgs& a, size_t i) { return std::get<std::string>(a[i]); }

}  // namespace RoomMessages
