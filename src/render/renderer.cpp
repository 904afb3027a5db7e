#include "render/renderer.h"

namespace tablira {

// Interim: the card painter is not built yet, so every run reports that nothing was written.
Status renderSnippet(const SnippetItem&, const std::string&) {
  return Error("la generación de imágenes aún no está disponible en esta versión");
}

}  // namespace tablira
