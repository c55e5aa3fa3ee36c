// ITouchHandler: implemented by components on an object with a Collider to hear touches on
// that hit area: down when the primary pointer goes down on it (and not on the interface),
// drag every frame it stays down, up when it is released (upAsButton: released over the
// same hit area).
#pragma once

namespace engine {

class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;
    virtual void OnTouchDown() {}
    virtual void OnTouchDrag() {}
    virtual void OnTouchUp(bool upAsButton) { (void)upAsButton; }
};

}  // namespace engine
