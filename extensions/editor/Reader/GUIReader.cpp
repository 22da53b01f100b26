/*
 * Loads an editor layout file into a widget tree. widgetFromJsonFile reads the file through the
 * file utilities, parses it in place, checks that it is an object with a "widgetTree" object, and
 * picks a tree reader by the file's version number: the 0300 reader above 249, the 0250 reader
 * otherwise. createWidgetFromFile holds the file-level steps shared by both readers: it loads
 * sprite sheets, records the design size on the shared GUIReader, builds the tree and gives the
 * "animation" section to both action managers. Children go through childFromJsonDictionary, which
 * bounds the nesting depth. The shared reader keeps the folder of the last file and a design size
 * per file name between loads.
 */
#include "extensions/editor/Reader/GUIReader.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/support/CCMissingAssets.h"
#include "extensions/editor/Action/ActionManager.h"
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
#include "extensions/editor/Reader/ObjectFactory.h"
#include "extensions/editor/Reader/OptionValues.h"
#include "extensions/editor/Reader/WidgetReader/ButtonReader.h"
#include "extensions/editor/Reader/WidgetReader/CheckBoxReader.h"
#include "extensions/editor/Reader/WidgetReader/ImageViewReader.h"
#include "extensions/editor/Reader/WidgetReader/LabelAtlasReader.h"
#include "extensions/editor/Reader/WidgetReader/LabelBMFontReader.h"
#include "extensions/editor/Reader/WidgetReader/LabelReader.h"
#include "extensions/editor/Reader/WidgetReader/LayoutReader.h"
#include "extensions/editor/Reader/WidgetReader/ListViewReader.h"
#include "extensions/editor/Reader/WidgetReader/LoadingBarReader.h"
#include "extensions/editor/Reader/WidgetReader/PageViewReader.h"
#include "extensions/editor/Reader/WidgetReader/ScrollViewReader.h"
#include "extensions/editor/Reader/WidgetReader/SliderReader.h"
#include "extensions/editor/Reader/WidgetReader/TextFieldReader.h"

namespace engine {
namespace extension {

// ---- GUIReader: the singleton, its tables and the loading entry point
// ---- getVersionInteger
// ---- WidgetPropertiesReader: the file-level step shared by both formats

namespace {

// Deeper widget trees than this are cut off: no editor makes them, and each level costs stack.
const int kMaxTreeDepth = 128;

DictionaryHelper* typed()
{
    return DictionaryHelper::shareHelper();
}

// The leading integer of a version part as the C library reads it (spaces, a sign, digits),
// held inside the int range instead of overflowing.
int64_t leadingInteger(const std::string& text)
{
    const char* p = text.c_str();
    // The space character plus the control range tab through carriage return, the same set isspace
    // accepts in the C locale.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Once the value passes INT_MAX the remaining digits are read but not added, so the 64-bit
        // value never overflows: for "99999999999" it stops growing at 9999999999.
        if (value <= INT_MAX) {
            value = value * 10 + (*p - '0');
        }
    }
    if (value > INT_MAX) {
        // Clamped to INT_MAX, or to INT_MAX + 1 when negative so that the negation gives INT_MIN:
        // "-99999999999" reads as -2147483648.
        value = negative ? static_cast<int64_t>(INT_MAX) + 1 : INT_MAX;
    }
    return negative ? -value : value;
}

// Parses the text where it lies, so that no string is copied into the document, which then
// points into `text`. The text reads as the library reads a text of known length: each byte of a
// UTF-8 byte-order mark, in turn, is skipped where present, and a NUL byte ends the text.
void parseInPlace(std::string& text, rapidjson::Document& document)
{
    std::string::size_type start = 0;
    // Each byte is tested at the current start, not only at offset 0, so a text beginning BB BF
    // skips two bytes: EF fails at 0, BB matches at 0, BF matches at 1.
    for (const unsigned char mark : {0xEFu, 0xBBu, 0xBFu}) {
        if (start < text.size() && static_cast<unsigned char>(text[start]) == mark) {
            ++start;
        }
    }
    // Iterative parsing: the nesting depth of a file cannot exhaust the stack.
    document.ParseInsitu<rapidjson::kParseIterativeFlag>(&text[start]);
}

}  // namespace

// ---- GUIReader: the singleton, its tables and the loading entry point

GUIReader* GUIReader::s_sharedReader = nullptr;

GUIReader* GUIReader::shareReader()
{
    // Created on first use and never deleted.
    if (s_sharedReader == nullptr) {
        s_sharedReader = new GUIReader();
    }
    return s_sharedReader;
}

GUIReader::GUIReader() : m_pFileDesignSizes(CCDictionary::create())
{
    // The dictionary from create is autoreleased; this retain keeps it for the reader's lifetime
    // and is balanced by the release in the destructor.
    m_pFileDesignSizes->retain();
    // Every class below registers itself at start-up already; these keep the names available
    // even in a program whose linker left a class's own registration out.
    ObjectFactory* factory = ObjectFactory::getInstance();
    const ObjectFactory::TInfo names[] = {
        {"ButtonReader", &ButtonReader::createInstance},
        {"CheckBoxReader", &CheckBoxReader::createInstance},
        {"SliderReader", &SliderReader::createInstance},
        {"ImageViewReader", &ImageViewReader::createInstance},
        {"LoadingBarReader", &LoadingBarReader::createInstance},
        {"LabelAtlasReader", &LabelAtlasReader::createInstance},
        {"LabelReader", &LabelReader::createInstance},
        {"LabelBMFontReader", &LabelBMFontReader::createInstance},
        {"TextFieldReader", &TextFieldReader::createInstance},
        {"LayoutReader", &LayoutReader::createInstance},
        {"PageViewReader", &PageViewReader::createInstance},
        {"ScrollViewReader", &ScrollViewReader::createInstance},
        {"ListViewReader", &ListViewReader::createInstance},
        {"Button", &ui::Button::createInstance},
        {"CheckBox", &ui::CheckBox::createInstance},
        {"ImageView", &ui::ImageView::createInstance},
        {"Label", &ui::Label::createInstance},
        {"LabelAtlas", &ui::LabelAtlas::createInstance},
        {"LabelBMFont", &ui::LabelBMFont::createInstance},
        {"LoadingBar", &ui::LoadingBar::createInstance},
        {"Slider", &ui::Slider::createInstance},
        {"TextField", &ui::TextField::createInstance},
        {"Layout", &ui::Layout::createInstance},
        {"ListView", &ui::ListView::createInstance},
        {"PageView", &ui::PageView::createInstance},
        {"ScrollView", &ui::ScrollView::createInstance},
    };
    for (const ObjectFactory::TInfo& name : names) {
        // registerType inserts with emplace, so a name already registered by its class keeps that
        // first entry and this call leaves it as it is.
        factory->registerType(name);
    }
}

GUIReader::~GUIReader()
{
    m_pFileDesignSizes->removeAllObjects();
    m_pFileDesignSizes->release();
}

void GUIReader::storeFileDesignSize(const char* fileName, const CCSize& size)
{
    if (m_pFileDesignSizes == nullptr || fileName == nullptr) {
        return;
    }
    // Sizes are kept as the text "{w,h}" and parsed back by getFileDesignSize with
    // CCSizeFromString.
    m_pFileDesignSizes->setObject(CCString::createWithFormat("{%f,%f}", size.width, size.height),
                                  fileName);
}

CCSize GUIReader::getFileDesignSize(const char* fileName)
{
    if (m_pFileDesignSizes == nullptr || fileName == nullptr) {
        return CCSizeZero;
    }
    // An object of another type under the name gives null from dynamic_cast and reads as zero,
    // like a missing name.
    auto* text = dynamic_cast<CCString*>(m_pFileDesignSizes->objectForKey(fileName));
    return text != nullptr ? CCSizeFromString(text->getCString()) : CCSizeZero;
}

bool GUIReader::findCustomParser(const std::string& className, CCObject*& target,
                                 SEL_ParseEvent& callback) const
{
    // Both maps must hold a non-null entry for the name; a target without a callback, or a
    // callback without a target, counts as no parser.
    const auto object = _mapObject.find(className);
    const auto selector = _mapParseSelector.find(className);
    if (object == _mapObject.end() || selector == _mapParseSelector.end() ||
        object->second == nullptr || selector->second == nullptr) {
        return false;
    }
    target = object->second;
    callback = selector->second;
    return true;
}

ui::Widget* GUIReader::widgetFromJsonFile(const char* fileName, const char* caller, int line)
{
    // A null name becomes the empty string, so path lookup and every log line below get a valid C
    // string.
    const char* shownName = fileName != nullptr ? fileName : "";
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(shownName);
    const std::string::size_type slash = fullPath.rfind('/');
    // The folder keeps its trailing slash, so "/res/ui/main.json" gives "/res/ui/"; a path with no
    // slash gives an empty folder. It is set before the file is read, so a failed load still
    // replaces the folder of the previous one.
    m_strFilePath = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);

    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(files->getFileData(fullPath.c_str(), "r", &size));
    // Only a file that could not be read is reported as a missing asset; an empty file or one
    // starting with a NUL byte fails below without that report.
    if (bytes == nullptr) {
        ccReportMissingAsset("layout", shownName, ccSourcePlace(caller, line));
    }
    if (bytes == nullptr || size == 0 || bytes[0] == 0) {
        CCLog("read json file[%s] error!", shownName);
        std::fflush(stdout);
        return nullptr;
    }

    // The document is parsed in place and points into this string, so the string is declared first
    // and is destroyed after the document.
    std::string text(reinterpret_cast<const char*>(bytes.get()), size);
    rapidjson::Document document;
    parseInPlace(text, document);
    const char* problem = nullptr;
    if (document.HasParseError()) {
        problem = "it is not valid JSON";
    } else if (!document.IsObject()) {
        problem = "it is not a JSON object";
    } else if (!typed()->getSubDictionary_json(document, "widgetTree").IsObject()) {
        problem = "it has no \"widgetTree\" object";
    }
    if (problem != nullptr) {
        CCLog("read json file[%s] error!", shownName);
        std::fflush(stdout);
        CCLog("layout file %s not loaded: %s", shownName, problem);
        return nullptr;
    }

    const char* version = typed()->getStringValue_json(document, "version");
    std::unique_ptr<WidgetPropertiesReader> reader;
    if (version != nullptr && getVersionInteger(version) > 249) {
        reader.reset(new WidgetPropertiesReader0300());
    } else {
        reader.reset(new WidgetPropertiesReader0250());
    }
    // The reader is deleted when this function returns; the root widget it made is returned to the
    // caller.
    ui::Widget* root = reader->createWidget(document, m_strFilePath.c_str(), shownName);
    if (root == nullptr) {
        CCLog("read json file[%s] error!", shownName);
        std::fflush(stdout);
        CCLog("layout file %s not loaded: its root node makes no widget", shownName);
    }
    return root;
}

// ---- getVersionInteger

int GUIReader::getVersionInteger(const char* version)
{
    if (version == nullptr) {
        return 0;
    }
    std::string copy = version;
    // A text such as "1.2.3", with fewer than 7 characters, reads as 0 before any part is split
    // off.
    if (copy.size() < 7) {
        return 0;
    }
    std::string parts[4];
    // Each of the first three parts ends at the next dot. When no dot is left, the whole remainder
    // becomes the part and loses its last character for the next round: "1.2.345" gives parts "1",
    // "2", "345" and then "34", so 1000 + 200 + 3450 + 34 = 4684.
    for (int i = 0; i < 3; ++i) {
        const std::string::size_type dot = copy.find('.');
        if (dot == std::string::npos) {
            parts[i] = copy;
            if (!copy.empty()) {
                copy.erase(copy.size() - 1);
            }
        } else {
            parts[i] = copy.substr(0, dot);
            copy = copy.substr(dot + 1);
        }
    }
    parts[3] = copy.substr(0, copy.find('.'));
    // Each part is already clamped to the int range, so this 64-bit sum cannot overflow; the
    // result is clamped again to fit the int return.
    const int64_t number = leadingInteger(parts[0]) * 1000 + leadingInteger(parts[1]) * 100 +
                           leadingInteger(parts[2]) * 10 + leadingInteger(parts[3]);
    if (number > INT_MAX) {
        return INT_MAX;
    }
    if (number < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(number);
}

// ---- WidgetPropertiesReader: the file-level step shared by both formats

ui::Widget* WidgetPropertiesReader::createWidgetFromFile(const rapidjson::Value& data,
                                                         const char* fullPath, const char* fileName)
{
    m_strFilePath = fullPath != nullptr ? fullPath : "";
    // Depth restarts at zero for each file, so the limit applies to each tree on its own.
    m_nDepth = 0;

    const int textures = typed()->getArrayCount_json(data, "textures", 0);
    for (int i = 0; i < textures; ++i) {
        const char* sheet = typed()->getStringValueFromArray_json(data, "textures", i);
        const std::string file =
            options::fileInFolder(m_strFilePath, sheet != nullptr ? sheet : "");
        // A sheet that resolves to no file is logged and skipped, and the sheets after it still
        // load; an entry that is no string is passed on as the empty name.
        if (file.empty()) {
            CCLog("layout file %s: sprite sheet %d skipped", fileName, i);
            continue;
        }
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(file.c_str());
    }

    const float designWidth = typed()->getFloatValue_json(data, "designWidth", 0.0f);
    const float designHeight = typed()->getFloatValue_json(data, "designHeight", 0.0f);
    // Both sides must be positive; a missing, zero or negative side makes the window size the
    // stored design size instead.
    if (designWidth > 0 && designHeight > 0) {
        GUIReader::shareReader()->storeFileDesignSize(fileName, CCSize(designWidth, designHeight));
    } else {
        CCLog("Read design size error!");
        std::fflush(stdout);
        GUIReader::shareReader()->storeFileDesignSize(fileName,
                                                      CCDirector::sharedDirector()->getWinSize());
    }

    ui::Widget* root = widgetFromJsonDictionary(typed()->getSubDictionary_json(data, "widgetTree"));
    if (root == nullptr) {
        return nullptr;
    }
    // Only a root with zero content size gets the file's design size, which is itself zero on a
    // side the file did not give.
    if (root->getContentSize().equals(CCSizeZero)) {
        root->setSize(CCSize(designWidth, designHeight));
    }
    // Both managers build their own timelines from the same section: the shared one keeps the
    // copy loaded last, the root's own keeps this copy's.
    const rapidjson::Value& animation = typed()->getSubDictionary_json(data, "animation");
    ActionManager::shareManager()->initWithDictionary(fileName, animation, root);
    root->getWidgetActionManager()->initWithDictionary(fileName, animation, root);
    return root;
}

ui::Widget* WidgetPropertiesReader::childFromJsonDictionary(const rapidjson::Value& data)
{
    // Only this node and its subtree are dropped; the caller gets null, as for any node that makes
    // no widget.
    if (m_nDepth >= kMaxTreeDepth) {
        CCLog("layout widget tree deeper than %d levels: the deeper widgets are skipped",
              kMaxTreeDepth);
        return nullptr;
    }
    // The depth is restored after each child, so siblings are built at the same level and only
    // nesting counts toward the limit.
    ++m_nDepth;
    ui::Widget* child = widgetFromJsonDictionary(data);
    --m_nDepth;
    return child;
}

}  // namespace extension
}  // namespace engine
