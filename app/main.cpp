#include "engine/platform/Log.h"

int main() {
    engine::log::info("Difference: the game loop is not wired yet");
    return 0;
}
