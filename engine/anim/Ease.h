#pragma once

namespace zb {

// Easing curves for clip keyframes. Each maps 0..1 to a progress value with Apply(e, 0) == 0 and
// Apply(e, 1) == 1 exactly, so a clip always lands on its keyframe values.
//   Linear      constant speed
//   InQuad      starts slow (t^2)            OutQuad     ends slow
//   InOutQuad   slow at both ends
//   InCubic     starts slower (t^3)          OutCubic    ends slower
//   InOutCubic  slow at both ends, stronger
//   OutBack     overshoots a little past the end and settles (pop-in of cards and buttons)
//   Step        holds the earlier keyframe's value until the later keyframe's time
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, Step };

float ApplyEase(Ease ease, float t);

} // namespace zb
