#include "games/scratch/ScratchersMaterial.h"

#include "scene/RawImage.h"

namespace glorvin {

void ScratchersMaterial::Apply(RawImage& image) const {
  image.texture = brushTex;
  image.mask = maskTex;
}

}  // namespace glorvin
