// One HTTP answer of the devserver, built apart from the server so each route is testable.
#pragma once

#include <string>
#include <utility>

namespace DevBackend {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";

    static Reply Json(std::string body, int status = 200) {
        return {status, std::move(body), "application/json"};
    }
    static Reply Text(std::string body, int status = 200) {
        return {status, std::move(body), "text/plain"};
    }
    // An error a developer can act on: the status and one sentence.
    static Reply Error(int status, std::string message) {
        return {status, std::move(message) + "\n", "text/plain"};
    }
};

}  // namespace DevBackend
