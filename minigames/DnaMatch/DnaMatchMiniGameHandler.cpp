/*
 * Takes the level from spawning to the win as a chain of callbacks. Init spawns everything with
 * touches off, and LevelStarted listens to the fingers and starts the fade, whose callback frees
 * the fragments. From then on the finger handlers decide which fragments can be touched, while
 * Update polls until all of them are placed. Stack, StackFirst and StackLast then follow one
 * another by delays and tween ends, and the last one calls up the scanner, whose OnCompleted leads
 * to Complete. The lists of created fragments and slots are what these steps share.
 */
#include "minigames/DnaMatch/DnaMatchMiniGameHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "minigames/DnaMatch/DnaMatchContent.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::DnaMatch {
namespace {

// Names the mini-game in its errors.
constexpr const char* kOwner = "DnaMatch";

}  // namespace

void DnaMatchMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<DnaMatchMiniGame>::Init(std::move(level));
  const auto current = CurrentLevel();
  if (!current) return;
  // Must be filled before the check and the two Create calls below, which all dereference it.
  miniGameSettings = current->miniGameSettings;
  // Problems are only logged; spawning goes ahead with whatever the scene does provide.
  for (const std::string& problem : CheckDnaMatchScene(*this, *miniGameSettings)) {
    engine::Debug::LogError(std::string(kOwner) + ": the level '" + current->ID() + "': " + problem);
  }
  CreateDna(miniGameSettings->playableDnaDatas.size());
  CreateStaticDna(miniGameSettings->staticDnaDatas.size());
}

// Spawns fragment i at spawn point i. An entry without a point or a usable template is skipped, so
// the list can be shorter than count, yet the id stays the template's index: if entry 1 fails,
// fragment 2 sits at position 1 of the list and still has id 2.
void DnaMatchMiniGameHandler::CreateDna(std::size_t count) {
  const auto current = CurrentLevel();
  for (std::size_t i = 0; i < count; ++i) {
    const auto* pointRef = LevelSystem::CheckedAt(dnaCreateTransform, static_cast<std::ptrdiff_t>(i), kOwner,
                                                  current.get(), "fragment spawn point");
    engine::Transform* point = pointRef ? pointRef->Get() : nullptr;
    if (!point) continue;
    auto* dna = LevelSystem::SpawnAs<PlayableDna>(kOwner, current.get(), miniGameSettings->playableDnaDatas[i],
                                                  &transform());
    if (!dna) continue;
    dna->transform().SetPosition(point->position());
    createdPlayables.emplace_back(*dna);
    dna->Init(*point);
    dna->SetId(static_cast<int>(i));
    const int number = static_cast<int>(i) + 1;
    dnaEvents_.push_back(engine::Connect(dna->OnPositioned, [this, number](StaticDna&) {
      Report(kReportKind, "snap " + std::to_string(number));
    }));
    dnaEvents_.push_back(engine::Connect(dna->OnWrongSlot, [this, number](StaticDna& slot) {
      // Ids count from 0 and reports from 1, so fragment 0 touching slot 2 reports "wrong 1 3".
      Report(kReportKind, "wrong " + std::to_string(number) + " " + std::to_string(slot.ID() + 1));
    }));
  }
}

// Gives slots their ids in the same way as CreateDna, which is what makes fragment i match slot i
// even when another entry was skipped.
void DnaMatchMiniGameHandler::CreateStaticDna(std::size_t count) {
  const auto current = CurrentLevel();
  for (std::size_t i = 0; i < count; ++i) {
    const auto* pointRef = LevelSystem::CheckedAt(staticDnaCreateTransform, static_cast<std::ptrdiff_t>(i), kOwner,
                                                  current.get(), "slot spawn point");
    engine::Transform* point = pointRef ? pointRef->Get() : nullptr;
    if (!point) continue;
    auto* slot =
        LevelSystem::SpawnAs<StaticDna>(kOwner, current.get(), miniGameSettings->staticDnaDatas[i], &transform());
    if (!slot) continue;
    slot->transform().SetPosition(point->position());
    createdStatics.emplace_back(*slot);
    slot->Init(*point);
    slot->SetId(static_cast<int>(i));
  }
}

void DnaMatchMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<DnaMatchMiniGame>::LevelStarted();
  ToggleFingerEvents(true);
  DnaMatchUIHandler* ui = uiHandler.Get();
  if (!ui) return;
  ui->Init();
  // The callback runs once the screen is covered, so the lab goes unseen. Until then the fragments
  // keep the disabled state from their Init and cannot be picked up, although the finger events
  // are already connected.
  ui->Fade(microscopeCamera.Get(), [this] {
    DestroyLabEnvironment();
    EnableFree();
    ShowDragTutorial();
  });
  completed_ = engine::Connect(ui->OnCompleted, [this] { Complete(); });
}

void DnaMatchMiniGameHandler::LevelCompleted(bool failed) {
  BaseSceneLevelHandler<DnaMatchMiniGame>::LevelCompleted(failed);
  ToggleFingerEvents(false);
  completed_.Reset();
}

// Drops the same connections as LevelCompleted; whichever of the two runs second finds nothing
// left to drop.
void DnaMatchMiniGameHandler::OnDisable() {
  ToggleFingerEvents(false);
  completed_.Reset();
  BaseSceneLevelHandler<DnaMatchMiniGame>::OnDisable();
}

// Old connections go first in either case, so turning the events on twice does not make a touch
// count twice.
void DnaMatchMiniGameHandler::ToggleFingerEvents(bool isOn) {
  for (auto& connection : fingerEvents_) connection.Reset();
  fingerEvents_.clear();
  if (!isOn) return;
  auto& gestures = engine::TouchGestures::Current();
  fingerEvents_.push_back(engine::Connect(gestures.OnFingerDown, [this](engine::Finger& f) { OnFingerDown(f); }));
  fingerEvents_.push_back(engine::Connect(gestures.OnFingerUp, [this](engine::Finger& f) { OnFingerUp(f); }));
  fingerEvents_.push_back(
      engine::Connect(gestures.OnAnySelected, [this](engine::SelectableObject& s) { OnFingerSelect(s); }));
}

void DnaMatchMiniGameHandler::DestroyLabEnvironment() {
  if (engine::GameObject* lab = labEnvironment.Get()) engine::Object::Destroy(*lab);
}

void DnaMatchMiniGameHandler::EnableFree() {
  // A fragment already in its slot stays out of reach, or it could be picked up again.
  for (const auto& ref : createdPlayables) {
    if (PlayableDna* dna = ref.Get(); dna && !dna->IsPositioned()) dna->EnableSelectable(true);
  }
}

void DnaMatchMiniGameHandler::OnFingerDown(engine::Finger&) { HideDragTutorial(); }

void DnaMatchMiniGameHandler::OnFingerSelect(engine::SelectableObject& selectable) {
  // Cleared before the test, so selecting something that is not a fragment leaves nothing for
  // OnFingerUp to send back.
  selectedDna = engine::Ref<PlayableDna>();
  PlayableDna* dna = selectable.GetComponent<PlayableDna>();
  if (!dna) return;
  selectedDna = engine::Ref<PlayableDna>(*dna);
  // kHoldSeconds is only an upper limit; lifting the finger or the start of the stack ends the
  // buzz earlier.
  engine::Haptics::PlayConstant(kHoldAmplitude, kHoldFrequency, kHoldSeconds);
  // The others are switched off while this one is held, which keeps the drag to one fragment;
  // OnFingerUp switches them on again.
  for (const auto& ref : createdPlayables) {
    if (PlayableDna* other = ref.Get(); other && other != dna) other->EnableSelectable(false);
  }
}

void DnaMatchMiniGameHandler::OnFingerUp(engine::Finger&) {
  engine::Haptics::StopAllHaptics();
  PlayableDna* dna = selectedDna.Get();
  if (!dna) return;
  if (!dna->IsPositioned()) dna->ReturnInitialPosition(PlayableDna::kReturnSeconds, [this] { EnableFree(); });
  selectedDna = engine::Ref<PlayableDna>();
  // Frees every unplaced fragment, including the one now sliding back, so the line that disables
  // that one has to come after this call.
  EnableFree();
  // The returning fragment takes touches again once it is back.
  if (!dna->IsPositioned()) dna->EnableSelectable(false);
}

// Polls instead of counting snaps. A fragment whose Ref no longer resolves holds the stack back,
// while an empty list has nothing to wait for and starts it at once. isStacking is never cleared,
// so the stack starts only once.
void DnaMatchMiniGameHandler::Update() {
  if (isStacking) return;
  for (const auto& ref : createdPlayables) {
    const PlayableDna* dna = ref.Get();
    if (!dna || !dna->IsPositioned()) return;
  }
  isStacking = true;
  Stack();
}

// The index is the position in createdStatics, which equals the slot's id only when no earlier
// slot was skipped while spawning. Callers must expect null.
StaticDna* DnaMatchMiniGameHandler::Slot(int index) const {
  const auto current = CurrentLevel();
  const auto* ref = LevelSystem::CheckedAt(createdStatics, index, kOwner, current.get(), "slot");
  return ref ? ref->Get() : nullptr;
}

void DnaMatchMiniGameHandler::Stack() {
  engine::Haptics::StopAllHaptics();
  // The last snap usually happens with the finger still down; with the selection gone, lifting it
  // later does nothing to the fragments.
  selectedDna = engine::Ref<PlayableDna>();
  Report(kReportKind, "stack");
  // The end is read when the move starts: a slot still popping from its snap has a lower
  // bottom point until the pop ends.
  InvokeDelayed([this] { StackFirst(); }, kStackDelay);
}

void DnaMatchMiniGameHandler::StackFirst() {
  StaticDna* first = Slot(0);
  StaticDna* middle = Slot(1);
  // A missing slot or bottom point ends the chain here, and then neither StackLast nor the scanner
  // follows.
  if (!first || !middle || !middle->BottomTransform()) return;
  if (engine::GameObject* camera = stackDnaCamera.Get()) camera->SetActive(true);
  engine::Tweens::LocalMove(first->transform(), middle->BottomTransform()->position(), kStackMoveSeconds)
      .SetEase(engine::Ease::InBack)
      .OnComplete([this] {
        engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
        InvokeDelayed([this] { StackLast(); }, kSecondStackDelay);
      })
      .SetLink(engine::Ref<DnaMatchMiniGameHandler>(*this));
}

// Reads slot 0's bottom point only after slot 0 has landed under slot 1, which gives the order 1,
// 0, 2 from the top. With the content's positions, a handler at the origin and no scaling, slot 1
// stays at y 2.5, slot 0 goes to 1.4 and slot 2 to 0.3.
void DnaMatchMiniGameHandler::StackLast() {
  StaticDna* first = Slot(0);
  StaticDna* last = Slot(2);
  if (!first || !last || !first->BottomTransform()) return;
  engine::Tweens::LocalMove(last->transform(), first->BottomTransform()->position(), kStackMoveSeconds)
      .SetEase(engine::Ease::InBack)
      .OnComplete([this] {
        engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
        // Covers all created slots, not just the three that were stacked.
        for (const auto& ref : createdStatics) {
          StaticDna* slot = ref.Get();
          if (!slot) continue;
          if (engine::Transform* parent = stackParent.Get()) slot->transform().SetParent(parent, true);
          slot->PlayRotateAnimation();
        }
        if (DnaMatchUIHandler* ui = uiHandler.Get()) ui->AppearScanner();
      })
      .SetLink(engine::Ref<DnaMatchMiniGameHandler>(*this));
}

void DnaMatchMiniGameHandler::ShowDragTutorial() {
  if (isShowDragTutorial) return;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::SlideHandTutorial* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  dragHandTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  hint->SetAppearPosition(kDragHintFrom);
  hint->SetTo(kDragHintTo);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->Appear();
  // Set only once a hint exists, and never cleared, so the hint is shown at most once.
  isShowDragTutorial = true;
}

void DnaMatchMiniGameHandler::HideDragTutorial() {
  // Every touch comes through here; the two flags let only the first one after the hint appeared
  // dismiss it.
  if (!isShowDragTutorial || isDragTutorialHiding) return;
  isDragTutorialHiding = true;
  if (TutorialSystem::SlideHandTutorial* hint = dragHandTutorial.Get()) hint->Disappear();
}

void DnaMatchMiniGameHandler::Complete() {
  Report(kReportKind, "scanned");
  CompleteLevel(false);
}

}  // namespace Corvane::MiniGames::DnaMatch
