#include "engine/platform/AndroidBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/Settings.h"

namespace engine {

AndroidBridge& AndroidBridge::Current() {
    auto& rt = Runtime::Current();
    auto& bridge = rt.Get<AndroidBridge>();
    if (!bridge._hooked) {
        bridge._hooked = true;
        bridge.Register(AdNetworkStandIn::kClassName,
                        std::make_shared<AdNetworkStandIn>(bridge, Settings::Current()));
        // The hook holds a bare pointer, so the bridge must stay at this address for as long as
        // the hook can run.
        AndroidBridge* self = &bridge;
        rt.AddFrameHook(FramePhase::Network, [self] { self->Pump(); });
    }
    return bridge;
}

void AndroidBridge::Register(const std::string& className, std::shared_ptr<JavaClassStandIn> standIn) {
    _classes[className] = std::move(standIn);
}

JavaValue AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                    const std::vector<JavaValue>& args) {
    auto it = _classes.find(className);
    if (it == _classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + className);
    return it->second->CallStatic(method, args);
}

void AndroidBridge::SendMessage(const std::string& objectName, const std::string& method,
                                const std::string& argument) {
    _queue.push_back({objectName, method, argument});
}

void AndroidBridge::Pump() {
    for (auto& [name, standIn] : _classes) standIn->OnFrame();
    // An empty deque still allocates, and most frames carry no message.
    if (_queue.empty()) return;
    // Messages a receiver sends while handling one wait for the next frame.
    std::deque<Message> batch;
    batch.swap(_queue);
    for (const auto& m : batch) {
        GameObject* go = GameObject::Find(m.object);
        // The name is looked up at delivery, not at sending; if the object has gone by then, the
        // message is dropped, not retried.
        if (!go) {
            Log::Warning("AndroidBridge: no object named \"" + m.object + "\" for message " + m.method);
            continue;
        }
        for (auto* receiver : go->GetComponents<IJavaMessageReceiver>()) {
            // Caught per receiver, so one failing handler does not keep the message from the
            // others or stop the rest of the batch.
            try {
                receiver->OnJavaMessage(m.method, m.argument);
            } catch (const std::exception& e) {
                Log::Error("AndroidBridge: " + m.method + " on \"" + m.object + "\" failed: " + e.what());
            }
        }
    }
}

void AndroidJavaClass::CallStatic(const std::string& method, const std::vector<JavaValue>& args) const {
    AndroidBridge::Current().CallStatic(_name, method, args);
}

}  // namespace engine
