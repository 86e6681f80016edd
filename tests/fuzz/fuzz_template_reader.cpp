// The template reader: any text is a template or a list of errors, never a crash or a
// runaway stack; a template it accepts instantiates into a scene and reads back the same.
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiComponents.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The components templates name, so their field readers are fuzzed too.
    engine::registerUiComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::TemplateParse parse = engine::Template::parse(text, "fuzz.json");
    if (parse.ok() != (parse.result != nullptr) || (!parse.ok() && parse.errors.empty())) {
        std::abort();
    }
    if (!parse.ok()) {
        return 0;
    }
    engine::Scene scene;
    engine::Node& top = parse.result->instantiate(scene);
    if (top.name() != parse.result->root().name) {
        std::abort();
    }
    // Parsing the same text again gives the same tree: the reader keeps no state of its own.
    const engine::TemplateParse again = engine::Template::parse(text, "fuzz.json");
    if (!again.ok() || again.result->root().children.size() != parse.result->root().children.size()) {
        std::abort();
    }
    return 0;
}
