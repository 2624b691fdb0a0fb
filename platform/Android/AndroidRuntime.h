#pragma once

namespace Engine {

// Attaching a worker thread to the Android runtime, so that platform calls
// made from it work. There is no such runtime here: the call does nothing
// but is counted, so tests see that a pool job attached before its work.
// Any thread.
class AndroidRuntime {
public:
    static void AttachCurrentThread();
    static int AttachCount();
    static void ResetForTests();
};

} // namespace Engine
