// The runtime: owns the game objects, the scene, time, delayed calls, stepped routines and the back ends,
// and runs one frame in the order written in Runtime::Frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace ih {

class SceneLoader;

struct RuntimeOptions {
  std::filesystem::path assetDir;                     // holds scenes/, templates/, anim/, textures/ ...
  std::vector<std::filesystem::path> extraAssetDirs;  // searched after assetDir (generated assets)
  uint64_t seed = 1;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process (the most recent one created).
  static Runtime& Get();
  static bool Exists();

  // ---- back ends and services, one per type ----
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    if constexpr (std::is_base_of_v<System, T>) systems_.push_back(&ref);
    std::shared_ptr<void> owned(std::move(service));
    services_[std::type_index(typeid(T))] = owned.get();
    serviceOrder_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* Service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- objects ----
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies template `name` at a position and rotation, under `parent` if given; null (logged) on failure.
  GameObject* Instantiate(const TemplateRef& templ, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  GameObject* Instantiate(const TemplateRef& templ, GameObject* parent = nullptr);
  // Places a copy of `templ` that the caller does not keep (a gun's bullet): the stand-in, when it takes
  // the template, places it its own way (pooled shots); otherwise this is Instantiate.
  void Spawn(const TemplateRef& templ, Vec3 position, Quat rotation);
  // Places templates for Spawn, or returns false to leave one to an ordinary copy. One per process, set
  // when the game registers its types.
  using StandIn = bool (*)(Runtime& runtime, const TemplateRef& templ, Vec3 position, Quat rotation);
  static void SetSpawnStandIn(StandIn standIn);
  // Builds `templ` without bringing it into the world (no hook runs), for reading what it holds: the
  // objects go to `out`, the root is returned; null (logged) on failure.
  GameObject* BuildDetached(const TemplateRef& templ, std::vector<std::unique_ptr<GameObject>>& out);
  // Removes the object (with its children) or the component after `delay` seconds of game time,
  // at the end of that frame.
  void Destroy(GameObject* obj, float delay = 0);
  void Destroy(Component* component);
  // Keeps a root object (and its children) across scene loads.
  void DontDestroyOnLoad(GameObject* obj);
  // Scene bindings aimed at `discarded` reach `survivor` instead, until the next scene load: a later
  // copy of an instance kept across scene loads is removed, while the controls of the scene that
  // brought it stay bound to it.
  void ForwardBindings(GameObject& discarded, GameObject& survivor);
  // The object a binding aimed at `target` reaches: the one it was forwarded to, or `target` itself
  // (null when it is gone).
  GameObject* BindingTarget(const Ref<GameObject>& target) const;

  // Searches the active objects of the world (also those whose components have not woken yet).
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* obj : objects_)
      if (InActiveScene(*obj))
        if (T* t = obj->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<GameObject*>& objects() const { return objects_; }

  // ---- scenes ----
  // Requests a scene load at the end of this frame; the last request of a frame wins.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Loads at once (program start, tests). On failure logs one message, keeps the current scene, returns
  // false.
  bool LoadSceneNow(std::string_view name);
  const std::string& activeScene() const { return activeScene_; }
  std::vector<std::string> BuildScenes() const;
  const std::filesystem::path& assetDir() const { return options_.assetDir; }
  // Finds an asset file by relative path in the asset folders; empty when absent or when the path would
  // leave the folders (an absolute path, a ".." part).
  std::filesystem::path FindAsset(const std::filesystem::path& relative) const;

  // ---- time ----
  const TimeState& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float step) { time_.fixedDeltaTime = step > 0 ? step : time_.fixedDeltaTime; }
  Random& random() { return random_; }

  // ---- the frame ----
  void Frame(float realDeltaTime);
  void Quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }
  // A scripted step that could not be carried out: logged; the run ends non-zero.
  void ReportFailedStep(std::string_view what);
  // Logs `line` the first time `topic` is reported in this runtime; later reports are silent.
  void LogOnce(std::string_view topic, std::string_view line);
  int failedSteps() const { return failedSteps_; }

  // The live objects, then every back end's figures (System::ReportCounters).
  void ReportCounters(CounterSink& sink) const;
  // Number of components in a frame dispatch list (tests, benchmarks).
  size_t DispatchCount(FrameList list) const { return lists_[static_cast<int>(list)].items.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneLoader;

  // The components with one frame hook, each with its type's direct call of that hook.
  struct DispatchList {
    std::vector<Component*> items;
    std::vector<FrameHookFn> calls;
    bool iterating = false;
    bool holes = false;
  };
  struct DelayedCall {
    Ref<Component> target;
    const Operation* op;
    double due;
    uint64_t seq;  // keeps calls due at the same time in request order
  };
  struct RoutineEntry {
    Ref<Component> owner;
    Routine routine;
    bool stopped = false;
  };
  struct Removal {
    Ref<Object> target;
    double due;
  };

  void RunDispatch(FrameList list);
  void ForEachSystem(void (System::*hook)());
  void RunFixedSteps();
  void RenderFrame();
  void RunStarts();
  void RunDelayedCalls();
  void RunRoutines();
  void EndOfFrame();
  void ApplyRemovals();
  void ApplySceneRequest();

  // object life
  GameObject* NewObject(std::string name, GameObject* parent, bool bringToLife);
  void Adopt(std::unique_ptr<GameObject> obj);
  void AdoptAll(std::vector<std::unique_ptr<GameObject>>& built);
  static bool InActiveScene(const GameObject& obj);
  void Activate(GameObject& obj);
  void Deactivate(GameObject& obj);
  void ComponentOn(Component& c);
  void ComponentOff(Component& c);
  void Wake(Component& c);
  void DestroyNow(GameObject& obj);
  // The tag index: objects in the world by interned tag, so a search by tag never walks every object.
  uint32_t InternTag(std::string_view tag);
  void IndexTag(GameObject& obj);
  void UnindexTag(GameObject& obj);
  void Retag(GameObject& obj);
  void DestroyComponentNow(Component& c);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void StopRoutinesOf(const Component& c);
  void ScheduleInvoke(Component& c, const Operation& op, float seconds);
  void CancelInvokes(const Component& c);
  bool HasInvoke(const Component& c, std::string_view op) const;
  void AddRoutine(Component& owner, Routine routine);

  RuntimeOptions options_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;  // destroyed in reverse order, after the objects
  std::vector<System*> systems_;
  std::vector<GameObject*> objects_;  // live objects; owned through roots_
  std::vector<std::unique_ptr<GameObject>> owned_;
  DispatchList lists_[static_cast<int>(FrameList::Count)];
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startsRunning_;
  std::vector<DelayedCall> delayed_;
  std::vector<DelayedCall> dueCalls_;
  uint64_t nextCallSeq_ = 0;
  std::vector<RoutineEntry> routines_;
  std::vector<Removal> removals_;
  std::vector<Removal> dueRemovals_;
  struct BindingForward {
    Ref<GameObject> discarded;
    Ref<GameObject> survivor;
  };
  std::vector<BindingForward> bindingForwards_;  // cleared by each scene load
  std::unique_ptr<SceneLoader> loader_;
  std::string activeScene_;
  std::string requestedScene_;
  bool sceneRequested_ = false;
  TimeState time_;
  double fixedAccumulator_ = 0;
  Random random_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  int failedSteps_ = 0;
  std::unordered_set<std::string> loggedTopics_;
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
  };
  std::unordered_map<std::string, uint32_t, TagHash, std::equal_to<>> tagIds_;
  std::vector<std::vector<GameObject*>> tagged_;  // by interned tag, in no particular order
};

// Makes `self` the one instance kept across scene loads unless an earlier one is alive; a later copy's
// object is removed at the end of the frame, and the scene's bindings to it reach the instance's object
// instead. Returns whether `self` is the instance.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    Runtime::Get().ForwardBindings(self.gameObject(), instance->gameObject());
    Runtime::Get().Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  GameObject* root = &self.gameObject();
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  Runtime::Get().DontDestroyOnLoad(root);
  return true;
}

// Shorthands for game code.
inline Runtime& RT() {
  return Runtime::Get();
}
inline const TimeState& Time() {
  return Runtime::Get().time();
}

}  // namespace ih
