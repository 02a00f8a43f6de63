#include "content/ProjectContext.h"

#include "content/Content.h"
#include "content/PrivacyPresenters.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/di/SceneInjection.h"
#include "engine/resources/Resources.h"
#include "framework/backend/ServerRequestHandler.h"
#include "framework/core/config/ConfigInstaller.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/gateway/TeskFrameworkInstaller.h"
#include "template/core/config/StandardSetupConfigs.h"

namespace Corvane::Content {

using Framework::TeskFrameworkConfigs;

// The engine makes its scenes and frame-loop waits before any context, so they are shut down
// after it: the framework goes down while they still exist.
ProjectContext::ProjectContext(engine::Engine&) {}

ProjectContext::~ProjectContext() = default;

void ProjectContext::Compose() {
  if (composed_ || compositionError_) throw engine::InvalidOperationException("The project context is composed once");
  try {
    Framework::TeskFrameworkInstaller framework;
    framework.serverRequestHandler = std::make_shared<Framework::TeskPylon::ServerRequestHandler>();
    framework.frameworkUICanvas = FrameworkUICanvasPrefab;
    container_.Install(framework);
    // The game's privacy dialogs, resolved by the age check and the GDPR step when they show.
    container_.Bind<Framework::Privacy::FEV::IAgeCheckPresenter>().To<AgeCheckPresenter>().AsSingle();
    container_.Bind<Framework::Privacy::GDPR::IGdprPresenter>().To<GdprPresenter>().AsSingle();

    // The authored framework record; its built-in defaults where the asset says nothing.
    Framework::ConfigInstaller configs;
    auto authored = engine::Resources::Load<TeskFrameworkConfigs::TeskFrameworkConfigData>("TeskFrameworkConfigs");
    configs.AddConfig(authored ? std::make_shared<TeskFrameworkConfigs>(*authored)
                               : std::make_shared<TeskFrameworkConfigs>());
    configs.AddConfig(StandardSetupConfigs::FromResources());
    container_.Install(configs);

    // The settings asset is read when first asked for: asked here, a damaged one stops the
    // start-up before any scene object depends on it.
    container_.Resolve<Framework::TeskFrameworkSettings>();
  } catch (const std::exception& e) {
    compositionError_ = std::string("The framework could not be composed: ") + e.what();
    engine::Debug::LogError(*compositionError_);
    return;
  }
  composed_ = true;
  injection_ = engine::di::InjectSceneObjects(container_);
  Composed.Invoke(container_);
  container_.Initialize();
}

void ProjectContext::Shutdown() {
  container_.Dispose();
  injection_.Dispose();
}

}  // namespace Corvane::Content
