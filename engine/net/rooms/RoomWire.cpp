/*
 * Converts between msgpack bytes and the frames and room messages used by client and server. Every
 * decoder starts in Unpack, which yields one bounded array or nothing; typed readers then check
 * each item as it is taken. ReadRpcTail and PackHeader are a matching pair that handles the shared
 * part of a room message, so a change to one needs the same change in the other. Encoders write
 * the array length first and must then write exactly that many items.
 */
#include "engine/net/rooms/RoomWire.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/text/Utf8.h"

namespace engine::roomwire {

namespace {

msgpack::unpack_limit Limits() {
    // Bounds every allocation the unpacker may make for a packet of at most 16 KiB.
    return msgpack::unpack_limit(kMaxArrayItems, 0, RoomLimits::kMaxMessageBytes, 0, 0, 4);
}

std::shared_ptr<msgpack::object_handle> Unpack(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > RoomLimits::kMaxMessageBytes) return nullptr;
    try {
        auto oh = std::make_shared<msgpack::object_handle>();
        size_t off = 0;
        // No reference function is given, so msgpack copies texts into the handle, and the result
        // does not depend on data staying alive.
        msgpack::unpack(*oh, reinterpret_cast<const char*>(data), size, off, nullptr, nullptr, Limits());
        if (off != size) return nullptr;  // trailing bytes: not one packet
        if (oh->get().type != msgpack::type::ARRAY) return nullptr;
        return oh;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool ReadInt(const msgpack::object& o, int32_t& out) {
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        // Compared as unsigned 64-bit before the cast: 2147483647 passes, while 2147483648 would
        // otherwise turn negative.
        if (o.via.u64 > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(o.via.u64);
        return true;
    }
    if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 < std::numeric_limits<int32_t>::min()) return false;
        out = static_cast<int32_t>(o.via.i64);
        return true;
    }
    return false;
}

bool ReadText(const msgpack::object& o, std::string& out, size_t maxBytes) {
    if (o.type != msgpack::type::STR || o.via.str.size > maxBytes) return false;
    std::string_view s(o.via.str.ptr, o.via.str.size);
    if (!utf8::IsValid(s)) return false;
    out.assign(s);
    return true;
}

bool ReadRpcTail(const msgpack::object_array& a, uint32_t first, RoomRpc& rpc) {
    // The first test keeps the unsigned subtraction from wrapping below zero. With first = 0, 67
    // items mean 64 arguments and pass; 68 are refused.
    if (a.size < first + 3 || a.size - first - 3 > kMaxArgs) return false;
    if (!ReadText(a.ptr[first], rpc.name, kMaxNameBytes) || rpc.name.empty()) return false;
    if (!ReadInt(a.ptr[first + 1], rpc.viewId) || rpc.viewId <= 0) return false;
    int32_t target = 0;
    // The range is exactly that of RoomMessageTarget, so the cast below gives a named value.
    if (!ReadInt(a.ptr[first + 2], target) || target < 0 || target > 3) return false;
    rpc.target = static_cast<RoomMessageTarget>(target);
    rpc.args.clear();
    for (uint32_t i = first + 3; i < a.size; ++i) {
        auto v = ToValue(a.ptr[i]);
        // One bad argument refuses the message. rpc is then half filled, and both callers discard
        // it.
        if (!v) return false;
        rpc.args.push_back(std::move(*v));
    }
    return true;
}

// Writes no array header; the caller must already have counted these three items plus the
// arguments.
void PackHeader(msgpack::sbuffer& buf, msgpack::packer<msgpack::sbuffer>& pk, const RoomRpc& rpc) {
    pk.pack_str(static_cast<uint32_t>(rpc.name.size()));
    pk.pack_str_body(rpc.name.data(), static_cast<uint32_t>(rpc.name.size()));
    pk.pack_int32(rpc.viewId);
    pk.pack_int32(static_cast<int32_t>(rpc.target));
    for (const auto& v : rpc.args) PackValue(buf, pk, v);
}

}  // namespace

// Indexes start after the opcode, so 0 is the first item. A missing item fails just like one of
// the wrong type.
bool Frame::Int(uint32_t i, int32_t& out) const { return i < _size && ReadInt(_items[i], out); }
bool Frame::Bool(uint32_t i, bool& out) const {
    if (i >= _size || _items[i].type != msgpack::type::BOOLEAN) return false;
    out = _items[i].via.boolean;
    return true;
}
bool Frame::Float(uint32_t i, float& out) const {
    if (i >= _size) return false;
    auto v = ToValue(_items[i]);
    // An integer item is refused, not converted, which is why writers use PackFloat32.
    if (!v || !std::holds_alternative<float>(*v)) return false;
    out = std::get<float>(*v);
    return true;
}
bool Frame::Text(uint32_t i, std::string& out, size_t maxBytes) const {
    return i < _size && ReadText(_items[i], out, maxBytes);
}

std::optional<Frame> DecodeFrame(const uint8_t* data, size_t size) {
    auto oh = Unpack(data, size);
    if (!oh) return std::nullopt;
    const auto& a = oh->get().via.array;
    int32_t op = 0;
    // Op is one byte wide, so without the upper bound 257 would be cut down to 1 and pass as
    // Hello. Unknown numbers up to 255 are let through for the receiver to ignore.
    if (a.size == 0 || !ReadInt(a.ptr[0], op) || op <= 0 || op > 255) return std::nullopt;
    Frame f;
    f._op = static_cast<Op>(op);
    f._items = a.ptr + 1;
    f._size = a.size - 1;
    // _items points into memory owned by the handle. Sharing the handle keeps it alive for every
    // copy of the frame.
    f._handle = std::move(oh);
    return f;
}

// Only peeks at the type bytes; DecodeRpc does the full check. A three-item message with a
// four-letter name starts 0x93 0xa4.
bool LooksLikeRpc(const uint8_t* data, size_t size) {
    // fixarray/array16/array32 header, then a str type byte
    if (size < 2) return false;
    // The header takes 1 byte for a short array, 3 with a 16-bit count and 5 with a 32-bit count;
    // the first item's type byte follows it.
    size_t at = 1;
    if (data[0] == 0xdc) at = 3;
    else if (data[0] == 0xdd) at = 5;
    else if ((data[0] & 0xf0) != 0x90) return false;
    if (at >= size) return false;
    uint8_t t = data[at];
    return (t & 0xe0) == 0xa0 || t == 0xd9 || t == 0xda || t == 0xdb;
}

std::optional<RoomRpc> DecodeRpc(const uint8_t* data, size_t size) {
    auto oh = Unpack(data, size);
    if (!oh) return std::nullopt;
    RoomRpc rpc;
    if (!ReadRpcTail(oh->get().via.array, 0, rpc)) return std::nullopt;
    return rpc;
}

std::optional<RoomRpc> DecodeRpcRelay(const Frame& frame) {
    if (frame.op() != Op::Rpc || frame.size() < 4) return std::nullopt;
    RoomRpc rpc;
    if (!frame.Int(0, rpc.sender) || rpc.sender <= 0) return std::nullopt;
    // Views the items after the sender as an array of their own, without copying. The cast only
    // satisfies the struct's pointer type, as ReadRpcTail does not write to the items.
    msgpack::object_array rest{frame.size() - 1, const_cast<msgpack::object*>(frame.At(1))};
    if (!ReadRpcTail(rest, 0, rpc)) return std::nullopt;
    return rpc;
}

std::string EncodeRpc(const RoomRpc& rpc) {
    msgpack::sbuffer buf;
    msgpack::packer<msgpack::sbuffer> pk(buf);
    // The sender is left out: a client's packet has only name, view and target before its
    // arguments.
    pk.pack_array(static_cast<uint32_t>(3 + rpc.args.size()));
    PackHeader(buf, pk, rpc);
    return std::string(buf.data(), buf.size());
}

std::string EncodeRpcRelay(const RoomRpc& rpc) {
    msgpack::sbuffer buf;
    msgpack::packer<msgpack::sbuffer> pk(buf);
    // Five fixed items: opcode, sender, name, view and target. Two arguments make an array of 7.
    pk.pack_array(static_cast<uint32_t>(5 + rpc.args.size()));
    pk.pack_int32(static_cast<int32_t>(Op::Rpc));
    pk.pack_int32(rpc.sender);
    PackHeader(buf, pk, rpc);
    return std::string(buf.data(), buf.size());
}

std::optional<RoomValue> ToValue(const msgpack::object& o) {
    switch (o.type) {
    case msgpack::type::POSITIVE_INTEGER:
    case msgpack::type::NEGATIVE_INTEGER: {
        int32_t v = 0;
        if (!ReadInt(o, v)) return std::nullopt;
        return RoomValue(v);
    }
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: {
        double d = o.via.f64;
        // Checked before narrowing, because a double such as 1e39 does not fit a float and casting
        // it would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return RoomValue(static_cast<float>(d));
    }
    case msgpack::type::BOOLEAN: return RoomValue(o.via.boolean);
    case msgpack::type::STR: {
        std::string s;
        if (!ReadText(o, s, RoomLimits::kMaxMessageBytes)) return std::nullopt;
        return RoomValue(std::move(s));
    }
    case msgpack::type::ARRAY: {
        std::vector<int32_t> items;
        // The unpack limits have already capped the size, so a forged count cannot cause a huge
        // reservation.
        items.reserve(o.via.array.size);
        for (uint32_t i = 0; i < o.via.array.size; ++i) {
            int32_t v = 0;
            // Arrays hold integers only: [1, 2.5] refuses the whole value, while an empty array is
            // accepted.
            if (!ReadInt(o.via.array.ptr[i], v)) return std::nullopt;
            items.push_back(v);
        }
        return RoomValue(std::move(items));
    }
    default: return std::nullopt;
    }
}

void PackFloat32(msgpack::sbuffer& buf, float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    // Shifting writes the highest byte first, as msgpack requires, whatever the machine's byte
    // order. 1.0f has the bits 0x3f800000 and becomes ca 3f 80 00 00.
    const char bytes[5] = {static_cast<char>(0xca), static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 8), static_cast<char>(bits)};
    buf.write(bytes, 5);
}

// pk must write into this same buf, because floats go to buf directly and would otherwise land
// outside the packet.
void PackValue(msgpack::sbuffer& buf, msgpack::packer<msgpack::sbuffer>& pk, const RoomValue& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int32_t>) pk.pack_int32(x);
            else if constexpr (std::is_same_v<T, float>) PackFloat32(buf, x);
            else if constexpr (std::is_same_v<T, bool>) x ? pk.pack_true() : pk.pack_false();
            else if constexpr (std::is_same_v<T, std::string>) {
                pk.pack_str(static_cast<uint32_t>(x.size()));
                pk.pack_str_body(x.data(), static_cast<uint32_t>(x.size()));
            } else {
                pk.pack_array(static_cast<uint32_t>(x.size()));
                for (int32_t i : x) pk.pack_int32(i);
            }
        },
        v);
}

FrameWriter::FrameWriter(Op op, uint32_t items) : _pk(_buf) {
    // items counts top-level items only, and a nested list is one of them. A wrong count makes a
    // packet that Unpack refuses, as bytes are then missing or left over.
    _pk.pack_array(items + 1);
    _pk.pack_int32(static_cast<int32_t>(op));
}

}  // namespace engine::roomwire
