#pragma once

#include <string_view>

namespace Engine {

// Which threads may use the Java bridge. The main thread and the phone's own thread are always
// attached to the Java virtual machine; any other thread must attach before it calls Java or
// makes a proxy, and detach when done. Attaches nest: a thread stays attached until each attach
// has been matched by a detach. Every call is safe from any thread and acts on the calling one.
class JavaVM {
public:
    static void AttachCurrentThread();
    // Undoes one attach; on a thread without one it only logs a warning.
    static void DetachCurrentThread();
    static bool IsCurrentThreadAttached();
    // Threads attached by AttachCurrentThread now (the main and Java threads are not counted).
    static int AttachedThreadCount();

    // Throws InvalidOperationException naming `what` unless the calling thread is attached.
    static void RequireAttached(std::string_view what);
    // The calling thread becomes a Java thread, attached for its whole life (the phone's thread).
    static void BecomeJavaThread();
};

}  // namespace Engine
