#pragma once
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// What a Java-side call raised.
struct JavaException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using JavaValue = std::variant<std::monostate, bool, int, std::string>;

// The Java side of one named class. On the desktop these are stand-ins that tests can script.
class JavaClassStandIn {
public:
    virtual ~JavaClassStandIn() = default;
    // Throws JavaException for an unknown method or a failure of the call.
    virtual JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args) = 0;
    // Once per frame, before messages are delivered.
    virtual void OnFrame() {}
};

// A component that the Java side can message by its object's name implements this; the
// method name of the message selects what it does.
class IJavaMessageReceiver {
public:
    virtual ~IJavaMessageReceiver() = default;
    virtual void OnJavaMessage(const std::string& method, const std::string& argument) = 0;
};

// The bridge to the Android application's Java classes: static calls into named classes, and
// named messages back to a named scene object, delivered on the main loop one frame later.
class AndroidBridge {
public:
    // The current runtime's bridge; on first use it registers the desktop stand-ins and its
    // per-frame delivery.
    static AndroidBridge& Current();

    void Register(const std::string& className, std::shared_ptr<JavaClassStandIn> standIn);
    template <class T> T* StandIn(const std::string& className) const {
        auto it = _classes.find(className);
        return it == _classes.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    // Throws JavaException when the class is unknown or the call fails.
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const std::vector<JavaValue>& args = {});
    // From the Java side: queued, delivered at the next frame.
    void SendMessage(const std::string& objectName, const std::string& method, const std::string& argument);
    // The frame hook: ticks the stand-ins, then delivers what was queued before this frame.
    void Pump();

private:
    struct Message {
        std::string object, method, argument;
    };
    std::map<std::string, std::shared_ptr<JavaClassStandIn>> _classes;
    std::deque<Message> _queue;
    bool _hooked = false;
};

// The engine's handle on one Java class, as game code uses it.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : _name(std::move(className)) {}
    void CallStatic(const std::string& method, const std::vector<JavaValue>& args = {}) const;
    // Throws JavaException also when the result is not of type R.
    template <class R> R CallStatic(const std::string& method, const std::vector<JavaValue>& args = {}) const {
        JavaValue v = AndroidBridge::Current().CallStatic(_name, method, args);
        if (auto* r = std::get_if<R>(&v)) return *r;
        throw JavaException(_name + "." + method + " returned another type");
    }

private:
    std::string _name;
};

}  // namespace engine
