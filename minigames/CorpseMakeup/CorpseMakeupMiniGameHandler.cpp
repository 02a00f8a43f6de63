/*
 * Runs the level as a chain of callbacks, polling and coroutines. A delayed tween brings in the
 * first tool, then Update compares the current change counter with the stage's goal every frame
 * until the level is won. Ending the first stage retargets the painter and counter at once and
 * lets a coroutine swap the tools; ending the second starts the coroutine that completes the
 * level. chosenMakeupItem keeps naming the first tool after the swap, and the stage report, the
 * swap and the finish all work out the other tool from it. Separately, shop events replace the
 * tools' models, tracked by the spawned and current refs.
 */
#include "minigames/CorpseMakeup/CorpseMakeupMiniGameHandler.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "template/core/camera/CameraService.h"
#include "template/core/extensions/TransformExtensions.h"
#include "template/core/locator/EngineStatics.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::CorpseMakeup {

namespace {

// The event belongs to no handler instance, so a listener can subscribe before a level exists and
// stays subscribed from one level to the next.
struct CompleteState {
  engine::Event<> onGameComplete;
  bool resetHooked = false;
};

// The state is made on first use. The reset lambda can name it without a capture because it is
// static, and clearing the event there keeps old listeners from being called after an engine
// reset.
CompleteState& Complete() {
  static CompleteState state;
  detail::ResetWithEngine(state.resetHooked, [] { state.onGameComplete.Clear(); });
  return state;
}

// Switch starts this tween and then waits kToolScaleSeconds itself instead of awaiting the tween,
// so the duration here and that wait must stay equal. The same goes for ScaleOut.
engine::Tween ScaleIn(engine::Transform& tool) {
  return engine::Tweens::Scale(tool, 1.0f, CorpseMakeupMiniGameHandler::kToolScaleSeconds).SetEase(engine::Ease::OutQuad);
}
engine::Tween ScaleOut(engine::Transform& tool) {
  return engine::Tweens::Scale(tool, 0.0f, CorpseMakeupMiniGameHandler::kToolScaleSeconds).SetEase(engine::Ease::OutQuad);
}

// Edits a copy of the material list and hands the whole list back, leaving the other slots as they
// were. A short list grows first: with one material and slot 2 it becomes three long, with slot 1
// left null. A null renderer is ignored; slot must not be negative.
void SetSlot(engine::Renderer* renderer, int slot, const std::shared_ptr<engine::Material>& material) {
  if (!renderer) return;
  std::vector<std::shared_ptr<engine::Material>> materials = renderer->sharedMaterials();
  if (slot >= static_cast<int>(materials.size())) materials.resize(static_cast<std::size_t>(slot) + 1);
  materials[static_cast<std::size_t>(slot)] = material;
  renderer->SetMaterials(std::move(materials));
}

// Passes null through, so a tool without a visual gives an empty ref rather than a null
// dereference.
engine::GameObject* ObjectOf(engine::Transform* t) { return t ? &t->gameObject() : nullptr; }

}  // namespace

engine::Event<>& CorpseMakeupMiniGameHandler::OnGameComplete() { return Complete().onGameComplete; }

// Everything starts hidden, the painter included, so nothing can be painted before
// SelectMakeupItem turns on the tool and the painter.
void CorpseMakeupMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<CorpseMakeupMiniGame>::Init(std::move(level));
  if (Lipstick* tool = lipstick.Get()) tool->gameObject().SetActive(false);
  if (BeautyBlender* tool = foundation.Get()) tool->gameObject().SetActive(false);
  if (engine::DecalPainter* p = painter.Get()) p->gameObject().SetActive(false);
  gameWon = false;
  stageIndex = 0;
}

void CorpseMakeupMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<CorpseMakeupMiniGame>::LevelStarted();
  engine::Debug::Log("Test mini game started");
  if (auto* cameras = Tesk::GetService<CameraService>()) cameras->SetVirtualCamera(gamePlayingCamera.Get());
  // Notes the model the tool comes with, so that the first variant change can destroy it before
  // putting its own in place.
  if (Lipstick* tool = lipstick.Get()) spawnedLipstick = engine::Ref<engine::GameObject>(ObjectOf(tool->Visual.Get()));
  if (BeautyBlender* tool = foundation.Get()) {
    spawnedFoundation = engine::Ref<engine::GameObject>(ObjectOf(tool->Visual.Get()));
  }
  const auto& sets = CurrentInGameShopDataSet();
  if (const auto* lipsticks = LevelSystem::CheckedAt(sets, kLipstick, kMiniGameName, Level().get(), "shop set")) {
    // The callback holds a bare this, so the connection is kept in a member and dropped in
    // LevelCompleted. If the shop set is missing, nothing is connected and the tool keeps its
    // model.
    lipstickChanged_ = engine::Connect((*lipsticks)->OnDataChanged, [this](UpgradeableObject& v) { ChangeLipstick(v); });
  }
  if (const auto* sponges = LevelSystem::CheckedAt(sets, kFoundation, kMiniGameName, Level().get(), "shop set")) {
    foundationChanged_ = engine::Connect((*sponges)->OnDataChanged, [this](UpgradeableObject& v) { ChangeFoundation(v); });
  }
  const engine::Ref<CorpseMakeupMiniGameHandler> self(*this);
  // The callback goes through a Ref instead of this, because the handler may be gone when the
  // delay ends.
  engine::Tweens::Sequence()
      .AppendInterval(kFirstToolDelay)
      .AppendCallback([self] {
        if (CorpseMakeupMiniGameHandler* handler = self.Get()) handler->SelectMakeupItem(kLipstick);
      })
      .SetLink(self);
}

void CorpseMakeupMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<CorpseMakeupMiniGame>::LevelCompleted(isFail);
  engine::Debug::Log("Test mini game completed");
  // From here on a shop change no longer reaches ChangeLipstick or ChangeFoundation.
  lipstickChanged_.Reset();
  foundationChanged_.Reset();
}

// Until Target has run there is no counter, so the check returns at once during the opening delay.
void CorpseMakeupMiniGameHandler::Update() {
  if (!gameWon) CheckHigherRatio();
}

// Points the counter, both ratios and the painter at one item's stage; any value but kFoundation
// means the lipstick. It leaves chosenMakeupItem alone, which the code for the second stage relies
// on.
void CorpseMakeupMiniGameHandler::Target(int item) {
  // The cast gives both branches the common base type, which the conditional expression needs. The
  // same pattern recurs wherever a tool is picked.
  MakeupItem* tool = item == kFoundation ? static_cast<MakeupItem*>(foundation.Get()) : lipstick.Get();
  CorpseController* body = corpse.Get();
  counter = item == kFoundation ? faceCounter : lipCounter;
  targetLowerRatio = item == kFoundation ? foundationLowerRatio : lipstickLowerRatio;
  targetHigherRatio = item == kFoundation ? foundationHigherRatio : lipstickHigherRatio;
  if (engine::DecalPainter* p = painter.Get()) {
    engine::PaintableTexture* texture = nullptr;
    if (body) texture = item == kFoundation ? body->PaintableTextureFace() : body->PaintableTextureLip();
    // With no corpse or texture the target is emptied, so the painter does not go on painting the
    // previous stage's texture.
    p->target = texture ? engine::Ref<engine::PaintableTexture>(*texture) : engine::Ref<engine::PaintableTexture>();
    if (tool) p->radius = tool->Radius();
  }
}

// Brings in the first tool. Painting and the shop wait for the scaling to end: with a 1.5 s delay
// and 0.35 s of scaling, IsPainting turns true about 1.85 s after the level starts.
void CorpseMakeupMiniGameHandler::SelectMakeupItem(int index) {
  chosenMakeupItem = index;
  MakeupItem* tool = index == kFoundation ? static_cast<MakeupItem*>(foundation.Get()) : lipstick.Get();
  if (tool) {
    (index == kFoundation ? spawnedFoundation : spawnedLipstick) =
        engine::Ref<engine::GameObject>(ObjectOf(tool->Visual.Get()));
    tool->gameObject().SetActive(true);
    tool->transform().SetLocalScale(glm::vec3(0.0f));
    tool->PlayParticle();
    const engine::Ref<CorpseMakeupMiniGameHandler> self(*this);
    ScaleIn(tool->transform()).OnComplete([self, index] {
      CorpseMakeupMiniGameHandler* handler = self.Get();
      if (!handler) return;
      // The item index doubles as the shop set's index: 0 for the lipstick, 1 for the foundation.
      handler->ShowInGameShopUI(static_cast<std::size_t>(index), 0.0f);
      handler->IsPainting = true;
      handler->gameStarted = true;
    });
  }
  Target(index);
  // Switched on after Target, so the painter wakes with its texture and radius already set.
  if (engine::DecalPainter* p = painter.Get()) p->gameObject().SetActive(true);
}

// The slider shows progress towards the goal, not the raw ratio: with a goal of 0.6, a ratio of
// 0.3 fills it to 0.5. A goal of zero shows a full slider and ends the stage on the first check.
void CorpseMakeupMiniGameHandler::CheckHigherRatio() {
  engine::ChangeCounter* current = counter.Get();
  if (!current) return;
  const float ratio = current->Ratio();
  if (UIController* ui = uIController.Get()) ui->UpdateSlider(targetHigherRatio > 0.0f ? ratio / targetHigherRatio : 1.0f);
  if (ratio >= targetHigherRatio) EndStage();
}

// Ends the stage at the lower goal, which Update does not look at: with goals 0.4 and 0.6, a ratio
// of 0.45 ends it here but not there. It does nothing before the first tool has fully scaled in or
// after the win.
void CorpseMakeupMiniGameHandler::CheckLowerRatio() {
  engine::ChangeCounter* current = counter.Get();
  if (!gameStarted || gameWon || !current) return;
  if (current->Ratio() >= targetLowerRatio) EndStage();
}

void CorpseMakeupMiniGameHandler::EndStage() {
  IsPainting = false;
  // Works for either starting tool. Starting with the lipstick, stage 0 gives true == true, lips,
  // and stage 1 gives false == true, face; starting with the foundation, the two results swap.
  const bool lips = (stageIndex <= 0) == (chosenMakeupItem == kLipstick);
  Report("stage", lips ? "lips done" : "face done");
  if (stageIndex <= 0) {
    // Raised before the swap, so the next EndStage takes the finishing branch.
    ++stageIndex;
    if (CorpseController* body = corpse.Get()) body->PlayPuffParticle();
    ChangeMakeupItem();
  } else {
    // Its first step sets gameWon, which stops the per-frame check.
    gameWon = true;
    StartRoutine(Finish());
  }
}

void CorpseMakeupMiniGameHandler::ChangeMakeupItem() {
  HideInGameShopUI();
  const int next = chosenMakeupItem == kLipstick ? kFoundation : kLipstick;
  // Must happen now and not inside the coroutine's waits: Update would otherwise read the finished
  // counter again on the next frame, still above its goal, and end the second stage at once.
  Target(next);
  StartRoutine(Switch());
}

// Takes the first tool out and brings the other in. With both present it lasts 0.35 + 0.5 + 0.35 =
// 1.2 s, and only then do the shop and painting come back. A missing tool skips its own part and
// wait.
engine::Routine CorpseMakeupMiniGameHandler::Switch() {
  const bool lipstickFirst = chosenMakeupItem == kLipstick;
  MakeupItem* out = lipstickFirst ? static_cast<MakeupItem*>(lipstick.Get()) : foundation.Get();
  MakeupItem* in = lipstickFirst ? static_cast<MakeupItem*>(foundation.Get()) : lipstick.Get();
  IsPainting = false;
  CorpseController* body = corpse.Get();
  SetSlot(body ? body->VisualRenderer() : nullptr, lipstickFirst ? kLipSlot : kFaceSlot,
          lipstickFirst ? lipstickMaterial : makeupMaterial);
  if (out) {
    engine::Transform& tool = out->transform();
    ScaleOut(tool);
    co_await engine::routine::Seconds(kToolScaleSeconds);
    // Deactivated after the wait, since doing it earlier would cut the shrinking short on screen.
    tool.gameObject().SetActive(false);
  }
  co_await engine::routine::Seconds(kSwapPause);
  if (in) {
    in->gameObject().SetActive(true);
    in->transform().SetLocalScale(glm::vec3(0.0f));
    (lipstickFirst ? spawnedFoundation : spawnedLipstick) = engine::Ref<engine::GameObject>(ObjectOf(in->Visual.Get()));
    // Only the sponge comes with its particle.
    if (lipstickFirst) in->PlayParticle();
    ScaleIn(in->transform());
    co_await engine::routine::Seconds(kToolScaleSeconds);
  }
  ShowInGameShopUI(static_cast<std::size_t>(lipstickFirst ? kFoundation : kLipstick), 0.0f);
  IsPainting = true;
}

// Clears the stage away, tells the listeners, and completes the level as a win after kWinDelay, so
// OnGameComplete is raised half a second before CompleteLevel.
engine::Routine CorpseMakeupMiniGameHandler::Finish() {
  HideInGameShopUI();
  if (CorpseController* body = corpse.Get()) {
    body->ShowFullMakeup();
    body->PlayPuffParticle();
    body->FixMouth();
  }
  if (UIController* ui = uIController.Get()) ui->HideSlider();
  engine::Haptics::StopAllHaptics();
  // chosenMakeupItem still names the first tool, so the one in use now is the other.
  MakeupItem* last = chosenMakeupItem == kLipstick ? static_cast<MakeupItem*>(foundation.Get()) : lipstick.Get();
  if (last) engine::Tweens::Scale(last->transform(), 0.0f, kToolScaleSeconds);
  gameWon = true;
  if (OnGameComplete().Count() > 0) OnGameComplete().Invoke();
  if (engine::DecalPainter* p = painter.Get()) p->gameObject().SetActive(false);
  co_await engine::routine::Seconds(kWinDelay);
  CompleteLevel(false);
}

// Builds the variant's first object template under the tool. A missing entry or an unregistered
// model gives null, which callers must accept; the registry is asked first so that the error names
// the level and the model.
engine::GameObject* CorpseMakeupMiniGameHandler::MakeModel(engine::Transform& tool, const UpgradeableObject& variant,
                                                           float scale) {
  const std::string* model = LevelSystem::CheckedAt(variant.objectTemplates, 0, kMiniGameName, Level().get(),
                                                    "model of the variant '" + variant.objectID + "', entry");
  if (!model) return nullptr;
  if (!engine::PrefabRegistry::Has(*model)) {
    engine::Debug::LogError(LevelSystem::detail::Where(kMiniGameName, Level().get()) + ": the model '" + *model +
                            "' is not there");
    return nullptr;
  }
  engine::GameObject* made = engine::Object::Instantiate(*model, &tool);
  if (made) made->transform().SetLocalScale(glm::vec3(scale));
  return made;
}

// Replaces the lipstick's model while the tool is shrunk to nothing, 0.12 s out and 0.25 s back. A
// change that comes during another kills the running sequence and scales on from the size the tool
// has then.
void CorpseMakeupMiniGameHandler::ChangeLipstick(UpgradeableObject& upgradeableObject) {
  if (isChangingItems) engine::Tweens::Kill(engine::TweenId(kChangeTween));
  Lipstick* tool = lipstick.Get();
  if (!tool) return;
  const std::string& id = upgradeableObject.objectID;
  const bool known = id == kLipstickDefault || id == kLipstickUnlockable || id == kLipstickRewarded;
  const float scale = id == kLipstickDefault ? kLipstickDefaultScale : kLipstickOtherScale;
  // Copied because the swap can run after this call has returned, when the caller's object may
  // have changed or gone.
  const UpgradeableObject variant = upgradeableObject;
  const engine::Ref<CorpseMakeupMiniGameHandler> self(*this);
  // The old model goes, the variant's comes (none for an unknown id), placed in the tool.
  auto apply = [self, variant, known, scale] {
    // Looked up again on each run, since the handler or the tool may have gone during the
    // shrinking.
    CorpseMakeupMiniGameHandler* h = self.Get();
    Lipstick* t = h ? h->lipstick.Get() : nullptr;
    if (!t) return;
    engine::GameObject* old = h->spawnedLipstick.Get();
    if (old) engine::Object::Destroy(*old);
    engine::GameObject* made = known ? h->MakeModel(t->transform(), variant, scale) : nullptr;
    h->spawnedLipstick = engine::Ref<engine::GameObject>(made);
    if (made) {
      made->transform().SetLocalPosition(kLipstickModelPosition);
      made->transform().SetLocalEulerAngles(kLipstickModelRotation);
    }
    // The two refs can differ, because SelectMakeupItem and Switch set spawnedLipstick from the
    // tool's Visual, which this method does not update. Comparing with old avoids destroying one
    // model twice.
    if (engine::GameObject* previous = h->currentLipstick.Get(); previous && previous != old) {
      engine::Object::Destroy(*previous);
    }
    h->currentLipstick = h->spawnedLipstick;
  };
  // With no variant model in place yet, the swap is done at once without animation. The same
  // happens after an unknown id, which leaves currentLipstick empty.
  if (!currentLipstick) {
    apply();
    return;
  }
  isChangingItems = true;
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(tool->transform(), 0.0f, kChangeOutSeconds).SetEase(engine::Ease::OutQuad))
      .AppendCallback([self, apply] {
        apply();
        if (CorpseMakeupMiniGameHandler* h = self.Get(); h && h->lipstick) h->lipstick->PlayParticle();
      })
      .Append(engine::Tweens::Scale(tool->transform(), 1.0f, kChangeInSeconds).SetEase(engine::Ease::OutQuad))
      .AppendCallback([self] {
        if (CorpseMakeupMiniGameHandler* h = self.Get()) h->isChangingItems = false;
      })
      .SetId(engine::TweenId(kChangeTween))
      .SetLink(self);
}

// Works like ChangeLipstick and shares its tween id and isChangingItems flag, but also keeps the
// sponge's Visual pointing at the new model.
void CorpseMakeupMiniGameHandler::ChangeFoundation(UpgradeableObject& upgradeableObject) {
  if (isChangingItems) engine::Tweens::Kill(engine::TweenId(kChangeTween));
  BeautyBlender* tool = foundation.Get();
  if (!tool) return;
  const std::string& id = upgradeableObject.objectID;
  const bool known = id == kFoundationDefault || id == kFoundationUnlockable || id == kFoundationRewarded;
  const float scale = id == kFoundationDefault ? kFoundationDefaultScale : kFoundationOtherScale;
  const UpgradeableObject variant = upgradeableObject;
  const engine::Ref<CorpseMakeupMiniGameHandler> self(*this);
  auto apply = [self, variant, known, scale] {
    CorpseMakeupMiniGameHandler* h = self.Get();
    BeautyBlender* t = h ? h->foundation.Get() : nullptr;
    if (!t) return;
    engine::GameObject* old = h->spawnedFoundation.Get();
    if (old) engine::Object::Destroy(*old);
    engine::GameObject* made = known ? h->MakeModel(t->transform(), variant, scale) : nullptr;
    h->spawnedFoundation = engine::Ref<engine::GameObject>(made);
    if (made) {
      made->transform().SetLocalPosition(glm::vec3(0.0f));
      made->transform().SetLocalEulerAngles(kFoundationModelRotation);
    }
    if (engine::GameObject* previous = h->currentFoundation.Get(); previous && previous != old) {
      engine::Object::Destroy(*previous);
    }
    h->currentFoundation = h->spawnedFoundation;
    // Later reads of Visual, as in SelectMakeupItem and Switch, then find the new model and not
    // the destroyed one.
    t->Visual = made ? engine::Ref<engine::Transform>(made->transform()) : engine::Ref<engine::Transform>();
  };
  if (!currentFoundation) {
    apply();
    return;
  }
  isChangingItems = true;
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(tool->transform(), 0.0f, kChangeOutSeconds).SetEase(engine::Ease::OutQuad))
      .AppendCallback([self, apply] {
        apply();
        CorpseMakeupMiniGameHandler* h = self.Get();
        BeautyBlender* t = h ? h->foundation.Get() : nullptr;
        if (!t) return;
        engine::Transform* visual = t->Visual.Get();
        // The old renderer went with the old model, so it is fetched again from the new one before
        // the particle plays. It is emptied when the model has no skinned renderer on its root
        // object.
        auto* skin = visual ? visual->gameObject().GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
        t->VisualRenderer = skin ? engine::Ref<engine::SkinnedMeshRenderer>(*skin) : engine::Ref<engine::SkinnedMeshRenderer>();
        t->PlayParticle();
      })
      .Append(engine::Tweens::Scale(tool->transform(), 1.0f, kChangeInSeconds).SetEase(engine::Ease::OutQuad))
      .AppendCallback([self] {
        if (CorpseMakeupMiniGameHandler* h = self.Get()) h->isChangingItems = false;
      })
      .SetId(engine::TweenId(kChangeTween))
      .SetLink(self);
}

// Slides a hand back and forth between the first two shop items. A missing button counts as the
// canvas origin, and the path, turn and repeat are set before Appear.
void CorpseMakeupMiniGameHandler::ShowSelectionTutorial() {
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  UIController* ui = uIController.Get();
  if (!hint || !ui) return;
  selectionTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  engine::Button* from = ui->Item0Button();
  engine::Button* to = ui->Item1Button();
  const glm::vec3 a = from ? TransformExtensions::GetRootCanvasPosition(from->transform()) : glm::vec3(0.0f);
  const glm::vec3 b = to ? TransformExtensions::GetRootCanvasPosition(to->transform()) : glm::vec3(0.0f);
  hint->SetAppearPositions({glm::vec2(a.x, a.y)});
  hint->SetTo({b.x, b.y});
  hint->SetRotation(kSelectionHintRotation);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->SetHasTapAnimation(true);
  hint->Appear();
}

// Does nothing when no hint was shown or it has already gone.
void CorpseMakeupMiniGameHandler::HideSelectionTutorial() {
  if (TutorialSystem::SlideHandTutorial* hint = selectionTutorial.Get()) hint->Disappear();
}

}  // namespace Corvane::MiniGames::CorpseMakeup
