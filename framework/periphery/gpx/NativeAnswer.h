#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/core/native/QxAndroidJavaCallback.h"
#include "runtime/MainThread.h"

namespace Modules::Gpx {

using NativeCallbackProxy = General::QxAndroidJavaCallback::JavaInterfaceProxy;

// A callback proxy for the native library, of delay -1: on the thread that delivers the answer
// it only takes the answer and posts `handler` with it to the main thread, where it runs in a
// later main-thread pass (System::MainThread). Make it on the main thread or an attached one.
template <class A>
std::shared_ptr<NativeCallbackProxy> AnswerOnMainThread(std::function<void(A)> handler) {
    return General::QxAndroidJavaCallback::ProxyCallback(
        System::Action<A>([handler = std::move(handler)](A answer) {
            System::MainThread::Post([handler, answer = std::move(answer)] { handler(answer); });
        }),
        -1.0f);
}

}  // namespace Modules::Gpx
