// The world's lists of virtual cameras, cameras and canvases: what per-frame code asks instead of
// searching the scenes. Each must hold what the scene search finds, in its order, whatever
// happened to the objects since.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/World.h"

namespace engine {
namespace {

constexpr const char* kLevelScene = "Scenes/Level";

// Sets the priority in the init callback, so it is in place before the camera wakes. Without a
// parent the object becomes a root.
VirtualCamera& MakeVirtualCamera(const std::string& name, int priority = 10, Transform* parent = nullptr) {
  auto& go = GameObject::Create(name, parent);
  return go.AddComponent<VirtualCamera>([priority](VirtualCamera& c) { c.priority = priority; });
}

// Keeps the list's own order and any duplicates, so a camera entered twice would show up in the
// comparison.
std::vector<std::string> EnabledNames() {
  std::vector<std::string> out;
  for (VirtualCamera* c : VirtualCamera::Enabled()) out.push_back(c->name());
  return out;
}

// The reference that the list is held against. The search can also return cameras that are
// switched off, so these are filtered out here, without changing the order.
std::vector<std::string> SearchedNames() {
  std::vector<std::string> out;
  for (VirtualCamera* c : Object::FindObjectsByType<VirtualCamera>()) {
    if (c->isActiveAndEnabled()) out.push_back(c->name());
  }
  return out;
}

// One change to the scene and the names that must remain listed after it. PrintTo makes gtest show
// the label of a failing case instead of the raw bytes of the struct.
struct ListCase {
  const char* label;
  /// Runs on an engine holding cameras "A" and "B" (B a child of "Rig"); may step frames.
  std::function<void(Engine&)> change;
  std::vector<std::string> expected;
  friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.label; }
};

// Throws on an unknown name, so a mistake in a case ends as a reported test failure and not as a
// null dereference.
GameObject& Named(const std::string& name) {
  GameObject* found = GameObject::Find(name);
  if (!found) throw std::runtime_error("no object " + name);
  return *found;
}

class VirtualCameraList : public ::testing::TestWithParam<ListCase> {};

// Compares the list with a fixed expectation as well as with the search, because the two could
// agree and both be wrong.
TEST_P(VirtualCameraList, HoldsWhatTheSceneSearchFinds) {
  const ListCase& c = GetParam();
  Engine engine;
  // Only registers the scene: its camera "L" is created when a case loads it, so it is absent from
  // the starting list below.
  SceneManager::AddScene(kLevelScene, [](Scene) { MakeVirtualCamera("L"); });
  PrefabRegistry::Register("CameraPrefab", [](GameObject& root) { root.AddComponent<VirtualCamera>(); });
  MakeVirtualCamera("A");
  auto& rig = GameObject::Create("Rig");
  MakeVirtualCamera("B", 10, &rig.transform());
  ASSERT_EQ(EnabledNames(), (std::vector<std::string>{"A", "B"}));
  c.change(engine);
  EXPECT_EQ(EnabledNames(), c.expected);
  EXPECT_EQ(EnabledNames(), SearchedNames());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualCameraList,
    ::testing::Values(
        ListCase{"disabled", [](Engine&) { Named("A").GetComponent<VirtualCamera>()->SetEnabled(false); }, {"B"}},
        ListCase{"disabled and enabled again",
                 [](Engine&) {
                   auto* a = Named("A").GetComponent<VirtualCamera>();
                   // Once enabled again, A must return to its place ahead of B; appending it to
                   // the end would give {"B", "A"}.
                   a->SetEnabled(false);
                   a->SetEnabled(true);
                 },
                 {"A", "B"}},
        ListCase{"its parent deactivated", [](Engine&) { Named("Rig").SetActive(false); }, {"A"}},
        ListCase{"its parent deactivated and activated again",
                 [](Engine&) {
                   auto& rig = Named("Rig");
                   rig.SetActive(false);
                   rig.SetActive(true);
                 },
                 {"A", "B"}},
        ListCase{"its component destroyed",
                 [](Engine& e) {
                   // Destroy needs a frame to take effect before the list is read, whereas the
                   // DestroyImmediate case below runs without one.
                   Object::Destroy(*Named("A").GetComponent<VirtualCamera>());
                   e.Step();
                 },
                 {"B"}},
        ListCase{"its parent destroyed",
                 [](Engine& e) {
                   // B is a child of the rig and goes with it, so only A is left.
                   Object::Destroy(Named("Rig"));
                   e.Step();
                 },
                 {"A"}},
        ListCase{"destroyed at once", [](Engine&) { Object::DestroyImmediate(Named("A")); }, {"B"}},
        ListCase{"moved before the other", [](Engine&) { Named("Rig").transform().SetAsFirstSibling(); }, {"B", "A"}},
        ListCase{"a scene loaded beside them and unloaded",
                 [](Engine& e) {
                   // The load is carried out during the next step. L then follows A and B because
                   // its scene comes after theirs.
                   SceneManager::LoadScene(kLevelScene, LoadSceneMode::Additive);
                   e.Step();
                   EXPECT_EQ(EnabledNames(), (std::vector<std::string>{"A", "B", "L"}));
                   SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName(kLevelScene));
                   e.Step();
                 },
                 {"A", "B"}},
        ListCase{"a single load keeps only what survives it",
                 [](Engine& e) {
                   // Takes the rig, and B with it, out of the scene that the single load replaces.
                   // A is lost, and B is listed ahead of the newly loaded L.
                   Object::DontDestroyOnLoad(Named("Rig"));
                   SceneManager::LoadScene(kLevelScene);
                   e.Step();
                 },
                 {"B", "L"}},
        ListCase{"a prefab copied: the copy, never its prototype",
                 [](Engine&) {
                   // Makes sure the prototype exists, since its camera is the one that must stay
                   // out of the list. A failed ASSERT here leaves only this lambda, and the checks
                   // in the test body still run.
                   ASSERT_NE(PrefabRegistry::Prototype("CameraPrefab"), nullptr);
                   auto* copy = Instantiate("CameraPrefab");
                   ASSERT_NE(copy, nullptr);
                   // Gives the copy a name that the expected list can tell apart.
                   copy->SetName("Copy");
                 },
                 {"A", "B", "Copy"}}));

TEST(VirtualCameraList, ADestroyedCameraNeverGoesLive) {
  Engine engine;
  auto& main = GameObject::Create("Main");
  auto& brain = main.AddComponent<CameraBrain>();
  auto& low = MakeVirtualCamera("Low", 10);
  auto& high = MakeVirtualCamera("High", 20);
  engine.Step();
  // The higher priority wins, 20 over 10, so destroying this camera has to hand over to the low
  // one.
  ASSERT_EQ(brain.ActiveVirtualCamera(), &high);

  // Asked while the high one is being destroyed, after its OnDisable.
  VirtualCamera* liveDuringDestroy = &high;
  // Asks for the live camera from inside the destruction. The variable it writes to starts as the
  // high camera, so the test also fails if this callback never runs.
  struct Asker : Behaviour {
    VirtualCamera** out = nullptr;
    void OnDisable() override { *out = VirtualCamera::Live(); }
  };
  high.gameObject().AddComponent<Asker>([&](Asker& a) { a.out = &liveDuringDestroy; });
  Object::Destroy(high.gameObject());
  engine.Step();
  EXPECT_EQ(liveDuringDestroy, &low);
  // The lookup gives the low camera right after the destroying frame, while the brain's own choice
  // is checked one frame later.
  EXPECT_EQ(VirtualCamera::Live(), &low);
  engine.Step();
  EXPECT_EQ(brain.ActiveVirtualCamera(), &low);
}

TEST(CameraList, TheCameraLookupsFollowTheSceneOrderAcrossMoves) {
  Engine engine;
  auto makeCamera = [](const std::string& name, const std::string& tag, Transform* parent = nullptr) -> Camera& {
    auto& go = GameObject::Create(name, parent);
    go.SetTag(tag);
    return go.AddComponent<Camera>();
  };
  auto& holder = GameObject::Create("Holder");
  auto& first = makeCamera("First", std::string(Camera::kMainCameraTag), &holder.transform());
  auto& second = makeCamera("Second", std::string(Camera::kMainCameraTag));
  // The two lookups order differently: with this depth allCameras puts Second ahead, while main
  // goes by scene order and still gives First.
  first.depth = 1;
  EXPECT_EQ(Camera::main(), &first);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&second, &first}));

  // Moves First only through its parent; its own sibling index stays the same. The list must
  // therefore order by the whole path from the root.
  holder.transform().SetAsLastSibling();
  EXPECT_EQ(Camera::main(), &second);
  // As a root, First can be ordered against Holder and Second; under Holder, SetAsFirstSibling
  // would only place it among Holder's children.
  first.transform().SetParent(nullptr);
  first.transform().SetAsFirstSibling();
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second) << "main skips a disabled camera";
  EXPECT_EQ(Camera::FindWithTag(Camera::kMainCameraTag), &first) << "a tag lookup does not";
  // An inactive object drops out of the tag lookup, unlike one whose camera is merely disabled.
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::FindWithTag(Camera::kMainCameraTag), &second);
}

TEST(SceneSearchCount, CountsEachWholeSceneWalkAndTheObjectsItVisits) {
  Engine engine;
  auto& world = World::Current();
  auto& parent = GameObject::Create("P");
  GameObject::CreateChild("C", parent);
  GameObject::Create("Q");
  // Read after the objects are created, so the differences below cover only the calls that follow.
  const auto scans = world.sceneScans();
  const auto visits = world.objectVisits();
  (void)Object::FindObjectsByType<Camera>();
  EXPECT_EQ(world.sceneScans(), scans + 1);
  // The three visits are P, its child C, and Q: objects count even though none of them has a
  // camera.
  EXPECT_EQ(world.objectVisits(), visits + 3);
  (void)Camera::main();
  (void)VirtualCamera::Live();
  // Still one more than at the start, from the search above; a lookup that walked the scenes would
  // raise it further.
  EXPECT_EQ(world.sceneScans(), scans + 1) << "the camera lookups read the lists";
}

}  // namespace
}  // namespace engine
