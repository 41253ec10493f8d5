// The traffic light anchor's initialisation.
#include "game/Cars/TrafficLight/TrafficLightAnchorBehaviour.h"

#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"

// Puts the light on the first cell of its path and advances it to its starting phase. When
// ReturnToPathStart reports true, path building and pre-steps are both skipped.
Engine::Routine TrafficLightAnchorBehaviour::IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) {
    if (ReturnToPathStart()) co_return;
    Adopt(behaviour, type);
    co_await GetPath();
    IndexTilePath = 0;
    OnSnapToTile(ListTilePath.front().TileInGrid, true);
    auto* light = dynamic_cast<TrafficLightBehaviour*>(behaviour);
    int preStep = light ? light->PreStep : 0;
    // A PreStep of 1 starts the light one phase on; 0 leaves the phase untouched.
    for (int i = 0; i < preStep; ++i)
        co_await OnStartMove();
    isInit = true;
}
