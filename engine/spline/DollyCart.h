#pragma once
// A cart that stands on a path at a position game code sets: the position is the fraction of the
// path's length (0 at its start, 1 at its end; beyond either end the cart stays at that end while
// the position keeps its value). Its own speed adds to the position every frame of scaled time.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/spline/Spline.h"

namespace engine {

class DollyCart : public Behaviour {
 public:
  ENGINE_AUTHORED(DollyCart, path_, position_, speed)

  /// Position units a second; 0 leaves the cart where code puts it.
  float speed = 0.0f;

  Spline* Path() const { return path_.Get(); }
  float Position() const { return position_; }
  /// Both place the cart at once.
  void SetPath(Spline* path);
  void SetPosition(float position);

 protected:
  void Update() override;

 private:
  void Place();

  Ref<Spline> path_;
  float position_ = 0.0f;
};

}  // namespace engine
