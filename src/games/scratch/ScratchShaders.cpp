#include "games/scratch/ScratchShaders.h"

#include "games/scratch/PaintBrushMaterial.h"
#include "games/scratch/ScratchersMaterial.h"

namespace glorvin {

bool ScratchShaders::Find(std::string_view name) const {
  if (missing_.count(name)) return false;
  return name == PaintBrushMaterial::SHADER || name == ScratchersMaterial::SHADER;
}

}  // namespace glorvin
