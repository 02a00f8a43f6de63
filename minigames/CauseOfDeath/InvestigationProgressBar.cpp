/*
 * Builds a vertical bar with one piece per mark and lights the pieces from the bottom up.
 * Initialize sets the number of entries in pieces and fills them with the authored bottom piece,
 * copies of the middle template and the authored top piece. Increment then walks that list by one
 * entry per call, so it needs Initialize first.
 */
#include "minigames/CauseOfDeath/InvestigationProgressBar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::CauseOfDeath {

void InvestigationProgressBarPiece::Awake() {
  currentState = false;
  ShowState();
}

void InvestigationProgressBarPiece::ShowState() {
  if (engine::Image* shown = image.Get()) shown->sprite = currentState ? onSprite : offSprite;
}

void InvestigationProgressBarPiece::Initialize(int index, int count) {
  if (engine::Text* text = label.Get()) text->text = engine::Format("{0}/{1}", index, count);
}

void InvestigationProgressBarPiece::Toggle(std::optional<bool> force) {
  // A given value sets the state outright; without one the state flips.
  currentState = force.value_or(!currentState);
  ShowState();
  engine::Tweens::PunchScale(transform(), glm::vec3(kPunch), kPunchSeconds, 0, 0.0f);
}

void InvestigationProgressBar::Place(int entry, InvestigationProgressBarPiece* piece, int index, int count) {
  if (!piece) return;
  piece->Initialize(index, count);
  // Entries count from 0 and labels from 1, so entry 1 of 4 reads 2/4.
  if (entry >= 0 && entry < static_cast<int>(pieces.size())) {
    pieces[static_cast<std::size_t>(entry)] = engine::Ref<InvestigationProgressBarPiece>(*piece);
  }
}

void InvestigationProgressBar::Initialize(int count) {
  if (count < 2) {
    // The bar needs a bottom and a top piece; the level's content check keeps two marks or more.
    engine::Debug::LogError("InvestigationProgressBar: " + std::to_string(count) + " mark(s); a bar needs two");
    if (count < 1) return;
  }
  pieces.assign(static_cast<std::size_t>(count), {});
  Place(0, bottomPiece.Get(), 1, count);

  engine::GameObject* templ = engine::PrefabRegistry::Has(middlePiecePF) ? engine::PrefabRegistry::Prototype(middlePiecePF)
                                                                         : nullptr;
  const InvestigationProgressBarPiece* middle = templ ? templ->GetComponent<InvestigationProgressBarPiece>() : nullptr;
  const engine::RectTransform* middleRect = middle ? middle->RT() : nullptr;
  if (count > 2 && !middleRect) {
    engine::Debug::LogError("InvestigationProgressBar: no middle piece template '" + middlePiecePF + "'");
  }
  const float step = (middleRect ? middleRect->rect().height : 0.0f) + padding;
  if (engine::RectTransform* bar = rt.Get(); bar && count > 2) {
    glm::vec2 size = bar->sizeDelta();
    // The authored size already holds two pieces, so only those beyond two add a step: four marks
    // with 80-unit pieces and a padding of 12 add 2 * 92 = 184.
    size.y += step * static_cast<float>(count - 2);
    bar->SetSizeDelta(size);
  }
  if (middleRect) {
    const glm::vec2 at = middleRect->anchoredPosition();
    // Runs from the top down, since the template's own place is that of the highest middle piece.
    // With four marks, k = 3 stays there as entry 2, and k = 2 goes one step lower as entry 1.
    for (int k = count - 1; k >= 2; --k) {
      engine::GameObject* copy = engine::Instantiate(middlePiecePF, rt.Get());
      InvestigationProgressBarPiece* piece = copy ? copy->GetComponent<InvestigationProgressBarPiece>() : nullptr;
      if (!piece) continue;
      piece->transform().SetLocalScale(glm::vec3(1.0f));
      if (engine::RectTransform* r = piece->RT()) {
        r->SetAnchoredPosition(at - glm::vec2(0.0f, step * static_cast<float>(count - 1 - k)));
      }
      Place(k - 1, piece, k, count);
    }
  }
  Place(count - 1, topPiece.Get(), count, count);
}

void InvestigationProgressBar::Increment() {
  // An empty entry still uses up its turn, so later pieces keep in step with the count; calls past
  // the last piece light nothing.
  if (progress < static_cast<int>(pieces.size())) {
    if (InvestigationProgressBarPiece* piece = pieces[static_cast<std::size_t>(progress)].Get()) piece->Toggle(true);
  }
  ++progress;
}

}  // namespace Corvane::MiniGames::CauseOfDeath
