#include "framework/core/save/SaveService.h"

#include <exception>

#include "engine/core/errors.h"
#include "engine/storage/Preferences.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {
namespace {

bool Refused(const IUserPrefs::Key& key) { return !key || key->empty(); }

}  // namespace

namespace Save {

void SaveService::SetJson(const Key& key, const Writer& write) {
  if (Refused(key)) {
    TeskLog::Log(Tag, "Set error: Key is null or empty.");
    return;
  }
  std::string text;
  try {
    text = write();
  } catch (const std::exception&) {
    // A value with no JSON form, such as a text that is not UTF-8.
    TeskLog::Log(Tag, "Set error: Serialization error.");
    return;
  }
  engine::Preferences::SetString(*key, text);
}

bool SaveService::GetJson(const Key& key, const Reader& read, const Writer& writeDefault) {
  if (Refused(key)) return false;
  // A number entry reads as its text, so values stored as plain numbers are read too.
  const std::string text = engine::Preferences::GetString(*key, "");
  if (text.empty()) {
    SetJson(key, writeDefault);
    return false;
  }
  // An unreadable text stays stored until it is overwritten or deleted.
  return read(text);
}

bool SaveService::HasKey(const Key& key) { return !Refused(key) && engine::Preferences::HasKey(*key); }

void SaveService::DeleteKey(const Key& key) {
  if (Refused(key)) return;
  if (engine::Preferences::HasKey(*key)) {
    engine::Preferences::DeleteKey(*key);
    TeskLog::Log(Tag, "Key deleted successfully: " + *key);
  } else {
    TeskLog::Log(Tag, "Key does not exist: " + *key);
  }
}

void SaveService::DeleteSave() {
  try {
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
    TeskLog::Log(Tag, "Save deleted successfully.");
  } catch (const std::exception&) {
    TeskLog::Log(Tag, "Deleting error: " + engine::ExceptionMessage(std::current_exception()));
  }
}

}  // namespace Save

void SaveInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<IUserPrefs>().To<Save::SaveService>().AsSingle();
}

}  // namespace Corvane::Framework
