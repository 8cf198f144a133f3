/*
 * Pure functions on floats and unit quaternions, with no shared state. GetSquadIntermediate builds
 * a control rotation at a node from its two neighbours by way of the logarithm and exponential;
 * GetQuatSquad then blends between two nodes with three Slerp calls. The small thresholds guard
 * divisions by a sine or an angle near zero.
 */
#include "world/MathUtils.h"

#include <cmath>
#include <numbers>

namespace game::MathUtils {

using ih::Quat;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Quat Scaled(const Quat& q, float s) {
  return Quat(q.w * s, q.x * s, q.y * s, q.z * s);
}
Quat Sum(const Quat& a, const Quat& b) {
  return Quat(a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z);
}
float Dot(const Quat& a, const Quat& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

}  // namespace

float Ease(float t, float k1, float k2) {
  // The whole unscaled distance of the three phases; dividing by it makes the curve end at 1. For
  // k1 = 0.5 and k2 = 1, f is 0.818, and at t = 0.5 s is 0.318, which gives 0.389.
  const float f = k1 * 2 / kPi + k2 - k1 + (1 - k2) * 2 / kPi;
  float s;
  if (t <= k1) {
    // Without an ease-in, t = 0 would divide zero by zero.
    s = k1 == 0 ? 0 : k1 * (2 / kPi) * (std::sin((t / k1) * kPi / 2 - kPi / 2) + 1);
  } else if (t <= k2) {
    s = 2 * k1 / kPi + t - k1;
  } else {
    s = k2 == 1 ? 1
                : 2 * k1 / kPi + k2 - k1 + (2 / kPi) * (1 - k2) * std::sin(((t - k2) / (1 - k2)) * kPi / 2);
  }
  return s / f;
}

Quat Slerp(const Quat& p, const Quat& q, float t) {
  const float d = Dot(p, q);
  if (1 + d > 0.00001f) {
    float a, b;
    // For nearly equal rotations the sine approaches zero, so plain linear weights replace it.
    // This branch also catches a dot product rounded above 1, for which acos gives NaN.
    if (1 - d > 0.00001f) {
      const float theta = std::acos(d);
      const float sinTheta = std::sin(theta);
      a = std::sin((1 - t) * theta) / sinTheta;
      b = std::sin(t * theta) / sinTheta;
    } else {
      a = 1 - t;
      b = t;
    }
    return Sum(Scaled(p, a), Scaled(q, b));
  }
  // Opposite rotations: blend through the rotation a quarter turn from p.
  const float a = std::sin((1 - t) * kPi / 2), b = std::sin(t * kPi / 2);
  const Quat side(p.z, -p.y, p.x, -p.w);  // (w, x, y, z) = (p.z, -p.y, p.x, -p.w)
  return Sum(Scaled(p, a), Scaled(side, b));
}

Quat GetQuatSquad(float t, const Quat& q0, const Quat& q1, const Quat& a0, const Quat& a1) {
  // The outer weight is 0 at both ends and 0.5 halfway, so the path passes exactly through q0 and
  // q1 and the intermediates bend it only in between.
  return Slerp(Slerp(q0, q1, t), Slerp(a0, a1, t), 2 * t * (1 - t));
}

Quat GetSquadIntermediate(const Quat& q0, const Quat& q1, const Quat& q2) {
  // The conjugate is the inverse only for unit length, so q1 must be normalized.
  const Quat inverse = GetQuatConjugate(q1);
  // Both neighbours are measured relative to q1. If they lie symmetrically around it, the
  // logarithms cancel and the result is q1 itself.
  const Quat sum = Sum(GetQuatLog(inverse * q0), GetQuatLog(inverse * q2));
  return q1 * GetQuatExp(Scaled(sum, -0.25f));
}

Quat GetQuatLog(const Quat& q) {
  Quat result(0, q.x, q.y, q.z);
  // Rounding can push w to 1 or beyond, where acos gives zero or NaN; the vector part then stays
  // as it is, since a small angle nearly equals its sine.
  if (std::abs(q.w) < 1) {
    const float theta = std::acos(q.w);
    const float sinTheta = std::sin(theta);
    if (std::abs(sinTheta) > 0.0001f) {
      const float k = theta / sinTheta;
      result.x *= k;
      result.y *= k;
      result.z *= k;
    }
  }
  return result;
}

// Undoes GetQuatLog: a half turn about x, (w 0, x 1), has the logarithm x = 1.571, and the cosine
// and sine of that angle give back w = 0 and x = 1.
Quat GetQuatExp(const Quat& q) {
  const float theta = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  const float sinTheta = std::sin(theta);
  Quat result(std::cos(theta), q.x, q.y, q.z);
  if (std::abs(sinTheta) > 0.0001f) {
    const float k = sinTheta / theta;
    result.x *= k;
    result.y *= k;
    result.z *= k;
  }
  return result;
}

Quat GetQuatConjugate(const Quat& q) {
  return Quat(q.w, -q.x, -q.y, -q.z);
}

float GetQuatLength(const Quat& q) {
  return std::sqrt(Dot(q, q));
}

}  // namespace game::MathUtils
