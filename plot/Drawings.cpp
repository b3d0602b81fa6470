#include "plot/Drawings.h"
#include "plot/DrawingsLoader.h"

namespace tarnwell {

namespace {

DrawingsLoader loader = nullptr;

}  // namespace

void setDrawingsLoader(DrawingsLoader newLoader) { loader = newLoader; }

Result<const Drawings*> drawings() {
  if (loader == nullptr) return refused("this program has no drawings");
  return loader();
}

}  // namespace tarnwell
