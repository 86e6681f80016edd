// The main of every test program. SDL is pointed at its dummy video and audio drivers before
// any test runs, so a test never opens a window or a sound device on the developer's desktop
// and runs the same on a machine without either; a driver named in the environment still wins.

#include "TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

namespace testsupport {

std::filesystem::path sourceDir() {
    return DIFF_TEST_SOURCE_DIR;
}

std::filesystem::path binaryDir() {
    return DIFF_TEST_BINARY_DIR;
}

std::filesystem::path contentDir() {
    return DIFF_TEST_CONTENT_DIR;
}

std::filesystem::path resourcesDir() {
    return DIFF_TEST_RESOURCES_DIR;
}

} // namespace testsupport

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
