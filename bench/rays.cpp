// One all-hits ray against a mesh collider of 1,000 and of 10,000 triangles (BM_AllHitsRay/<n>):
// four stacked sheets facing the ray, so each ray meets the mesh four times whatever its size.
// The mesh keeps a hierarchy of boxes, so the larger mesh costs little more than the smaller:
// the bound holds the ratio of the two, measured in the same run, to 2.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/Bounds.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kSheets = 4;
constexpr float kHalf = 1.0f;
constexpr std::size_t kHitsPerRay = kSheets;

// Cells across and down one sheet, two triangles each: kSheets × 2 × across × down triangles.
struct Grid {
  int across;
  int down;
};
Grid GridFor(int triangles) { return triangles == 1000 ? Grid{25, 5} : Grid{50, 25}; }

engine::MeshCollider& Sheets(int triangles) {
  const Grid grid = GridFor(triangles);
  auto& mesh = engine::GameObject::Create("Sheets").AddComponent<engine::MeshCollider>();
  std::vector<glm::vec3>& vertices = mesh.vertices.Edit();
  std::vector<int>& indices = mesh.triangles.Edit();
  for (int s = 0; s < kSheets; ++s) {
    const int first = static_cast<int>(vertices.size());
    for (int j = 0; j <= grid.down; ++j) {
      for (int i = 0; i <= grid.across; ++i) {
        vertices.emplace_back(2.0f * kHalf * static_cast<float>(i) / static_cast<float>(grid.across) - kHalf,
                              2.0f * kHalf * static_cast<float>(j) / static_cast<float>(grid.down) - kHalf,
                              1.0f + static_cast<float>(s));
        mesh.uv.emplace_back(static_cast<float>(i) / static_cast<float>(grid.across),
                             static_cast<float>(j) / static_cast<float>(grid.down));
      }
    }
    const int row = grid.across + 1;
    for (int j = 0; j < grid.down; ++j) {
      for (int i = 0; i < grid.across; ++i) {
        const int a = first + j * row + i, b = a + 1, d = a + row, c = d + 1;
        indices.insert(indices.end(), {a, d, c, a, c, b});
      }
    }
  }
  return mesh;
}

// A few rays across the sheets, none along a grid line of either mesh.
constexpr std::array<glm::vec2, 4> kRays{{{0.013f, 0.021f}, {-0.517f, 0.333f}, {0.711f, -0.605f}, {-0.29f, -0.87f}}};

void BM_AllHitsRay(benchmark::State& state) {
  engine::Engine engine;
  const int triangles = static_cast<int>(state.range(0));
  engine::MeshCollider& mesh = Sheets(triangles);
  if (static_cast<int>(mesh.triangles.size()) != 3 * triangles) state.SkipWithError("the mesh has another size");
  // The first ray builds the mesh's hierarchy; the rays timed use it.
  if (engine::Physics::RaycastAllHits(engine::Ray({0, 0, 0}, {0, 0, 1})).size() != kHitsPerRay) {
    state.SkipWithError("a ray does not meet every sheet");
  }
  std::size_t n = 0;
  for (auto _ : state) {
    const glm::vec2 at = kRays[n++ % kRays.size()];
    auto hits = engine::Physics::RaycastAllHits(engine::Ray({at.x, at.y, 0.0f}, {0, 0, 1}));
    if (hits.size() != kHitsPerRay) {
      state.SkipWithError("a ray missed a sheet");
      break;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_AllHitsRay)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBounds(argc, argv,
                              {{"all-hits ray, 10,000-triangle mesh over 1,000-triangle mesh", "BM_AllHitsRay/10000",
                                "BM_AllHitsRay/1000", 2.0}});
}
