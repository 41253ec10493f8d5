// Collected event lines: validation of posted bodies, the bound, and filtered reads.
#include "tools/devserver/EventStore.h"

#include "engine/Core/JsonLimits.h"
#include "engine/Core/JsonText.h"

namespace DevBackend {

namespace {

// An event line is a flat object with a parameters object: anything deeper or longer is not one.
const Engine::JsonLimits kLineLimits{.maxDepth = 16, .maxBytes = 64u << 10};

// A member that is absent or not a string does not match. The type test has to come before
// get_ref, which throws on another type.
bool MemberIs(const nlohmann::ordered_json& line, const char* key, const std::string& wanted) {
    auto it = line.find(key);
    return it != line.end() && it->is_string() && it->get_ref<const std::string&>() == wanted;
}

}  // namespace

// An unset field accepts any line, and the set ones must all match, so an empty filter passes
// everything.
bool EventFilter::Matches(const nlohmann::ordered_json& line) const {
    return (!sdk || MemberIs(line, "sdk", *sdk)) && (!kind || MemberIs(line, "kind", *kind)) &&
           (!name || MemberIs(line, "name", *name));
}

// A capacity of 0 becomes 1, because Add makes room by removing the front line and an empty queue
// has none.
EventStore::EventStore(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

std::optional<std::string> EventStore::Add(std::string_view body, std::string_view sdk,
                                           size_t* accepted) {
    // Lines wait here until the whole body has been accepted, so a bad third line also keeps the
    // first two out of the store.
    std::vector<nlohmann::ordered_json> parsed;
    size_t number = 0;
    // Moving start past each newline ends the loop. For "a\n" it goes 0, then 2, where the empty
    // rest is skipped as blank.
    for (size_t start = 0; start <= body.size();) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view text = body.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted too, so the number in an error matches the line in the posted
        // body.
        ++number;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.find_first_not_of(" \t") == std::string_view::npos) continue;

        const std::string where = "line " + std::to_string(number) + ": ";
        if (std::string tooBig; !kLineLimits.Allows(text, tooBig)) return where + tooBig;
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(text, nullptr, false);
        if (line.is_discarded()) return where + "not JSON";
        if (!line.is_object()) return where + "not a JSON object";
        auto claimed = line.find("sdk");
        if (claimed == line.end()) {
            // Filling in the missing member lets the sdk filter find the line later.
            line["sdk"] = std::string(sdk);
        } else if (!claimed->is_string() || claimed->get_ref<const std::string&>() != sdk) {
            return where + "\"sdk\" is " + Engine::JsonText(*claimed) +
                   " but this address collects \"" + std::string(sdk) + "\"";
        }
        parsed.push_back(std::move(line));
    }
    if (parsed.empty()) return "the body holds no event line";
    if (accepted) *accepted = parsed.size();

    // The lock is taken only after parsing, so a long body does not hold up readers.
    std::lock_guard lock(mutex_);
    for (auto& line : parsed) {
        // With a capacity of 3, adding a, b, c and d leaves b, c and d, with one line counted as
        // dropped.
        if (lines_.size() == capacity_) {
            lines_.pop_front();
            ++dropped_;
        }
        lines_.push_back(std::move(line));
    }
    return std::nullopt;
}

// Matching lines are copied under the lock, so later additions do not affect the result.
std::vector<nlohmann::ordered_json> EventStore::Lines(const EventFilter& filter) const {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::ordered_json> out;
    for (const auto& line : lines_) {
        if (filter.Matches(line)) out.push_back(line);
    }
    return out;
}

size_t EventStore::Clear() {
    std::lock_guard lock(mutex_);
    const size_t n = lines_.size();
    lines_.clear();
    // The dropped count restarts with the empty store, so it covers only the time since the last
    // clear.
    dropped_ = 0;
    return n;
}

size_t EventStore::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

}  // namespace DevBackend
