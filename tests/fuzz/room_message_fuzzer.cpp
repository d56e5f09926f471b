// Room packets from peers: the decoders and the room server core must refuse or accept every
// input cleanly, and what they accept must be exactly what the wire format allows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/rooms/RoomServerCore.h"
#include "engine/net/rooms/RoomWire.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void CheckValues(const RoomArgs& args) {
    for (const auto& v : args) {
        if (auto* f = std::get_if<float>(&v)) Check(std::isfinite(*f));
        if (auto* s = std::get_if<std::string>(&v)) Check(utf8::IsValid(*s));
    }
}

// Every packet the server sends must itself decode.
struct CheckingSink : RoomServerCore::Sink {
    void Send(RoomServerCore::PeerId, int, const std::string& bytes) override {
        Check(bytes.size() <= 2 * RoomLimits::kMaxMessageBytes);
        Check(roomwire::DecodeFrame(bytes).has_value());
    }
    void Close(RoomServerCore::PeerId, DisconnectCause) override {}
};

void Feed(RoomServerCore& core, RoomServerCore::PeerId peer, const std::string& bytes, int channel = 0) {
    core.OnReceive(peer, channel, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto rpc = roomwire::DecodeRpc(data, size)) {
        Check(!rpc->name.empty() && rpc->viewId > 0);
        CheckValues(rpc->args);
        std::string again = roomwire::EncodeRpc(*rpc);
        auto back = roomwire::DecodeRpc(reinterpret_cast<const uint8_t*>(again.data()), again.size());
        Check(back && back->name == rpc->name && back->viewId == rpc->viewId && back->args.size() == rpc->args.size());
    }
    if (auto f = roomwire::DecodeFrame(data, size)) {
        for (uint32_t i = 0; i < f->size(); ++i) {
            int32_t n;
            bool b;
            float x;
            std::string s;
            f->Int(i, n);
            f->Bool(i, b);
            if (f->Float(i, x)) Check(std::isfinite(x));
            if (f->Text(i, s, 1 << 20)) Check(utf8::IsValid(s));
        }
        if (auto relay = roomwire::DecodeRpcRelay(*f)) CheckValues(relay->args);
    }

    // A room with an admin and the fuzzed peer, which sends the input on both channels.
    CheckingSink sink;
    RoomServerCore core(sink, RoomServerCore::Options{});
    using roomwire::FrameWriter;
    using roomwire::Op;
    for (RoomServerCore::PeerId p : {1u, 2u}) {
        core.OnConnect(p);
        Feed(core, p, FrameWriter(Op::Hello, 1).Int(roomwire::kProtocol).Take());
    }
    Feed(core, 1, FrameWriter(Op::CreateRoom, 4).Text("R").Int(20).Bool(true).Text("A").Take());
    Feed(core, 2, FrameWriter(Op::JoinRoom, 2).Text("R").Text("B").Take());
    std::string input(reinterpret_cast<const char*>(data), size);
    Feed(core, 2, input, 0);
    Feed(core, 2, input, 1);
    Feed(core, 1, input, 0);
    core.OnDisconnect(1);
    core.OnDisconnect(2);
    Check(core.roomCount() == 0);
    return 0;
}
