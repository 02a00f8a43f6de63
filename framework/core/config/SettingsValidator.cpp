/*
 * Checks an object tree depth first and gathers messages per type name. Both public entry points
 * run the same recursive Walk and differ only in the variant they pass. Each level builds its own
 * result, which the caller merges into the one above.
 */
#include "framework/core/config/SettingsValidator.h"

#include "engine/core/errors.h"

namespace Corvane::Framework {
namespace {

enum class Variant { Settings, General };

// Goes through AddError so that messages of nested objects sharing a type name join one key.
void Merge(ValidationResult& into, const ValidationResult& from) {
  for (const auto& [key, messages] : from.Errors()) {
    for (const auto& message : messages) into.AddError(key, message);
  }
}

// The member tables are static and hold values, not references, so the walk cannot cycle.
ValidationResult Walk(const TeskObjectRef& obj, Variant variant) {
  ValidationResult result;
  // Also reached by recursion: a marked member holding null adds this error besides those from its
  // marks.
  if (!obj) {
    result.AddError("Object Validation", "Object is null.");
    return result;
  }
  const TeskTypeInfo* info = obj.Info();
  // A value without a member table is a leaf and ends the recursion.
  if (!info) return result;
  for (const TeskMemberInfo& member : info->members) {
    // An unmarked member is not even read, so marks deeper inside its value go unchecked.
    if (member.marks.empty()) continue;
    if (variant == Variant::General && !member.isPublic) continue;
    TeskObjectRef value = GetValue(member, obj);
    for (const auto& mark : member.marks) {
      // Skips the marks only; the member's value is still walked below.
      if (variant == Variant::Settings && member.iOS) continue;
      if (!mark->IsValid(value)) result.AddError(info->name, mark->FormatErrorMessage(member.name));
    }
    Merge(result, Walk(value, variant));
  }
  return result;
}

}  // namespace

void ValidationResult::AddError(const std::string& key, const std::string& message) {
  for (auto& [existing, messages] : errors_) {
    if (existing == key) {
      messages.push_back(message);
      return;
    }
  }
  errors_.emplace_back(key, std::vector<std::string>{message});
}

std::vector<std::string> ValidationResult::Messages(const std::string& key) const {
  for (const auto& [existing, messages] : errors_) {
    if (existing == key) return messages;
  }
  return {};
}

ValidationResult SettingsValidator::Validate(const TeskObjectRef& settings) {
  return Walk(settings, Variant::Settings);
}

ValidationResult TeskValidationExtension::TeskValidate(const TeskObjectRef& obj) { return Walk(obj, Variant::General); }

TeskObjectRef GetValue(const TeskMemberInfo& member, const TeskObjectRef& object) {
  if (member.kind != TeskMemberKind::Field && member.kind != TeskMemberKind::Property) {
    throw engine::NotImplementedException();
  }
  return member.read(object.Object());
}

}  // namespace Corvane::Framework
