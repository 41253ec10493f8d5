// The single-instance managers of a session, made in one place and in one stated order, since
// Instance() never makes one: first the framework's services, lower ones first (the message bus,
// remote configuration, analytics and attribution, then ads, which report to analytics); then
// the game's: the catalogue, the player record (it reads the catalogue's levels), sound, level
// play, the touch router and the daily puzzle. A board session (one map, no screens) has
// analytics, the player record, sound, level play and the touch router only: a map's end still
// reports its events and pays into the record. A manager that exists already (a session after
// another in the same scene) is kept. The session classes of app/ call it, for the game as for its
// headless forms; the start-up service (GameService::CreateForStartup) comes after it, and the
// screens' manager and the in-level interface with the views they hold.
#pragma once

namespace Engine {
class Scene;
}

class GameManagers {
public:
    enum class Kind { Game, Board };

    static void Create(Engine::Scene& scene, Kind kind);
};
