// Lets worker threads wake the Qt event loop to run their synchronous calls on the main thread.
#pragma once

void InstallSynchronizeHook();
