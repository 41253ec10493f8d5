// The container truck's arrow height.
#include "game/Cars/Container/ContainerBehavior.h"

#include "game/Cars/Container/ContainerRenderer.h"

Engine::Routine ContainerBehavior::IInit(PuzzleCarManager* puzzle) {
    co_await CarBehaviour::IInit(puzzle);
    // Over the truck's model, whose scale ignores the map's vehicle size.
    SetArrowLocalPosition({0.0f, ArrorOffset() + ContainerRenderer::kModelScale, -0.2f});
}
