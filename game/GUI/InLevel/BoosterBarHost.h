// What the booster bar asks of the interface it sits in, without naming it: the hint flag the
// board reads lives there, and so does the stuck message. The interface registers itself here
// while it lives; with none, the bar lights no hint and shows no message.
#pragma once

#include "game/Managers/CurrentInstance.h"

class BoosterBarHost : public CurrentInstance<BoosterBarHost> {
public:
    virtual ~BoosterBarHost() = default;

    virtual bool IsHintShown() const = 0;
    virtual void SetHintShown(bool shown) = 0;
    virtual void ShowStuckMessage() = 0;  // no car can leave: a hint would show nothing
};
