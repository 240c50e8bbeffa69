#pragma once
#include <vector>

#include "engine/ui/PointerEventData.h"

namespace zb {

class Element;

// Touch callbacks for components (inherit from Component and this). A touch goes to the topmost raycast
// target under it, then to the nearest handler on that element or its ancestors (an enabled component).
//
//   down   the touch went down on it
//   up     the touch that went down on it ended (anywhere), or was taken over by a drag
//   click  the touch went down and came up on it, without becoming a drag
//   drag   begin / move / end of a touch that moved further than the drag threshold; drags go to the
//          nearest handler (from the pressed element up) whose WantsDrag() is true. End carries the velocity.
//   focus  the parts of it a key may focus (KeyboardFocus), each tapped within its own rectangle: a button
//          while it can be used, a carousel's side panels; none by default.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void AddFocusTargets(std::vector<Element*>& /*out*/) const {}
};

} // namespace zb
