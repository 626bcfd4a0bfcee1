#pragma once
// Where the checks find the installation tree: its sources (install/) and the
// tree staged in the build folder. The build passes both; building these
// checks stages the tree first.
#include <filesystem>

#if !defined(TOVEL_INSTALL_SOURCE_DIR) || !defined(TOVEL_STAGE_DIR)
#error "install/CMakeLists.txt passes TOVEL_INSTALL_SOURCE_DIR and TOVEL_STAGE_DIR to these checks"
#endif

namespace tovel::testing {

inline std::filesystem::path installSources() { return TOVEL_INSTALL_SOURCE_DIR; }
inline std::filesystem::path stagedInstallationRoot() { return TOVEL_STAGE_DIR; }
inline std::filesystem::path findProgramFolder() { return stagedInstallationRoot() / "bin"; }

}  // namespace tovel::testing
