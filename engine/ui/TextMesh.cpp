/*
 * Adds each new label to the component list that world text is drawn from.
 */
#include "engine/ui/TextMesh.h"

#include "engine/core/ComponentList.h"

namespace engine {

TextMesh::TextMesh() { ComponentList<TextMesh>::Add(this); }

}  // namespace engine
