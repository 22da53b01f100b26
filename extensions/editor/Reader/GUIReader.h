#ifndef EXTENSIONS_EDITOR_READER_GUIREADER_H
#define EXTENSIONS_EDITOR_READER_GUIREADER_H

#include <rapidjson/fwd.h>

#include <map>
#include <string>

#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCDictionary;

namespace ui {
class Widget;
}

namespace extension {

class WidgetReaderProtocol;
namespace options {
class Options;
struct Key;
}  // namespace options

// A callback of a custom widget class, given the class name, the widget and its custom options.
typedef void (CCObject::*SEL_ParseEvent)(const std::string& className, CCObject* widget,
                                         const rapidjson::Value& customOptions);

// The process-wide loader of layout files. Between loads it keeps the folder of the last file
// read (the property readers resolve image names against it) and the design size of every file
// loaded.
class GUIReader : public CCObject {
public:
    static GUIReader* shareReader();

    // Loads a layout file named relative to the search paths and returns its root widget
    // (autoreleased), or null when the file cannot be read or holds no widget tree. A file the
    // content lacks is logged once, as asked for by the caller's place.
    ui::Widget* widgetFromJsonFile(const char* fileName, const char* caller = __builtin_FILE(),
                                   int line = __builtin_LINE());

    // The editor version "a.b.c.d" as a*1000 + b*100 + c*10 + d; 0 for fewer than 7 characters.
    // Computed in 64 bits and held inside the int range, so no version text overflows.
    int getVersionInteger(const char* version);

    void storeFileDesignSize(const char* fileName, const CCSize& size);
    // The design size stored for the file name, zero when none is stored.
    CCSize getFileDesignSize(const char* fileName);

    const std::string& getFileFolder() const { return m_strFilePath; }

    // The custom-class callback registered for a class name, when both target and callback are.
    bool findCustomParser(const std::string& className, CCObject*& target,
                          SEL_ParseEvent& callback) const;

protected:
    GUIReader();
    ~GUIReader() override;

private:
    GUIReader(const GUIReader&) = delete;
    GUIReader& operator=(const GUIReader&) = delete;

    std::string m_strFilePath;
    CCDictionary* m_pFileDesignSizes;
    std::map<std::string, SEL_ParseEvent> _mapParseSelector;
    std::map<std::string, CCObject*> _mapObject;

    static GUIReader* s_sharedReader;
};

// The base of the two tree readers. A reader lives for one file: widgetFromJsonFile makes it,
// calls createWidget and deletes it.
class WidgetPropertiesReader : public CCObject {
public:
    // The file-level step, the same for both formats: sprite sheets, design size, the tree, the
    // root's size when it has none, and the timelines.
    virtual ui::Widget* createWidget(const rapidjson::Value& data, const char* fullPath,
                                     const char* fileName) = 0;
    // The widget of one node and its subtree (autoreleased), or null.
    virtual ui::Widget* widgetFromJsonDictionary(const rapidjson::Value& data) = 0;
    virtual void setPropsForAllWidgetFromJsonDictionary(WidgetReaderProtocol* reader,
                                                        ui::Widget* widget,
                                                        const rapidjson::Value& options) = 0;
    virtual void setPropsForAllCustomWidgetFromJsonDictionary(
        const std::string& classType, ui::Widget* widget,
        const rapidjson::Value& customOptions) = 0;

protected:
    // The steps of createWidget around the tree; `build` makes the root from "widgetTree".
    ui::Widget* createWidgetFromFile(const rapidjson::Value& data, const char* fullPath,
                                     const char* fileName);
    // Builds a child node one level deeper than its parent; null (with a log line) past the
    // deepest nesting a layout may have, so that no file exhausts the stack.
    ui::Widget* childFromJsonDictionary(const rapidjson::Value& data);

    std::string m_strFilePath;

private:
    int m_nDepth = 0;
};

// The legacy format (no version, or below 250): a fixed list of class names, plain image names,
// no layout parameters, no list or page views.
class WidgetPropertiesReader0250 : public WidgetPropertiesReader {
public:
    ui::Widget* createWidget(const rapidjson::Value& data, const char* fullPath,
                             const char* fileName) override;
    ui::Widget* widgetFromJsonDictionary(const rapidjson::Value& data) override;
    // Nothing: the legacy format has no property readers and no custom classes.
    void setPropsForAllWidgetFromJsonDictionary(WidgetReaderProtocol* reader, ui::Widget* widget,
                                                const rapidjson::Value& options) override;
    void setPropsForAllCustomWidgetFromJsonDictionary(
        const std::string& classType, ui::Widget* widget,
        const rapidjson::Value& customOptions) override;

    virtual void setPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                     const options::Options& options);
    virtual void setColorPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                          const options::Options& options);
    virtual void setPropsForButtonFromJsonDictionary(ui::Widget* widget,
                                                     const options::Options& options);
    virtual void setPropsForCheckBoxFromJsonDictionary(ui::Widget* widget,
                                                       const options::Options& options);
    virtual void setPropsForImageViewFromJsonDictionary(ui::Widget* widget,
                                                        const options::Options& options);
    virtual void setPropsForLabelFromJsonDictionary(ui::Widget* widget,
                                                    const options::Options& options);
    virtual void setPropsForLabelAtlasFromJsonDictionary(ui::Widget* widget,
                                                         const options::Options& options);
    virtual void setPropsForLabelBMFontFromJsonDictionary(ui::Widget* widget,
                                                          const options::Options& options);
    virtual void setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget,
                                                         const options::Options& options);
    virtual void setPropsForSliderFromJsonDictionary(ui::Widget* widget,
                                                     const options::Options& options);
    virtual void setPropsForTextFieldFromJsonDictionary(ui::Widget* widget,
                                                        const options::Options& options);
    virtual void setPropsForLayoutFromJsonDictionary(ui::Widget* widget,
                                                     const options::Options& options);
    virtual void setPropsForScrollViewFromJsonDictionary(ui::Widget* widget,
                                                         const options::Options& options);

private:
    // A plain image name of the node: a file beside the layout, or a sprite-frame name when the
    // node says "useMergedTexture". Empty for no name.
    std::string imageName(const options::Options& options, const options::Key& key);
};

// The current format (version 250 and above): widgets and their property readers come from the
// class registry by class name.
class WidgetPropertiesReader0300 : public WidgetPropertiesReader {
public:
    ui::Widget* createWidget(const rapidjson::Value& data, const char* fullPath,
                             const char* fileName) override;
    ui::Widget* widgetFromJsonDictionary(const rapidjson::Value& data) override;
    void setPropsForAllWidgetFromJsonDictionary(WidgetReaderProtocol* reader, ui::Widget* widget,
                                                const rapidjson::Value& options) override;
    void setPropsForAllCustomWidgetFromJsonDictionary(
        const std::string& classType, ui::Widget* widget,
        const rapidjson::Value& customOptions) override;

private:
    // The reader of a class registered without one of its own: that of its nearest known base.
    static const char* readerNameForWidget(ui::Widget* widget);
    void attachChild(ui::Widget* parent, ui::Widget* child);
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_GUIREADER_H
