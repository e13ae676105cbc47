#pragma once

namespace System {

// A small number for the calling thread, as a managed runtime numbers its threads: 1 on the main
// thread (MainThread), and for every other thread a number from 2 up, given at its first call and
// kept for the thread's life. Safe on any thread.
int CurrentManagedThreadId();

}  // namespace System
