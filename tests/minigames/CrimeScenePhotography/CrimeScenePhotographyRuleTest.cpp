// The photography level's rule, played on its level alone: each listed piece the view locks onto
// is numbered in the order of the photos, reported, and the level is won one second after the
// last one's photo, once; a piece outside the list is numbered and photographed but counts for
// nothing. The class-shared start zoom, start position and evidence number are set by each
// initialisation and belong to one game only.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyContent.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::CrimeScenePhotography {
namespace {

using Content::Testing::LevelSession;
using engine::testing::FramesFor;
using Handler = CrimeScenePhotographyMiniGameHandler;

// Seconds from the last listed photo to the win, as the level wants them.
constexpr float kWinDelay = 1.0f;
// Long enough for the camera to glide onto a piece and its ring to fill.
constexpr double kPhotoSeconds = 6.0;
// A point of the screen over no interface while the level is played.
constexpr glm::vec2 kOpenGround{540.0f, 400.0f};

// Glides the view onto `piece` and waits until it has been photographed; false if it never was.
bool Photograph(LevelSession& session, Handler& handler, CrimeSceneTarget& piece) {
  handler.SnapToTarget(piece);
  const engine::Ref<CrimeSceneTarget> ref(piece);
  return session.RunUntil([ref] { return ref && !ref->Available(); }, kPhotoSeconds);
}

TEST(CrimeScenePhotographyRuleTest, EachListedPhotoCountsInOrderAndTheLevelIsWonOneSecondAfterTheLast) {
  LevelSession session(LevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  Handler* handler = session.Handler<Handler>();
  ASSERT_NE(handler, nullptr);
  const std::vector<engine::Ref<CrimeSceneTarget>> pieces = handler->Targets();
  ASSERT_EQ(pieces.size(), 3u);
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler->OnLevelComplete());
  std::vector<std::int64_t> photographed;
  // Against the authored order, so the numbers follow the photos.
  for (int i : {2, 0, 1}) {
    CrimeSceneTarget& piece = *pieces[static_cast<std::size_t>(i)];
    engine::testing::EventWatcher<CrimeSceneTarget&> detected(piece.OnDetection);
    ASSERT_TRUE(Photograph(session, *handler, piece)) << piece.name();
    ASSERT_TRUE(detected.RaisedOnce());
    photographed.push_back(detected.FrameAt(0));
    EXPECT_EQ(piece.marker->markerText->text, std::to_string(photographed.size())) << piece.name();
    EXPECT_TRUE(piece.icon->tick->activeSelf()) << piece.name();
    if (photographed.size() < pieces.size()) {
      EXPECT_EQ(session.Result(), "unfinished");
    }
  }
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"evidence photographed 1 of 3", "evidence photographed 2 of 3",
                                                         "evidence photographed 3 of 3"}));
  EXPECT_EQ(session.reports.Frames(), photographed);
  ASSERT_EQ(Handler::kWinDelaySeconds, kWinDelay);
  session.Step(FramesFor(kWinDelay, session.dt) + 2);
  ASSERT_TRUE(completed.RaisedOnce()) << completed.Dump();
  EXPECT_FALSE(completed.Arg<1>(0)) << "a win";
  // The result one second after the last photo; the template reports it a frame later.
  EXPECT_EQ(completed.FrameAt(0), photographed.back() + FramesFor(kWinDelay, session.dt) + 1);
  EXPECT_EQ(session.Result(), "won");
}

TEST(CrimeScenePhotographyRuleTest, APieceOutsideTheListIsNumberedAndPhotographedButCountsForNothing) {
  LevelSession session(LevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  Handler* handler = session.Handler<Handler>();
  ASSERT_NE(handler, nullptr);
  EvidenceData data;
  data.name = "Lighter";
  data.position = {-0.5f, 0.05f, -0.8f};
  data.listed = false;
  auto& object = engine::GameObject::Create(data.name);
  engine::SceneManager::MoveGameObjectToScene(object, handler->gameObject().scene());
  CrimeSceneTarget& extra = BuildEvidence(object, data);
  session.Step();
  ASSERT_TRUE(Photograph(session, *handler, extra));
  EXPECT_EQ(extra.marker->markerText->text, "1");
  EXPECT_EQ(handler->Targets().size(), 3u);
  EXPECT_TRUE(session.Reports().empty());
  const engine::Ref<CrimeSceneTarget> listed = handler->Targets().front();
  ASSERT_TRUE(Photograph(session, *handler, *listed));
  EXPECT_EQ(listed->marker->markerText->text, "2") << "the numbers run over every photo";
  EXPECT_EQ(handler->Targets().size(), 2u);
  EXPECT_EQ(session.Reports(), std::vector<std::string>{"evidence photographed 1 of 3"});
}

TEST(CrimeScenePhotographyRuleTest, TheFirstTouchOffTheInterfaceZoomsInAndDragsPanWithinTheLimit) {
  LevelSession session(LevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  // The one-level game plays while the loading screen still fades out over the whole screen, and
  // that screen takes the touches it covers.
  ASSERT_TRUE(session.RunUntil([] { return engine::GameObject::Find("LoadingCanvas") == nullptr; },
                               Content::Testing::kSessionStartSeconds));
  Handler* handler = session.Handler<Handler>();
  ASSERT_NE(handler, nullptr);
  const float start = Handler::StartZoom();
  EXPECT_FLOAT_EQ(handler->SearchZoom(), start / Handler::kSearchZoomDivisor);
  ASSERT_NE(handler->Tutorial(), nullptr) << "the eight-shaped drag hint shows from the start";

  // Over the interface (a button on the evidence list) a finger neither zooms nor pans.
  ASSERT_NE(handler->Targets().front()->icon.Get(), nullptr);
  engine::UiObject button("Button", *handler->Targets().front()->icon);
  button.Size({80.0f, 80.0f}).AddImage().AddButton();
  engine::testing::Tap(session.engine, button.object(), session.dt);
  session.Step(FramesFor(Handler::kZoomSeconds, session.dt));
  EXPECT_EQ(handler->TransitionTime(), 0.0f);
  EXPECT_FALSE(handler->Dragging());

  // A long drag towards the corner without evidence: zoomed in a quarter of a second after the
  // finger went down, panned no further than the limit.
  const float far = 500.0f;
  engine::testing::Drag(session.engine, {kOpenGround, kOpenGround + glm::vec2(-far, -far / 2)}, 30, session.dt);
  EXPECT_FALSE(handler->Dragging());
  EXPECT_EQ(handler->TransitionTime(), 1.0f);
  EXPECT_FLOAT_EQ(handler->searchCam->lens.fieldOfView, handler->SearchZoom());
  EXPECT_FLOAT_EQ(handler->colorGuidedFrame->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(handler->vignetteRenderer->material->GetFloat(Handler::kOverallAlpha), 1.0f);
  EXPECT_EQ(handler->DragDelta().x, -handler->camDragLimit.x);
  EXPECT_EQ(handler->DragDelta().y, -handler->camDragLimit.y);
  EXPECT_FALSE(handler->Tutorial()) << "the hint goes at the first touch";
  // The camera glides a tenth of the way each frame towards the offset.
  const glm::vec2 before = handler->DragDeltaSmooth();
  session.Step();
  const glm::vec2 glided = before + (handler->DragDelta() - before) * Handler::kGlide;
  EXPECT_NEAR(handler->DragDeltaSmooth().x, glided.x, 1e-5f);
  const glm::vec3 camera = handler->searchCam->transform().position();
  EXPECT_NEAR(camera.x, Handler::StartPosition().x + glided.x, 1e-5f);
  EXPECT_NEAR(camera.z, Handler::StartPosition().z + glided.y, 1e-5f);
}

TEST(CrimeScenePhotographyRuleTest, TheSharedStartValuesAreSetByEachInitialisationAndBelongToOneGame) {
  {
    LevelSession session(LevelAsset);
    ASSERT_TRUE(session.RunUntilPlaying());
    Handler* handler = session.Handler<Handler>();
    ASSERT_NE(handler, nullptr);
    const glm::vec3 at = handler->searchCam->transform().position();
    EXPECT_EQ(Handler::StartPosition(), at);
    EXPECT_FLOAT_EQ(Handler::StartZoom(), handler->searchCam->lens.fieldOfView);
    EXPECT_EQ(Handler::MarkerNumber(), 1);
    ASSERT_TRUE(Photograph(session, *handler, *handler->Targets().front()));
    EXPECT_EQ(Handler::MarkerNumber(), 2);
    // Initialised again (a new level of the kind): numbers restart, the start is read anew.
    handler->searchCam->transform().SetPosition(at + glm::vec3(0.5f, 0.0f, 0.0f));
    handler->Init(handler->Level());
    EXPECT_EQ(Handler::MarkerNumber(), 1);
    EXPECT_EQ(Handler::StartPosition(), at + glm::vec3(0.5f, 0.0f, 0.0f));
    Handler::GetAndIncrementMarkerNumber();
    Handler::GetAndIncrementMarkerNumber();
  }
  // Another game (another test) starts from nothing of the one before.
  engine::Engine fresh;
  EXPECT_EQ(Handler::MarkerNumber(), 1);
  EXPECT_EQ(Handler::StartZoom(), 0.0f);
  EXPECT_EQ(Handler::StartPosition(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Corvane::MiniGames::CrimeScenePhotography
