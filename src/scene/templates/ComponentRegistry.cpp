/*
 * Maps the type names used in templates to factories that add a component to a node and fill it
 * from the entry's properties. The constructor registers the scene's own types; later
 * registrations go into the same map, which the template library searches for each component
 * entry. The lambdas below write into a component that Register has just added, and the Read
 * helpers hold the keys that related types share. References to other components and nodes go
 * through the reader and are resolved once the whole tree exists, so a lambda can't rely on them
 * being set.
 */
#include "scene/templates/ComponentRegistry.h"

#include "art/SpriteLibrary.h"
#include "base/Runtime.h"
#include "scene/Canvas.h"
#include "scene/CanvasGroup.h"
#include "scene/CanvasScaler.h"
#include "scene/RawImage.h"
#include "scene/RectMask.h"
#include "scene/Scene.h"
#include "scene/SpriteRenderer.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "scene/widgets/ContentSizeFitter.h"
#include "scene/widgets/GridLayoutGroup.h"
#include "scene/widgets/HorizontalLayoutGroup.h"
#include "scene/widgets/InputField.h"
#include "scene/widgets/LayoutElement.h"
#include "scene/widgets/ScrollRect.h"
#include "scene/widgets/Toggle.h"
#include "scene/widgets/ToggleGroup.h"
#include "scene/widgets/VerticalLayoutGroup.h"

namespace glorvin {

namespace {

// Shared by a text's "alignment" and a layout group's "childAlignment", so both accept the same
// nine names. The array behind the list lives as long as the list object, here the whole run.
const std::initializer_list<std::pair<std::string_view, TextAnchor>> ANCHORS = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// Reaches the library through the node being built, so a factory needs no runtime of its own.
SpriteLibrary& Sprites(PropertyReader& p) { return p.GetNode().GetScene().GetRuntime().Get<SpriteLibrary>(); }

// The keys common to Image, RawImage and Text. SpriteRenderer reads its colour itself and has no
// "raycastTarget" key.
void ReadGraphic(Graphic& g, PropertyReader& p) {
  p.Read("color", g.color);
  p.Read("raycastTarget", g.raycastTarget);
}

// The keys common to Button, Toggle and InputField, each of which calls this before reading its
// own.
void ReadSelectable(Selectable& s, PropertyReader& p) {
  bool interactable = true;
  p.Read("interactable", interactable);
  // Goes through the setter, so the value is read into a local first. The local starts as true,
  // which makes a selectable interactable unless the template says otherwise.
  s.SetInteractable(interactable);
  // The graphic may belong to a node that is built later, so the field is filled when references
  // are resolved, not during this call.
  p.ReadComponent<Graphic>("targetGraphic", s.targetGraphic);
  p.ReadEnum("transition", s.transition,
             {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
  p.Read("normalColor", s.normalColor);
  p.Read("pressedColor", s.pressedColor);
  p.Read("disabledColor", s.disabledColor);
  p.Read("colorMultiplier", s.colorMultiplier);
}

// Padding and child alignment, shared by the linear groups and the grid. Padding comes as one
// number for all four sides or as four numbers: 8 gives {8, 8, 8, 8}, and [4, 4, 10, 0] gives left
// 4, right 4, top 10, bottom 0.
void ReadPadding(LayoutGroup& g, PropertyReader& p) {
  // Read raw because the value may have either of two shapes. Without the key the group keeps its
  // default padding.
  if (const auto* v = p.Raw("padding")) {
    if (v->is_number()) {
      const float k = v->get<float>();
      g.padding = {k, k, k, k};
    } else if (v->is_array() && v->size() == 4 && (*v)[0].is_number() && (*v)[1].is_number() && (*v)[2].is_number() &&
               (*v)[3].is_number()) {
      g.padding = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
    } else {
      // Reached by an array of another length, one with a non-number in it, or any other JSON
      // type. The group's padding is left as it was.
      p.Fail("padding", "must be a number or [left, right, top, bottom]");
    }
  }
  p.ReadEnum("childAlignment", g.childAlignment, ANCHORS);
}

// Takes the common base class, so the vertical and horizontal groups accept exactly the same keys.
void ReadLinearGroup(HorizontalOrVerticalLayoutGroup& g, PropertyReader& p) {
  ReadPadding(g, p);
  p.Read("spacing", g.spacing);
  p.Read("childControlWidth", g.childControlWidth);
  p.Read("childControlHeight", g.childControlHeight);
  p.Read("childForceExpandWidth", g.childForceExpandWidth);
  p.Read("childForceExpandHeight", g.childForceExpandHeight);
  p.Read("reverseArrangement", g.reverseArrangement);
}

}  // namespace

ComponentRegistry::ComponentRegistry() { RegisterSceneComponents(); }

void ComponentRegistry::Register(std::string type, Factory factory) {
  factories_[std::move(type)] = std::move(factory);
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer leads into the map and stays valid while other types are added; registering the same
// name again changes the factory behind it.
const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view type) const {
  auto it = factories_.find(type);
  return it == factories_.end() ? nullptr : &it->second;
}

// The names and keys here are the template format. An enumerator or field can be renamed in C++,
// but its string has to stay, or existing templates stop matching.
void ComponentRegistry::RegisterSceneComponents() {
  Register<Canvas>("Canvas", [](Canvas& c, PropertyReader& p) {
    p.Read("overrideSorting", c.overrideSorting);
    p.Read("sortingOrder", c.sortingOrder);
  });
  Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, PropertyReader& p) {
    using S = CanvasScaler;
    p.ReadEnum("uiScaleMode", s.uiScaleMode,
               {{"ConstantPixelSize", S::ScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", S::ScaleMode::ScaleWithScreenSize},
                {"ConstantPhysicalSize", S::ScaleMode::ConstantPhysicalSize}});
    p.Read("referenceResolution", s.referenceResolution);
    p.ReadEnum("screenMatchMode", s.screenMatchMode,
               {{"MatchWidthOrHeight", S::ScreenMatchMode::MatchWidthOrHeight},
                {"Expand", S::ScreenMatchMode::Expand},
                {"Shrink", S::ScreenMatchMode::Shrink}});
    p.Read("matchWidthOrHeight", s.matchWidthOrHeight);
    p.Read("scaleFactor", s.scaleFactor);
    p.ReadEnum("physicalUnit", s.physicalUnit,
               {{"Centimeters", S::Unit::Centimeters},
                {"Millimeters", S::Unit::Millimeters},
                {"Inches", S::Unit::Inches},
                {"Points", S::Unit::Points},
                {"Picas", S::Unit::Picas}});
    p.Read("fallbackScreenDPI", s.fallbackScreenDPI);
    p.Read("defaultSpriteDPI", s.defaultSpriteDPI);
    p.Read("referencePixelsPerUnit", s.referencePixelsPerUnit);
  });
  Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, PropertyReader& p) {
    p.Read("alpha", g.alpha);
    p.Read("interactable", g.interactable);
    p.Read("blocksRaycasts", g.blocksRaycasts);
    p.Read("ignoreParentGroups", g.ignoreParentGroups);
  });
  Register<UIImage>("Image", [](UIImage& image, PropertyReader& p) {
    ReadGraphic(image, p);
    std::string sprite;
    p.Read("sprite", sprite);
    // The result isn't checked: a name the library doesn't have leaves the image without a sprite
    // and doesn't fail the build here.
    if (!sprite.empty()) image.SetSprite(sprite);
    // "type" names the component itself, so the image's type goes by another key.
    p.ReadEnum(
        "imageType", image.type,
        {{"Simple", UIImage::Type::Simple}, {"Sliced", UIImage::Type::Sliced}, {"Filled", UIImage::Type::Filled}});
    p.ReadEnum("fillMethod", image.fillMethod,
               {{"Horizontal", UIImage::FillMethod::Horizontal},
                {"Vertical", UIImage::FillMethod::Vertical},
                {"Radial360", UIImage::FillMethod::Radial360}});
    p.Read("fillOrigin", image.fillOrigin);
    p.Read("fillAmount", image.fillAmount);
    p.Read("fillClockwise", image.fillClockwise);
    p.Read("fillCenter", image.fillCenter);
    p.Read("preserveAspect", image.preserveAspect);
    p.ReadEnum("material", image.material, {{"None", ImageMaterial::None}, {"Grey", ImageMaterial::Grey}});
    // A request to act once, not a setting that the image keeps, so it is read into a local.
    bool nativeSize = false;
    p.Read("setNativeSize", nativeSize);
    // Has to follow the sprite lookup, because without a sprite SetNativeSize does nothing. The
    // node's own rect was applied before its components, so this replaces the size given there;
    // the rect of an entry that includes this template is applied later and can still change it.
    if (nativeSize) image.SetNativeSize();
  });
  Register<RawImage>("RawImage", [](RawImage& raw, PropertyReader& p) {
    ReadGraphic(raw, p);
    std::string texture;
    p.Read("texture", texture);
    if (!texture.empty()) raw.texture = Sprites(p).Get(texture);
    p.Read("uvRect", raw.uvRect);
  });
  // The fields are written directly, with no call to refresh anything: Text::Layout compares the
  // text and the layout settings with its cached copies on each call.
  Register<Text>("Text", [](Text& t, PropertyReader& p) {
    ReadGraphic(t, p);
    p.Read("text", t.text);
    p.Read("fontSize", t.fontSize);
    p.Read("bold", t.bold);
    p.ReadEnum("alignment", t.alignment, ANCHORS);
    p.Read("lineSpacing", t.lineSpacing);
    p.ReadEnum("horizontalOverflow", t.horizontalOverflow,
               {{"Wrap", Text::HorizontalOverflow::Wrap}, {"Overflow", Text::HorizontalOverflow::Overflow}});
    p.ReadEnum("verticalOverflow", t.verticalOverflow,
               {{"Truncate", Text::VerticalOverflow::Truncate}, {"Overflow", Text::VerticalOverflow::Overflow}});
    p.Read("resizeTextForBestFit", t.resizeTextForBestFit);
    p.Read("resizeTextMinSize", t.resizeTextMinSize);
    p.Read("resizeTextMaxSize", t.resizeTextMaxSize);
    p.Read("outlineColor", t.outlineColor);
    p.Read("outlineWidth", t.outlineWidth);
    p.Read("shadowColor", t.shadowColor);
    p.Read("shadowOffset", t.shadowOffset);
  });
  Register<Button>("Button", [](Button& b, PropertyReader& p) { ReadSelectable(b, p); });
  Register<Toggle>("Toggle", [](Toggle& t, PropertyReader& p) {
    ReadSelectable(t, p);
    bool on = false;
    p.Read("isOn", on);
    // Set in every case, so a toggle without "isOn" is explicitly put to off. This happens before
    // the group is handed over below.
    t.SetIsOn(on, false);
    p.ReadComponent<Graphic>("graphic", t.graphic);
    // Uses a callback because the group has to be passed to SetGroup, not stored in a field. It
    // may run after this lambda has returned; the capture refers to the component itself, which
    // belongs to the node, and not to a local.
    p.ReadComponent<ToggleGroup>("group", std::function<void(ToggleGroup*)>([&t](ToggleGroup* g) { t.SetGroup(g); }));
  });
  Register<ToggleGroup>("ToggleGroup",
                        [](ToggleGroup& g, PropertyReader& p) { p.Read("allowSwitchOff", g.allowSwitchOff); });
  Register<InputField>("InputField", [](InputField& f, PropertyReader& p) {
    ReadSelectable(f, p);
    std::string text;
    p.Read("text", text);
    // Goes through SetText even when the template has no "text" key, in which case it gets an
    // empty string.
    f.SetText(text);
    p.ReadComponent<Text>("textComponent", f.textComponent);
    p.ReadComponent<Graphic>("placeholder", f.placeholder);
    p.Read("characterLimit", f.characterLimit);
    using C = InputField::ContentType;
    p.ReadEnum("contentType", f.contentType,
               {{"Standard", C::Standard},
                {"IntegerNumber", C::IntegerNumber},
                {"DecimalNumber", C::DecimalNumber},
                {"Alphanumeric", C::Alphanumeric},
                {"EmailAddress", C::EmailAddress},
                {"Password", C::Password}});
  });
  Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, PropertyReader& p) {
    std::string sprite;
    p.Read("sprite", sprite);
    if (!sprite.empty()) r.SetSprite(sprite);
    p.Read("color", r.color);
    p.Read("sortingOrder", r.sortingOrder);
    p.Read("flipX", r.flipX);
    p.Read("flipY", r.flipY);
  });
  // "RectMask2D" and "Mask" are two names for one component type and take the same key, so code
  // that looks for a RectMask finds either.
  const auto readMask = [](RectMask& m, PropertyReader& p) { p.Read("showMaskGraphic", m.showMaskGraphic); };
  Register<RectMask>("RectMask2D", readMask);
  Register<RectMask>("Mask", readMask);
  Register<ScrollRect>("ScrollRect", [](ScrollRect& s, PropertyReader& p) {
    // Content and viewport are references to nodes, not to components, hence ReadNode.
    p.ReadNode("content", s.content);
    p.ReadNode("viewport", s.viewport);
    p.Read("horizontal", s.horizontal);
    p.Read("vertical", s.vertical);
    p.ReadEnum("movementType", s.movementType,
               {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                {"Elastic", ScrollRect::MovementType::Elastic},
                {"Clamped", ScrollRect::MovementType::Clamped}});
    p.Read("elasticity", s.elasticity);
    p.Read("inertia", s.inertia);
    p.Read("decelerationRate", s.decelerationRate);
  });
  Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                [](VerticalLayoutGroup& g, PropertyReader& p) { ReadLinearGroup(g, p); });
  Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                  [](HorizontalLayoutGroup& g, PropertyReader& p) { ReadLinearGroup(g, p); });
  Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, PropertyReader& p) {
    using G = GridLayoutGroup;
    // The grid shares just padding and alignment with the linear groups. It reads "spacing" into
    // its own field, and has no child control or expand keys.
    ReadPadding(g, p);
    p.Read("cellSize", g.cellSize);
    p.Read("spacing", g.spacing);
    p.ReadEnum("startCorner", g.startCorner,
               {{"UpperLeft", G::Corner::UpperLeft},
                {"UpperRight", G::Corner::UpperRight},
                {"LowerLeft", G::Corner::LowerLeft},
                {"LowerRight", G::Corner::LowerRight}});
    p.ReadEnum("startAxis", g.startAxis, {{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}});
    p.ReadEnum("constraint", g.constraint,
               {{"Flexible", G::Constraint::Flexible},
                {"FixedColumnCount", G::Constraint::FixedColumnCount},
                {"FixedRowCount", G::Constraint::FixedRowCount}});
    p.Read("constraintCount", g.constraintCount);
  });
  Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, PropertyReader& p) {
    using F = ContentSizeFitter::FitMode;
    // One table for both axes, so a mode added here is accepted by "horizontalFit" and
    // "verticalFit" alike.
    const std::initializer_list<std::pair<std::string_view, F>> modes = {
        {"Unconstrained", F::Unconstrained}, {"MinSize", F::MinSize}, {"PreferredSize", F::PreferredSize}};
    p.ReadEnum("horizontalFit", f.horizontalFit, modes);
    p.ReadEnum("verticalFit", f.verticalFit, modes);
  });
  // The values go straight into the fields; no range is checked at this point.
  Register<LayoutElement>("LayoutElement", [](LayoutElement& e, PropertyReader& p) {
    p.Read("ignoreLayout", e.ignoreLayout);
    p.Read("minWidth", e.minWidth);
    p.Read("minHeight", e.minHeight);
    p.Read("preferredWidth", e.preferredWidth);
    p.Read("preferredHeight", e.preferredHeight);
    p.Read("flexibleWidth", e.flexibleWidth);
    p.Read("flexibleHeight", e.flexibleHeight);
  });
}

}  // namespace glorvin
