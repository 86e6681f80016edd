#pragma once
// The folders a test program reads its files from, fixed when the program is built
// (TestMain.cpp), so the program finds them run by hand from anywhere, not only under ctest.

#include <filesystem>

namespace testsupport {

/// The source tree the program was built from. Pure function.
std::filesystem::path sourceDir();
/// The build tree the program was built in (the content pack, the tools, the resources). Pure function.
std::filesystem::path binaryDir();
/// The build's content pack folder (the catalog and the level files). Pure function.
std::filesystem::path contentDir();
/// The app's built-in resources folder of the build. Pure function.
std::filesystem::path resourcesDir();

} // namespace testsupport
