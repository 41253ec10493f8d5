// Analytics: the debug line, name normalisation, the kept events and the level event names.
#include "framework/Services/Analytics/AnalyticService.h"

#include <sstream>

#include "engine/Core/Log.h"

namespace Corvane::Services {

namespace {

std::function<PlayerLevel()>& LevelSource() {
    static std::function<PlayerLevel()> source;
    return source;
}

}  // namespace

std::string EventValueText(const EventValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    std::ostringstream out;
    std::visit(
        [&out](const auto& v) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) out << v;
        },
        value);
    return out.str();
}

// Replaced by the revenue events of the analytics work.
void AnalyticService::SendEventRealtime(const ImpressionData&) {}
void AnalyticService::SendEventThreshold(const ImpressionData&) {}

void AnalyticService::LogEvent(const std::string& customEventName, ANALYTIC_MODULE type) {
    LogEvent(customEventName, {}, type);
}

void AnalyticService::LogEvent(const std::string& customEventName, const EventParams& eventData,
                               ANALYTIC_MODULE type) {
    std::string line = "EventName: " + customEventName + " | ";
    for (const auto& [key, value] : eventData) {
        line += "PARA NAME: " + key + " - PARA VALUE: " + EventValueText(value) + " ||";
    }
    Engine::Log::Info(line);

    AnalyticEvent event{NormaliseName(customEventName), eventData, type};
    if (sent_.size() >= kMaxKept) sent_.erase(sent_.begin());
    sent_.push_back(event);
    EventLogged().Emit(event);
}

void AnalyticService::LogLevelEvent(const std::string& prefix) {
    PlayerLevel where = LevelSource() ? LevelSource()() : PlayerLevel{};
    LogEvent(prefix + std::to_string(where.level) + "_" + std::to_string(where.subLevel));
}

void AnalyticService::ClaimX2ByAds() {
    PlayerLevel where = LevelSource() ? LevelSource()() : PlayerLevel{};
    LogEvent("ads_claimx2_level_" + std::to_string(where.level - 1));
}

void AnalyticService::SetPlayerLevelSource(std::function<PlayerLevel()> source) {
    LevelSource() = std::move(source);
}

Signal<const AnalyticEvent&>& AnalyticService::EventLogged() {
    static Signal<const AnalyticEvent&> signal;
    return signal;
}

std::string AnalyticService::NormaliseName(std::string name) {
    for (char& c : name) {
        if (c == ' ' || c == '-') c = '_';
    }
    return name;
}

}  // namespace Corvane::Services
