/*
 * Throws the first body of the shipped level with one straight flick and prints what becomes of
 * it, asserting only that the level starts. It prints where the bodies lie, then the controller's
 * state after the flick, then torso and anchor positions every five frames, and last the session's
 * reports.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/minigames/CoffinRagdoll/CoffinRagdollLevel.h"

namespace Corvane::MiniGames::CoffinRagdoll {
namespace {

using Testing::CoffinRagdollLevel;

TEST(CoffinRagdollProbe, Where) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  for (auto* b : level.bodies) {
    glm::vec2 s = CoffinRagdollLevel::ScreenOf(*b);
    std::printf("body at %f %f world %f %f %f\n", s.x, s.y, b->anchoredTransform->position().x, b->anchoredTransform->position().y, b->anchoredTransform->position().z);
  }
  std::printf("frame %lld dpi %f\n", (long long)level.session.Frame(), engine::Screen::dpi());
  level.Flick(CoffinRagdollLevel::ScreenOf(*level.bodies[0]), {0.0f, 20.0f}, 10);
  std::printf("dragging %d cooldown %d smoothed %f %f offset %f\n", level.handler->Dragging(), level.handler->Cooldown(), level.handler->SmoothedDelta().x, level.handler->SmoothedDelta().y, level.handler->Offset().z);
  for (int i = 0; i < 40; ++i) {
    level.Step(5);
    engine::Ref<ThrowableRagdoll> r = level.handler->ragdolls.front();
    // A coffined body leaves the list, which makes the other body the front one, so the trace ends
    // here instead of following a body nobody threw.
    if (level.handler->ragdolls.size() < 2) break;
    auto* b = r.Get();
    std::printf("t %d torso %f %f %f anchor %f %f %f\n", i, b->anchoredTransform->position().x, b->anchoredTransform->position().y, b->anchoredTransform->position().z, b->Anchor()->transform().position().x, b->Anchor()->transform().position().y, b->Anchor()->transform().position().z);
  }
  for (auto& r : level.session.Reports()) std::printf("report %s\n", r.c_str());
}

}  // namespace
}  // namespace Corvane::MiniGames::CoffinRagdoll
