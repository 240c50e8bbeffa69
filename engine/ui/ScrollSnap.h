#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerHandler.h"

namespace zb {

class Element;

// A horizontal carousel that snaps to one panel at a time.
//
// Put it on the element that takes the touches (give that element a Graphic so touches land on it); the
// panels are the children of Content, laid out in a row PanelSpacing apart, and the carousel slides Content so
// that one panel sits at the carousel's centre. The child drags the row with a finger or the mouse; on release
// it settles on the nearest panel, or on the next one in the direction of a fling. A tap on a side panel brings
// that panel to the centre. Panels away from the centre shrink to SideScale and fade out beyond VisiblePanels.
// The carousel's own width is its window: a panel fades out over EdgeFade units as it nears either side and is
// hidden before any of it would pass the side, so nothing spills over a popup's frame.
//
// OnPanelSelected is raised with the centred panel's index every time that index changes (while dragging,
// flinging or scrolling to a panel), never twice in a row for the same index.
class ScrollSnap : public Component, public IPointerHandler {
public:
    Element* Content = nullptr;
    float PanelSpacing = 420.0f;       // canvas units between panel centres
    float SnapTime = 0.12f;            // time constant of the glide to a panel, seconds
    float FlingSpeed = 600.0f;         // release speed (canvas units per second) that turns to the next panel
    float FlingProjection = 0.25f;     // how far ahead (seconds of the release speed) a fling aims
    float SideScale = 0.8f;            // scale of a panel one spacing away from the centre and further
    float VisiblePanels = 2.5f;        // panels further than this from the centre are faded out
    float EdgeResistance = 0.35f;      // share of a drag that moves the row beyond its first or last panel
    float EdgeFade = 80.0f;            // canvas units over which a panel fades before it reaches a side (0: none)

    Event<int> OnPanelSelected;

    int PanelCount() const;
    // The panel nearest the centre now.
    int CenteredPanel() const;
    // The panel the row is gliding to (the centred one when it rests).
    int TargetPanel() const { return target; }
    // Glides to a panel (clamped to the panels there are); `animated` false puts it there at once.
    void GoToPanel(int index, bool animated = true);
    // How far the row is scrolled, in panels (0 = first panel centred).
    float ScrollPosition() const;
    bool IsDragging() const { return dragging; }
    bool IsSettled() const;

    // Lays the panels out again now (also done each frame).
    void LayOut();

    void Update() override;
    void OnPointerClick(const PointerEventData& data) override;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    // The panels shown beside the one it rests on or glides to (a tap brings them to the centre).
    void AddFocusTargets(std::vector<Element*>& out) const override;
    std::string DumpState() const override;

private:
    float MaxOffset() const;
    float ToLocalX(float worldDeltaX) const;
    int NearestPanel(float atOffset) const;
    float EdgeAlpha(const Element& panel, float centreX) const;
    int PanelAt(float localX) const;
    void Step(float deltaTime);
    void ReportCentre();

    float offset = 0.0f;  // canvas units: panel i is centred at offset i * PanelSpacing
    float dragStartOffset = 0.0f;
    int target = 0;
    int reported = -1;
    bool dragging = false;
};

} // namespace zb
