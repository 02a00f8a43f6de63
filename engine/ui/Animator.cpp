/*
 * Moves a RectTransform along the closed path of the current state, and stores typed parameters
 * and layer weights for game code. Play and SetController choose a state and reset the time,
 * Update advances it, and Apply turns the time into a position. Parameter calls go through Slot,
 * which checks name and type and keeps values_ matched by index to parameters. Accepted changes
 * are written as text to calls_ by Record, and triggersSet reads that log back.
 */
#include "engine/ui/Animator.h"

#include <cmath>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

// An empty name restarts the current state. An unknown one logs an error and leaves state and time
// as they were. Of several states with the same name the first is taken.
void Animator::Play(const std::string& state) {
  if (!state.empty()) {
    std::size_t found = states.size();
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (states[i].name == state) {
        found = i;
        break;
      }
    }
    if (found == states.size()) {
      Debug::LogError("Animator on '" + gameObject().name() + "' has no state '" + state + "'.");
      return;
    }
    current_ = found;
  }
  // Recorded after the choice, so a restart by empty name is logged under the state's real name.
  Record("Play", currentState());
  normalizedTime_ = 0.0f;
  Apply();
}

// Copies the states and parameters, so changes made on this animator do not reach the shared
// controller; null empties both. values_ must be cleared too: it is matched by index, and old
// values would pass to the new parameters. Slot fills it again from the new defaults.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  states = controller_ ? controller_->states : std::vector<State>{};
  parameters = controller_ ? controller_->parameters : std::vector<Parameter>{};
  values_.clear();
  current_ = 0;
  normalizedTime_ = 0.0f;
  Record("SetController", controller_ ? controller_->name : std::string());
  Apply();
}

// The static empty string gives the reference something to bind to when there is no state.
// Otherwise it points into states, so it must not be kept across SetController.
const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ < states.size() ? states[current_].name : none;
}

void Animator::Update() {
  // The length is a divisor below; a state with zero or negative length stays at its first point.
  if (current_ >= states.size() || states[current_].length <= 0.0f) return;
  // Counts passes, not seconds: with length 2 and speed 1, a frame of 0.5 s adds 0.25.
  normalizedTime_ += Time::deltaTime() * speed / states[current_].length;
  Apply();
}

void Animator::Apply() {
  if (current_ >= states.size()) return;
  const auto& path = states[current_].path;
  if (path.empty()) return;
  // An explicit target wins over the RectTransform on this object.
  RectTransform* rect = target ? target.Get() : GetComponent<RectTransform>();
  if (!rect) return;
  const float count = static_cast<float>(path.size());
  // Dropping the whole passes makes the path loop, and floor does so below zero too, so a negative
  // speed runs it backwards. With 4 points and time 1.375 the phase is 1.5: halfway from point 1
  // to point 2.
  float phase = (normalizedTime_ - std::floor(normalizedTime_)) * count;
  auto index = static_cast<std::size_t>(phase);
  // A tiny negative time can round the fraction up to 1, which would index one past the end.
  if (index >= path.size()) index = path.size() - 1;
  const glm::vec2 from = path[index];
  // The modulo leads the last point back to the first. Segments take equal time however long they
  // are.
  const glm::vec2 to = path[(index + 1) % path.size()];
  rect->SetAnchoredPosition(from + (to - from) * (phase - static_cast<float>(index)));
}

namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

// Returns a pointer into values_, or null after a warning when the name is unknown or the type
// differs. The first parameter with the name decides. Use the pointer at once: a later call may
// grow values_ and move its storage.
const double* Animator::Slot(const std::string& name, AnimatorParameterType type, const char* call) const {
  // Parameters may be declared after the first call; their defaults join then.
  while (values_.size() < parameters.size()) {
    const Parameter& p = parameters[values_.size()];
    double start = p.defaultValue;
    // Int defaults lose their fraction, so 2.7 starts as 2.
    if (p.type == AnimatorParameterType::Int) start = static_cast<double>(static_cast<int>(p.defaultValue));
    if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
      start = p.defaultValue != 0.0f ? 1.0 : 0.0;
    values_.push_back(start);
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name != name) continue;
    if (parameters[i].type == type) return &values_[i];
    Debug::LogWarning(fmt::format("Animator on '{}': {} needs a {} parameter, '{}' is a {}.", gameObject().name(),
                                  call, TypeName(type), name, TypeName(parameters[i].type)));
    return nullptr;
  }
  Debug::LogWarning(fmt::format("Animator on '{}' has no parameter '{}'.", gameObject().name(), name));
  return nullptr;
}

// as_const selects the const overload; without it this function would call itself.
double* Animator::Slot(const std::string& name, AnimatorParameterType type, const char* call) {
  return const_cast<double*>(std::as_const(*this).Slot(name, type, call));
}

// Leaving out an empty value avoids a trailing space, so a trigger entry ends with its name, as
// triggersSet expects.
void Animator::Record(const char* call, const std::string& name, const std::string& value) {
  calls_.push_back(value.empty() ? fmt::format("{} {}", call, name) : fmt::format("{} {} {}", call, name, value));
}

void Animator::SetBool(const std::string& name, bool value) {
  // A refused call changes nothing and is not recorded; the other setters work the same way.
  if (double* slot = Slot(name, AnimatorParameterType::Bool, "SetBool")) {
    *slot = value ? 1.0 : 0.0;
    Record("SetBool", name, value ? "true" : "false");
  }
}

bool Animator::GetBool(const std::string& name) const {
  const double* slot = Slot(name, AnimatorParameterType::Bool, "GetBool");
  return slot && *slot != 0.0;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (double* slot = Slot(name, AnimatorParameterType::Int, "SetInteger")) {
    *slot = value;
    Record("SetInteger", name, std::to_string(value));
  }
}

int Animator::GetInteger(const std::string& name) const {
  const double* slot = Slot(name, AnimatorParameterType::Int, "GetInteger");
  return slot ? static_cast<int>(*slot) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (double* slot = Slot(name, AnimatorParameterType::Float, "SetFloat")) {
    *slot = value;
    // fmt prints the shortest text that reads back as the same float, such as 0.5 where
    // std::to_string would give 0.500000.
    Record("SetFloat", name, fmt::format("{}", value));
  }
}

float Animator::GetFloat(const std::string& name) const {
  const double* slot = Slot(name, AnimatorParameterType::Float, "GetFloat");
  return slot ? static_cast<float>(*slot) : 0.0f;
}

// Setting a trigger twice logs two calls but leaves one pending, which a single ConsumeTrigger
// clears. Update does not clear triggers.
void Animator::SetTrigger(const std::string& name) {
  if (double* slot = Slot(name, AnimatorParameterType::Trigger, "SetTrigger")) {
    *slot = 1.0;
    Record("SetTrigger", name);
  }
}

void Animator::ResetTrigger(const std::string& name) {
  if (double* slot = Slot(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
    *slot = 0.0;
    Record("ResetTrigger", name);
  }
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const double* slot = Slot(name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return slot && *slot != 0.0;
}

// Tests and clears in one step. A trigger that is not set leaves no record, so polling it every
// frame does not fill the log.
bool Animator::ConsumeTrigger(const std::string& name) {
  double* slot = Slot(name, AnimatorParameterType::Trigger, "ConsumeTrigger");
  if (!slot || *slot == 0.0) return false;
  *slot = 0.0;
  Record("ConsumeTrigger", name);
  return true;
}

// Ignores the type and gives no warning, so it suits probing for an optional parameter.
bool Animator::HasParameter(const std::string& name) const {
  for (const auto& p : parameters)
    if (p.name == name) return true;
  return false;
}

}  // namespace engine

namespace engine {

bool Animator::CheckLayer(int index, const char* call) const {
  if (index >= 0 && index < layerCount()) return true;
  Debug::LogError(fmt::format("Animator on '{}' has no layer {} ({}).", gameObject().name(), index, call));
  return false;
}

// Returns -1 for an unknown name, which the calls taking an index reject through CheckLayer.
int Animator::GetLayerIndex(const std::string& name) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::GetLayerName(int index) const {
  static const std::string none;
  return CheckLayer(index, "GetLayerName") ? layers[static_cast<std::size_t>(index)] : none;
}

float Animator::GetLayerWeight(int index) const {
  if (!CheckLayer(index, "GetLayerWeight")) return 0.0f;
  const auto i = static_cast<std::size_t>(index);
  // weights_ stays short until the first SetLayerWeight, so the defaults given here must match the
  // ones filled in there.
  return i < weights_.size() ? weights_[i] : (i == 0 ? 1.0f : 0.0f);
}

void Animator::SetLayerWeight(int index, float weight) {
  if (!CheckLayer(index, "SetLayerWeight")) return;
  // The base layer starts at full weight, the others at none.
  while (weights_.size() < layers.size()) weights_.push_back(weights_.empty() ? 1.0f : 0.0f);
  // The weight is stored unclamped. Setting layer 2 of 3 to 0.5 first leaves 1, 0, 0.5.
  weights_[static_cast<std::size_t>(index)] = weight;
  Record("SetLayerWeight", std::to_string(index), fmt::format("{}", weight));
}

// Reads the call log, not the current values, so triggers since consumed or reset are still
// listed, in call order and with repeats. Taking all the text after the prefix keeps names with
// spaces whole.
std::vector<std::string> Animator::triggersSet() const {
  static constexpr std::string_view kPrefix = "SetTrigger ";
  std::vector<std::string> names;
  for (const auto& call : calls_) {
    if (call.starts_with(kPrefix)) names.push_back(call.substr(kPrefix.size()));
  }
  return names;
}

}  // namespace engine
