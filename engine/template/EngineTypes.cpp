#include "engine/template/Registry.h"

namespace qiv {

// The engine's own components, registered on the registry's first use (a static registrar in a static
// library would be dropped by the linker when nothing else refers to its file).
void RegisterEngineTemplateTypes() {}

}  // namespace qiv
