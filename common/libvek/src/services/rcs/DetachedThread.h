#pragma once

/// Runs `body` on a new thread that nobody joins. Ends the process when there is none to be had.
void startDetachedThread(void* (*body)(void* data), void* data);
