/*
 * Builds the folders and the file URL that bundles are read from.
 */
#include "app/resources/ResConfig.h"

#include "app/device/DeviceManager.h"
#include "platform/device/Storage.h"

namespace QZ::Game::ResConfig {

std::string AppContentPath() { return platform::PackagedContentFolder().string() + "/"; }

std::string DataPath() { return DeviceManager::Ins().GetInternalStoragePath() + "/ab/"; }

std::string ResAgrmPath() { return "file://" + DataPath(); }

}  // namespace QZ::Game::ResConfig
