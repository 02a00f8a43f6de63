/*
 * Exercises the helpers for meshes, canvases, scene objects, animators, 2D bodies and polygon
 * colliders against a live engine. Each test constructs its own Engine first, since the objects,
 * cameras and scenes it creates belong to that running engine. Most checks are tables of cases
 * whose expected numbers are worked out by hand from the inputs. Small factories supply the common
 * setup: a colourless triangle mesh, a tagged main camera and a renderer with a chosen box. Two
 * small behaviours record what component copying carries over and when it happens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "template/core/extensions/AnimatorExtensions.h"
#include "template/core/extensions/ComponentExtensions.h"
#include "template/core/extensions/Physics2DExtensions.h"
#include "template/core/extensions/SceneObjectExtensions.h"

namespace Corvane {
namespace component_extensions_test {

using engine::Bounds;
using engine::Color;
using engine::GameObject;

constexpr float kEps = 1e-4f;

void ExpectVec(glm::vec3 got, glm::vec3 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
  EXPECT_NEAR(got.z, want.z, kEps);
}

void ExpectVec(glm::vec2 got, glm::vec2 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
}

// Returns a new mesh on each call, with three vertices and no vertex colours, so a test shares a
// mesh only where it hands on the same pointer.
std::shared_ptr<engine::Mesh> Triangle() {
  return std::make_shared<engine::Mesh>("Triangle", std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
}

TEST(ComponentExtensions, ChangeMeshColorPaintsEveryVertexInEachForm) {
  engine::Engine engine;
  const Color orange{1, 0.5f, 0, 1};
  // The three overloads take the same path but differ in how channels are scaled. 8-bit values are
  // divided by 255, so 51 gives 0.2 and 102 gives 0.4. In the packed form red is the highest byte
  // and alpha the lowest: 0x00FF0080 reads as 0, 255, 0, 128.
  const struct {
    const char* label;
    void (*paint)(const engine::Component&);
    Color want;
  } forms[] = {
      {"colour", [](const engine::Component& c) { ComponentExtensions::ChangeMeshColor(c, Color(1, 0.5f, 0, 1)); },
       orange},
      {"8-bit channels",
       [](const engine::Component& c) { ComponentExtensions::ChangeMeshColor(c, engine::Color32(255, 51, 0, 102)); },
       {1, 0.2f, 0, 0.4f}},
      {"0xRRGGBBAA", [](const engine::Component& c) { ComponentExtensions::ChangeMeshColor(c, 0x00FF0080u); },
       {0, 1, 0, 128.0f / 255}},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.label);
    // A mesh without colours needs a full colour array created, while one that has them needs each
    // entry overwritten. Both starts must end in the same state.
    for (const bool hadColours : {false, true}) {
      auto& object = GameObject::Create("Mesh");
      auto& filter = object.AddComponent<engine::MeshFilter>();
      filter.sharedMesh = Triangle();
      if (hadColours) filter.sharedMesh->SetColors({Color::Black(), Color::Black(), Color::Black()});
      // Any component of the object finds its filter.
      form.paint(object.AddComponent<engine::MeshRenderer>());
      // The size must equal the vertex count. The assertion also stops the test before the loop
      // below could pass on an empty array or colours()[0] be read from one.
      ASSERT_EQ(filter.sharedMesh->colors().size(), 3u);
      for (const Color& c : filter.sharedMesh->colors()) {
        EXPECT_NEAR(c.r, form.want.r, kEps);
        EXPECT_NEAR(c.g, form.want.g, kEps);
        EXPECT_NEAR(c.b, form.want.b, kEps);
        EXPECT_NEAR(c.a, form.want.a, kEps);
      }
      // The getter reports the first vertex's colour, which stands for the whole mesh because
      // painting is uniform.
      EXPECT_EQ(MeshFilterExtensions::GetMeshColor(filter), filter.sharedMesh->colors()[0]);
    }
  }
}

TEST(ComponentExtensions, NoFilterOrNoMeshChangesNothingAndReadsWhite) {
  engine::Engine engine;
  // This object has a transform but no filter, so the lookup from the component finds nothing and
  // the call must return quietly.
  auto& bare = GameObject::Create("Bare");
  EXPECT_NO_THROW(ComponentExtensions::ChangeMeshColor(bare.transform(), Color(1, 0, 0, 1)));

  auto& empty = GameObject::Create("Empty filter");
  auto& filter = empty.AddComponent<engine::MeshFilter>();
  // With a filter but no mesh, painting must not create a mesh just to have something to colour.
  ComponentExtensions::ChangeMeshColor(filter, Color(1, 0, 0, 1));
  EXPECT_EQ(filter.sharedMesh, nullptr);
  EXPECT_EQ(MeshFilterExtensions::GetMeshColor(filter), Color::White());

  filter.sharedMesh = Triangle();
  EXPECT_EQ(MeshFilterExtensions::GetMeshColor(filter), Color::White());  // no vertex colours yet
}

TEST(ComponentExtensions, ChangeMeshColorRecoloursOnlyItsOwnObject) {
  engine::Engine engine;
  // The test keeps its own pointer to the original mesh so that it can check later that painting
  // left it untouched.
  const std::shared_ptr<engine::Mesh> shared = Triangle();
  auto& first = GameObject::Create("First").AddComponent<engine::MeshFilter>();
  first.sharedMesh = shared;
  GameObject* second = engine::Instantiate(first.gameObject());
  ASSERT_NE(second, nullptr);
  auto& copy = *second->GetComponent<engine::MeshFilter>();
  EXPECT_EQ(copy.sharedMesh, shared);  // the copy shares the mesh until it is changed

  ComponentExtensions::ChangeMeshColor(first, Color(1, 0, 0, 1));
  ComponentExtensions::ChangeMeshColor(copy, Color(0, 0, 1, 1));
  // Each filter was given its own mesh on its first change. Had the colour been written into the
  // shared mesh, the second call would have repainted the first object too.
  EXPECT_TRUE(shared->colors().empty());
  EXPECT_EQ(MeshFilterExtensions::GetMeshColor(first), Color(1, 0, 0, 1));
  EXPECT_EQ(MeshFilterExtensions::GetMeshColor(copy), Color(0, 0, 1, 1));
  // A second change works on the object's own mesh again, not on a fresh copy of the first.
  engine::Mesh* own = first.sharedMesh.get();
  // The address is compared before and after: copying again on each change would still show the
  // right colour but would replace the mesh every time.
  ComponentExtensions::ChangeMeshColor(first, Color(0, 1, 0, 1));
  EXPECT_EQ(first.sharedMesh.get(), own);
  EXPECT_EQ(MeshFilterExtensions::GetMeshColor(first), Color(0, 1, 0, 1));
}

// An orthographic main camera at the origin looking along +Z, 10 units high; the default
// phone screen is 1080 × 1920.
engine::Camera& MakeMainCamera() {
  // The tag is what lets the canvas helpers find this camera when the caller passes none, so it
  // must be set before such a call. An orthographicSize of 5 is half the view height, which puts
  // the top and bottom edges at y = 5 and y = -5.
  auto& object = GameObject::Create("Main Camera");
  object.SetTag(std::string(engine::Camera::kMainCameraTag));
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5;
  return camera;
}

TEST(ComponentExtensions, WorldToCanvasMeasuresFromTheCanvasCentre) {
  engine::Engine engine;
  const engine::Camera& camera = MakeMainCamera();
  // Half the view width in world units follows from the half height times the aspect ratio, so the
  // corner cases stay right for another screen shape.
  const float halfWidth = 5 * camera.aspect();
  auto& root = engine::testing::UiObject::MakeCanvas("Root");
  // At scale factor 2 one canvas unit covers two pixels, so the 1080 by 1920 screen measures 540
  // by 960 units on the root.
  root.SetScaleFactor(2);
  // A nested canvas with its own size. The view is stretched over that 400 by 200 rectangle, so
  // the same world point gives different coordinates here than on the root.
  auto& inner = engine::testing::UiObject("Inner", root).Size({400, 200}).With<engine::Canvas>().Get<engine::Canvas>();
  const glm::vec2 rootSize = glm::vec2(1080, 1920) / 2.0f;

  // Results are offsets from the canvas centre in that canvas's units. World y 2.5 is half way
  // from the centre to the top edge, a quarter of the full height: 960 / 4 = 240 on the root and
  // 200 / 4 = 50 on the inner canvas. Depth varies between the cases because it has no effect
  // under an orthographic camera.
  const struct {
    const char* label;
    glm::vec3 world;
    glm::vec2 onRoot;
    glm::vec2 onInner;
  } cases[] = {
      {"view centre", {0, 0, 10}, {0, 0}, {0, 0}},
      {"lower-left corner", {-halfWidth, -5, 10}, -rootSize / 2.0f, {-200, -100}},
      {"upper-right corner", {halfWidth, 5, 3}, rootSize / 2.0f, {200, 100}},
      {"a quarter up", {0, 2.5f, 10}, {0, rootSize.y / 4}, {0, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The first and third calls rely on the tagged main camera, while the second passes the camera
    // explicitly. The third starts from the inner canvas yet must answer in the root's units.
    ExpectVec(ComponentExtensions::WorldToCanvas(root, c.world), c.onRoot);
    ExpectVec(ComponentExtensions::WorldToCanvas(inner, c.world, &camera), c.onInner);
    ExpectVec(ComponentExtensions::WorldToRootCanvas(inner, c.world), c.onRoot);
  }
}

TEST(ComponentExtensions, WorldToCanvasWithoutAnyCameraThrows) {
  engine::Engine engine;
  auto& root = engine::testing::UiObject::MakeCanvas("Root");
  // With neither an argument nor a tagged camera there is no view to project through, and the
  // caller gets an exception instead of a made-up position.
  EXPECT_THROW(ComponentExtensions::WorldToCanvas(root, {0, 0, 10}), engine::InvalidOperationException);
}

// Authored fields are copied; the run-time one is not.
class Tint : public engine::Behaviour {
 public:
  // A nested struct shows that copying takes a whole authored value, not just single plain fields.
  struct Settings {
    Color color = Color::White();
    float strength = 1;
  } settings;
  std::string label = "tint";
  int timesUsed = 0;
  // Starts at -1, a strength no case uses, so any other value proves that Awake has run and shows
  // what it saw at that moment.
  float strengthAtWake = -1;
  // This list decides what is copied. timesUsed and strengthAtWake are left out, so a copy starts
  // with their defaults.
  ENGINE_AUTHORED(Tint, settings, label)

 protected:
  // Captures the strength during waking, which makes the order of copying and waking visible to
  // the test.
  void Awake() override { strengthAtWake = settings.strength; }
};

// Adds no fields of its own. It exists so that a component's static type can differ from its real
// type.
class StrongTint : public Tint {
 public:
  ENGINE_AUTHORED(StrongTint, settings, label)
};

TEST(SceneObjectExtensions, GetOrAddAndCopyComponents) {
  engine::Engine engine;
  auto& object = GameObject::Create("Object");
  Tint& added = SceneObjectExtensions::GetOrAddComponent<Tint>(object);
  // The second request must return the very component added by the first. Comparing addresses and
  // counting components together rule out a silent duplicate.
  EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Tint>(object), &added);
  EXPECT_EQ(object.GetComponents<Tint>().size(), 1u);

  // The values differ from the defaults, otherwise a copy that did nothing would look correct.
  added.settings = {Color(1, 0, 0, 1), 0.25f};
  added.label = "red";
  added.timesUsed = 7;
  auto& target = GameObject::Create("Target");
  Tint& copy = SceneObjectExtensions::CopyComponent(target, added);
  EXPECT_EQ(copy.gameObject().name(), "Target");
  EXPECT_EQ(copy.settings.color, Color(1, 0, 0, 1));
  EXPECT_EQ(copy.label, "red");
  // The source holds 7, but the field is not authored, so the copy keeps its initial 0.
  EXPECT_EQ(copy.timesUsed, 0);
  EXPECT_EQ(copy.strengthAtWake, 0.25f);  // copied before it woke

  // Seen through its base class a subclass would lose what is its own.
  const StrongTint& strong = object.AddComponent<StrongTint>();
  // The template argument names Tint while the object is a StrongTint. The mismatch must be
  // detected before anything is added, which the unchanged count of one on the target confirms.
  EXPECT_THROW(SceneObjectExtensions::CopyComponent<Tint>(target, strong), engine::ArgumentException);
  EXPECT_EQ(target.GetComponents<Tint>().size(), 1u);
  // Here the type is deduced as StrongTint and matches the real one, so the same source is
  // accepted.
  EXPECT_NO_THROW(SceneObjectExtensions::CopyComponent(target, strong));
}

// The box is given in the object's local space, so the object's position and scale still apply to
// the bounds the helpers report.
engine::SpriteRenderer& AddBox(GameObject& object, glm::vec3 center, glm::vec3 size, bool enabled = true) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.localBounds = Bounds(center, size);
  renderer.SetEnabled(enabled);
  return renderer;
}

TEST(SceneObjectExtensions, VisibleBoundsHoldOnlyEnabledRenderersOfActiveObjects) {
  engine::Engine engine;
  auto& root = GameObject::Create("Root");
  auto& child = GameObject::Create("Child", &root.transform());
  auto& hidden = GameObject::Create("Hidden", &root.transform());
  // A box far out at x = 100 on an inactive object: if it were counted, both kinds of bounds would
  // stretch visibly.
  AddBox(hidden, {100, 0, 0}, {1, 1, 1});
  hidden.SetActive(false);

  // Nothing drawn at all.
  EXPECT_EQ(SceneObjectExtensions::GetVisibleBounds(root), Bounds());
  EXPECT_EQ(SceneObjectExtensions::GetBounds(root), Bounds());

  // Both renderers start disabled so that the visible and the complete bounds can be told apart.
  auto& first = AddBox(root, {0, 0, 0}, {2, 2, 2}, false);
  auto& second = AddBox(child, {5, 0, 0}, {2, 4, 0}, false);
  // All disabled: nothing visible, yet every renderer has bounds.
  EXPECT_EQ(SceneObjectExtensions::GetVisibleBounds(root), Bounds());
  const Bounds all = SceneObjectExtensions::GetBounds(root);
  // The first box spans -1 to 1 on each axis. The second spans 4 to 6 in x, -2 to 2 in y and is
  // flat at z = 0. Their union is therefore -1 to 6, -2 to 2 and -1 to 1.
  ExpectVec(all.min(), {-1, -2, -1});
  ExpectVec(all.max(), {6, 2, 1});

  second.SetEnabled(true);
  // The root's own renderer is still disabled. The result must be exactly the child's box, not one
  // grown to include the origin from an empty starting box.
  const Bounds onlySecond = SceneObjectExtensions::GetVisibleBounds(root);
  ExpectVec(onlySecond.center, {5, 0, 0});
  ExpectVec(onlySecond.size, {2, 4, 0});
  first.SetEnabled(true);
  EXPECT_EQ(SceneObjectExtensions::GetVisibleBounds(root), all);
}

TEST(SceneObjectExtensions, ScaleToBoundsFitsTheVisibleBoxUniformly) {
  engine::Engine engine;
  // The factor is the smallest target-to-visible ratio over the axes that have any extent. For
  // {10, 2, 4} into {5, 5, 5} the ratios are 0.5, 2.5 and 1.25, so 0.5 wins. An axis of size 0 has
  // no ratio and is skipped, and if none is left the factor stays 1.
  const struct {
    const char* label;
    glm::vec3 visible;
    glm::vec3 target;
    float factor;
  } cases[] = {
      {"narrowest axis decides", {2, 4, 2}, {4, 4, 4}, 1},
      {"grows", {1, 1, 1}, {3, 6, 9}, 3},
      {"shrinks", {10, 2, 4}, {5, 5, 5}, 0.5f},
      {"flat along z: z passed over", {2, 1, 0}, {1, 1, 0}, 0.5f},
      {"flat everywhere: unchanged", {0, 0, 0}, {5, 5, 5}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto& object = GameObject::Create("Scaled");
    object.transform().SetLocalScale({2, 2, 2});
    AddBox(object, {0, 0, 0}, c.visible / 2.0f);  // the local box doubled by the scale
    // The target box is centred away from the object to show that its size alone decides the
    // scale.
    SceneObjectExtensions::ScaleToBounds(object, Bounds({7, 7, 7}, c.target));
    // The factor multiplies the existing scale of 2 instead of replacing it, so a factor of 0.5
    // ends at scale 1.
    ExpectVec(object.transform().localScale(), glm::vec3(2 * c.factor));
    ExpectVec(SceneObjectExtensions::GetVisibleBounds(object).size, c.visible * c.factor);
  }
}

TEST(SceneObjectExtensions, IsPrefabTellsTemplatesFromPlacedObjects) {
  engine::Engine engine;
  engine::PrefabRegistry::Register("Crate", [](GameObject& root) { GameObject::Create("Lid", &root.transform()); });
  engine::SceneManager::AddScene("Scenes/Level");
  engine::SceneManager::LoadScene("Level");
  // The requested scene load is carried out by a step of the engine. It has to finish before the
  // instance is made, so that the instance lands in a scene from the build list.
  engine.Step();
  GameObject* prototype = engine::PrefabRegistry::Prototype("Crate");
  ASSERT_NE(prototype, nullptr);
  EXPECT_TRUE(SceneObjectExtensions::IsPrefab(*prototype));
  // Children of a template count as part of it, so a caller may ask about any object of the
  // hierarchy.
  EXPECT_TRUE(SceneObjectExtensions::IsPrefab(prototype->transform().GetChild(0).gameObject()));
  GameObject* placed = engine::Instantiate(*prototype);
  ASSERT_NE(placed, nullptr);
  EXPECT_FALSE(SceneObjectExtensions::IsPrefab(*placed));

  engine::Application::SetPlaying(false);
  // Caught by hand because the message text is checked too, which EXPECT_THROW alone does not do.
  try {
    SceneObjectExtensions::IsPrefab(*placed);
    ADD_FAILURE() << "no error while not playing";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "IsPrefab works at runtime only!");
  }
}

TEST(AnimatorExtensions, HasParameterMatchesTheExactName) {
  engine::Engine engine;
  auto& animator = GameObject::Create("Animated").AddComponent<engine::Animator>([](engine::Animator& a) {
    a.parameters = {{"Open", engine::AnimatorParameterType::Bool, 0}, {"speed", engine::AnimatorParameterType::Float, 1}};
  });
  // Matching respects case and trailing spaces, and an empty name matches no parameter.
  const struct {
    const char* name;
    bool want;
  } cases[] = {{"Open", true}, {"speed", true}, {"open", false}, {"Speed", false}, {"", false}, {"Open ", false}};
  for (const auto& c : cases) EXPECT_EQ(AnimatorExtensions::HasParameter(animator, c.name), c.want) << c.name;
}

TEST(Rigidbody2DExtensions, ExplosionPushFadesWithDistanceAndUpliftAlwaysApplies) {
  engine::Engine engine;
  // The push is force * (1 - distance / radius) along the direction from the explosion. At {3, 4}
  // the distance is 5, so half of 100 is split 0.6 and 0.8 into {30, 40}. At {0, 3, 4} the
  // distance is also 5, but y holds just 0.6 of the direction, which leaves {0, 30}.
  const struct {
    const char* label;
    glm::vec3 body;
    glm::vec3 explosion;
    float radius;
    glm::vec2 push;
  } cases[] = {
      {"at the explosion: no direction", {1, 1, 0}, {1, 1, 0}, 10, {0, 0}},
      {"half the radius away", {5, 0, 0}, {0, 0, 0}, 10, {50, 0}},
      {"diagonal", {3, 4, 0}, {0, 0, 0}, 10, {0.5f * 100 * 0.6f, 0.5f * 100 * 0.8f}},
      {"depth counts in the distance, not in the push", {0, 3, 4}, {0, 0, 0}, 10, {0, 0.5f * 100 * 0.6f}},
      {"on the radius", {10, 0, 0}, {0, 0, 0}, 10, {0, 0}},
      {"beyond the radius", {0, -20, 0}, {0, 0, 0}, 10, {0, 0}},
      {"radius 0 at the explosion", {0, 0, 0}, {0, 0, 0}, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto& object = GameObject::Create("Body");
    object.transform().SetPosition(c.body);
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    Rigidbody2DExtensions::AddExplosionForce(body, 100, c.explosion, c.radius);
    // One force is recorded even when the push is zero, so the count does not reveal whether the
    // body was in range.
    ASSERT_EQ(body.forces().size(), 1u);
    ExpectVec(body.forces()[0].force, c.push);
    EXPECT_EQ(body.forces()[0].mode, engine::ForceMode2D::Force);

    // Recorded forces pile up on the body, so they are cleared before the variant with uplift is
    // counted.
    body.ClearForces();
    Rigidbody2DExtensions::AddExplosionForce(body, 100, c.explosion, c.radius, 2);
    if (c.radius == 0) {
      // No finite uplift exists; nothing non-finite reaches the body.
      ASSERT_EQ(body.forces().size(), 1u);
      continue;
    }
    ASSERT_EQ(body.forces().size(), 2u);
    ExpectVec(body.forces()[0].force, c.push);
    // The uplift is a separate second force that ignores distance. With uplift 2 and radius 10 it
    // is (1 - 0.2) * 100 = 80 upwards, even for the body beyond the radius.
    ExpectVec(body.forces()[1].force, {0, (1 - 2 / c.radius) * 100});
  }
}

TEST(PolygonCollider2DExtensions, OnePathPerPhysicsShape) {
  engine::Engine engine;
  auto& collider = GameObject::Create("Shape").AddComponent<engine::PolygonCollider2D>();
  // The collider starts with more paths than the sprite has shapes, one of them filled, so a
  // leftover path would show up in the count.
  collider.SetPathCount(3);
  collider.SetPath(2, {{9, 9}});
  engine::Sprite sprite{"Rock", {64, 64}, {32, 32}};
  sprite.physicsShapes = {{{0, 0}, {1, 0}, {1, 1}}, {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}}};
  PolygonCollider2DExtensions::UpdatePhysicsShape(collider, sprite);
  ASSERT_EQ(collider.pathCount(), 2);
  EXPECT_EQ(collider.GetPath(0), sprite.physicsShapes[0]);
  EXPECT_EQ(collider.GetPath(1), sprite.physicsShapes[1]);

  // A sprite without physics shapes must empty the collider instead of leaving the previous
  // outline in place.
  PolygonCollider2DExtensions::UpdatePhysicsShape(collider, engine::Sprite{"Plain", {8, 8}, {4, 4}});
  EXPECT_EQ(collider.pathCount(), 0);
}

}  // namespace component_extensions_test
}  // namespace Corvane
