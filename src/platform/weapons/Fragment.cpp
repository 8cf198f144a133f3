/*
 * Throws pieces from a pool of reused objects and ages the live fragments in one pass per frame.
 * Throw gets a piece from NextPiece, sets it up while inactive, then activates it, which enters
 * its Fragment in the pool's live list through OnEnable. FrameUpdate walks that list and calls
 * Age; a piece whose time is up is hidden if pooled and destroyed otherwise, and hiding it runs
 * OnDisable, which takes it off the list.
 */
#include "platform/weapons/Fragment.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace ih {

namespace {
constexpr float kSmallestPiece = 0.04f;
}  // namespace

// ---- Fragment ----

void Fragment::Fields(FieldVisitor& v) {
  v("lifetime", lifetime);
  v("fadeTime", fadeTime);
  v("look", look);
}

Transform& Fragment::lookTransform() const {
  if (GameObject* shown = look.get()) return shown->transform();
  if (Transform* child = transform().GetChild(0)) return *child;
  return transform();
}

void Fragment::Awake() {
  lookScale_ = lookTransform().localScale();
}

void Fragment::OnEnable() {
  FragmentPool::Of(RT()).live_.Join(this, liveIndex_);
}

void Fragment::OnDisable() {
  // Looks the pool up without Of, which would make a new one when none is there.
  if (FragmentPool* pool = RT().Service<FragmentPool>()) pool->live_.Leave(liveIndex_);
}

void Fragment::Restart() {
  age_ = 0;
  lookTransform().SetLocalScale(lookScale_);
}

bool Fragment::Age(float dt) {
  age_ += dt;
  if (age_ >= lifetime) return false;
  const float left = lifetime - age_;
  // With a lifetime of 5 and a fadeTime of 1, at age 4.75 left is 0.25 and the look is drawn at a
  // quarter of lookScale_. Scaling from the stored full size keeps the shrinking from compounding
  // frame after frame.
  if (fadeTime > 0 && left < fadeTime) lookTransform().SetLocalScale(lookScale_ * (left / fadeTime));
  return true;
}

// ---- FragmentPool ----

FragmentPool& FragmentPool::Of(Runtime& runtime) {
  if (FragmentPool* pool = runtime.Service<FragmentPool>()) return *pool;
  return runtime.AddService(std::make_unique<FragmentPool>());
}

FragmentPool::Piece* FragmentPool::MakePiece() {
  GameObject* root = RT().CreateObject("Fragment");
  root->SetActive(false);
  // Shots pass pieces by: they would only catch holes that fly off with them.
  root->SetLayer(kIgnoreRaycastLayer);
  GameObject* shown = RT().CreateObject("Look", root);
  Piece piece;
  piece.root = root;
  piece.renderer = shown->AddComponent<MeshRenderer>();
  piece.box = root->AddComponent<BoxCollider>();
  piece.body = root->AddComponent<Rigidbody>();
  Fragment* fragment = root->AddComponent<Fragment>();
  fragment->pooled_ = true;
  fragment->look = shown;
  piece.fragment = fragment;
  pieces_.push_back(piece);
  return &pieces_.back();
}

FragmentPool::Piece* FragmentPool::NextPiece() {
  Piece* oldest = nullptr;
  for (Piece& piece : pieces_) {
    if (!piece.root || !piece.fragment) continue;  // removed with a scene object it was put under
    if (!piece.root->activeSelf()) return &piece;
    // The number in thrown comes from the growing count throws_, so the smallest marks the piece
    // thrown longest ago.
    if (!oldest || piece.thrown < oldest->thrown) oldest = &piece;
  }
  std::erase_if(pieces_, [](const Piece& p) { return !p.root || !p.fragment; });
  // Throw has turned away a capacity of 0 or less, so the cast cannot wrap a negative number into
  // a huge one.
  if (pieces_.size() < static_cast<size_t>(capacity)) return MakePiece();
  return oldest;
}

GameObject* FragmentPool::Throw(const FragmentThrow& throwIt) {
  if (capacity <= 0) return nullptr;
  Piece* piece = NextPiece();
  if (!piece) return nullptr;
  piece->thrown = ++throws_;
  GameObject* root = piece->root.get();
  // Hidden while it is set up, so its body is built afresh where it now starts.
  root->SetActive(false);
  root->transform().SetPositionAndRotation(throwIt.position, throwIt.rotation);
  // A size of (0.5, -0.01, 0) becomes (0.5, 0.04, 0.04), so the box gets no flat or inverted side.
  const Vec3 size = glm::max(glm::abs(throwIt.size), Vec3(kSmallestPiece));
  piece->box->SetSize(size);
  MeshRenderer& renderer = *piece->renderer;
  if (renderer.mesh() != throwIt.mesh) renderer.SetMesh(throwIt.mesh);
  if (renderer.sharedMaterialName() != throwIt.material) renderer.SetMaterial(0, throwIt.material);
  // A reused piece still carries the colour of its last throw, so a throw without one has to clear
  // it.
  if (throwIt.color)
    renderer.SetColor(*throwIt.color);
  else
    renderer.ClearColorOverride();
  Fragment& fragment = *piece->fragment;
  fragment.lifetime = throwIt.lifetime;
  fragment.fadeTime = throwIt.fadeTime;
  // Set before Restart, which applies lookScale_ to the look; the other way round the piece would
  // start at its previous throw's scale.
  fragment.lookScale_ = throwIt.lookScale.value_or(size);
  renderer.transform().SetLocalPosition(throwIt.lookOffset);
  fragment.Restart();
  Rigidbody& body = *piece->body;
  body.SetMass(std::max(throwIt.mass, 0.01f));
  root->SetActive(true);
  // Velocities follow activation because the body is built afresh then.
  body.SetVelocity(throwIt.velocity);
  body.SetAngularVelocity(throwIt.spin);
  return root;
}

size_t FragmentPool::aliveCount() const {
  return static_cast<size_t>(std::count_if(pieces_.begin(), pieces_.end(),
                                           [](const Piece& p) { return p.root && p.root->activeSelf(); }));
}

void FragmentPool::FrameUpdate() {
  const float dt = RT().time().deltaTime;
  if (!(dt > 0)) return;
  // Backwards: a piece that ends leaves its place to the last one, which has had its turn.
  const std::vector<Fragment*>& live = live_.items();
  for (size_t i = live.size(); i-- > 0;) {
    Fragment* fragment = live[i];
    if (fragment->Age(dt)) continue;
    if (fragment->pooled_)
      fragment->gameObject().SetActive(false);
    else
      RT().Destroy(&fragment->gameObject());
  }
}

void FragmentPool::ReportCounters(CounterSink& sink) const {
  sink.Count("fragments", static_cast<int64_t>(fragmentCount()));
}

}  // namespace ih
