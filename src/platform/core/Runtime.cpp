/*
 * Drives one running game: it owns the objects, advances game time and calls component hooks and
 * systems in a fixed order each frame. New objects enter through AdoptAll, which wakes them;
 * enabling a component puts it on the dispatch lists and queues its Start, and disabling takes it
 * off again. Hooks may create, disable or remove things at any moment, so the dispatch and routine
 * passes go by index and tidy their lists only afterwards, while Destroy and LoadScene only record
 * a request for the end of the frame. A process-wide pointer leads other code to the current
 * runtime.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/AssetFiles.h"
#include "platform/core/SceneLoader.h"

namespace ih {
namespace {
// The runtime constructed last; routines read the clock through it and Get() returns it.
Runtime* gCurrent = nullptr;
Runtime::StandIn gSpawnStandIn = nullptr;
// Slack in seconds for comparing summed times. Ten additions of 0.1 in double give
// 0.9999999999999999, so without it something due at 1.0 would come a frame late.
constexpr double kStepEpsilon = 1e-7;

// Moves the entries of `pending` due by `now` to the end of `due`, in place and without allocating once the
// vectors have grown: the calls they stand for may add new pending entries meanwhile.
template <class Entry>
void MoveDue(std::vector<Entry>& pending, std::vector<Entry>& due, double now) {
  // Entries that stay are packed to the front in their old order. With due times 1, 3, 2 and now =
  // 2, `due` receives 1 and 2, and `pending` shrinks to the single entry 3.
  size_t kept = 0;
  for (size_t i = 0; i < pending.size(); ++i) {
    if (pending[i].due > now + kStepEpsilon)
      pending[kept++] = pending[i];
    else
      due.push_back(pending[i]);
  }
  pending.resize(kept);
}
}  // namespace

// Wait computes its resume time from this, so without a runtime the clock reads 0 instead of
// aborting as Get() does.
double GameTimeNow() {
  return gCurrent ? gCurrent->time().time : 0.0;
}
int64_t FrameCountNow() {
  return gCurrent ? gCurrent->time().frameCount : 0;
}

// The seed is read from options_, as the parameter has been moved from by then. Members initialise
// in declaration order, so options_ has to stay declared before random_.
Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
  // Set before the loader is made, so the current runtime can already be reached while the rest is
  // built.
  gCurrent = this;
  loader_ = std::make_unique<SceneLoader>(*this);
}

Runtime::~Runtime() {
  // Coroutine frames may hold references into components, so they are destroyed while the
  // components still exist.
  routines_.clear();
  // Children go with their roots; walk from the back so removal stays cheap.
  while (!objects_.empty()) {
    GameObject* obj = objects_.back();
    while (obj->transform().parent()) obj = &obj->transform().parent()->gameObject();
    // Removal hooks run here and may call Get() or use services, which is why the loader, the
    // services and gCurrent outlast the objects.
    DestroyNow(*obj);
  }
  loader_.reset();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  // A runtime constructed later may have taken over the pointer; that one must stay current.
  if (gCurrent == this) gCurrent = nullptr;
}

Runtime& Runtime::Get() {
  if (!gCurrent) {
    std::fputs(
        "Runtime::Get: no runtime exists (create an ih::Runtime before using objects and components)\n",
        stderr);
    std::abort();
  }
  return *gCurrent;
}
bool Runtime::Exists() {
  return gCurrent != nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// The frame. This is the one place that fixes the order of everything that happens in a frame.
void Runtime::Frame(float realDeltaTime) {
  // The upper limit keeps a long stall from turning into a burst of physics steps; a negative time
  // counts as 0. Unscaled time is limited in the same way.
  const float dt = std::clamp(realDeltaTime, 0.0f, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  // Only game time is scaled: at a time scale of 0.5, a 0.02 s frame advances it by 0.01 s. At 0,
  // delayed calls and Wait stand still while frames go on counting.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  ForEachSystem(&System::PollInput);  // 1. input
  // Runs ahead of the hook passes, so a component enabled since the last frame has had its Start
  // before its first Update.
  RunStarts();                        //    first-frame hooks of new components
  RunFixedSteps();                    // 2. physics-step hooks, physics, reports
  RunDispatch(FrameList::Update);     // 3. frame hooks, then the systems' batches
  ForEachSystem(&System::FrameUpdate);
  RunDelayedCalls();  // 4. delayed calls and routines that are due
  RunRoutines();
  RunDispatch(FrameList::LateUpdate);  // 5. late-frame hooks
  RenderFrame();                       // 6. 3D, canvases, overlay hooks
  EndOfFrame();                        // 7. removals, then a requested scene load
}

void Runtime::RunFixedSteps() {
  // Time left over is carried to the next frame. With a step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01; another frame of 0.05 then makes 0.06 and runs three.
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  // The test for a positive step length prevents an endless loop, since subtracting 0 would never
  // use up the accumulator.
  while (fixedAccumulator_ + kStepEpsilon >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // Hooks read deltaTime in both kinds of pass, so it holds the step length during a step and
    // gets the frame's value back afterwards.
    time_.deltaTime = time_.fixedDeltaTime;
    RunDispatch(FrameList::FixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

// Every system finishes one stage before any begins the next. The overlay hooks have to run
// between BeginOverlay and EndOverlay, and Present comes after all drawing.
void Runtime::RenderFrame() {
  ForEachSystem(&System::Render3D);
  ForEachSystem(&System::RenderCanvases);
  ForEachSystem(&System::BeginOverlay);
  RunDispatch(FrameList::Overlay);
  ForEachSystem(&System::EndOverlay);
  ForEachSystem(&System::Present);
}

// By index: a system made on first use may join while the others run.
void Runtime::ForEachSystem(void (System::*hook)()) {
  for (size_t i = 0; i < systems_.size(); ++i) (systems_[i]->*hook)();
}

void Runtime::RunDispatch(FrameList which) {
  DispatchList& list = lists_[static_cast<int>(which)];
  // While this is set, RemoveFromLists writes null instead of moving entries, so the indexes used
  // by the loop below stay right.
  list.iterating = true;
  const size_t count = list.items.size();  // components enabled during the pass start next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    // Null marks a component removed during this pass; one whose Start is still pending is passed
    // over.
    if (c && c->started_) list.calls[i](*c);
  }
  list.iterating = false;
  // Closes the gaps without changing the order and corrects the stored indexes. If B left during
  // the pass, A, null, C becomes A, C, and C's index goes from 2 to 1.
  if (list.holes) {
    size_t out = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
      if (Component* c = list.items[i]) {
        c->listIndex_[static_cast<int>(which)] = static_cast<uint32_t>(out);
        list.items[out] = c;
        list.calls[out++] = list.calls[i];
      }
    }
    list.items.resize(out);
    list.calls.resize(out);
    list.holes = false;
  }
}

void Runtime::RunStarts() {
  // Components woken during a Start get theirs in the same pass.
  while (!pendingStarts_.empty()) {
    // Swapping gives each round a fixed list to walk, while components enabled by a Start collect
    // in the other one for the next round.
    startsRunning_.swap(pendingStarts_);
    for (const Ref<Component>& ref : startsRunning_) {
      Component* c = ref.get();
      // A component switched off and on again before its Start is queued twice, and started_ lets
      // only the first entry through. One that is off now is skipped and queued again when next
      // enabled.
      if (c && c->live_ && !c->started_) {
        // Set before the call, so that a component toggling itself inside Start is not queued for
        // a second one.
        c->started_ = true;
        c->Start();
      }
    }
    startsRunning_.clear();
  }
}

// ---------------------------------------------------------------------------------------------------------
// Delayed calls and routines

void Runtime::ScheduleInvoke(Component& c, const Operation& op, float seconds) {
  // Only the operation's address is kept, so `op` must outlive the call. The sequence number keeps
  // calls due at the same moment in the order they were requested.
  delayed_.push_back({Ref<Component>(&c), &op, time_.time + std::max(0.0f, seconds), nextCallSeq_++});
}

void Runtime::CancelInvokes(const Component& c) {
  std::erase_if(delayed_, [&](const DelayedCall& d) { return d.target.get() == &c; });
}

// A call that is already running has left delayed_, so it does not count as pending here unless it
// was requested anew.
bool Runtime::HasInvoke(const Component& c, std::string_view op) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const DelayedCall& d) { return d.target.get() == &c && d.op->name == op; });
}

void Runtime::RunDelayedCalls() {
  // Due calls move out first: a call may request new ones meanwhile.
  MoveDue(delayed_, dueCalls_, time_.time);
  if (dueCalls_.empty()) return;
  // MoveDue keeps the order of requests, which need not be the order of due times. A call due at
  // 1.2 runs before one due at 1.4 even if it was requested later.
  std::sort(dueCalls_.begin(), dueCalls_.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  static const Arg kNoArg;
  // The handle is resolved just before each call, as an earlier call may have removed the target.
  // Only existence is checked: a disabled component still receives its calls.
  for (const DelayedCall& d : dueCalls_)
    if (Component* c = d.target.get()) d.op->call(*c, kNoArg);
  dueCalls_.clear();
}

void Runtime::AddRoutine(Component& owner, Routine routine) {
  // Runs to the first wait at once; a routine that finishes without waiting is never stored.
  routine.Resume();
  if (!routine.done()) routines_.push_back({Ref<Component>(&owner), std::move(routine)});
}

void Runtime::StopRoutinesOf(const Component& c) {
  // Only marked here: the routine may be the one running right now.
  for (RoutineEntry& e : routines_)
    if (e.owner.get() == &c) e.stopped = true;
}

void Runtime::RunRoutines() {
  const double now = time_.time;
  const int64_t frame = time_.frameCount;
  // Routines started during this pass are left for the next frame; they have already run up to
  // their first wait.
  const size_t count = routines_.size();
  bool finished = false;
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = routines_[i];
    Component* owner = e.owner.get();
    // Catches routines whose owner was removed or disabled, as well as those marked by
    // StopRoutinesOf.
    if (e.stopped || !owner || !owner->live_) {
      e.stopped = true;
      finished = true;
      continue;
    }
    if (!e.routine.Due(now, frame)) continue;
    routines_[i].routine.Resume();  // may append to routines_: index again afterwards
    if (routines_[i].routine.done()) {
      routines_[i].stopped = true;
      finished = true;
    }
  }
  // Erasing waits until the loop is over, so indexes hold and no coroutine frame is destroyed
  // while it is running.
  if (finished) std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
}

// ---------------------------------------------------------------------------------------------------------
// Objects

GameObject* Runtime::NewObject(std::string name, GameObject* parent, bool bringToLife) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  if (parent) raw->transform().SetParent(&parent->transform(), false);
  if (bringToLife) Adopt(std::move(obj));
  return raw;
}

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
  return NewObject(std::move(name), parent, true);
}

void Runtime::Adopt(std::unique_ptr<GameObject> obj) {
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(std::move(obj));
  AdoptAll(one);
}

void Runtime::AdoptAll(std::vector<std::unique_ptr<GameObject>>& built) {
  // Every object joins the world before any wakes, so a waking component can find the others.
  std::vector<GameObject*> joined;
  joined.reserve(built.size());
  for (auto& obj : built) {
    GameObject* raw = obj.get();
    raw->alive_ = true;
    raw->worldIndex_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(raw);
    IndexTag(*raw);
    // owned_ and objects_ run in parallel: the same index, kept in worldIndex_, must name the same
    // object in both. DestroyNow relies on this.
    owned_.push_back(std::move(obj));
    joined.push_back(raw);
  }
  built.clear();
  // Parents come before their children, so each object wakes after the one above it.
  for (GameObject* raw : joined) {
    if (raw->destroyed_) continue;
    const Transform* parent = raw->transform().parent();
    // A root counts as having an active parent, so its own flag decides alone.
    raw->UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
  }
}

// Walks the activeSelf flags instead of reading activeInHierarchy_, which AdoptAll updates one
// object at a time. Objects that have joined but not yet woken can therefore be found from an
// Awake.
bool Runtime::InActiveScene(const GameObject& obj) {
  if (!obj.alive_ || obj.destroyed_) return false;
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

GameObject* Runtime::Instantiate(const TemplateRef& templ, Vec3 position, Quat rotation, GameObject* parent) {
  std::vector<std::unique_ptr<GameObject>> built;
  std::string error;
  GameObject* root = loader_->BuildTemplate(templ.name, built, error);
  if (!root) {
    Log(error);
    return nullptr;
  }
  if (parent) root->transform().SetParent(&parent->transform(), false);
  // Placed before AdoptAll, so that Awake and OnEnable already see the final parent and pose.
  root->transform().SetPositionAndRotation(position, rotation);
  AdoptAll(built);
  return root;
}

GameObject* Runtime::Instantiate(const TemplateRef& templ, GameObject* parent) {
  std::vector<std::unique_ptr<GameObject>> built;
  std::string error;
  GameObject* root = loader_->BuildTemplate(templ.name, built, error);
  if (!root) {
    Log(error);
    return nullptr;
  }
  if (parent) root->transform().SetParent(&parent->transform(), false);
  AdoptAll(built);
  return root;
}

void Runtime::Spawn(const TemplateRef& templ, Vec3 position, Quat rotation) {
  if (gSpawnStandIn && gSpawnStandIn(*this, templ, position, rotation)) return;
  Instantiate(templ, position, rotation);
}

void Runtime::SetSpawnStandIn(StandIn standIn) {
  gSpawnStandIn = standIn;
}

GameObject* Runtime::BuildDetached(const TemplateRef& templ, std::vector<std::unique_ptr<GameObject>>& out) {
  std::string error;
  GameObject* root = loader_->BuildTemplate(templ.name, out, error);
  if (!root) Log(error);
  return root;
}

void Runtime::Destroy(GameObject* obj, float delay) {
  // Nothing is removed before ApplyRemovals, even with no delay, so the pointer stays usable for
  // the rest of the frame. The delay counts game time, and a negative one is taken as 0.
  if (obj) removals_.push_back({Ref<Object>(obj), time_.time + std::max(0.0f, delay)});
}

void Runtime::Destroy(Component* component) {
  if (component) removals_.push_back({Ref<Object>(component), time_.time});
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
  if (obj) obj->persistent_ = true;
}

void Runtime::ForwardBindings(GameObject& discarded, GameObject& survivor) {
  if (&discarded != &survivor) bindingForwards_.push_back({&discarded, &survivor});
}

// Follows a single forward, not a chain. The result is null when the survivor itself has gone.
GameObject* Runtime::BindingTarget(const Ref<GameObject>& target) const {
  // Matched by handle: the discarded object may be gone already.
  for (const BindingForward& f : bindingForwards_)
    if (f.discarded.SameTarget(target)) return f.survivor.get();
  return target.get();
}

void Runtime::Activate(GameObject& obj) {
  // Both conditions are tested anew for each component, because Awake or OnEnable may add
  // components or switch the object off. A disabled component still gets its Awake, but not
  // OnEnable.
  for (size_t i = 0; i < obj.components_.size() && obj.activeInHierarchy_; ++i) {
    Component& c = *obj.components_[i];
    Wake(c);
    if (c.enabled_ && !c.live_ && obj.activeInHierarchy_) ComponentOn(c);
  }
}

void Runtime::Deactivate(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i)
    if (obj.components_[i]->live_) ComponentOff(*obj.components_[i]);
}

void Runtime::Wake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.Awake();
}

void Runtime::ComponentOn(Component& c) {
  c.live_ = true;
  AddToLists(c);
  c.OnEnable();
  // OnEnable may have disabled the component again, hence the second look at live_.
  if (!c.started_ && c.type_->Has(kHookStart) && c.live_) pendingStarts_.emplace_back(&c);
}

// The component leaves the lists and its routines are marked before OnDisable runs, so the hook
// sees it already off. Delayed calls are not cancelled here.
void Runtime::ComponentOff(Component& c) {
  c.live_ = false;
  RemoveFromLists(c);
  StopRoutinesOf(c);
  c.OnDisable();
}

namespace {
// Indexed by FrameList, as are lists_, listIndex_ and the type's frameHooks; a new list needs its
// entry at the same position in all of them.
constexpr Hook kListHooks[] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate, kHookOverlay};
}

void Runtime::AddToLists(Component& c) {
  for (int l = 0; l < static_cast<int>(FrameList::Count); ++l) {
    // UINT32_MAX means "not in this list"; the check keeps a component from being entered twice.
    if (!c.type_->Has(kListHooks[l]) || c.listIndex_[l] != UINT32_MAX) continue;
    c.listIndex_[l] = static_cast<uint32_t>(lists_[l].items.size());
    lists_[l].items.push_back(&c);
    lists_[l].calls.push_back(c.type_->frameHooks[l]);
  }
}

void Runtime::RemoveFromLists(Component& c) {
  for (int l = 0; l < static_cast<int>(FrameList::Count); ++l) {
    const uint32_t index = c.listIndex_[l];
    if (index == UINT32_MAX) continue;
    DispatchList& list = lists_[l];
    c.listIndex_[l] = UINT32_MAX;
    if (list.iterating) {
      list.items[index] = nullptr;
      list.holes = true;
    } else {
      // Outside a pass the last entry fills the gap, which is quick but changes the order:
      // removing A from A, B, C leaves C, B. If the removed entry was the last, nothing moves.
      Component* last = list.items.back();
      const FrameHookFn lastCall = list.calls.back();
      list.items.pop_back();
      list.calls.pop_back();
      if (index < list.items.size()) {
        list.items[index] = last;
        list.calls[index] = lastCall;
        last->listIndex_[l] = index;
      }
    }
  }
}

void Runtime::DestroyNow(GameObject& obj) {
  if (obj.destroyed_) return;
  // Children first, so a parent's removal hooks still see a consistent subtree above them.
  while (!obj.transform().children().empty()) DestroyNow(obj.transform().children().back()->gameObject());
  if (obj.activeInHierarchy_) {
    obj.activeInHierarchy_ = false;
    Deactivate(obj);
  }
  obj.destroyed_ = true;
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    c.destroyed_ = true;
    // Components that never woke, such as those on an object that was never active, get no
    // OnDestroy.
    if (c.awoken_) c.OnDestroy();
  }
  // Unlinks the object from its parent, which is also what lets the parent's loop over its
  // children come to an end.
  obj.transform().SetParent(nullptr, true);
  const uint32_t index = obj.worldIndex_;
  if (index == UINT32_MAX) return;
  UnindexTag(obj);
  // The last object takes the freed place in both vectors, so the order of objects_ changes with
  // removals.
  objects_[index] = objects_.back();
  objects_[index]->worldIndex_ = index;
  objects_.pop_back();
  // Held in a local so that the object is freed on return, once both vectors are consistent again.
  std::unique_ptr<GameObject> owned = std::move(owned_[index]);
  owned_[index] = std::move(owned_.back());
  owned_.pop_back();
}

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  GameObject& obj = *c.owner_;
  if (c.live_) ComponentOff(c);
  c.destroyed_ = true;
  if (c.awoken_) c.OnDestroy();
  // Looked up only after the hooks have run, since they may have changed the component list.
  auto it = std::find_if(obj.components_.begin(), obj.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it == obj.components_.end()) return;
  // This frees the component, so `c` must not be used below.
  obj.components_.erase(it);
  // The object's mask combines the hooks of its components. A bit may be shared with another
  // component, so the mask is rebuilt instead of having bits cleared.
  obj.hooks_ = 0;
  for (const auto& other : obj.components_) obj.hooks_ |= other->type_->hooks;
}

GameObject* Runtime::Find(std::string_view name) const {
  for (GameObject* obj : objects_)
    if (obj->name() == name && InActiveScene(*obj)) return obj;
  return nullptr;
}

// Searches by tag answer in the order of objects_, as a walk over all objects would.
GameObject* Runtime::FindWithTag(std::string_view tag) const {
  const auto id = tagIds_.find(tag);
  if (id == tagIds_.end()) return nullptr;
  GameObject* first = nullptr;
  // Removals shuffle the tag's list, so the lowest worldIndex_ decides and not the first match.
  for (GameObject* obj : tagged_[id->second])
    if (InActiveScene(*obj) && (!first || obj->worldIndex_ < first->worldIndex_)) first = obj;
  return first;
}

void Runtime::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  const auto id = tagIds_.find(tag);
  if (id == tagIds_.end()) return;
  // Results are appended; only the part added here is sorted, and entries already in `out` keep
  // their places.
  const auto start = static_cast<std::ptrdiff_t>(out.size());
  for (GameObject* obj : tagged_[id->second])
    if (InActiveScene(*obj)) out.push_back(obj);
  std::sort(out.begin() + start, out.end(),
            [](const GameObject* a, const GameObject* b) { return a->worldIndex_ < b->worldIndex_; });
}

// An id is the tag's position in tagged_. Tags are not dropped when their last object leaves, so
// ids stay valid.
uint32_t Runtime::InternTag(std::string_view tag) {
  if (const auto it = tagIds_.find(tag); it != tagIds_.end()) return it->second;
  const auto id = static_cast<uint32_t>(tagged_.size());
  tagIds_.emplace(std::string(tag), id);
  tagged_.emplace_back();
  return id;
}

void Runtime::IndexTag(GameObject& obj) {
  obj.tagId_ = InternTag(obj.tag_);
  std::vector<GameObject*>& list = tagged_[obj.tagId_];
  obj.tagSlot_ = static_cast<uint32_t>(list.size());
  list.push_back(&obj);
}

void Runtime::UnindexTag(GameObject& obj) {
  if (obj.tagId_ == UINT32_MAX) return;
  std::vector<GameObject*>& list = tagged_[obj.tagId_];
  // The last entry moves into the free slot and learns its new position. Removing A from A, B, C
  // gives C, B with C's tagSlot_ set to 0.
  list[obj.tagSlot_] = list.back();
  list[obj.tagSlot_]->tagSlot_ = obj.tagSlot_;
  list.pop_back();
  obj.tagId_ = UINT32_MAX;
}

void Runtime::Retag(GameObject& obj) {
  UnindexTag(obj);
  IndexTag(obj);
}

// ---------------------------------------------------------------------------------------------------------
// End of frame and scenes

void Runtime::EndOfFrame() {
  // Removals come first, so objects due to go are gone before a new scene is built.
  ApplyRemovals();
  ApplySceneRequest();
}

void Runtime::ApplyRemovals() {
  // Removal hooks may ask for more removals; those wait for their own time.
  MoveDue(removals_, dueRemovals_, time_.time);
  for (const Removal& r : dueRemovals_) {
    // A target removed twice, or already gone with its parent, resolves to null; both casts then
    // fail and the entry is ignored.
    Object* target = r.target.GetObject();
    if (auto* obj = dynamic_cast<GameObject*>(target))
      DestroyNow(*obj);
    else if (auto* comp = dynamic_cast<Component*>(target))
      DestroyComponentNow(*comp);
  }
  dueRemovals_.clear();
}

// Only records the request; a later one in the same frame replaces it.
void Runtime::LoadScene(std::string_view name) {
  requestedScene_ = std::string(name);
  sceneRequested_ = true;
}

void Runtime::LoadScene(int buildIndex) {
  const std::vector<std::string> scenes = BuildScenes();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
    Log("LoadScene: there is no scene with build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(scenes[buildIndex]);
}

void Runtime::ApplySceneRequest() {
  if (!sceneRequested_) return;
  // Cleared before loading, so a request made by a waking object of the new scene is kept for the
  // end of the next frame.
  sceneRequested_ = false;
  LoadSceneNow(requestedScene_);
}

bool Runtime::LoadSceneNow(std::string_view name) {
  std::vector<std::unique_ptr<GameObject>> built;
  std::string error;
  // The new scene is built before anything is removed, so a failure leaves the running scene as it
  // was.
  if (!loader_->BuildScene(std::string(name), built, error)) {
    Log(error);
    return false;
  }
  // Collected first, because DestroyNow reorders objects_. Only roots are looked at: a persistent
  // child still leaves with a parent that is not persistent.
  std::vector<GameObject*> leaving;
  for (GameObject* obj : objects_)
    if (!obj->transform().parent() && !obj->persistent()) leaving.push_back(obj);
  for (GameObject* obj : leaving) DestroyNow(*obj);
  bindingForwards_.clear();  // the bindings they served left with their scene
  // Set before the objects wake, so their hooks already see the new scene's name.
  activeScene_ = std::string(name);
  AdoptAll(built);
  ForEachSystem(&System::SceneLoaded);
  return true;
}

std::vector<std::string> Runtime::BuildScenes() const {
  return loader_->BuildScenes();
}

std::filesystem::path Runtime::FindAsset(const std::filesystem::path& relative) const {
  // Callers check names from data files with a message of their own; this keeps any that slipped past
  // from reaching outside the asset folders.
  if (!StaysInside(relative)) return {};
  std::error_code ec;
  std::filesystem::path p = options_.assetDir / relative;
  // The main asset folder wins over the extra ones, which are tried in order. With the error code,
  // a failed check counts as "not there" instead of throwing.
  if (std::filesystem::exists(p, ec)) return p;
  for (const auto& dir : options_.extraAssetDirs) {
    p = dir / relative;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return {};
}

void Runtime::ReportCounters(CounterSink& sink) const {
  sink.Count("objects", static_cast<int64_t>(objects_.size()));
  for (const System* s : systems_) s->ReportCounters(sink);
}

// Only notes the wish and the exit code; the running frame goes on to its end.
void Runtime::Quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

void Runtime::LogOnce(std::string_view topic, std::string_view line) {
  // Inserting succeeds only for a new topic, so later lines on the same topic are dropped even if
  // their text differs.
  if (loggedTopics_.emplace(topic).second) Log(line);
}

void Runtime::ReportFailedStep(std::string_view what) {
  ++failedSteps_;
  Log("Scripted step failed: " + std::string(what));
}

}  // namespace ih
