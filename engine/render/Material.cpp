/*
 * Stores shader values at two scopes: per material, and per engine in a facility fetched from the
 * current engine. Both key their values by ids from one process-wide name table, so an id cached
 * under one engine still fits the next. Each material also carries a serial and a life token of
 * its own, and may be tied to an owner whose memory is watched through a weak pointer.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

// Process-wide, like the ids game code caches in statics: never reset between engines.
struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  // Slot 0 holds the empty name, so real ids start at 1 and unknown ids have a string to refer to.
  std::vector<std::string> names{std::string()};
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

// Materials count down from -1 so that their ids never meet a scene object's (those count up).
std::int64_t NextMaterialSerial() {
  // Decremented before use: the first material gets -1, the second -2.
  static std::int64_t last = 0;
  return --last;
}

}  // namespace

namespace {

// The global shader state of one engine.
class GlobalShaderState : public Facility {
 public:
  explicit GlobalShaderState(Engine&) {}
  std::vector<std::string> keywords;
  std::unordered_map<int, glm::vec4> vectors;
};

GlobalShaderState& Globals() { return Engine::Current().Get<GlobalShaderState>(); }

}  // namespace

void Shader::EnableKeyword(std::string_view keyword) {
  // Keeps each keyword in the list once, at the place where it was first turned on.
  if (IsKeywordEnabled(keyword)) return;
  Globals().keywords.emplace_back(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
  std::erase_if(Globals().keywords, [keyword](const std::string& k) { return k == keyword; });
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
  const auto& keywords = Globals().keywords;
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::vector<std::string> Shader::EnabledGlobalKeywords() { return Globals().keywords; }

void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) { SetGlobalVector(PropertyToID(name), value); }

void Shader::SetGlobalVector(int id, const glm::vec4& value) { Globals().vectors[id] = value; }

glm::vec4 Shader::GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }

glm::vec4 Shader::GetGlobalVector(int id) {
  const auto& vectors = Globals().vectors;
  const auto it = vectors.find(id);
  // Looked up with find, since operator[] would add an entry for each unset id that is read.
  return it == vectors.end() ? glm::vec4(0.0f) : it->second;
}

int Shader::PropertyToID(std::string_view name) {
  if (name.empty()) return 0;
  auto& table = Names();
  std::string key(name);
  if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
  // The id is the index the name is about to take, so it must be read before the push: with only
  // the blank slot present, the first name gets 1.
  const int id = static_cast<int>(table.names.size());
  table.names.push_back(key);
  table.ids.emplace(std::move(key), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  const auto& names = Names().names;
  // The reference points into the name vector, which may reallocate when PropertyToID adds a name;
  // copy the string to keep it.
  return id > 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : names[0];
}

Material::Material(std::string name)
    : name_(std::move(name)), serial_(NextMaterialSerial()), life_(std::make_shared<const int>(0)) {}

// The owner isn't copied, so the copy starts unowned, and its fresh token expires with the copy
// rather than with the source.
Material::Material(const Material& other)
    : name_(other.name_),
      serial_(NextMaterialSerial()),
      properties_(other.properties_),
      keywords_(other.keywords_),
      life_(std::make_shared<const int>(0)) {}

// The serial and life token stay, so whatever tracks this material by them still finds it after
// the assignment.
Material& Material::operator=(const Material& other) {
  if (this != &other) {
    name_ = other.name_;
    properties_ = other.properties_;
    keywords_ = other.keywords_;
  }
  return *this;
}

Material::~Material() = default;

// The fallback covers both an unset id and a value of another kind: get_if gives null when, say, a
// float is read as a colour.
template <class T>
T Material::Read(int id, T fallback) const {
  auto it = properties_.find(id);
  if (it == properties_.end()) return fallback;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : fallback;
}

void Material::SetColor(int id, engine::Color value) {
  // Id 0 stands for the empty name, so a write to it is dropped.
  if (id != 0) properties_[id] = value;
}
engine::Color Material::GetColor(int id) const { return Read<engine::Color>(id, engine::Color::Clear()); }

void Material::SetFloat(int id, float value) {
  if (id != 0) properties_[id] = value;
}
float Material::GetFloat(int id) const { return Read<float>(id, 0.0f); }

void Material::SetVector(int id, glm::vec4 value) {
  if (id != 0) properties_[id] = value;
}
glm::vec4 Material::GetVector(int id) const { return Read<glm::vec4>(id, glm::vec4(0.0f)); }

void Material::SetTexture(int id, Texture2D value) {
  if (id != 0) properties_[id] = std::move(value);
}
Texture2D Material::GetTexture(int id) const { return Read<Texture2D>(id, Texture2D{}); }

bool Material::HasProperty(int id) const { return properties_.count(id) != 0; }

engine::Color Material::color() const {
  static const int id = Shader::PropertyToID(kMainColor);
  // Tests for presence because GetColor alone would give clear when unset. If the property holds
  // another kind, such as a float, the result is still clear, not white.
  return HasProperty(id) ? GetColor(id) : engine::Color::White();
}

void Material::SetColor(engine::Color value) { SetColor(kMainColor, value); }

void Material::EnableKeyword(std::string_view keyword) {
  if (keyword.empty() || IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

bool Material::OwnerAlive() const {
  if (owner_ == nullptr) return true;
  // The token is tested first: once it has expired, the owner pointer may dangle and must not be
  // followed.
  return !ownerMemory_.expired() && owner_->IsAlive();
}

void Material::SetOwner(const Object* owner, std::weak_ptr<const void> ownerMemory) {
  owner_ = owner;
  ownerMemory_ = std::move(ownerMemory);
}

}  // namespace engine
