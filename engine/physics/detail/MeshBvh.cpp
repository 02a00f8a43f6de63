/*
 * Builds a balanced box tree over a mesh's triangles and tests rays against its boxes. The
 * constructor collects the usable triangles with their centroids, and Build then reorders both
 * arrays in place until each leaf owns a contiguous range of order_. Traverse calls Enter to
 * decide which nodes to visit and in what order. Nodes refer to each other by index, and the two
 * children of a node always sit side by side.
 */
#include "engine/physics/detail/MeshBvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

namespace engine::detail {

namespace {

constexpr std::uint32_t kLeafTriangles = 4;
// Boxes grow by this share of their size (and at least kPadFloor) so rounding never drops a
// triangle whose exact test would hit.
constexpr float kPadShare = 1e-4f;
// A mesh flat along an axis has no extent there, so the share alone would leave its box with no
// thickness.
constexpr float kPadFloor = 1e-6f;

}  // namespace

MeshBvh::MeshBvh(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles) {
  const int vertexCount = static_cast<int>(vertices.size());
  std::vector<glm::vec3> centroids;
  // Comparing t + 2 ignores an incomplete last triple and keeps the unsigned arithmetic from
  // wrapping on an empty list.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
    // Keeps the triangle's number in the mesh, even after skipped ones. centroids must stay
    // parallel to order_ from here on.
    order_.push_back(static_cast<int>(t / 3));
    centroids.push_back((vertices[static_cast<std::size_t>(i0)] + vertices[static_cast<std::size_t>(i1)] +
                         vertices[static_cast<std::size_t>(i2)]) /
                        3.0f);
  }
  // No nodes at all is the empty tree, which Traverse checks for before it reads the root.
  if (order_.empty()) return;
  nodes_.reserve(2 * order_.size() / kLeafTriangles + 2);
  nodes_.emplace_back();
  Build(centroids, vertices, triangles);
}

// Splits each node at the median of its centroids along their widest axis, so the tree is
// balanced whatever the mesh (depth about log2 of the triangles over the leaf size).
void MeshBvh::Build(std::vector<glm::vec3>& centroids, const std::vector<glm::vec3>& vertices,
                    const std::vector<int>& triangles) {
  // Node index and the half-open range of order_ it covers; an explicit stack takes the place of
  // recursion.
  struct Job {
    std::uint32_t node, begin, end;
  };
  std::vector<Job> jobs{{0, 0, static_cast<std::uint32_t>(order_.size())}};
  while (!jobs.empty()) {
    const Job job = jobs.back();
    jobs.pop_back();
    glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    glm::vec3 clo = lo, chi = hi;
    for (std::uint32_t i = job.begin; i < job.end; ++i) {
      const std::size_t first = static_cast<std::size_t>(order_[i]) * 3;
      for (std::size_t k = 0; k < 3; ++k) {
        const glm::vec3& v = vertices[static_cast<std::size_t>(triangles[first + k])];
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      clo = glm::min(clo, centroids[i]);
      chi = glm::max(chi, centroids[i]);
    }
    // An extent of 10 is padded by 0.001 on each side, an extent of 0 by 1e-6.
    const glm::vec3 pad = glm::max((hi - lo) * kPadShare, glm::vec3(kPadFloor));
    nodes_[job.node].lo = lo - pad;
    nodes_[job.node].hi = hi + pad;
    const std::uint32_t n = job.end - job.begin;
    if (n <= kLeafTriangles) {
      nodes_[job.node].first = job.begin;
      nodes_[job.node].count = n;
      continue;
    }
    const glm::vec3 spread = chi - clo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Here n is at least 5, so both halves are non-empty and the loop ends even when all centroids
    // coincide: begin 8 and n 5 give mid 10, halves of 2 and 3.
    const std::uint32_t mid = job.begin + n / 2;
    // Sort the pair (triangle, centroid) by the centroid on the axis, ties by triangle index so
    // the tree is the same on every run.
    std::vector<std::uint32_t> idx(n);
    for (std::uint32_t i = 0; i < n; ++i) idx[i] = job.begin + i;
    // Only partitions around the median; order within a half does not matter. Indices are moved
    // because the comparison reads order_ and centroids, which must stay unchanged until it is
    // done.
    std::nth_element(idx.begin(), idx.begin() + (mid - job.begin), idx.end(), [&](std::uint32_t a, std::uint32_t b) {
      const float ca = centroids[a][axis], cb = centroids[b][axis];
      return ca < cb || (ca == cb && order_[a] < order_[b]);
    });
    std::vector<int> order(n);
    std::vector<glm::vec3> cents(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      order[i] = order_[idx[i]];
      cents[i] = centroids[idx[i]];
    }
    std::copy(order.begin(), order.end(), order_.begin() + job.begin);
    std::copy(cents.begin(), cents.end(), centroids.begin() + job.begin);
    // Adding nodes may reallocate the vector, so the parent is reached by index again instead of
    // through a reference held across the growth.
    const auto children = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[job.node].first = children;
    nodes_[job.node].count = 0;
    jobs.push_back({children, job.begin, mid});
    jobs.push_back({children + 1, mid, job.end});
  }
}

float MeshBvh::Enter(const Node& node, const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float limit) {
  float tMin = 0.0f;
  float tMax = limit;
  for (int i = 0; i < 3; ++i) {
    // A negative scale swaps the box's faces, hence the min and max after it.
    const float a = node.lo[i] * scale[i], b = node.hi[i] * scale[i];
    const float lo = std::min(a, b), hi = std::max(a, b);
    // A ray parallel to this pair of faces has no crossing to compute: it is between them for
    // every t or for none.
    if (d[i] == 0.0f) {
      if (o[i] < lo || o[i] > hi) return -1.0f;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t0 = (lo - o[i]) * inv, t1 = (hi - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    // Narrows the interval shared by the axes: faces at 2 and 4, origin 0 and direction 1 leave
    // [2, 4], and a limit of 1 makes that a miss.
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return -1.0f;
  }
  // An origin inside the box yields 0, so a negative result can only mean a miss.
  return tMin;
}

}  // namespace engine::detail
