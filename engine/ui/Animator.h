#pragma once
// A clip player for authored UI motions. Each state is a closed path of anchored positions
// (canvas units), evenly spaced in time over the state's length and played in a loop; `speed`
// multiplies scaled time (0 holds the pose). No blending or transitions. The first state plays
// from the moment the component wakes.
//
// Parameters are declared by name and type and keep their values for whoever reads them; nothing
// in the animator itself acts on them. A trigger stays set until it is consumed or reset. Every
// parameter call and every Play is recorded in order, for tests and tools to read.
//
// Layers are authored by name; each has a weight that game code sets and reads (layer 0 starts
// at 1, the others at 0; not clamped). Nothing blends by them headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorController;

class Animator : public Behaviour {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// The starting value: a float, an int (truncated) or a bool/trigger (non-zero is set).
    float defaultValue = 0.0f;
  };

  struct State {
    std::string name;
    /// Seconds of one pass at speed 1.
    float length = 1.0f;
    /// Key poses; after the last the path closes back to the first.
    std::vector<glm::vec2> path;
  };

  ENGINE_AUTHORED(Animator, states, parameters, layers, target, speed, controller_)
  std::vector<State> states;
  std::vector<Parameter> parameters;
  /// Layer names in index order (layer 0 is the base layer).
  std::vector<std::string> layers;
  /// The animated rectangle; this object's own when none.
  Ref<RectTransform> target;
  float speed = 1.0f;

  /// Restarts `state` from its first pose; an empty name restarts the current state. An unknown
  /// name logs an error and changes nothing.
  void Play(const std::string& state);
  /// Empty when there are no states.
  const std::string& currentState() const;
  /// Passes of the current state played since it was last started, the fraction included.
  float normalizedTime() const { return normalizedTime_; }

  /// Setters and getters need a declared parameter of the matching type (a trigger for the
  /// trigger calls); otherwise they log a warning and change nothing, and a getter answers
  /// false or 0.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  /// Whether the trigger is set, leaving it so.
  bool IsTriggerSet(const std::string& name) const;
  /// Answers whether the trigger was set and clears it.
  bool ConsumeTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  int layerCount() const { return static_cast<int>(layers.size()); }
  /// -1 when no layer has that name.
  int GetLayerIndex(const std::string& name) const;
  /// Empty for an index out of range (logged).
  const std::string& GetLayerName(int index) const;
  /// 0 for an index out of range (logged).
  float GetLayerWeight(int index) const;
  /// Recorded as "SetLayerWeight 2 0.5"; nothing for an index out of range (logged).
  void SetLayerWeight(int index, float weight);

  /// The names of the triggers set, in the order SetTrigger was called (repeats kept).
  std::vector<std::string> triggersSet() const;

  /// The controller swap: a controller replaces `states` and `parameters` with its own (every
  /// parameter back at its default, the first state playing from 0); none empties both, so the
  /// animator poses nothing and every parameter call is an unknown parameter until one is given
  /// again. Recorded in `calls()` as "SetController <name>" ("" for none).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

  /// Calls that changed or read-and-cleared a parameter, and Play calls, oldest first:
  /// "Play Eight", "SetBool shown true", "SetInteger count 3", "SetFloat blend 0.5",
  /// "SetTrigger openBox", "ResetTrigger openBox", "ConsumeTrigger openBox",
  /// "SetLayerWeight 2 0.5".
  const std::vector<std::string>& calls() const { return calls_; }

 protected:
  void Update() override;

 private:
  void Apply();
  /// The value slot of a declared parameter of that type; null, with a warning, otherwise.
  double* Slot(const std::string& name, AnimatorParameterType type, const char* call);
  const double* Slot(const std::string& name, AnimatorParameterType type, const char* call) const;
  void Record(const char* call, const std::string& name, const std::string& value = "");

  std::size_t current_ = 0;
  float normalizedTime_ = 0.0f;
  /// Current values by parameter index, filled from the defaults on first use.
  mutable std::vector<double> values_;
  /// Weights by layer index, filled from the defaults on first use (layers may be authored late).
  std::vector<float> weights_;
  bool CheckLayer(int index, const char* call) const;
  std::vector<std::string> calls_;
  std::shared_ptr<const AnimatorController> controller_;
};

struct AnimatorController {
  std::string name;
  std::vector<Animator::State> states;
  std::vector<Animator::Parameter> parameters;
};

}  // namespace engine
