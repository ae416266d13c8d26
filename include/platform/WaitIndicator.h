#pragma once
// The please-wait box of the frame's status bar. Long operations (a window that reads much, a report over many rows)
// show it before their work and hide it after; the error sink and the error window hide it, so that no box outlives
// a failure. The frame installs what showing and hiding means; without a frame (start-up, tests, the reports'
// preview tool) both do nothing.

#include <functional>

namespace platform {

void ShowBitteWarten();
void HideBitteWarten();

// Called with true to show the box and with false to hide it; installed in a platform::HookRegistry. Returns the one
// installed before.
using WaitIndicator = std::function<void(bool visible)>;
WaitIndicator setWaitIndicator(WaitIndicator indicator);

} // namespace platform
