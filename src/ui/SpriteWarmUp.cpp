#include "ui/SpriteWarmUp.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "art/SpriteLibrary.h"
#include "base/Runtime.h"
#include "platform/HttpClient.h"
#include "scene/Node.h"
#include "scene/Template.h"
#include "scene/templates/TemplateLibrary.h"
#include "ui/LazyImage.h"

namespace glorvin {

namespace {

// Template references nest no deeper than this (a loop of references ends here).
constexpr int MAX_TEMPLATE_DEPTH = 8;

void AddName(const std::string& name, std::vector<std::string>& names) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void CollectFromValue(const nlohmann::json& value, SpriteLibrary& sprites, std::vector<std::string>& names) {
  if (value.is_string()) {
    // Properties that are not sprites (node paths, texts) have no sprite of their name.
    const std::string& text = value.get_ref<const std::string&>();
    if (!text.empty() && sprites.Has(text)) AddName(text, names);
  } else if (value.is_structured()) {
    for (const nlohmann::json& item : value) CollectFromValue(item, sprites, names);
  }
}

void CollectFromNode(const TemplateNode& node, TemplateLibrary& templates, SpriteLibrary& sprites,
                     std::vector<std::string>& names, int depth) {
  if (!node.templatePath.empty() && depth < MAX_TEMPLATE_DEPTH) {
    if (auto loaded = templates.Load(node.templatePath)) {
      CollectFromNode((*loaded)->root, templates, sprites, names, depth + 1);
    }
  }
  for (const TemplateComponent& component : node.components) CollectFromValue(component.properties, sprites, names);
  for (const TemplateNode& child : node.children) CollectFromNode(child, templates, sprites, names, depth);
}

}  // namespace

SpriteWarmUp::SpriteWarmUp(Runtime& runtime)
    : runtime_(runtime), stage_(runtime.OnFrame(FrameStage::Scheduler, [this] { Step(); })) {}

void SpriteWarmUp::Add(LazyImage& image) {
  queue_.emplace_back(&image);
  if (!image.sprite.empty()) runtime_.Get<SpriteLibrary>().PaintAhead({image.sprite});
}

void SpriteWarmUp::Prefetch(const std::vector<std::string>& names) {
  std::vector<std::string> ahead;
  for (const std::string& name : names) {
    if (!IsPainted(name)) {
      AddName(name, names_);
      AddName(name, ahead);
    }
  }
  runtime_.Get<SpriteLibrary>().PaintAhead(ahead);
}

void SpriteWarmUp::PaintShown(const Node& root) {
  for (LazyImage* image : root.GetComponentsInChildren<LazyImage>()) {
    if (!image->IsPainted() && image->GetNode().ActiveInHierarchy()) image->Paint();
  }
}

size_t SpriteWarmUp::Pending() const {
  return static_cast<size_t>(
      std::count_if(queue_.begin(), queue_.end(), [](const Ref<LazyImage>& ref) { return ref && !ref->IsPainted(); }));
}

std::vector<std::string> SpriteWarmUp::SpritesOf(std::string_view path) {
  std::vector<std::string> names;
  TemplateLibrary& templates = runtime_.Get<TemplateLibrary>();
  if (auto loaded = templates.Load(path)) {
    CollectFromNode((*loaded)->root, templates, runtime_.Get<SpriteLibrary>(), names, 0);
  }
  return names;
}

bool SpriteWarmUp::IsLarge(const std::string& name) {
  const ArtRecipe* recipe = runtime_.Get<SpriteLibrary>().Recipes().Find(name);
  return recipe && static_cast<long long>(recipe->width) * recipe->height >= LARGE_PIXELS;
}

void SpriteWarmUp::HurryWanted() {
  if (queue_.empty() && names_.empty()) return;
  // The order the frames will take them in (the queue itself is partitioned only when they do).
  std::vector<std::string> order;
  for (const bool shown : {true, false}) {
    for (const Ref<LazyImage>& ref : queue_) {
      if (ref->IsWanted() && ref->GetNode().ActiveInHierarchy() == shown) order.push_back(ref->sprite);
    }
  }
  order.insert(order.end(), names_.begin(), names_.end());
  runtime_.Get<SpriteLibrary>().PaintFirst(order);
}

void SpriteWarmUp::Step() {
  std::erase_if(queue_, [](const Ref<LazyImage>& ref) { return !ref || ref->IsPainted(); });
  std::erase_if(names_, [this](const std::string& name) { return IsPainted(name); });
  HurryWanted();
  // The frame the first images arrive in is drawn with their stand-ins: it is the first frame.
  if (!queue_.empty() && !started_) {
    started_ = true;
    return;
  }
  if (queue_.empty() && names_.empty()) {
    waited_ = 0;
    return;
  }
  const HttpClient* http = runtime_.Find<HttpClient>();
  if (http && http->InFlight() > 0 && ++waited_ < MAX_WAIT_FRAMES) return;
  waited_ = 0;
  // Shown images first, then those fetched ahead, each group in the order they came.
  std::stable_partition(queue_.begin(), queue_.end(),
                        [](const Ref<LazyImage>& ref) { return ref->GetNode().ActiveInHierarchy(); });
  int painted = 0;
  for (const Ref<LazyImage>& ref : queue_) {
    LazyImage* image = ref.Get();
    if (!image->IsWanted()) continue;
    // A sprite painted already (by another image) costs nothing.
    const bool fresh = !IsPainted(image->sprite);
    image->Paint();
    if (fresh && ++painted >= PER_FRAME) return;
  }
  SpriteLibrary& sprites = runtime_.Get<SpriteLibrary>();
  size_t done = 0;
  for (; done < names_.size() && painted < PER_FRAME; ++done) {
    const std::string& name = names_[done];
    const bool large = IsLarge(name);
    if (large && painted > 0) break;
    (void)sprites.Find(name);
    MarkPainted(name);
    ++painted;
    if (large) {
      ++done;
      break;
    }
  }
  names_.erase(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(done));
}

}  // namespace glorvin
