#pragma once
// Graphics quality levels: an ordered list of named levels (index 0 the lowest), the current
// index, and per level the render-pipeline asset it draws with. Kept per engine; the host (or a
// test) sets the list; by default there is one level, "Default", without a pipeline asset.
// Nothing draws here: a front-end reads the current level and its asset.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

/// A render pipeline's settings asset.
class RenderPipelineAsset {
 public:
  explicit RenderPipelineAsset(std::string name) : name_(std::move(name)) {}
  virtual ~RenderPipelineAsset() = default;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

/// The pipeline asset with a multisample anti-aliasing setting; other assets have none.
class ForwardPipelineAsset : public RenderPipelineAsset {
 public:
  using RenderPipelineAsset::RenderPipelineAsset;
  /// 1 (off), 2, 4 or 8.
  int msaaSampleCount = 1;
};

struct QualityLevel {
  std::string name;
  /// None: the engine's built-in drawing.
  std::shared_ptr<RenderPipelineAsset> renderPipeline;
};

class QualityLevels : public Facility {
 public:
  explicit QualityLevels(Engine&);
  std::vector<QualityLevel> levels;
  int current = 0;
  /// Level changes that applied the expensive changes, and pipeline assignments (for tests).
  int expensiveChanges = 0;
  int pipelineAssignments = 0;
};

class QualitySettings {
 public:
  /// Replaces the list and makes `current` the current level (clamped into it). An empty list
  /// is ArgumentException.
  static void SetLevels(std::vector<QualityLevel> levels, int current = 0);
  static std::vector<std::string> names();
  static int count();
  static int GetQualityLevel();
  /// Clamped into the list.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  /// One level up or down; nothing at the end of the list.
  static void IncreaseLevel(bool applyExpensiveChanges = false);
  static void DecreaseLevel(bool applyExpensiveChanges = false);
  /// The current level's name.
  static std::string currentName();
  /// The current level's pipeline asset (none when it has none).
  static std::shared_ptr<RenderPipelineAsset> renderPipeline();
  /// Assigns the current level's pipeline asset.
  static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset);
  static QualityLevels& Levels();
};

}  // namespace engine
