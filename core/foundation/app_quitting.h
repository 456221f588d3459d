// The process-wide quitting flag: set once when the application starts to quit,
// never reset. Read on any thread (task result delivery, timer tasks, the signal
// callbacks) to post nothing more to the main thread.
#pragma once

bool appQuitting();
void setAppQuitting();
