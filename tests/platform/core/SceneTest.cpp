// Scene files, templates, scene loads at the end of the frame, and objects that outlive a scene.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "platform/core/TestTypes.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Loads scenes and templates from test asset folders and checks the objects, fields and references
// that come out. LoadSceneNow loads at once and returns whether it worked, while LoadScene files a
// request that a later Frames call carries out. Refs held across loads and removals show which
// objects are gone, and the Journal shows which components woke. Broken, misnamed and oversized
// input must make LoadSceneNow return false with a log line that says what is wrong. Tag searches
// come last, over objects made in code.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    Journal::Lines().clear();
  }
  // The argument picks the asset folder that scene and template names are looked up in; other
  // tests here use core/broken or a temporary folder.
  TestRuntime t{"core"};
};

TEST_F(SceneTest, LoadsObjectsFieldsReferencesAndBindings) {
  // When the load fails, the last log line tells why, so it becomes the failure text.
  ASSERT_TRUE(t->LoadSceneNow("First")) << t.log().lines.back();
  GameObject* root = t->Find("Root");
  ASSERT_TRUE(root);
  EXPECT_EQ("Player", root->tag());
  EXPECT_NEAR(3.0f, root->transform().position().z, 1e-5f);
  // the child sits 1 unit along the parent's forward, which faces +x after the 90° turn
  Transform* kid = root->transform().FindDescendant("Kid");
  ASSERT_TRUE(kid);
  EXPECT_NEAR(2.0f, kid->position().x, 1e-5f);

  auto* e = t->Find("All")->GetComponent<Everything>();
  EXPECT_EQ(7, e->i);
  EXPECT_FLOAT_EQ(2.5f, e->f);
  EXPECT_TRUE(e->b);
  EXPECT_EQ("hi", e->s);
  EXPECT_EQ(Vec3(1, 2, 3), e->v3);
  EXPECT_EQ((Color{1, 0, 0, 1}), e->color);
  EXPECT_EQ(Mood::Angry, e->mood);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), e->numbers);
  EXPECT_EQ((std::vector<bool>{true, false}), e->flags);
  ASSERT_EQ(1u, e->levels.size());
  // References are compared by address: an id in the file must lead to the very object created by
  // this load, even from inside a list of structs.
  EXPECT_EQ(&kid->gameObject(), e->levels[0].root.get());
  EXPECT_EQ(root, e->other.get());
  EXPECT_EQ(root->GetComponent<Recorder>(), e->recorder.get());
  EXPECT_EQ("Crate", e->prefab.name);
  // No listener has been added in code yet, so the counter changes only through the binding read
  // from the scene file.
  e->onClick.Invoke();
  EXPECT_EQ(5, root->GetComponent<Recorder>()->counter);
  e->onClick.AddListener([] {});
  // RemoveAllListeners drops what code has added and leaves the bindings from the scene file in
  // place.
  e->onClick.RemoveAllListeners();
  ASSERT_EQ(1u, e->onClick.bindings.size());  // the scene's binding stays
}

TEST_F(SceneTest, TemplateCopiesKeepNestedChildrenAndTheirOwnReferences) {
  ASSERT_TRUE(t->LoadSceneNow("Second"));
  GameObject* parent = t->CreateObject("Holder");
  GameObject* a = t->Instantiate({"Crate"}, Vec3(5, 0, 0), EulerDegrees(0, 180, 0), parent);
  GameObject* b = t->Instantiate({"Crate"}, Vec3(-5, 0, 0), kIdentity);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(parent, &a->transform().parent()->gameObject());
  EXPECT_NEAR(5.0f, a->transform().position().x, 1e-5f);
  EXPECT_EQ("rampage", a->tag());
  Transform* lidA = a->transform().FindDescendant("Lid");
  Transform* lidB = b->transform().FindDescendant("Lid");
  ASSERT_TRUE(lidA && lidB);
  EXPECT_TRUE(lidA->FindDescendant("Handle"));
  // each copy's reference points into its own copy
  EXPECT_EQ(&lidA->gameObject(), a->GetComponent<Everything>()->other.get());
  EXPECT_EQ(&lidB->gameObject(), b->GetComponent<Everything>()->other.get());
  // One Handle woke for each of the two copies, so components nested inside a template get their
  // Awake as well.
  EXPECT_EQ(2, std::count(Journal::Lines().begin(), Journal::Lines().end(), "handle.Awake"));
  // An unknown template gives null and a log line, so callers have to check the result before
  // using it.
  EXPECT_EQ(nullptr, t->Instantiate({"NoSuchTemplate"}, Vec3(0), kIdentity));
  EXPECT_TRUE(t.log().Contains("Template 'NoSuchTemplate' not found"));
}

TEST_F(SceneTest, SceneLoadsAtTheEndOfTheFrameAndTheLastRequestWins) {
  ASSERT_TRUE(t->LoadSceneNow("First"));
  // A Ref turns false once its object is removed, while a plain pointer would dangle after the
  // load below.
  Ref<GameObject> root(t->Find("Root"));
  t->LoadScene("Second");
  t->LoadScene("First");
  t->LoadScene(1);    // build index 1 is "Second"
  EXPECT_TRUE(root);  // nothing changes before the end of the frame
  t.Frames(1);
  EXPECT_FALSE(root);
  EXPECT_EQ("Second", t->activeScene());
  EXPECT_TRUE(t->Find("SecondThing"));
  // a component the scene switches off wakes but is not enabled
  auto* dormant = t->Find("Dormant")->GetComponent<Recorder>();
  EXPECT_FALSE(dormant->enabled());
  EXPECT_EQ(1, std::count(Journal::Lines().begin(), Journal::Lines().end(), "dormant.Awake"));
  EXPECT_EQ(0, std::count(Journal::Lines().begin(), Journal::Lines().end(), "dormant.OnEnable"));
}

TEST_F(SceneTest, AliasesAndUnknownScenes) {
  // Premier is another name for the scene First, as finding Root shows.
  EXPECT_TRUE(t->LoadSceneNow("Premier"));
  EXPECT_TRUE(t->Find("Root"));
  EXPECT_FALSE(t->LoadSceneNow("Nowhere"));
  EXPECT_TRUE(t.log().Contains("Scene 'Nowhere' not found"));
  EXPECT_TRUE(t->Find("Root"));  // the previous scene stays
  t->LoadScene(7);
  // The request by index returns no result; a bad index is logged right away, before any frame
  // runs.
  EXPECT_TRUE(t.log().Contains("no scene with build index 7"));
}

// A component of which only the first instance stays. Awake passes the static instance to
// KeepFirstInstance, which returns true for the first Keeper and false for a later one, whose
// object is then removed at the end of the frame. As the static outlives every runtime, a test
// must reset it before it creates a Keeper.
class Keeper : public Component {
 public:
  static inline Ref<Keeper> instance;
  bool kept = false;
  int calls = 0;
  void Awake() override { kept = KeepFirstInstance(instance, *this); }
  void Count() { ++calls; }
  static void Describe(TypeBuilder<Keeper>& t) { t.Op<&Keeper::Count>("Count"); }
};

TEST_F(SceneTest, OutlivingObjectsAndTheFirstInstanceWins) {
  TypeRegistry::Global().Register<Keeper>("Keeper");
  Keeper::instance = nullptr;
  ASSERT_TRUE(t->LoadSceneNow("First"));
  GameObject* first = t->CreateObject("Keeper1");
  auto* k1 = first->AddComponent<Keeper>();
  EXPECT_TRUE(k1->kept);
  GameObject* second = t->CreateObject("Keeper2");
  auto* k2 = second->AddComponent<Keeper>();
  EXPECT_FALSE(k2->kept);
  Ref<GameObject> secondRef(second);
  t.Frames(1);
  EXPECT_FALSE(secondRef);  // the later copy is gone at the end of the frame
  // Keeper1 outlives this load although the test never asks for it: KeepFirstInstance, called from
  // Awake, arranges that. Root belongs to the scene First and goes with it.
  ASSERT_TRUE(t->LoadSceneNow("Second"));
  EXPECT_EQ(k1, Keeper::instance.get());
  EXPECT_TRUE(t->Find("Keeper1"));
  EXPECT_FALSE(t->Find("Root"));
}

TEST_F(SceneTest, ALaterVisitsBindingsReachTheKeptInstance) {
  TypeRegistry::Global().Register<Keeper>("Keeper");
  Keeper::instance = nullptr;
  // Control is looked up again at each click, because every visit to the scene creates a new one
  // and an old pointer would dangle.
  const auto click = [this] { t->Find("Control")->GetComponent<Everything>()->onClick.Invoke(); };
  ASSERT_TRUE(t->LoadSceneNow("Kept")) << t.log().lines.back();
  Keeper* kept = Keeper::instance.get();
  click();
  EXPECT_EQ(1, kept->calls);

  for (int visit = 2; visit <= 3; ++visit) {
    // Passing through Second removes the objects of Kept, apart from the kept instance, so the
    // load that follows creates a second Keeper and fresh bindings.
    ASSERT_TRUE(t->LoadSceneNow("Second"));
    ASSERT_TRUE(t->LoadSceneNow("Kept"));
    click();  // the copy is not removed yet: the call goes to the kept instance all the same
    t.Frames(1);
    click();
    EXPECT_EQ(kept, Keeper::instance.get());
    // The first visit clicks once and each later one twice: 3 calls after visit 2 and 5 after
    // visit 3, which is 2 * visit - 1.
    EXPECT_EQ(2 * visit - 1, kept->calls) << "visit " << visit;
  }
  // A binding tied to the removed copy would find its target missing at the click after the frame.
  EXPECT_FALSE(t.log().Contains("is gone"));
}

// The scene is a file name without its ending, and the message is a part of the one log line
// expected for it.
struct BrokenCase {
  const char* scene;
  const char* message;
};

class BrokenSceneTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSceneTest, FailsWithOneMessageAndKeepsThePreviousScene) {
  RegisterTestTypes();
  Journal::Lines().clear();
  TestRuntime t("core/broken");
  ASSERT_TRUE(t->LoadSceneNow("Good"));
  // Good woke its own components while loading, so the journal is emptied again; anything in it
  // later comes from the broken scene.
  Journal::Lines().clear();
  const size_t before = t.log().lines.size();
  EXPECT_FALSE(t->LoadSceneNow(GetParam().scene));
  // Exactly one new line is allowed, so a fault must not set off a trail of follow-up messages.
  ASSERT_EQ(before + 1, t.log().lines.size());
  const std::string& line = t.log().lines.back();
  // The scene file has to be named even when the fault lies in a template that it uses, so that
  // the message leads back to the scene.
  EXPECT_NE(std::string::npos, line.find(std::string(GetParam().scene) + ".json")) << line;
  EXPECT_NE(std::string::npos, line.find(GetParam().message)) << line;
  EXPECT_TRUE(t->Find("Survivor"));
  EXPECT_TRUE(Journal::Lines().empty());  // nothing of the broken scene woke
}

// Scene names double as test names, so they must be unique and made of letters and digits. The
// numbers lie just where a careless conversion goes wrong: 3000000000 is above the int limit of
// 2147483647, and 1e39 is above the float limit of about 3.4e38. 1099511627776 is 2 to the power
// 40, whose low 32 bits are all zero, so cutting it to 32 bits would quietly give layer 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"Syntax", "parse error"},
        BrokenCase{"UnknownType", "object 'A/B': unknown component type 'NoSuchType'"},
        BrokenCase{"UnknownField", "component 'Recorder' field 'lable': unknown field"},
        BrokenCase{"WrongType", "field 'i': expected a whole number, found a text"},
        BrokenCase{"Dangling", "field 'other': no object with id 'nobody'"},
        BrokenCase{"WrongComponent", "field 'recorder': object 'a' has no Recorder"},
        BrokenCase{"BadBinding", "offers the operation 'Fly'"},
        BrokenCase{"NameNotText", "key 'name': expected a text, found a number"},
        BrokenCase{"LayerBeyondInt", "field 'layer': the number 3000000000.0 is out of range"},
        BrokenCase{"LayerBeyond32Bits", "field 'layer': the number 1099511627776 is out of range"},
        BrokenCase{"FloatBeyondRange", "field 'v3': the number 1e+39 is out of range for a float"},
        BrokenCase{"EnumNotListed", "field 'mood': expected one of Calm, Angry"},
        BrokenCase{"ArgBeyondInt", "field 'onClick'[0]: the number 10000000000 is out of range"},
        BrokenCase{"HoldsItself", "templates/Loop.json: template 'Loop' holds itself (Loop -> Loop)"},
        BrokenCase{"TemplateCycle", "template 'CycleA' holds itself (CycleA -> CycleB -> CycleA)"},
        BrokenCase{"TooDeep", "templates/Tall2.json: objects nested more than 64 deep"},
        BrokenCase{"TemplateOutside", "'../scenes/Good' is not a template name"},
        BrokenCase{"PrefabOutside", "field 'prefab': '/etc/passwd' is not a template name"}),
    [](const auto& tp) { return std::string(tp.param.scene); });

// Scene names from the command line or a scene button must not lead out of the scenes folder.
TEST(SceneNameTest, NamesLeavingTheSceneFolderAreRefused) {
  // This test has no fixture, so it registers the component types itself before scenes that use
  // them are loaded.
  RegisterTestTypes();
  TestRuntime t("core/broken");
  // Good/../../Good starts with a valid name and climbs out only later, so checking the beginning
  // of a name is not enough.
  for (const char* name : {"../broken/scenes/Good", "/etc/passwd", "Good/../../Good", "Good\\x", ""}) {
    const size_t before = t.log().lines.size();
    EXPECT_FALSE(t->LoadSceneNow(name)) << name;
    ASSERT_EQ(before + 1, t.log().lines.size()) << name;
    // The refusal concerns the name itself and has its own message, different from the one for a
    // well-formed name that has no scene.
    EXPECT_TRUE(t.log().lines.back().find("is not a scene name") != std::string::npos)
        << t.log().lines.back();
  }
  // The refused names leave the runtime able to load a proper scene.
  EXPECT_TRUE(t->LoadSceneNow("Good"));
}

// Files no loader should take in: one that would fill memory, one that would block for ever.
TEST(SceneFileTest, OversizedAndNonRegularFilesAreRefused) {
  TempFolder assets;
  std::filesystem::create_directories(assets.File("scenes"));
  std::filesystem::create_directories(assets.File("templates"));
  // resize_file needs an existing file, so the comma expression first creates an empty one and
  // then yields its path. Growing it sets the length without writing 17 MiB of content from the
  // test.
  std::filesystem::resize_file(
      (WriteBytes(assets.File("scenes/Huge.json"), ""), assets.File("scenes/Huge.json")), 17u << 20);
  // Opening a pipe for reading normally blocks until someone opens it for writing, which nobody
  // does here, so the loader has to look at the file type first.
  ASSERT_EQ(::mkfifo(assets.File("scenes/Fifo.json").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(assets.File("templates/Pipe.json").c_str(), 0600), 0);
  // An ordinary scene that reaches the pipe through a template, which shows that template files
  // get the same check as scene files.
  WriteBytes(assets.File("scenes/UsesPipe.json"), R"({ "objects": [ { "template": "Pipe" } ] })");
  TestRuntime t(assets.Path());
  ::alarm(30);  // a hang fails the test instead of stalling the suite
  // 17 << 20 is 17 * 1048576 = 17825792 bytes, one MiB over the limit.
  const std::pair<const char*, const char*> cases[] = {
      {"Huge", "Huge.json is larger than 16 MiB (17825792 bytes)"},
      {"Fifo", "Fifo.json is not a regular file"},
      {"UsesPipe", "Pipe.json is not a regular file"},
  };
  // The pending alarm would end the whole process, so it is cancelled after the loop and cannot
  // strike a later test.
  for (const auto& [scene, message] : cases) {
    EXPECT_FALSE(t->LoadSceneNow(scene));
    EXPECT_TRUE(t.log().lines.back().find(message) != std::string::npos) << t.log().lines.back();
  }
  ::alarm(0);
}

TEST_F(SceneTest, HandlesToRemovedObjectsReadAsNone) {
  GameObject* obj = t->CreateObject("x");
  auto* r = obj->AddComponent<Recorder>();
  Ref<GameObject> objRef(obj);
  Ref<Recorder> compRef(r);
  t->Destroy(r);
  t.Frames(1);
  // Removing a component leaves its object alive, so only the component's handle turns false.
  EXPECT_TRUE(objRef);
  EXPECT_FALSE(compRef);
  t->Destroy(obj);
  t.Frames(1);
  EXPECT_FALSE(objRef);
  // a new object in the freed slot is not mistaken for the old one
  t->CreateObject("y");
  EXPECT_FALSE(objRef);
}

}  // namespace
}  // namespace ih::test

namespace ih::test {
namespace {

// Searches by tag follow tags set at any time, removals, activity, and answer in the world's order as a
// walk over every object would.
TEST(TagIndexTest, SearchesByTagFollowRetaggingRemovalAndActivity) {
  TestRuntime t;
  GameObject* a = t->CreateObject("A");
  GameObject* b = t->CreateObject("B");
  GameObject* c = t->CreateObject("C");
  EXPECT_EQ(nullptr, t->FindWithTag("Enemy"));
  c->SetTag("Enemy");
  a->SetTag("Enemy");
  // C was tagged before A, so an index kept in tagging order would give C here.
  EXPECT_EQ(a, t->FindWithTag("Enemy"));  // first in the world, not first tagged
  std::vector<GameObject*> all;
  t->FindAllWithTag("Enemy", all);
  EXPECT_EQ((std::vector<GameObject*>{a, c}), all);

  a->SetActive(false);
  // An inactive object keeps its tag but is passed over by the search, and it is found again once
  // switched on.
  EXPECT_EQ(c, t->FindWithTag("Enemy"));
  a->SetActive(true);
  a->SetTag("Player");
  // A new tag replaces the old one, so A must leave the Enemy entries as well as join those of
  // Player.
  EXPECT_EQ(c, t->FindWithTag("Enemy"));
  EXPECT_EQ(a, t->FindWithTag("Player"));
  EXPECT_TRUE(a->CompareTag("Player"));

  t->Destroy(c);
  t.Frames(1);
  EXPECT_EQ(nullptr, t->FindWithTag("Enemy"));
  b->SetTag("Enemy");
  GameObject* d = t->CreateObject("D");
  d->SetTag("Enemy");
  // The list still holds a pointer to the destroyed C, so it is emptied before it is used again.
  all.clear();
  t->FindAllWithTag("Enemy", all);
  EXPECT_EQ((std::vector<GameObject*>{b, d}), all);
  t->Destroy(a);
  t.Frames(1);
  EXPECT_EQ(nullptr, t->FindWithTag("Player"));
  // The world held A, B, D. Removing A puts D in its place, giving D, B, so D is now found before
  // B although B is older. Code must not take the search order for the order of creation once
  // objects have been removed.
  EXPECT_EQ(d, t->FindWithTag("Enemy"));  // the removal moved the last object into the first place
}

}  // namespace
}  // namespace ih::test
