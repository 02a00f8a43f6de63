#pragma once
// What a renderer draws with, as state: named shader properties (colours, floats, vectors,
// textures) and keywords. There are no shaders; a front-end or a test reads the values.
//
// Property names map to ids once per process (`Shader::PropertyToID`), so game code can cache
// an id in a static and use it on every material in every engine. A property holds one value of
// one kind: setting it with another kind replaces it. Reading a property that is unset, or set
// with another kind, gives that kind's default: 0, a zero vector, black with alpha 0
// (`Color::Clear()`), a texture with no name. Colours are kept as given, never clamped: HDR
// values such as 255 are intensities.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Texture2D.h"
#include "engine/ui/Color.h"

namespace engine {

class Object;

class Shader {
 public:
  /// The id of a property name, the same for the whole process (never reset between
  /// engines); ids start at 1 in the order names are first asked for. An empty name is 0.
  static int PropertyToID(std::string_view name);
  /// The name of an id given out before; empty for any other.
  static const std::string& PropertyName(int id);

  /// Global keywords and vectors, of the current engine (every engine starts with none): what
  /// all shaders read beside their materials' own values.
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
  /// The global keywords on, in the order they were turned on.
  static std::vector<std::string> EnabledGlobalKeywords();
  static void SetGlobalVector(std::string_view name, const glm::vec4& value);
  static void SetGlobalVector(int id, const glm::vec4& value);
  /// The zero vector when unset.
  static glm::vec4 GetGlobalVector(std::string_view name);
  static glm::vec4 GetGlobalVector(int id);
};

class Material {
 public:
  /// The main colour and texture of the conventions the game's shaders follow.
  static constexpr const char* kMainColor = "_BaseColor";
  static constexpr const char* kMainTexture = "_BaseMap";
  /// Emission is a plain colour property, drawn while the keyword is on.
  static constexpr const char* kEmissionColor = "_EmissionColor";
  static constexpr const char* kEmissionKeyword = "_EMISSION";

  explicit Material(std::string name = "Material");
  /// A new material with the same name, properties and keywords: an instance of `other`.
  Material(const Material& other);
  /// Takes the properties and keywords; keeps its own identity and owner.
  Material& operator=(const Material& other);
  ~Material();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Unique in the process, never reused, and never equal to a scene object's id: tweens of
  /// this material are known by it (`Tweens::Kill(material)`).
  std::int64_t GetInstanceID() const { return serial_; }

  // --- properties, by name or by id ---------------------------------------------------------
  void SetColor(std::string_view name, engine::Color value) { SetColor(Shader::PropertyToID(name), value); }
  void SetColor(int id, engine::Color value);
  engine::Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  engine::Color GetColor(int id) const;

  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;

  void SetVector(std::string_view name, glm::vec4 value) { SetVector(Shader::PropertyToID(name), value); }
  void SetVector(int id, glm::vec4 value);
  glm::vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  glm::vec4 GetVector(int id) const;

  void SetTexture(std::string_view name, Texture2D value) { SetTexture(Shader::PropertyToID(name), std::move(value)); }
  void SetTexture(int id, Texture2D value);
  Texture2D GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  Texture2D GetTexture(int id) const;

  /// Set with any kind of value.
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const;

  /// "_BaseColor"; white until set.
  engine::Color color() const;
  void SetColor(engine::Color value);
  /// "_BaseMap"; none until set.
  Texture2D mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(Texture2D value) { SetTexture(kMainTexture, std::move(value)); }

  // --- keywords -------------------------------------------------------------------------------
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  /// The keywords on, in the order they were turned on.
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }

  // --- lifetime, for tweens -------------------------------------------------------------------
  /// Expires when this material is destroyed.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  /// False once the object that owns this material (the renderer it was made for) has been
  /// destroyed; true for a material nobody owns.
  bool OwnerAlive() const;
  /// The renderer that made it as its own instance; null for a shared one.
  const Object* owner() const { return owner_; }
  /// Whether `memory` is the owner token it was tied to (an address alone may be reused).
  bool IsOwnedThrough(const void* memory) const { return owner_ && ownerMemory_.lock().get() == memory; }
  /// Ties the material to an owner: the renderer that made it as its own instance.
  void SetOwner(const Object* owner, std::weak_ptr<const void> ownerMemory);

 private:
  using Value = std::variant<engine::Color, float, glm::vec4, Texture2D>;
  template <class T>
  T Read(int id, T fallback) const;

  std::string name_;
  std::int64_t serial_;
  std::unordered_map<int, Value> properties_;
  std::vector<std::string> keywords_;
  std::shared_ptr<const int> life_;
  // The owner is reached only while its memory is (the token), then asked whether it is alive.
  const Object* owner_ = nullptr;
  std::weak_ptr<const void> ownerMemory_;
};

}  // namespace engine
