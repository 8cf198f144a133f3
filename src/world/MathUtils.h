// The easing curve and the quaternion operations of the spline camera path: spherical blends without a sign
// flip, and the logarithm, exponential and intermediate rotations that spherical quadrangle interpolation
// (SQUAD) needs to turn smoothly through a row of rotations. glm does the quaternion work; these keep the
// names the spline path and its scenes use.
#pragma once

#include "platform/core/Math.h"

namespace game::MathUtils {

// Sine-shaped ease-in over [0, k1], constant speed over [k1, k2], sine-shaped ease-out over [k2, 1].
// Ease(t, 0, 1) is t.
float Ease(float t, float k1, float k2);
// Spherical blend from p to q; unlike the runtime's, it keeps q's sign (the caller lines rotations up).
ih::Quat Slerp(const ih::Quat& p, const ih::Quat& q, float t);
// SQUAD between q0 and q1 with the intermediate rotations a0 and a1; the rotations of a row lie in one
// hemisphere (the spline path lines them up first).
ih::Quat GetQuatSquad(float t, const ih::Quat& q0, const ih::Quat& q1, const ih::Quat& a0,
                      const ih::Quat& a1);
// The intermediate rotation at q1 for the neighbours q0 and q2.
ih::Quat GetSquadIntermediate(const ih::Quat& q0, const ih::Quat& q1, const ih::Quat& q2);
// The logarithm of a unit quaternion: (0, axis × half the angle). GetQuatExp turns it back; it takes x, y, z.
ih::Quat GetQuatLog(const ih::Quat& q);
ih::Quat GetQuatExp(const ih::Quat& q);
ih::Quat GetQuatConjugate(const ih::Quat& q);
float GetQuatLength(const ih::Quat& q);

}  // namespace game::MathUtils
