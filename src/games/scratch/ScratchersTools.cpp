#include "games/scratch/ScratchersTools.h"

#include "base/Runtime.h"
#include "platform/Screen.h"
#include "scene/CanvasScaler.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/RawImage.h"
#include "scene/Scene.h"

namespace glorvin {

void ScratchersTools::ReadProperties(ScratchersTools& tools, PropertyReader& reader) {
  reader.ReadComponent<RawImage>("image", tools.image);
}

void ScratchersTools::Start() {
  CanvasScaler* scaler = GetNode().GetComponent<CanvasScaler>();
  if (!scaler) return;
  const float r = scaler->referenceResolution.x;
  const Vec2 screen = GetScene().GetRuntime().Get<Screen>().Size();
  scaler->referenceResolution = screen;
  if (!image || !(r > 0)) return;
  Node& node = image->GetNode();
  const Rect rect = node.GetRect();
  const float k = screen.x / r;
  node.SetSizeWithCurrentAnchors(0, rect.width * k);
  node.SetSizeWithCurrentAnchors(1, rect.height * k);
}

}  // namespace glorvin
