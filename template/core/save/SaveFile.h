#pragma once
// The text of "Save.dat": the map as an object graph in a JSON dialect. Every node has a number
// ("$id", counting up through the file); a type is named in full ("<n>|<name>") the first time
// it occurs and by its bare number afterwards; a value node holds its value as an unnamed
// member, which is why the file is no strict JSON and has its own reader.
#include <string>
#include <string_view>

#include "template/core/save/SaveData.h"

namespace Corvane::SaveSystem {

/// The type texts of the file, one per stored kind.
inline constexpr std::string_view kSaveDataType = "Corvane.SaveSystem.SaveData, Corvane.Template";
inline constexpr std::string_view kComparerType = "Corvane.SaveSystem.OrdinalComparer, Corvane.Template";
inline constexpr std::string_view kBoolType = "Corvane.SaveSystem.Bool, Corvane.Template";
inline constexpr std::string_view kInt32Type = "Corvane.SaveSystem.Int32, Corvane.Template";
inline constexpr std::string_view kFloat32Type = "Corvane.SaveSystem.Float32, Corvane.Template";
inline constexpr std::string_view kFloat64Type = "Corvane.SaveSystem.Float64, Corvane.Template";

/// The file text: readable layout, four blanks per level, floats in their shortest exact form.
/// Non-finite floats have no form here: the store refuses them before they reach the map.
std::string WriteSaveFile(const SaveData& data);

struct SaveFileParse {
  bool ok = false;
  SaveData data;
  /// Why the text is no save file; empty when ok.
  std::string error;
};

/// Any text gives the map or an error, never part of a map.
SaveFileParse ReadSaveFile(std::string_view text);

}  // namespace Corvane::SaveSystem
