/*
 * Builds a widget tree from a parsed layout JSON node. widgetFromJsonDictionary reads the node's
 * "classname" and creates the widget through ObjectFactory. It picks a property reader, first by
 * class name and then by the widget's runtime type, and applies the node's "options". It then
 * builds and attaches each entry of "children". A class with no reader under its own name also has
 * its "customProperty" text handed to a parser registered with GUIReader. attachChild decides how
 * a child joins its parent, because page and list containers take children through their own
 * calls.
 */
#include <string>

#include "engine/platform/CCCommon.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/CheckBox.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LabelBMFont.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/PageView.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/GUI/TextField.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/ObjectFactory.h"
#include "extensions/editor/Reader/OptionValues.h"
#include "extensions/editor/Reader/WidgetReader/WidgetReaderProtocol.h"

namespace engine {
namespace extension {

namespace {

// Shorthand for the shared DictionaryHelper that all the typed field lookups in this file go
// through.
DictionaryHelper* typed()
{
    return DictionaryHelper::shareHelper();
}

// The reader a class name is configured by: the legacy aliases take their modern class's.
std::string readerNameForClass(const std::string& className)
{
    // For example, "Panel" gives "LayoutReader", "Button" gives "ButtonReader", and an unlisted
    // "Foo" gives "FooReader", which the factory may not know.
    if (className == "Panel") {
        return "LayoutReader";
    }
    if (className == "TextArea") {
        return "LabelReader";
    }
    if (className == "TextButton") {
        return "ButtonReader";
    }
    return className + "Reader";
}

}  // namespace

ui::Widget* WidgetPropertiesReader0300::createWidget(const rapidjson::Value& data,
                                                     const char* fullPath, const char* fileName)
{
    return createWidgetFromFile(data, fullPath, fileName);
}

// Maps a widget's runtime type to a reader name by trying casts in a fixed order and returning the
// first match. A widget that none of the casts matches falls back to "WidgetReader".
const char* WidgetPropertiesReader0300::readerNameForWidget(ui::Widget* widget)
{
    // Subclasses before their bases, so that each class gets its nearest known base's reader.
    if (dynamic_cast<ui::Button*>(widget) != nullptr) {
        return "ButtonReader";
    }
    if (dynamic_cast<ui::CheckBox*>(widget) != nullptr) {
        return "CheckBoxReader";
    }
    if (dynamic_cast<ui::ImageView*>(widget) != nullptr) {
        return "ImageViewReader";
    }
    if (dynamic_cast<ui::LabelAtlas*>(widget) != nullptr) {
        return "LabelAtlasReader";
    }
    if (dynamic_cast<ui::LabelBMFont*>(widget) != nullptr) {
        return "LabelBMFontReader";
    }
    // Label is tried after LabelAtlas and LabelBMFont, so moving it up would hand those widgets to
    // LabelReader whenever they also cast to Label.
    if (dynamic_cast<ui::Label*>(widget) != nullptr) {
        return "LabelReader";
    }
    if (dynamic_cast<ui::LoadingBar*>(widget) != nullptr) {
        return "LoadingBarReader";
    }
    if (dynamic_cast<ui::Slider*>(widget) != nullptr) {
        return "SliderReader";
    }
    if (dynamic_cast<ui::TextField*>(widget) != nullptr) {
        return "TextFieldReader";
    }
    if (dynamic_cast<ui::ListView*>(widget) != nullptr) {
        return "ListViewReader";
    }
    if (dynamic_cast<ui::ScrollView*>(widget) != nullptr) {
        return "ScrollViewReader";
    }
    if (dynamic_cast<ui::PageView*>(widget) != nullptr) {
        return "PageViewReader";
    }
    // Layout is tried last among the containers, after ListView, ScrollView and PageView, so those
    // keep their own readers.
    if (dynamic_cast<ui::Layout*>(widget) != nullptr) {
        return "LayoutReader";
    }
    return "WidgetReader";
}

// A PageView takes only Layouts as pages, so a non-layout child is logged and left unattached. A
// ListView takes the child as an item, and any other parent takes it as a plain child.
void WidgetPropertiesReader0300::attachChild(ui::Widget* parent, ui::Widget* child)
{
    if (auto* pageView = dynamic_cast<ui::PageView*>(parent)) {
        auto* page = dynamic_cast<ui::Layout*>(child);
        if (page == nullptr) {
            CCLog("layout widget \"%s\" is no layout and cannot be a page of \"%s\": skipped",
                  child->getName(), parent->getName());
            return;
        }
        pageView->addPage(page);
    } else if (auto* listView = dynamic_cast<ui::ListView*>(parent)) {
        listView->pushBackCustomItem(child);
    } else {
        parent->addChild(child);
    }
}

ui::Widget* WidgetPropertiesReader0300::widgetFromJsonDictionary(const rapidjson::Value& data)
{
    const char* classNameText = typed()->getStringValue_json(data, "classname");
    // A node without a class name yields null, and the caller's loop then skips it together with
    // its whole subtree.
    if (classNameText == nullptr) {
        CCLog("layout node without a \"classname\" skipped with its children");
        return nullptr;
    }
    const std::string className = classNameText;
    const rapidjson::Value& options = typed()->getSubDictionary_json(data, "options");

    // The factory's object is cast to Widget, so a registered class that is not a widget is
    // treated like an unknown one.
    auto* widget = dynamic_cast<ui::Widget*>(ObjectFactory::getInstance()->createGUI(className));
    if (widget == nullptr) {
        CCLog("layout node of unknown class \"%s\" skipped with its children", className.c_str());
        return nullptr;
    }

    ObjectFactory* factory = ObjectFactory::getInstance();
    WidgetReaderProtocol* reader =
        factory->createWidgetReaderProtocol(readerNameForClass(className));
    // A reader found by class name alone is used without the custom path. Only when that lookup
    // fails is the node handled as a possible custom class.
    if (reader != nullptr) {
        setPropsForAllWidgetFromJsonDictionary(reader, widget, options);
    } else {
        // This is the fallback by runtime type: a custom class whose widget casts to ui::Button
        // still gets ButtonReader's properties.
        reader = factory->createWidgetReaderProtocol(readerNameForWidget(widget));
        if (reader != nullptr) {
            setPropsForAllWidgetFromJsonDictionary(reader, widget, options);
        } else {
            CCLog("layout node of class \"%s\": no property reader, options not applied",
                  className.c_str());
        }
        // Stays null unless "customProperty" holds valid JSON, so the custom parser receives
        // either a fully parsed value or null.
        rapidjson::Document custom;
        const char* customText = typed()->getStringValue_json(options, "customProperty");
        if (customText != nullptr) {
            // The iterative flag parses without recursion, so deeply nested text does not deepen
            // the call stack.
            custom.Parse<rapidjson::kParseIterativeFlag>(customText);
            if (custom.HasParseError()) {
                CCLog("layout node of class \"%s\": \"customProperty\" is not JSON, ignored",
                      className.c_str());
                custom.SetNull();
            }
        }
        // Runs whether or not a fallback reader was found, and after the standard options, so a
        // custom parser sees those already applied.
        setPropsForAllCustomWidgetFromJsonDictionary(className, widget, custom);
    }

    // A missing "children" gives the default 0, so leaf nodes skip the loop. Children are attached
    // in array order, and a null child does not stop its siblings.
    const int count = typed()->getArrayCount_json(data, "children", 0);
    for (int i = 0; i < count; ++i) {
        ui::Widget* child =
            childFromJsonDictionary(typed()->getSubDictionary_json(data, "children", i));
        if (child != nullptr) {
            attachChild(widget, child);
        }
    }
    return widget;
}

void WidgetPropertiesReader0300::setPropsForAllWidgetFromJsonDictionary(
    WidgetReaderProtocol* reader, ui::Widget* widget, const rapidjson::Value& options)
{
    // Wraps the raw JSON in an Options view for the reader's typed getters.
    reader->setPropsFromJsonDictionary(widget, options::Options(options));
}

void WidgetPropertiesReader0300::setPropsForAllCustomWidgetFromJsonDictionary(
    const std::string& classType, ui::Widget* widget, const rapidjson::Value& customOptions)
{
    CCObject* target = nullptr;
    SEL_ParseEvent callback = nullptr;
    // Looks up a parser registered for this class name with GUIReader. With none registered
    // nothing happens; otherwise the member-function pointer is invoked on its target object.
    if (GUIReader::shareReader()->findCustomParser(classType, target, callback)) {
        (target->*callback)(classType, widget, customOptions);
    }
}

}  // namespace extension
}  // namespace engine
