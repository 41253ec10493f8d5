// Which implementation of a platform SDK interface the services talk to: the local one, made on
// first use, unless a test (or a tool) installed another.
#pragma once

#include <memory>
#include <utility>

namespace Corvane::Services {

// Each SDK interface header declares its specialisation; the local implementation defines it.
template <class Sdk>
std::shared_ptr<Sdk> MakeLocalSdk();

template <class Sdk>
class SdkSlot {
public:
    static Sdk& Get() {
        if (!Current()) Current() = MakeLocalSdk<Sdk>();
        return *Current();
    }
    static std::shared_ptr<Sdk> Shared() {
        Get();
        return Current();
    }
    static void Install(std::shared_ptr<Sdk> sdk) { Current() = std::move(sdk); }
    // The next Get makes a fresh local implementation.
    static void Reset() { Current().reset(); }

private:
    static std::shared_ptr<Sdk>& Current() {
        static std::shared_ptr<Sdk> current;
        return current;
    }
};

// Installs an implementation for one scope (a test) and goes back to a fresh local one after.
template <class Sdk>
class ScopedSdk {
public:
    explicit ScopedSdk(std::shared_ptr<Sdk> sdk) : sdk_(sdk) { SdkSlot<Sdk>::Install(sdk_); }
    ~ScopedSdk() { SdkSlot<Sdk>::Reset(); }
    ScopedSdk(const ScopedSdk&) = delete;
    ScopedSdk& operator=(const ScopedSdk&) = delete;
    Sdk& operator*() const { return *sdk_; }
    Sdk* operator->() const { return sdk_.get(); }

private:
    std::shared_ptr<Sdk> sdk_;
};

}  // namespace Corvane::Services
