#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaValue.h"

namespace Modules::General {

namespace Detail {

// The class handle and class name of one wrapper type.
class JavaSingletonState {
public:
    explicit JavaSingletonState(const std::type_info& wrapper) : wrapper_(wrapper) {}

    std::shared_ptr<Engine::JavaClass> Instance();
    void RegisterClassName(std::string name);
    Engine::JavaValue CallStatic(const std::string& methodName, std::optional<Engine::JavaKind> result,
                                 const std::vector<Engine::JavaValue>& args);

private:
    const std::type_info& wrapper_;
    std::mutex mutex_;
    std::shared_ptr<Engine::JavaClass> instance_;
    std::string className_;
};

}  // namespace Detail

// Calls out to a front class of the makers' native Android library: the static Java class
// "com.qxlibset.X.X", X being the class name registered for the wrapper type T, by default T's
// simple name. The handle is made on first use and kept for the run; a name registered after that
// changes nothing.
//
// Static calls by method name, from any thread: each runs inside ThreadDispatcher's
// CheckThreadAttach, so a thread other than the main thread is attached to the Java VM for it.
// Arguments go in order (strings, booleans, ints, string arrays, proxies, null); the result types
// in use are bool, int and std::string. Java exceptions pass to the caller as
// Engine::JavaException; a missing class fails the same way.
template <class T>
class QxAndroidJavaSingletone {
public:
    static std::shared_ptr<Engine::JavaClass> Instance() { return State().Instance(); }
    static void RegisterClassName(std::string name) { State().RegisterClassName(std::move(name)); }

    static void CallStatic(const std::string& methodName, const std::vector<Engine::JavaValue>& args = {}) {
        State().CallStatic(methodName, Engine::JavaKind::Void, args);
    }
    template <class TReturnType>
    static TReturnType CallStatic(const std::string& methodName,
                                  const std::vector<Engine::JavaValue>& args = {}) {
        return Engine::Detail::FromJava<TReturnType>(
            State().CallStatic(methodName, Engine::Detail::KindFor<TReturnType>(), args));
    }

private:
    static Detail::JavaSingletonState& State() {
        static Detail::JavaSingletonState state(typeid(T));
        return state;
    }
};

}  // namespace Modules::General
