#pragma once
// The animation curves of the screens, by the names the screens know them by. Each returns a
// fresh curve; the comment says where it is used and over which times it is read.
#include "engine/media/AnimationCurve.h"

namespace game::curves {

// Board and popups (PopupAnimator): a scale that pops from 0 past 1 (to about 1.12), dips
// under and settles on 1, over t from 0 to 1.
engine::AnimationCurve UIbumpAC();

// Board: the idle hint suggestion and the last-life warning, read over t from 0 to 6 (4 s a
// round): two hops, a high one and a low one, then rest. Starts and ends at 0, never below.
engine::AnimationCurve bounceAC();

// Board: the wrong-tap mark's shrink over t from 0 to 1; eases out from 0 to 1.
engine::AnimationCurve smoothAC();

// Board: the surprise hint icon's flight, t from 0 to 1; eases in and out from 0 to 1.
engine::AnimationCurve smoothBothAC();

// Win screen: background height, wipe and icon flight; eases out (cubic) from 0 to 1.
engine::AnimationCurve smoothEnd();

// Win screen: the pop of the picture, bar, counter and buttons; from 0 past 1 (about 1.18)
// back to 1, a little livelier than UIbumpAC.
engine::AnimationCurve bump();

// Win screen and level title pulse (ZoomInOut): a bell from 0 up to 1 at t = 0.5 and back to
// 0 at t = 1, flat at both ends, so a repeated pulse joins smoothly.
engine::AnimationCurve gauss();

// Win screen wobble and tutorial text blink: one sine period over t from 0 to 1, from 0 up
// to 1, down to -1 and back; it loops, so it may be read at any t.
engine::AnimationCurve wave();

// Tutorial: the rings' shrink over t from 0 to 1 (size 400 - 200 x value): from 0 to a
// slight overshoot (1.06) and back to 1, so the ring tightens on the difference.
engine::AnimationCurve circleAC();

}  // namespace game::curves
