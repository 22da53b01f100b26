/*
 * Holds the two stages every kind reader shares: a general pass that each kind reader calls first,
 * and a colour pass that most call last. The general pass covers size and position modes,
 * percents, size, identity, touch, transforms, z-order and an optional layout parameter built by a
 * local helper. The colour pass fills missing colour channels with 255 and picks the anchor
 * default from the widget type. Both read only the options they are given.
 */
#include "extensions/editor/Reader/WidgetReader/WidgetReader.h"

#include "extensions/editor/GUI/LayoutParameter.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/OptionValues.h"

namespace engine {
namespace extension {

using namespace options;

ObjectFactory::TInfo WidgetReader::Type("WidgetReader", &WidgetReader::createInstance);

// Returns the same heap instance on every call, created on the first and never freed here.
CCObject* WidgetReader::createInstance()
{
    static WidgetReader* instance = nullptr;
    if (instance == nullptr) {
        instance = new WidgetReader();
    }
    return instance;
}

namespace {

// A linear or relative parameter from the "layoutParameter" object; null for any other type.
ui::LayoutParameter* layoutParameterFrom(const Options& json)
{
    ui::LayoutParameter* parameter = nullptr;
    int value = 0;
    // The type key chooses the parameter class; gravity or align is set only when rangedOf
    // succeeds for its bounds.
    switch (intOf(json, "type")) {
        case ui::LAYOUT_PARAMETER_LINEAR: {
            ui::LinearLayoutParameter* linear = ui::LinearLayoutParameter::create();
            if (rangedOf(json, "gravity", 0, ui::LINEAR_GRAVITY_NONE,
                         ui::LINEAR_GRAVITY_CENTER_HORIZONTAL, value)) {
                linear->setGravity(static_cast<ui::LinearGravity>(value));
            }
            parameter = linear;
            break;
        }
        case ui::LAYOUT_PARAMETER_RELATIVE: {
            ui::RelativeLayoutParameter* relative = ui::RelativeLayoutParameter::create();
            // Each name comes from a temporary std::string whose c_str pointer is valid only for
            // that call.
            relative->setRelativeName(stringOf(json, "relativeName").c_str());
            relative->setRelativeToWidgetName(stringOf(json, "relativeToName").c_str());
            if (rangedOf(json, "align", 0, ui::RELATIVE_ALIGN_NONE, ui::RELATIVE_ALIGN_BELOW_RIGHT,
                         value)) {
                relative->setAlign(static_cast<ui::RelativeAlign>(value));
            }
            parameter = relative;
            break;
        }
        default:
            return nullptr;
    }
    // Both parameter kinds share this margin step, with keys mapped as left, top, right, down.
    parameter->setMargin(ui::Margin(floatOf(json, "marginLeft"), floatOf(json, "marginTop"),
                                    floatOf(json, "marginRight"), floatOf(json, "marginDown")));
    return parameter;
}

}  // namespace

void WidgetReader::setPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    // Only a present key changes whether content adapts with size.
    if (has(options, "ignoreSize")) {
        widget->ignoreContentAdaptWithSize(boolOf(options, "ignoreSize"));
    }
    int value = 0;
    if (rangedOf(options, "sizeType", 0, ui::SIZE_ABSOLUTE, ui::SIZE_PERCENT, value)) {
        widget->setSizeType(static_cast<ui::SizeType>(value));
    }
    if (rangedOf(options, "positionType", 0, ui::POSITION_ABSOLUTE, ui::POSITION_PERCENT, value)) {
        widget->setPositionType(static_cast<ui::PositionType>(value));
    }
    // Percents are written for every widget, whatever the size and position types are.
    widget->setSizePercent(
        CCPoint(floatOf(options, "sizePercentX"), floatOf(options, "sizePercentY")));
    widget->setPositionPercent(
        CCPoint(floatOf(options, "positionPercentX"), floatOf(options, "positionPercentY")));
    // Width and height are always written here; kind readers may write them again later, as the
    // layout reader does.
    widget->setSize(CCSize(floatOf(options, "width"), floatOf(options, "height")));
    widget->setTag(intOf(options, "tag"));
    widget->setActionTag(intOf(options, "actiontag"));
    widget->setTouchEnabled(boolOf(options, "touchAble"));
    // stringOr supplies "default" as the fallback name.
    widget->setName(DictionaryHelper::stringOr(options["name"], "default"));
    widget->setPosition(CCPoint(floatOf(options, "x"), floatOf(options, "y")));
    // Scale, rotation and visibility change only when their keys are present; absent keys leave
    // the widget's current values.
    if (has(options, "scaleX")) {
        widget->setScaleX(floatOf(options, "scaleX"));
    }
    if (has(options, "scaleY")) {
        widget->setScaleY(floatOf(options, "scaleY"));
    }
    if (has(options, "rotation")) {
        widget->setRotation(floatOf(options, "rotation"));
    }
    if (has(options, "visible")) {
        widget->setVisible(boolOf(options, "visible"));
    }
    widget->setZOrder(intOf(options, "ZOrder"));
    if (has(options, "layoutParameter")) {
        // The nested object is wrapped as its own Options; an unknown parameter type passes null
        // to setLayoutParameter.
        widget->setLayoutParameter(layoutParameterFrom(Options(options["layoutParameter"])));
    }
}

void WidgetReader::setColorPropsFromJsonDictionary(ui::Widget* widget, const Options& options)
{
    // Opacity changes only when its key is present.
    if (has(options, "opacity")) {
        widget->setOpacity(byteOf(options, "opacity", 0));
    }
    // A missing channel counts as 255. So a node with only colorR 128 becomes (128, 255, 255), and
    // one with no colour keys becomes white.
    const int r = has(options, "colorR") ? byteOf(options, "colorR", 0) : 255;
    const int g = has(options, "colorG") ? byteOf(options, "colorG", 0) : 255;
    const int b = has(options, "colorB") ? byteOf(options, "colorB", 0) : 255;
    widget->setColor(ccc3(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                          static_cast<unsigned char>(b)));
    // Containers default to a (0, 0) anchor and every other widget type to (0.5, 0.5). Each axis
    // falls back on its own, so anchorPointX 1 alone on a non-container gives (1, 0.5).
    const float defaultAnchor = widget->getWidgetType() == ui::WIDGET_TYPE_CONTAINER ? 0.0f : 0.5f;
    const float ax =
        has(options, "anchorPointX") ? floatOf(options, "anchorPointX") : defaultAnchor;
    const float ay =
        has(options, "anchorPointY") ? floatOf(options, "anchorPointY") : defaultAnchor;
    widget->setAnchorPoint(CCPoint(ax, ay));
    // Flips are always written, from boolOf's result for each key.
    widget->setFlipX(boolOf(options, "flipX"));
    widget->setFlipY(boolOf(options, "flipY"));
}

}  // namespace extension
}  // namespace engine
