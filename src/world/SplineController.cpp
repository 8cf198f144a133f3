/*
 * Turns the active objects under a root into a timed path and hands it to the interpolator on the
 * same object. Start collects and sorts the markers once; each FollowSpline overload passes
 * through Follow, which rebuilds the interpolator's points before starting it. Names decide the
 * order of the path, and each node's time is the sum of the legs and stops before it.
 */
#include "world/SplineController.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "world/SplineNodeProperties.h"

namespace game {

using namespace ih;

// Compares without case first, then by length, and by case only for names that are otherwise
// equal. Digits compare as characters, so "Node10" comes before "Node2"; numbered markers need
// leading zeros to run in numeric order.
bool MarkerNameLess(const std::string& a, const std::string& b) {
  auto folded = [](unsigned char c) { return std::tolower(c); };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int fa = folded(static_cast<unsigned char>(a[i])), fb = folded(static_cast<unsigned char>(b[i]));
    if (fa != fb) return fa < fb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    return std::islower(static_cast<unsigned char>(a[i])) != 0;  // same letter: lower case first
  }
  return false;
}

void SplineController::Fields(FieldVisitor& v) {
  v("SplineRoot", SplineRoot);
  v("TimeBetweenAdjacentNodes", TimeBetweenAdjacentNodes);
  v("OrientationMode", OrientationMode);
  v("WrapMode", WrapMode);
  v("AutoStart", AutoStart);
  v("AutoClose", AutoClose);
  v("HideOnExecute", HideOnExecute);
}

void SplineController::Start() {
  mSplineInterp = gameObject().GetComponent<SplineInterpolator>();
  // Must come before the hiding below: inactive markers are skipped, so a hidden root would give
  // an empty path.
  mSplineNodeInfo = GetSplineNodes();
  if (HideOnExecute) DisableNodeObjects();
  if (!AutoStart || mSplineNodeInfo.empty()) return;
  // Here a path error is logged and the object stays without its path; code that calls
  // FollowSpline directly has to catch SplineError itself.
  try {
    FollowSpline();
  } catch (const SplineError& e) {
    Log("SplineController on '" + gameObject().name() + "': the path cannot run: " + e.what());
  }
}

void SplineController::FollowSpline() {
  Follow(mSplineNodeInfo, nullptr, nullptr, nullptr);
}

void SplineController::FollowSpline(SplineInterpolator::EndCallback endCallback,
                                    SplineInterpolator::NodeCallback nodeCallback1,
                                    SplineInterpolator::NodeCallback nodeCallback2) {
  Follow(mSplineNodeInfo, std::move(endCallback), std::move(nodeCallback1), std::move(nodeCallback2));
}

void SplineController::FollowSpline(const std::vector<SplineNode>& nodes) {
  Follow(nodes, nullptr, nullptr, nullptr);
}

void SplineController::Follow(const std::vector<SplineNode>& nodes,
                              SplineInterpolator::EndCallback endCallback,
                              SplineInterpolator::NodeCallback arrival,
                              SplineInterpolator::NodeCallback leaving) {
  if (nodes.empty()) return;
  // The interpolator is looked up in Start, so a call before that ends here as well.
  if (!mSplineInterp) {
    Log("SplineController on '" + gameObject().name() +
        "': no SplineInterpolator on the object; nothing moves");
    return;
  }
  SetupSplineInterpolator(*mSplineInterp, nodes);
  mSplineInterp->StartInterpolation(std::move(endCallback), std::move(arrival), std::move(leaving), true,
                                    WrapMode);
}

void SplineController::SetupSplineInterpolator(SplineInterpolator& interp,
                                               const std::vector<SplineNode>& nodes) const {
  // Drops the points of an earlier path, so following again does not append to it.
  interp.Reset();
  float time = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const SplineNode& node = nodes[i];
    Quat rotation = node.Rot;
    // In tangent mode each node looks toward the next one, with its own up direction. The last
    // looks back at the first when the path closes, and otherwise keeps its marker's rotation.
    if (OrientationMode == eOrientationMode::TANGENT) {
      const bool last = i + 1 == nodes.size();
      if (!last)
        rotation = LookRotation(nodes[i + 1].Point - node.Point, node.Rot * kUp);
      else if (AutoClose)
        rotation = LookRotation(nodes[0].Point - node.Point, node.Rot * kUp);
    }
    interp.AddPoint(node.Name, node.Point, rotation, time, node.BreakTime, Vec2(0, 1));
    // With 2 s between nodes and a 1 s stop at the second, three nodes are reached at 0, 2 and 5
    // s.
    time += TimeBetweenAdjacentNodes + node.BreakTime;
  }
  // By now time includes the leg after the last node, 7 s in that example: the moment the path is
  // back at its first point.
  if (AutoClose) interp.SetAutoCloseMode(time);
}

// Gathers all descendants, not just direct children, and leaves out the root. An inactive object
// is skipped together with everything below it.
std::vector<GameObject*> SplineController::MarkersUnder(const GameObject& root) {
  std::vector<GameObject*> markers;
  // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
  auto collect = [&markers](const Transform& parent, auto& self) -> void {
    for (Transform* child : parent.children()) {
      if (!child->gameObject().activeInHierarchy()) continue;
      markers.push_back(&child->gameObject());
      self(*child, self);
    }
  };
  collect(root.transform(), collect);
  // Stable, so markers with equal names keep their hierarchy order and the path is the same on
  // each run.
  std::stable_sort(markers.begin(), markers.end(), [](const GameObject* a, const GameObject* b) {
    return MarkerNameLess(a->name(), b->name());
  });
  return markers;
}

std::vector<GameObject*> SplineController::GetTransforms() const {
  if (!SplineRoot) return {};
  return MarkersUnder(*SplineRoot);
}

std::vector<SplineNode> SplineController::GetSplineNodes() const {
  return GetSplineNodes(SplineRoot.get());
}

std::vector<SplineNode> SplineController::GetSplineNodes(const GameObject* root) const {
  std::vector<SplineNode> nodes;
  if (!root) return nodes;
  for (const GameObject* marker : MarkersUnder(*root)) {
    const SplineNodeProperties* properties = marker->GetComponent<SplineNodeProperties>();
    // A marker without properties becomes an unnamed node with no stop.
    nodes.emplace_back(properties ? properties->Name : std::string(), *marker,
                       properties ? properties->BreakTime : 0.0f);
  }
  return nodes;
}

float SplineController::GetDuration(const std::vector<SplineNode>& nodes) const {
  float duration = 0;
  for (const SplineNode& node : nodes) duration += TimeBetweenAdjacentNodes + node.BreakTime;
  // Each node added a leg, but an open path has one leg fewer than nodes: three nodes at 2 s with
  // one 1 s stop give 7 - 2 = 5 s. The list needs at least one node, and the closing leg of an
  // AutoClose path is not included.
  return duration - TimeBetweenAdjacentNodes;
}

void SplineController::DisableNodeObjects() {
  // Hides the whole root. The nodes gathered in Start remain usable, but collecting again from
  // this root finds none while it is inactive.
  if (SplineRoot) SplineRoot->SetActive(false);
}

}  // namespace game
