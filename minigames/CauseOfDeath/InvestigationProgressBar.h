#pragma once
// The counter bar beside the body: one piece per mark, labelled "k/n", lit from the bottom piece
// up as the marks are revealed. The middle pieces are made from a template, one step apart; the
// bar's rectangle grows to hold them.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvane::MiniGames::CauseOfDeath {

class InvestigationProgressBarPiece : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(InvestigationProgressBarPiece, rt, onSprite, offSprite, image, label)

  static constexpr float kPunch = 0.3f;
  static constexpr float kPunchSeconds = 0.3f;

  engine::Ref<engine::RectTransform> rt;
  engine::Sprite onSprite;
  engine::Sprite offSprite;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> label;

  engine::RectTransform* RT() const { return rt.Get(); }
  bool CurrentState() const { return currentState; }

  /// The label reads "index/count".
  void Initialize(int index, int count);
  /// Lit when `force` is true, unlit when false, the other state without it; the piece's scale
  /// is punched.
  void Toggle(std::optional<bool> force = std::nullopt);

 protected:
  void Awake() override;

 private:
  void ShowState();
  bool currentState = false;
};

class InvestigationProgressBar : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(InvestigationProgressBar, rt, bottomPiece, middlePiecePF, topPiece, padding)

  engine::Ref<engine::RectTransform> rt;
  engine::Ref<InvestigationProgressBarPiece> bottomPiece;
  /// Prefab of a middle piece.
  std::string middlePiecePF;
  engine::Ref<InvestigationProgressBarPiece> topPiece;
  /// Canvas units between two pieces.
  float padding = 12.0f;

  /// One piece per mark (at least two): the bottom piece, the middle ones, the top piece.
  void Initialize(int count);
  /// Lights the next piece up.
  void Increment();

  const std::vector<engine::Ref<InvestigationProgressBarPiece>>& Pieces() const { return pieces; }
  int Progress() const { return progress; }

 private:
  void Place(int entry, InvestigationProgressBarPiece* piece, int index, int count);

  std::vector<engine::Ref<InvestigationProgressBarPiece>> pieces;
  int progress = 0;
};

}  // namespace Corvane::MiniGames::CauseOfDeath
