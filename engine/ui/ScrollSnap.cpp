/*
 * Slides a row of panels by a single number, offset, towards a target panel. Dragging writes
 * offset directly, while a release or a tap just picks the target and the per-frame update eases
 * offset to it. Once offset has moved, the panels are placed from it, and then the centred index
 * is compared with the last one reported to decide whether to raise the event. Easing is held off
 * during a drag, so the row stays with the finger.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"

namespace zb {

int ScrollSnap::PanelCount() const { return Content ? static_cast<int>(Content->ChildCount()) : 0; }

float ScrollSnap::MaxOffset() const { return std::max(0, PanelCount() - 1) * PanelSpacing; }

int ScrollSnap::NearestPanel(float atOffset) const {
    int count = PanelCount();
    if (count == 0 || PanelSpacing <= 0) {
        return 0;
    }
    // With a spacing of 420, an offset of 250 is about 0.6 panels and rounds to panel 1; the clamp
    // gives an over-dragged row its end panel.
    int index = static_cast<int>(std::lround(atOffset / PanelSpacing));
    return std::clamp(index, 0, count - 1);
}

int ScrollSnap::CenteredPanel() const { return NearestPanel(offset); }

float ScrollSnap::ScrollPosition() const { return PanelSpacing > 0 ? offset / PanelSpacing : 0.0f; }

bool ScrollSnap::IsSettled() const {
    return !dragging && std::fabs(offset - static_cast<float>(target) * PanelSpacing) < 0.01f;
}

void ScrollSnap::GoToPanel(int index, bool animated) {
    int count = PanelCount();
    target = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    // Ends a drag in progress: its later drag and release calls return early, so they cannot
    // replace this target.
    dragging = false;
    if (!animated) {
        offset = static_cast<float>(target) * PanelSpacing;
        LayOut();
        ReportCentre();
    }
}

float ScrollSnap::ToLocalX(float worldDeltaX) const {
    // The row moves in the carousel's own space, which an opening clip may be scaling.
    Matrix2D toWorld = GetElement()->LocalToWorld();
    // At a scale of 0.5, 100 world units become 200 here; near zero the division would blow up, so
    // the delta is passed through.
    float scale = std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b);
    return scale > 0.0001f ? worldDeltaX / scale : worldDeltaX;
}

void ScrollSnap::OnBeginDrag(const PointerEventData&) {
    dragging = true;
    dragStartOffset = offset;
}

void ScrollSnap::OnDrag(const PointerEventData& data) {
    if (!dragging) {
        return;
    }
    // The row follows the finger from where it went down, the first few units before the drag began included.
    float next = dragStartOffset - ToLocalX(data.WorldPosition.x - data.PressWorldPosition.x);
    // Beyond the first or last panel it follows only part of the way.
    if (next < 0.0f) {
        // Worked out afresh from the drag's start on each event, so the resistance does not
        // compound: at 0.35, 100 units too far shows as 35.
        next *= EdgeResistance;
    } else if (next > MaxOffset()) {
        next = MaxOffset() + (next - MaxOffset()) * EdgeResistance;
    }
    offset = next;
    LayOut();
    ReportCentre();
}

void ScrollSnap::OnEndDrag(const PointerEventData& data) {
    if (!dragging) {
        return;
    }
    dragging = false;
    float speed = -ToLocalX(data.Velocity.x);  // in offset units per second
    int resting = NearestPanel(offset);
    int aimed = NearestPanel(offset + speed * FlingProjection);
    // A fling can aim too short: from a centred panel, 600 units per second for 0.25 seconds is
    // 150 units, which at spacing 420 rounds back to the same panel. It is then pushed one panel
    // on, and NearestPanel keeps that within the row.
    if (std::fabs(speed) >= FlingSpeed && aimed == resting) {
        aimed = NearestPanel(static_cast<float>(resting + (speed > 0 ? 1 : -1)) * PanelSpacing);
    }
    target = aimed;
}

void ScrollSnap::OnPointerClick(const PointerEventData& data) {
    if (!Content) {
        return;
    }
    // A tap on a side panel brings it to the centre.
    for (const Element* e = data.PressElement; e != nullptr; e = e->GetParent()) {
        // The touch may land deep inside a panel, so this climbs until it reaches a direct child
        // of Content.
        if (e->GetParent() == Content) {
            GoToPanel(e->GetSiblingIndex());
            return;
        }
    }
    // Panels whose pictures take no touches: the tap lands on the carousel, so find the panel under it.
    Vector2 local = GetElement()->LocalToWorld().Inverse().Apply(data.PressWorldPosition);
    int panel = PanelAt(local.x);
    if (panel >= 0) {
        GoToPanel(panel);
    }
}

void ScrollSnap::AddFocusTargets(std::vector<Element*>& out) const {
    if (!Content) {
        return;
    }
    for (size_t i = 0; i < Content->ChildCount(); ++i) {
        Element* panel = Content->GetChild(i);
        if (static_cast<int>(i) != target && panel->IsActiveSelf() && panel->Alpha > 0.0f) {
            out.push_back(panel);
        }
    }
}

// Needs Content to be set, which the click handler checks first.
int ScrollSnap::PanelAt(float localX) const {
    for (size_t i = 0; i < Content->ChildCount(); ++i) {
        const Element* panel = Content->GetChild(i);
        float centre = panel->Position.x + Content->Position.x;
        float half = panel->Size.x * std::fabs(panel->Scale.x) * 0.5f;
        if (panel->IsActiveSelf() && panel->Alpha > 0.0f && std::fabs(localX - centre) <= half) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float ScrollSnap::EdgeAlpha(const Element& panel, float centreX) const {
    float window = GetElement()->Size.x * 0.5f;
    if (EdgeFade <= 0.0f || window <= 0.0f) {
        return 1.0f;
    }
    // In a 1080 wide carousel the window is 540; a 200 wide panel centred at 420 and scaled 0.8
    // reaches 500, so an EdgeFade of 80 gives alpha 0.5.
    float outer = std::fabs(centreX) + panel.Size.x * std::fabs(panel.Scale.x) * 0.5f;
    return std::clamp((window - outer) / EdgeFade, 0.0f, 1.0f);
}

void ScrollSnap::Step(float deltaTime) {
    if (dragging) {
        return;
    }
    float goal = static_cast<float>(target) * PanelSpacing;
    float gap = goal - offset;
    // Easing alone only creeps closer, so the last half unit is jumped; Update compares offset
    // with the goal exactly to tell whether the row is still sliding.
    if (std::fabs(gap) < 0.5f || SnapTime <= 0.0f) {
        offset = goal;
    } else {
        // Covers about 63% of the gap per SnapTime, whatever the frame rate.
        offset += gap * (1.0f - std::exp(-deltaTime / SnapTime));
    }
}

void ScrollSnap::Update() {
    int count = PanelCount();
    if (count > 0 && target >= count) {
        target = count - 1;
    }
    Step(Time::deltaTime);
    LayOut();
    ReportCentre();
    float goal = static_cast<float>(target) * PanelSpacing;
    if (offset != goal && !dragging && GetTree() != nullptr) {
        GetTree()->Demand().Full();  // sliding into place
    }
}

void ScrollSnap::LayOut() {
    if (!Content) {
        return;
    }
    Content->Position.x = -offset;
    float position = ScrollPosition();
    for (size_t i = 0; i < Content->ChildCount(); ++i) {
        Element* panel = Content->GetChild(i);
        panel->Position.x = static_cast<float>(i) * PanelSpacing;
        float distance = std::fabs(static_cast<float>(i) - position);
        float near = std::min(distance, 1.0f);
        float scale = 1.0f + (SideScale - 1.0f) * near;
        // Set before the alpha, because EdgeAlpha reads this scale.
        panel->Scale = {scale, scale};
        // With VisiblePanels at 2.5, a panel is fully shown up to a distance of 2 and gone at 3.
        float fade = std::clamp(VisiblePanels + 0.5f - distance, 0.0f, 1.0f);
        panel->Alpha = fade * EdgeAlpha(*panel, panel->Position.x - offset);
    }
}

void ScrollSnap::ReportCentre() {
    if (PanelCount() == 0) {
        return;
    }
    int centre = CenteredPanel();
    if (reported == -1) {
        reported = centre;  // where it starts is no change
        return;
    }
    if (centre != reported) {
        // Stored before the event, so a listener that calls GoToPanel without animation does not
        // set off the same index again.
        reported = centre;
        OnPanelSelected.Invoke(centre);
    }
}

std::string ScrollSnap::DumpState() const {
    std::ostringstream out;
    out << "ScrollSnap centred=" << CenteredPanel() << " target=" << target << " panels=" << PanelCount()
        << (dragging ? " dragging" : "");
    return out.str();
}

} // namespace zb
