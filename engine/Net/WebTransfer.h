// Where the scene's web requests leave the main thread: the process's transfer layer (libcurl's
// worker thread on the desktop, the browser's fetch on the web).
#pragma once

#include "engine/Net/WebRequestJob.h"

namespace Engine::WebTransfer {

// Starts the transfer; its answer arrives in job.inbox, always, failures included.
void Start(WebRequestJob job);
// Ends every transfer in flight; each answers (false, "Aborted").
void StopAll();

}  // namespace Engine::WebTransfer
