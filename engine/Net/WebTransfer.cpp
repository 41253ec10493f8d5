// The desktop's transfers run on the shared curl worker.
#include "engine/Net/WebTransfer.h"

#include "engine/Net/WebRequestWorker.h"

namespace Engine::WebTransfer {

void Start(WebRequestJob job) {
    WebRequestWorker::Shared().Enqueue(std::move(job));
}

void StopAll() {
    WebRequestWorker::Shutdown();
}

}  // namespace Engine::WebTransfer
