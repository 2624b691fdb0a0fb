/*
 * Keeps the attach count in one process-wide atomic, so threads attaching at once lose no
 * increment.
 */
#include "platform/Android/AndroidRuntime.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<int> g_attachCount{0};
}

void AndroidRuntime::AttachCurrentThread() { g_attachCount.fetch_add(1); }

int AndroidRuntime::AttachCount() { return g_attachCount.load(); }

void AndroidRuntime::ResetForTests() { g_attachCount.store(0); }

} // namespace Engine
