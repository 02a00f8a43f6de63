/*
 * Runs the evidence board from set-up to win. StartGame on the root hands itself to the managers,
 * subscribes the input to its start and success events and then raises the start. A press that
 * hits an item with an open task selects it and hangs a string on its pin; later finger updates
 * move the string's end until it meets a partner or the finger lifts. A meeting removes the task
 * from the evidence manager's list and lowers its count: the pin markers follow the list, the win
 * follows the count.
 */
#include "minigames/CrimeBoard/CrimeBoardBoard.h"

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraTweens.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "minigames/CrimeBoard/CableComponent.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::CrimeBoard {

// --- Evidence ------------------------------------------------------------------------------------

bool Evidence::HasType(EvidenceType type) const {
  return std::find(evidenceTypes.begin(), evidenceTypes.end(), type) != evidenceTypes.end();
}

// The manager is stored first because HighlightStop asks it for open tasks. The marker's size is
// read before that call too, since HighlightStop may scale the marker to 0 and the authored size
// would be lost.
void Evidence::Init(EvidenceManager& manager) {
  evidenceManager = engine::Ref<EvidenceManager>(manager);
  if (const engine::Transform* marker = ropeTargetImage.Get()) ropeTargetImageSize = marker->localScale().x;
  HighlightStop();
}

void Evidence::HighlightStart() {
  highlightSequence.Kill();
  highlightSequence = engine::Tweens::Scale(transform(), kHighlightScale, kHighlightSeconds)
                          .SetEase(engine::Ease::InOutSine)
                          .SetLoops(-1, engine::LoopType::Yoyo);
  highlighted_ = true;
}

// Resets the marker as well as the highlight, asking the manager anew whether the item still has
// an open task. Code that changes the task list must therefore call this afterwards to bring the
// markers up to date.
void Evidence::HighlightStop() {
  highlightSequence.Kill();
  highlighted_ = false;
  highlightSequence = engine::Tweens::Scale(transform(), 1.0f, kHighlightStopSeconds).SetEase(engine::Ease::OutBack);
  engine::Transform* marker = ropeTargetImage.Get();
  if (!marker) return;
  const EvidenceManager* manager = evidenceManager.Get();
  if (manager && !manager->GetDetectEvidenceTask(*this).empty()) {
    ropeTargetImageSequence.Kill();
    // Back to the authored size first, because RopeTargetImageHide may have shrunk the marker to 0
    // and the pulse would swing from there. A marker authored at 0.12 pulses between 0.12 and
    // 0.135.
    marker->SetLocalScale(glm::vec3(ropeTargetImageSize));
    ropeTargetImageSequence = engine::Tweens::Scale(*marker, ropeTargetImageSize + kMarkerPulse, kMarkerPulseSeconds)
                                  .SetEase(engine::Ease::InOutSine)
                                  .SetLoops(-1, engine::LoopType::Yoyo);
    markerPulsing_ = true;
  } else {
    ropeTargetImageSequence.Kill();
    marker->SetLocalScale(glm::vec3(0.0f));
    markerPulsing_ = false;
  }
}

void Evidence::RopeTargetImageHide() {
  ropeTargetImageSequence.Kill();
  markerPulsing_ = false;
  engine::Transform* marker = ropeTargetImage.Get();
  if (!marker) return;
  ropeTargetImageSequence = engine::Tweens::Scale(*marker, 0.0f, kMarkerHideSeconds).SetEase(engine::Ease::OutBack);
}

// Candidates are chosen by kind alone, so a highlighted item need not share a task with this one;
// MoveEndRope decides that by the tasks. The item itself and partners already joined are passed
// over.
void Evidence::Select() {
  EvidenceManager* manager = evidenceManager.Get();
  if (!manager) return;
  manager->AllEvidenceRopeTargetImageHide();
  for (Evidence* candidate : manager->GetMatchingEvidences(matchableTypes)) {
    if (candidate == this) continue;
    const bool joined = std::any_of(objectsThatCompleteTheMatch.begin(), objectsThatCompleteTheMatch.end(),
                                    [candidate](const engine::Ref<Evidence>& e) { return e.Get() == candidate; });
    if (!joined) candidate->HighlightStart();
  }
}

// Called on both items of a pair, each with the other. A partner is recorded once, however often
// it is matched, and Select then stops offering it.
void Evidence::Matched(Evidence& matchedEvidence) {
  if (engine::ParticleSystem* particle = matchedParticle.Get()) particle->Play();
  const bool known = std::any_of(objectsThatCompleteTheMatch.begin(), objectsThatCompleteTheMatch.end(),
                                 [&matchedEvidence](const engine::Ref<Evidence>& e) { return e.Get() == &matchedEvidence; });
  if (!known) objectsThatCompleteTheMatch.emplace_back(matchedEvidence);
}

// --- Task list -----------------------------------------------------------------------------------

void ClueButton::Init(const std::string& message) {
  if (engine::Text* label = text.Get()) label->text = message;
}

void ClueButton::CompleteThisTask() {
  if (engine::Text* label = text.Get()) label->fontStyle = label->fontStyle | engine::FontStyles::Strikethrough;
  engine::Image* check = checkImage.Get();
  if (!check) return;
  check->sprite = tickSprite;
  engine::Transform& mark = check->transform();
  const glm::vec3 own = mark.localScale();
  mark.SetLocalScale(own * kTickFromScale);
  engine::Tweens::Scale(mark, own, kTickSeconds).SetEase(engine::Ease::OutBack);
}

// An empty entry compares as null and so matches no item.
bool EvidenceTask::Contains(const Evidence& evidence) const {
  return std::any_of(evidences.begin(), evidences.end(),
                     [&evidence](const engine::Ref<Evidence>& e) { return e.Get() == &evidence; });
}

void ClueManager::Init(Levels& owner) {
  levels = engine::Ref<Levels>(owner);
  EvidenceManager* manager = owner.evidenceManager.Get();
  if (!manager) return;
  for (EvidenceTask& task : manager->allEvidenceTask) {
    ClueButton* row = GetClueButton();
    if (!row) continue;
    // The row is stored in the task itself, so it goes along when erasing another task shifts the
    // list. A task whose row could not be made keeps an empty reference and can still be
    // completed.
    task.clueInfo.clueSpawnedButton = engine::Ref<ClueButton>(*row);
    if (engine::Text* label = row->text.Get()) label->text = task.clueInfo.clueMessage;
  }
}

ClueButton* ClueManager::GetClueButton() {
  if (!engine::PrefabRegistry::Has(clueButtonPrefab)) {
    engine::Debug::LogError("CrimeBoard: no task row prefab '" + clueButtonPrefab + "'");
    return nullptr;
  }
  engine::GameObject* row = engine::Object::Instantiate(clueButtonPrefab, clueParent.Get());
  return row ? row->GetComponent<ClueButton>() : nullptr;
}

// --- Evidence manager ----------------------------------------------------------------------------

void EvidenceManager::Init(Levels& owner) {
  levels = engine::Ref<Levels>(owner);
  numberOfRemainingTasks = static_cast<int>(allEvidenceTask.size());
  if (engine::Transform* parent = evidenceParent.Get()) {
    // Direct children only: an item nested deeper would get no manager and could not become a
    // candidate.
    for (int i = 0; i < parent->childCount(); ++i) {
      if (Evidence* evidence = parent->GetChild(i).gameObject().GetComponent<Evidence>()) {
        allEvidence.emplace_back(*evidence);
      }
    }
  }
  for (const auto& evidence : allEvidence) {
    if (Evidence* e = evidence.Get()) e->Init(*this);
  }
}

std::vector<const EvidenceTask*> EvidenceManager::GetDetectEvidenceTask(const Evidence& evidence) const {
  std::vector<const EvidenceTask*> tasks;
  for (const EvidenceTask& task : allEvidenceTask) {
    if (task.Contains(evidence)) tasks.push_back(&task);
  }
  return tasks;
}

// An empty `types` gives no items. An item that appears twice in allEvidence is returned once.
std::vector<Evidence*> EvidenceManager::GetMatchingEvidences(const std::vector<EvidenceType>& types) const {
  std::vector<Evidence*> matching;
  for (const auto& ref : allEvidence) {
    Evidence* evidence = ref.Get();
    if (!evidence || std::find(matching.begin(), matching.end(), evidence) != matching.end()) continue;
    if (std::any_of(types.begin(), types.end(), [evidence](EvidenceType t) { return evidence->HasType(t); })) {
      matching.push_back(evidence);
    }
  }
  return matching;
}

void EvidenceManager::CompleteAndRemoveTask(const EvidenceTask* task) {
  // Compares addresses without reading through the pointer, so null ends at the return below.
  const auto at = std::find_if(allEvidenceTask.begin(), allEvidenceTask.end(),
                               [task](const EvidenceTask& open) { return &open == task; });
  if (at == allEvidenceTask.end()) return;
  // The row has to be ticked before the erase, which destroys the entry and with it the reference
  // to the row. After the erase `task` must not be used.
  if (ClueButton* row = at->clueInfo.clueSpawnedButton.Get()) row->CompleteThisTask();
  allEvidenceTask.erase(at);
  Levels* owner = levels.Get();
  CameraService* cameras = owner ? owner->cameraService() : nullptr;
  if (engine::VirtualCamera* playing = cameras ? cameras->GamePlayingVirtualCamera() : nullptr) {
    engine::Tweens::FieldOfViewBy(*playing, kPunchFieldOfView, kPunchSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetLoops(kPunchLoops, engine::LoopType::Yoyo);
  }
  // With three tasks the listeners hear 2, 1 and 0, and the win follows the last of them. Without
  // a playing camera only the punch is left out.
  numberOfRemainingTasks = std::max(0, numberOfRemainingTasks - 1);
  taskCompleted.Invoke(numberOfRemainingTasks);
  LevelCompleteControl();
}

void EvidenceManager::LevelCompleteControl() {
  if (numberOfRemainingTasks > 0) return;
  if (Levels* owner = levels.Get()) owner->successGame.Invoke();
}

void EvidenceManager::AllEvidenceRopeTargetImageHide() {
  for (const auto& ref : allEvidence) {
    if (Evidence* evidence = ref.Get()) evidence->RopeTargetImageHide();
  }
}

void EvidenceManager::AllEvidenceHighlightStop() {
  for (const auto& ref : allEvidence) {
    if (Evidence* evidence = ref.Get()) evidence->HighlightStop();
  }
}

// --- Input ---------------------------------------------------------------------------------------

void InputManager::Init(Levels& owner) { levels = engine::Ref<Levels>(owner); }

void InputManager::Setup() {
  fingerUpdate_ = engine::Connect(engine::TouchGestures::Current().OnFingerUpdate,
                                  [this](engine::Finger& finger) { SelectEvidence(finger); });
}

void InputManager::LevelComplete() { fingerUpdate_.Reset(); }

void InputManager::Update() {
  // SelectEvidence compares this with inputClickRate, so a rate well above the cap would refuse
  // every press. The timer starts at 0, which makes the first press wait as well.
  if (inputClickTimer <= kTimerCap) inputClickTimer += engine::Time::deltaTime();
}

void InputManager::OnDisable() {
  fingerUpdate_.Reset();
  StopVibration();
}

void InputManager::StopVibration() { engine::Haptics::StopAllHaptics(); }

// Depth passes through unchanged: (2, -3, 0.1) becomes (1.33, -2.2, 0.1).
glm::vec3 InputManager::ClampToBoard(glm::vec3 p) {
  return {std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY), p.z};
}

// Handles a press, a lift and a drag in that order. The press falls through to the drag, so a new
// string's end goes to the finger in the same update, while a lift that breaks the string leaves
// the drag nothing to move.
void InputManager::SelectEvidence(engine::Finger& finger) {
  Levels* owner = levels.Get();
  EvidenceManager* manager = owner ? owner->evidenceManager.Get() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!manager) return;
  const glm::vec3 screen(finger.screenPosition, 0.0f);

  if (finger.down && inputClickTimer > inputClickRate) {
    inputClickTimer = 0.0f;
    engine::RaycastHit hit;
    if (!currentSelectEvidence && camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, engine::Physics::kInfinity,
                                 rayLayerForSelectEvidence)) {
      Evidence* evidence = hit.collider ? hit.collider->gameObject().GetComponent<Evidence>() : nullptr;
      if (evidence && !manager->GetDetectEvidenceTask(*evidence).empty()) {
        currentSelectEvidence = engine::Ref<Evidence>(*evidence);
        evidence->Select();
        engine::Transform* pin = evidence->ropeTarget.Get();
        if (!currentRope && pin && engine::PrefabRegistry::Has(ropePrefab)) {
          engine::GameObject* made = engine::Object::Instantiate(ropePrefab, pin);
          Rope* rope = made ? made->GetComponent<Rope>() : nullptr;
          if (rope) {
            currentRope = engine::Ref<Rope>(*rope);
            rope->Init();
            if (CableComponent* start = rope->startRope.Get()) static_cast<IRope&>(*start).Connect();
            engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
            // Runs for up to 60 seconds on its own, so it has to be stopped explicitly: when the
            // finger lifts, at a match and in OnDisable.
            engine::Haptics::PlayConstant(kVibrationAmplitude, kVibrationFrequency, kVibrationSeconds);
          }
        }
      }
    }
  }

  if (finger.up) {
    StopVibration();
    // A matched string is no longer held here, so lifting the finger afterwards breaks nothing.
    if (currentSelectEvidence && currentRope) {
      if (Rope* rope = currentRope.Get()) rope->BreakTheRope();
      StopVibration();
      engine::Haptics::PlayPreset(engine::HapticPreset::Failure);
      currentSelectEvidence = nullptr;
      currentRope = nullptr;
    }
    manager->AllEvidenceHighlightStop();
  }

  if (currentSelectEvidence && camera) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, kRopeRayLength, rayLayerForRope) &&
        currentRope) {
      MoveEndRope(hit.point);
    }
  }
}

void InputManager::MoveEndRope(glm::vec3 hitPoint) {
  Rope* rope = currentRope.Get();
  Evidence* selected = currentSelectEvidence.Get();
  engine::Transform* end = rope ? rope->endRope.Get() : nullptr;
  Levels* owner = levels.Get();
  EvidenceManager* manager = owner ? owner->evidenceManager.Get() : nullptr;
  if (!end || !selected || !manager) return;
  const glm::vec3 e = ClampToBoard(hitPoint + offsetForMoveRope);
  endRopeorigin = e;
  end->SetPosition(e);

  engine::RaycastHit hit;
  // The ray starts one unit before the string's end, so that an item the end already touches still
  // lies ahead of it. It follows the end's own forward axis, so the end must keep facing the
  // board.
  if (!engine::Physics::Raycast(e - glm::vec3(0.0f, 0.0f, 1.0f), end->forward(), hit, engine::Physics::kInfinity,
                                rayLayerForSelectEvidence)) {
    return;
  }
  Evidence* other = hit.collider ? hit.collider->gameObject().GetComponent<Evidence>() : nullptr;
  if (!other || other == selected) return;
  const EvidenceTask* task = nullptr;
  // The first open task holding both items wins; if several do, one match completes just one of
  // them.
  for (const EvidenceTask* open : manager->GetDetectEvidenceTask(*selected)) {
    if (open->Contains(*other)) {
      task = open;
      break;
    }
  }
  if (!task) return;

  if (engine::Transform* target = other->ropeTarget.Get()) rope->Matched(*target);
  selected->Matched(*other);
  other->Matched(*selected);
  // `task` points into the manager's list and is spent after this call. On the last task the win
  // is raised inside it, so LevelComplete has already disconnected the finger handler when the
  // next lines run.
  manager->CompleteAndRemoveTask(task);
  if (IRope* pin = end->gameObject().GetComponent<IRope>()) pin->Connect();
  // Comes after the task is gone, so that a pin with no other open task loses its marker.
  manager->AllEvidenceHighlightStop();
  StopVibration();
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  currentSelectEvidence = nullptr;
  currentRope = nullptr;
}

// --- The board's root ----------------------------------------------------------------------------

void Levels::StartGame() {
  // SetInit comes first because it subscribes the input to startGame; an event raised earlier
  // would miss the input, and touches would do nothing.
  SetInit();
  startGame.Invoke();
  if (engine::Transform* slide = board.Get()) {
    // Delay and slide put the board in place 2.5 seconds after the start, while touches are
    // handled from the start on.
    engine::Tweens::LocalMoveX(*slide, 0.0f, kBoardSeconds).SetEase(engine::Ease::OutBack).SetDelay(kBoardDelay);
  }
}

void Levels::SetInit() {
  InputManager* input = inputManager.Get();
  if (input) input->levels = engine::Ref<Levels>(*this);
  if (EvidenceManager* manager = evidenceManager.Get()) manager->Init(*this);
  if (ClueManager* clues = clueManager.Get()) clues->Init(*this);
  if (!input) return;
  // The input is looked up again at each event rather than captured, so one that has gone by then
  // is skipped.
  setup_ = engine::Connect(startGame, [this] {
    if (InputManager* i = inputManager.Get()) i->Setup();
  });
  levelComplete_ = engine::Connect(successGame, [this] {
    if (InputManager* i = inputManager.Get()) i->LevelComplete();
  });
}

CameraService* Levels::cameraService() {
  if (!cameraService_) {
    if (CameraService* found = Tesk::GetService<CameraService>()) cameraService_ = engine::Ref<CameraService>(*found);
  }
  return cameraService_.Get();
}

void Levels::OnDisable() {
  setup_.Reset();
  levelComplete_.Reset();
}

}  // namespace Corvane::MiniGames::CrimeBoard
