// Anything the touch router can press and release.
#pragma once

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void OnInputPress() = 0;
    virtual void OnInputRelease() = 0;
    virtual void OnInputMove() = 0;
    virtual void OnInputMoveOut() = 0;
};
