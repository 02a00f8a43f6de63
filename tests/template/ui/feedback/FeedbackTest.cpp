/*
 * Follows short-lived feedback popups from their creation by FeedbackService through pop, tilt and
 * fade or shrink to the destruction of their object. The helpers build one prefab per feedback
 * type, and the fixture hands these to the service as its templates. Tests then configure a
 * created feedback, call Appear and step whole frames, checking the frame before and the frame of
 * a change. The expected frames are derived from the BaseFeedback durations, so a new duration
 * moves the checks with it. A feedback destroys itself after its show, so its raw pointer must not
 * be used past that point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/UiObject.h"
#include "engine/tween/Tween.h"
#include "template/ui/feedback/FeedbackService.h"
#include "template/ui/feedback/Feedbacks.h"
#include "tests/template/ui/panels/PanelSupport.h"

namespace Corvane::FeedbackSystem {
namespace feedback_test {

using engine::testing::UiObject;
using PanelSystem::testing::Frames;
using PanelSystem::testing::FramesToReach;
using PanelSystem::testing::kDt;

// Frames from a feedback's Disappear to its object being gone: the disappear routine's two
// frame waits, then the deferred destroy of that frame.
constexpr int kDisappearFrames = 2;
// The emoji test tells the two sprites apart by name, so the names have to differ.
const engine::Sprite kHeartEyes{"HeartEyes", {64, 64}, {32, 32}};
const engine::Sprite kCrying{"Crying", {64, 64}, {32, 32}};

// A feedback template as authored: a hidden canvas and group with a content child holding the
// text or the image.
template <class T>
void BuildFeedback(engine::GameObject& root) {
  // Wraps the root it is given and does not create one; Template has already put the RectTransform
  // on it.
  UiObject ui = UiObject::Of(root);
  ui.Size({300, 120}).With<engine::Canvas>().With<engine::CanvasGroup>();
  ui.Get<engine::Canvas>().SetEnabled(false);
  UiObject content("Content", root);
  auto& feedback = root.AddComponent<T>();
  feedback.content = engine::Ref<engine::RectTransform>(content.rect());
  // Selects by base class, so ColoredTextFeedback also takes the text branch. A further feedback
  // type that is not a text would land in the emoji branch and fail to compile without its
  // members.
  if constexpr (std::is_base_of_v<TextFeedback, T>) {
    UiObject text("Text", content.object());
    text.AddText("");
    feedback.textMesh = engine::Ref<engine::Text>(text.Get<engine::Text>());
  } else {
    UiObject image("Image", content.object());
    image.AddImage(false);
    feedback.image = engine::Ref<engine::Image>(image.Get<engine::Image>());
    // PartyFace is left out on purpose: EmojiShown uses it as the type without an entry.
    feedback.emojiSprites = {{kHeartEyes, EmojiType::HeartEyes}, {kCrying, EmojiType::CryingFace}};
  }
}

// Registers a builder for T under the name and returns the feedback component of the resulting
// prototype, the form in which feedbackPrefabs holds its templates.
template <class T>
engine::Ref<BaseFeedback> Template(const std::string& name) {
  engine::PrefabRegistry::Register(name, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    BuildFeedback<T>(root);
  });
  return engine::Ref<BaseFeedback>(engine::PrefabRegistry::Prototype(name)->GetComponent<T>());
}

/// Degrees in (-180, 180].
float Wrapped(float degrees) {
  // fmod keeps the sign of its argument, so both corrections are needed: 350 becomes -10, -190
  // becomes 170, and -180 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

class FeedbackTest : public ::testing::Test {
 protected:
  FeedbackTest() : feedbackCanvas(UiObject::MakeCanvas("FeedbackCanvas", 7)) {
    // The templates are assigned in the callback given to AddComponent, one for each feedback type
    // the tests create.
    service = &feedbackCanvas.gameObject().AddComponent<FeedbackService>([](FeedbackService& s) {
      s.feedbackPrefabs = {Template<TextFeedback>("Text"), Template<ColoredTextFeedback>("Colored"),
                           Template<EmojiFeedback>("Emoji")};
    });
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  // Reads the tilt from the content child, not from the root, and wraps it so that a tilt to the
  // negative side compares as a negative number.
  static float Tilt(const BaseFeedback& f) { return Wrapped(f.content->localEulerAngles().z); }

  // Members are built in this order, so the engine is there before the panel scene and the canvas,
  // and is destroyed after the panel scene.
  engine::Engine engine;
  PanelSystem::testing::PanelScene panels;
  engine::Canvas& feedbackCanvas;
  FeedbackService* service = nullptr;
};

TEST_F(FeedbackTest, EveryShowMakesANewFeedbackAboveTheEarlierOnesAndGetFindsTheLatest) {
  service->Show<TextFeedback>();
  auto* first = service->Get<TextFeedback>();
  service->Show<TextFeedback>();
  auto* second = service->Get<TextFeedback>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->transform().parent(), &feedbackCanvas.transform());
  EXPECT_GT(second->transform().GetSiblingIndex(), first->transform().GetSiblingIndex());
  // The list runs from the oldest feedback to the newest, whereas Get returns the newest of its
  // type.
  EXPECT_EQ(service->Feedbacks(), (std::vector<IFeedback*>{first, second}));
  // A coloured text feedback is a text feedback too; an emoji one is not.
  EXPECT_EQ(service->Get<EmojiFeedback>(), nullptr);
  Step();
  EXPECT_EQ(first->textMesh->text, TextFeedback::kDefaultText);
}

TEST_F(FeedbackTest, WithoutATemplateNothingIsMadeAndHidingWhatIsNotThereDoesNothing) {
  // Replaces the fixture's templates with a single text one, so that a request for an emoji finds
  // nothing to copy.
  service->feedbackPrefabs = {Template<TextFeedback>("OnlyText")};
  engine::testing::LogRecorder log(engine);
  EXPECT_EQ(service->Create<EmojiFeedback>(), nullptr);
  service->Show<EmojiFeedback>();
  EXPECT_TRUE(log.Contains("Feedback prefab is missing!"));
  EXPECT_TRUE(service->Feedbacks().empty());
  // A text template exists here but no text feedback was shown, so hiding must cope with an empty
  // list.
  service->Hide<TextFeedback>();
  Step(4);
  EXPECT_TRUE(service->Feedbacks().empty());
}

TEST_F(FeedbackTest, AFadingFeedbackPopsFadesAwayByThreeQuartersOfASecondAndGoesAfterItsLastWobble) {
  auto* feedback = service->Create<TextFeedback>();
  ASSERT_NE(feedback, nullptr);
  // A created feedback waits at scale zero; Appear is what starts the pop.
  EXPECT_EQ(feedback->content->localScale(), glm::vec3(0.0f));
  constexpr glm::vec2 kAt{100, 200};
  feedback->SetAppearPosition(kAt);
  feedback->SetText("Great!");
  // This reference turns false once the object is destroyed, which lets the end of the test ask
  // about it without touching the raw pointer.
  engine::Ref<TextFeedback> alive(*feedback);
  feedback->Appear();
  EXPECT_EQ(feedback->RectTransform()->anchoredPosition(), kAt);

  // Read after Appear, because Appear may flip the sign of the angle.
  const float angle = feedback->RotationAngle();
  Step(Frames(BaseFeedback::kPopDuration));
  EXPECT_FLOAT_EQ(feedback->content->localScale().x, BaseFeedback::kDefaultScale);
  EXPECT_NEAR(Tilt(*feedback), angle, 1e-3f) << "tilted by the end of the pop";
  EXPECT_EQ(feedback->textMesh->text, "Great!");

  // Stops one frame short of the end of the fade, so the single step after it pins the exact frame
  // in which alpha reaches zero.
  Step(Frames(BaseFeedback::kFadeDuration) - 1);
  EXPECT_GT(feedback->CanvasGroup()->alpha, 0.0f);
  Step();
  EXPECT_EQ(feedback->CanvasGroup()->alpha, 0.0f);
  EXPECT_EQ(feedback->content->anchoredPosition(), BaseFeedback::kDefaultDisappearPosition);

  // The wobbles start with the end of the pop and go on after the fade, so the feedback is already
  // invisible for the last of them. It still must not disappear until they are done.
  const int wobbleEnd = Frames(BaseFeedback::kPopDuration + BaseFeedback::kDefaultRotationRepeat *
                                                               BaseFeedback::kDefaultDuration);
  // Takes off the pop and fade frames already run. They were stepped separately but are subtracted
  // as one sum, so the two durations must not round differently when added.
  Step(wobbleEnd - Frames(BaseFeedback::kPopDuration + BaseFeedback::kFadeDuration) - 1);
  EXPECT_FALSE(feedback->IsDisappearing());
  Step();
  EXPECT_TRUE(feedback->IsDisappearing());
  // An odd number of wobbles ends tilted the other way.
  EXPECT_NEAR(Tilt(*feedback), -angle, 1e-3f);
  // The object has to outlive the first of the two disappear frames and be gone after the second,
  // when it also leaves the service's list.
  Step(kDisappearFrames - 1);
  EXPECT_TRUE(alive);
  Step();
  EXPECT_FALSE(alive);
  EXPECT_TRUE(service->Feedbacks().empty());
}

TEST_F(FeedbackTest, WithoutTheFadeAFeedbackEndsUprightAndShrunkToNothingBeforeItDisappears) {
  auto* feedback = service->Create<EmojiFeedback>();
  feedback->SetHasFadeOnDisappear(false);
  feedback->SetRotationRepeat(2);
  feedback->Appear();
  // Adds up the pop, the two wobbles set above, half a wobble and a second pop length. The last
  // two parts are the time for turning back upright and shrinking, which replace the fade.
  const int end = Frames(BaseFeedback::kPopDuration + 2 * BaseFeedback::kDefaultDuration +
                         BaseFeedback::kDefaultDuration * 0.5f + BaseFeedback::kPopDuration);
  Step(end - 1);
  EXPECT_FALSE(feedback->IsDisappearing());
  EXPECT_GT(feedback->content->localScale().x, 0.0f);
  Step();
  EXPECT_TRUE(feedback->IsDisappearing());
  EXPECT_EQ(feedback->content->localScale(), glm::vec3(0.0f));
  EXPECT_NEAR(Tilt(*feedback), 0.0f, 1e-3f);
  EXPECT_EQ(feedback->CanvasGroup()->alpha, 1.0f) << "it shrinks; it does not fade";
  // The content has not moved: the drift to the disappear position belongs to the fade.
  EXPECT_EQ(feedback->content->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(FeedbackTest, EachShowTiltsToTheSideTheSharedGeneratorDrawsAndKeepsTheTurnedAngle) {
  engine::Random::Seed(2026);
  // A second generator starts from the state of the shared one and is drawn in step with it, so it
  // foretells each side. Another draw from the shared generator inside the loop would put the two
  // out of step.
  engine::Pcg32 expected;
  expected.SetState(engine::Random::GetState());
  std::vector<float> firstTilts;
  for (int show = 0; show < 8; ++show) {
    auto* feedback = service->Create<TextFeedback>();
    feedback->SetRotationAngle(BaseFeedback::kDefaultRotationAngle);
    // The integer range excludes its upper end, so the draw is 0 or 1, and 1 turns the angle
    // negative.
    const float side = expected.Range(0, 2) == 1 ? -1.0f : 1.0f;
    feedback->Appear();
    EXPECT_EQ(feedback->RotationAngle(), side * BaseFeedback::kDefaultRotationAngle) << "show " << show;
    firstTilts.push_back(feedback->RotationAngle());
  }
  // The eight shows start in the same frame, so one wait of the tilt delay plus half a wobble
  // brings them to their full tilt together.
  Step(FramesToReach(BaseFeedback::kTiltDelay + BaseFeedback::kDefaultDuration * 0.5f));
  std::vector<float> shown;
  bool left = false;
  bool right = false;
  for (IFeedback* f : service->Feedbacks()) {
    const float tilt = Tilt(*dynamic_cast<BaseFeedback*>(f));
    // Rounded so that it can be compared exactly with the angles, which works while the default
    // angle is a whole number of degrees. The order matches too, since the service lists feedbacks
    // as they were created.
    shown.push_back(std::round(tilt));
    left = left || tilt < 0.0f;
    right = right || tilt > 0.0f;
  }
  EXPECT_EQ(shown, firstTilts);
  // Guards the test itself: a seed that drew one side eight times would not show that both are
  // possible.
  EXPECT_TRUE(left && right) << "this seed draws both sides";
}

TEST_F(FeedbackTest, AColouredTextFeedbackTakesItsColourAtOnceAndSpreadsItsLettersAfterItAppeared) {
  auto* feedback = service->Create<ColoredTextFeedback>();
  ASSERT_NE(feedback, nullptr);
  const engine::Color kGold{1.0f, 0.8f, 0.1f, 1.0f};
  feedback->SetColor(kGold);
  feedback->SetCharacterSpacing(10.0f);
  feedback->Appear();
  EXPECT_EQ(feedback->textMesh->color, kGold);
  EXPECT_EQ(feedback->textMesh->text, TextFeedback::kDefaultText);
  // The letters start to spread once the feedback is visible, so the frames below are counted from
  // that moment and not from Appear.
  ASSERT_TRUE(engine.RunUntil([&] { return feedback->IsVisible(); }, 1.0, kDt));
  EXPECT_EQ(feedback->textMesh->characterSpacing, 0.0f);
  Step(Frames(BaseFeedback::kDefaultDuration) - 1);
  EXPECT_GT(feedback->textMesh->characterSpacing, 0.0f);
  EXPECT_LT(feedback->textMesh->characterSpacing, 10.0f);
  Step();
  EXPECT_EQ(feedback->textMesh->characterSpacing, 10.0f);
}

struct EmojiCase {
  const char* name;
  EmojiType type;
  std::string sprite;
  // GoogleTest finds this friend by argument lookup and prints the case by its name when a test
  // fails.
  friend void PrintTo(const EmojiCase& c, std::ostream* os) { *os << c.name; }
};

class EmojiShown : public FeedbackTest, public ::testing::WithParamInterface<EmojiCase> {};

TEST_P(EmojiShown, TheImageShowsTheSpriteOfTheChosenTypeOrNoneWithoutAnEntry) {
  const EmojiCase& c = GetParam();
  auto* feedback = service->Create<EmojiFeedback>();
  // The image starts with a sprite already set, so the default case and the one without an entry
  // show that Appear replaces it.
  feedback->image->sprite = kHeartEyes;
  // The CryingFace case makes no call to SetEmoji, which makes it a check of the default type.
  if (c.type != EmojiType::CryingFace) feedback->SetEmoji(c.type);
  feedback->Appear();
  EXPECT_EQ(feedback->image->sprite.name, c.sprite);
}

// The last argument turns each case name into part of the test name, so the names must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Emoji, EmojiShown,
                         ::testing::Values(EmojiCase{"Default", EmojiType::CryingFace, "Crying"},
                                           EmojiCase{"Chosen", EmojiType::HeartEyes, "HeartEyes"},
                                           EmojiCase{"WithoutEntry", EmojiType::PartyFace, ""}),
                         [](const ::testing::TestParamInfo<EmojiCase>& info) { return std::string(info.param.name); });

TEST_F(FeedbackTest, ASpawnStopsTheShowAndPutsBackTheDefaults) {
  auto* feedback = service->Create<TextFeedback>();
  // Duration and disappear position are moved off their defaults, so that the checks after OnSpawn
  // can tell a reset from values that never changed.
  feedback->SetDuration(1.0f);
  feedback->SetDisappearPosition({0, 300});
  feedback->Appear();
  // Stops half-way through the fade, while tweens still run on the content.
  Step(Frames(BaseFeedback::kPopDuration + BaseFeedback::kFadeDuration * 0.5));
  feedback->OnSpawn();
  EXPECT_FALSE(engine::Tweens::IsTweening(feedback->content.Get()));
  EXPECT_EQ(feedback->content->localScale(), glm::vec3(0.0f));
  EXPECT_EQ(feedback->CanvasGroup()->alpha, 1.0f);
  EXPECT_EQ(feedback->Duration(), BaseFeedback::kDefaultDuration);
  EXPECT_EQ(feedback->DisappearPosition(), BaseFeedback::kDefaultDisappearPosition);
  // Runs on after the reset, so that a routine left over from the stopped show would have time to
  // act.
  Step(Frames(3.0));
  EXPECT_FALSE(feedback->IsDisappearing()) << "the stopped show never hides it";
  EXPECT_EQ(service->Get<TextFeedback>(), feedback);
}

}  // namespace feedback_test
}  // namespace Corvane::FeedbackSystem
