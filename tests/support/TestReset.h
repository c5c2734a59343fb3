#pragma once
// Resets every process-wide piece of state between tests: time, application flags, tweens,
// singletons, the event bus, storage.
void ResetProcessState();
