#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Little-endian field access for the editor records. The layout is fixed byte by byte, so the
// host's own byte order must never leak into a record another player reads.
namespace RecordBytes {

inline void PutU32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutI32(std::string& out, size_t at, int32_t v) { PutU32(out, at, static_cast<uint32_t>(v)); }
inline void PutF32(std::string& out, size_t at, float v) { PutU32(out, at, std::bit_cast<uint32_t>(v)); }

// The caller has checked that at + 4 <= in.size().
inline uint32_t GetU32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}
inline int32_t GetI32(std::string_view in, size_t at) { return static_cast<int32_t>(GetU32(in, at)); }
inline float GetF32(std::string_view in, size_t at) { return std::bit_cast<float>(GetU32(in, at)); }

}  // namespace RecordBytes
