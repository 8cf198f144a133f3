// Turns the markers under a root object into the nodes of a spline path and runs its object along them
// with the SplineInterpolator beside it: markers are visited in name order, one every
// TimeBetweenAdjacentNodes seconds plus each marker's break, and the path may close back to its start.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/SplineInterpolator.h"

namespace game {

class SplineController : public ih::Component {
 public:
  ih::Ref<ih::GameObject> SplineRoot;
  float TimeBetweenAdjacentNodes = 10;  // seconds
  eOrientationMode OrientationMode = eOrientationMode::NODE;
  eWrapMode WrapMode = eWrapMode::ONCE;
  bool AutoStart = true;
  bool AutoClose = true;
  bool HideOnExecute = true;
  ih::Ref<SplineInterpolator> mSplineInterp;
  std::vector<SplineNode> mSplineNodeInfo;

  void Fields(ih::FieldVisitor& v) override;
  // Builds the nodes, hides the markers and starts the run (a path that cannot run is logged).
  void Start() override;

  void FollowSpline();
  void FollowSpline(SplineInterpolator::EndCallback endCallback,
                    SplineInterpolator::NodeCallback nodeCallback1,
                    SplineInterpolator::NodeCallback nodeCallback2);
  void FollowSpline(const std::vector<SplineNode>& nodes);

  std::vector<SplineNode> GetSplineNodes() const;
  std::vector<SplineNode> GetSplineNodes(const ih::GameObject* root) const;
  // The markers under SplineRoot at any depth, in name order.
  std::vector<ih::GameObject*> GetTransforms() const;
  float GetDuration(const std::vector<SplineNode>& nodes) const;
  void DisableNodeObjects();
  const std::vector<SplineNode>& GetCurrentNodes() const { return mSplineNodeInfo; }
  void SetCurrentNodes(std::vector<SplineNode> nodes) { mSplineNodeInfo = std::move(nodes); }

 private:
  void SetupSplineInterpolator(SplineInterpolator& interp, const std::vector<SplineNode>& nodes) const;
  void Follow(const std::vector<SplineNode>& nodes, SplineInterpolator::EndCallback endCallback,
              SplineInterpolator::NodeCallback arrival, SplineInterpolator::NodeCallback leaving);
  static std::vector<ih::GameObject*> MarkersUnder(const ih::GameObject& root);
};

// Name order of markers: letters compare without regard to case first (as people sort names), then
// lower case before upper case; digits compare as characters, so "Node10" comes before "Node2".
bool MarkerNameLess(const std::string& a, const std::string& b);

}  // namespace game
