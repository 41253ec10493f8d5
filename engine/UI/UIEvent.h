// A list of listeners the interface calls back (a button's onClick, a slider's onValueChanged).
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Listeners run in the order added. One added during the call waits for the next; one
    // removed during the call is not called.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot) {
            const int wanted = id;  // a lambda may not capture a structured binding in C++20
            bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                          [&](auto& l) { return l.first == wanted; });
            if (stillThere && listener) listener(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace Engine
