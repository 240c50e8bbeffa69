#pragma once

namespace zb {
class Element;
}
class Locker;

// The parental gate as the scene stores it, placed inside a popup's "Padding" beside its "Menu":
//
//   Locker                 Locker (inactive until shown), pop-in clip
//     TextAttention        heading: show this to your parents
//     TextMessage          choose the highest number
//     Answers/Answer0..3   honey hexagons (200 x 200) + Button -> Locker::OnAnswerClicked(i); "Number" label
//     Rounds/Round0..2     small grey hexagons, one a round; "Done" (a honey one over it) shown once passed
//     Close                pill button -> Locker::OnCloseClicked; caption BtnClose
class LockerBuilder {
public:
    static Locker* Build(zb::Element& padding);
};
