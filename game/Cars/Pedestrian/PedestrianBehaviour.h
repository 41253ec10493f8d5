// A pedestrian: stands on a crossing with its walk of TotalStep cells laid out ahead of it.
#pragma once

#include "game/Cars/Common/StepActorBehaviour.h"

class PedestrianBehaviour : public StepActorBehaviour {
    UNJAM_COMPONENT(PedestrianBehaviour)
public:
    ObjectType Type() const override { return ObjectType::Pedestrian; }
    void OnClicked() override {}
};
