#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/graphics/Graphic.h"

namespace zb {

class Element;
class Sprite;

// The ring round what the keys have focused (KeyboardFocus): a thick rounded frame of three bands, Ink
// outside, Fill between, Ink inside, so it reads on light and dark alike. The scene puts it above everything
// else that is drawn, inactive; the focus shows it round a target and hides it. It takes no touches.
//
// After the animations of each frame it takes the target's rectangle (as drawn now, rotation aside) and
// stands Gap units outside it, in its own parent's space. Its picture is made once from the colours, in
// memory: corners of CornerRadius units, stretched along the sides.
class FocusRing : public Graphic {
public:
    Color Ink{0, 0, 0, 1};
    Color Fill{1, 1, 1, 1};
    float Gap = 4.0f;            // canvas units between the target's edge and the ring's inner edge
    float CornerRadius = 40.0f;  // of the outer edge
    float OuterInk = 6.0f;       // the bands' widths, from the outside in
    float FillWidth = 10.0f;
    float InnerInk = 6.0f;

    FocusRing();

    // Shows the ring round the element (active from now on) until Hide.
    void Surround(Element* element);
    void Hide();
    Element* Target() const { return target; }

    void LateUpdate() override;
    void AddQuads(GraphicDrawContext& context) override;
    bool HitTest(Vector2 localPoint) const override;
    std::string DumpState() const override;

private:
    // Puts the ring round the target as it is now.
    void Place();
    std::shared_ptr<Sprite> MakePicture() const;

    Element* target = nullptr;
    std::shared_ptr<Sprite> picture;
};

} // namespace zb
