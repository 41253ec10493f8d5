// Asynchronous web GET and POST requests returning text, answered on the main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/Core/Routine.h"

namespace Engine {

class WebRequest {
public:
    using Callback = std::function<void(bool success, std::string text)>;
    static constexpr float kDefaultTimeoutSeconds = 30.0f;

    // GET url (http or https, redirects followed) within timeoutSeconds. The callback gets
    //   (true, body)            for a 2xx answer;
    //   (false, status line)    for an HTTP error, e.g. "HTTP/1.1 404 Not Found";
    //   (false, "TimeOut")      when the time ran out;
    //   (false, "NotReachable") without network (nothing is sent);
    //   (false, error text)     for a refused connection, a body over 16 MiB or another fault.
    // It runs on the main thread inside a later frame of the current scene, never inside Get,
    // and is dropped if that scene goes away first. A frame never waits for a request.
    static void Get(std::string url, Callback callback,
                    float timeoutSeconds = kDefaultTimeoutSeconds);

    // Get as a step sequence: ends in the frame the callback ran. The answer has somewhere to
    // go even when the sequence is stopped first.
    static Routine IGet(std::string url, Callback callback,
                        float timeoutSeconds = kDefaultTimeoutSeconds);

    // POST body with the given Content-Type; answered exactly like Get.
    static void Post(std::string url, std::string body, std::string contentType, Callback callback,
                     float timeoutSeconds = kDefaultTimeoutSeconds);

    // Lockstep, for headless sessions that step frames far faster than real time: a frame with
    // requests in flight first waits (at most kLockstepLimitSeconds of real time) for their
    // answers, so a request answers in the frame after it was sent whatever the network's
    // speed. Off by default: a window's frames never wait.
    static constexpr float kLockstepLimitSeconds = 10.0f;
    static void SetLockstep(bool on);
    static bool Lockstep();

    // Stops the transfer thread; requests in flight answer (false, "Aborted"). Used at quit;
    // a later Get starts the thread again. Exit does this on its own.
    static void Shutdown();
};

}  // namespace Engine
