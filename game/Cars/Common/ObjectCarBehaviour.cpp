// Shared actor behaviour: names of the enumerations (more to come with the actor model).
#include "game/Cars/Common/ObjectCarBehaviour.h"

const char* ObjectCarBehaviour::TypeName(ObjectType type) {
    static const char* const names[] = {"Car",          "Pedestrian", "Bulldozer",
                                        "Obstacle",     "Helicopter", "TrafficLight",
                                        "FireTruck",    "PosFireFighting", "Container"};
    int v = static_cast<int>(type);
    return v >= 0 && v < 9 ? names[v] : "Unknown";
}

const char* ObjectCarBehaviour::PathName(ePath path) {
    static const char* const names[] = {"Forward", "TurnLeft", "TurnRight", "TurnUShapeLeft",
                                        "TurnUShapeRight"};
    int v = static_cast<int>(path);
    return v >= 0 && v < 5 ? names[v] : "Unknown";
}

int ObjectCarBehaviour::TurnCount(ePath path) {
    switch (path) {
        case ePath::Forward: return 0;
        case ePath::TurnLeft:
        case ePath::TurnRight: return 1;
        case ePath::TurnUShapeLeft:
        case ePath::TurnUShapeRight: return 2;
    }
    return 0;
}
