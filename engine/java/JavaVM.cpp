/*
 * Tracks which threads may use the bridge. Each thread has its own nesting depth and Java-thread
 * flag, which need no lock; the shared atomic count changes only when a depth leaves or returns to
 * zero.
 */
#include "engine/java/JavaVM.h"

#include <atomic>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"

namespace Engine {
namespace {

thread_local int tAttachDepth = 0;
thread_local bool tJavaThread = false;
std::atomic<int> gAttachedThreads{0};

}  // namespace

void JavaVM::AttachCurrentThread() {
    // Two attaches and one detach leave depth 1 and the thread counted once. Relaxed order is
    // enough because the count guards no other data.
    if (tAttachDepth++ == 0) gAttachedThreads.fetch_add(1, std::memory_order_relaxed);
}

void JavaVM::DetachCurrentThread() {
    // A depth below zero would make the next attach end at 0, leaving that thread unattached.
    if (tAttachDepth == 0) {
        Debug::LogWarning("JavaVM: DetachCurrentThread on a thread that is not attached; ignored.");
        return;
    }
    if (--tAttachDepth == 0) gAttachedThreads.fetch_sub(1, std::memory_order_relaxed);
}

bool JavaVM::IsCurrentThreadAttached() {
    return tAttachDepth > 0 || tJavaThread || System::MainThread::IsCurrent();
}

int JavaVM::AttachedThreadCount() {
    return gAttachedThreads.load(std::memory_order_relaxed);
}

void JavaVM::RequireAttached(std::string_view what) {
    if (IsCurrentThreadAttached()) return;
    throw System::InvalidOperationException(
        fmt::format("{} on a thread that is not attached to the Java VM (attach it first).", what));
}

void JavaVM::BecomeJavaThread() {
    // Separate from the depth, so detaching cannot undo it and AttachedThreadCount does not
    // include it.
    tJavaThread = true;
}

}  // namespace Engine
