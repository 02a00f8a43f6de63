// The feedback canvas as authored in the game scene: each template is found and a feedback made
// from it shows over the game, then goes away by itself.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/feedback/FeedbackService.h"
#include "template/ui/feedback/Feedbacks.h"

namespace Corvane::Content {
namespace feedback_content_test {

using namespace FeedbackSystem;

// Checks the feedback templates first as registered prototypes, then as live objects made by the
// game scene's service. The second test boots the game, compares the service's prefabs with the
// template list, and sends three feedback types through one shared helper that creates, shows and
// outwaits each. They run one after another on the same engine, so each has its full time before
// the next is created.
constexpr double kStartSeconds = 10.0;
// Longer than any feedback's whole show with its default timings.
constexpr double kFeedbackSeconds = 5.0;

// Returns the last lookup, which is null if the service never turned up in time, so callers assert
// it before use.
FeedbackService* StartTheGame(engine::Engine& engine) {
  RegisterContent(engine);
  engine::SceneManager::Boot();
  FeedbackService* service = nullptr;
  engine.RunUntil(
      [&] {
        service = Tesk::GetService<FeedbackService>();
        return MainSceneIsUp() && service;
      },
      kStartSeconds);
  return service;
}

TEST(FeedbackContent, EveryTemplateIsAFeedback) {
  engine::Engine engine;
  RegisterContent(engine);
  for (const char* name : FeedbackTemplates()) {
    const engine::GameObject* prototype = engine::PrefabRegistry::Prototype(name);
    ASSERT_NE(prototype, nullptr) << name;
    EXPECT_NE(prototype->GetComponent<BaseFeedback>(), nullptr) << name;
  }
}

template <class T>
void ShowsAndGoes(engine::Engine& engine, FeedbackService& service) {
  T* feedback = service.Create<T>();
  ASSERT_NE(feedback, nullptr);
  // Taken while the object is alive, because the raw feedback pointer must not be touched once the
  // object is destroyed; the reference can still be tested then.
  engine::Ref<engine::GameObject> object(feedback->gameObject());
  feedback->Appear();
  engine.Step();
  // After one frame the feedback may still be appearing or already be fully visible, depending on
  // its timings, so either state passes.
  EXPECT_TRUE(feedback->IsVisible() || feedback->IsAppearing());
  engine.RunFor(kFeedbackSeconds);
  EXPECT_FALSE(object) << "a feedback destroys itself once it has shown";
}

TEST(FeedbackContent, TheGameScenesServiceShowsEachKindAndEachGoesAway) {
  engine::Engine engine;
  FeedbackService* service = StartTheGame(engine);
  ASSERT_NE(service, nullptr);
  ASSERT_EQ(service->FeedbackPrefabs().size(), FeedbackTemplates().size());
  for (const auto& prefab : service->FeedbackPrefabs()) EXPECT_TRUE(prefab) << "a template went missing";
  ShowsAndGoes<TextFeedback>(engine, *service);
  ShowsAndGoes<ColoredTextFeedback>(engine, *service);
  ShowsAndGoes<EmojiFeedback>(engine, *service);
}

}  // namespace feedback_content_test
}  // namespace Corvane::Content
