#pragma once
// A scene handle: a small value that names one loaded (or once loaded) scene.
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  /// An invalid scene (no name, build index -1, not loaded).
  Scene() = default;
  bool IsValid() const;
  /// File name without folders and extension ("Scenes/Levels/Level1" -> "Level1").
  const std::string& name() const;
  /// As in the build list ("Scenes/Levels/Level1"); empty for scenes outside it.
  const std::string& path() const;
  /// Position in the build list; -1 for scenes outside it (prototypes, the surviving scene).
  int buildIndex() const;
  bool isLoaded() const;
  int rootCount() const;
  /// The scene's root objects in sibling order.
  std::vector<GameObject*> GetRootGameObjects() const;
  /// Distinct for every load, never reused.
  int handle() const { return handle_; }
  bool operator==(const Scene& other) const { return handle_ == other.handle_; }

 private:
  friend class World;
  friend class GameObject;
  friend class SceneManager;
  explicit Scene(int handle) : handle_(handle) {}
  int handle_ = 0;
};

}  // namespace engine
