#include "Classes/UI/UI_Notice.h"

#include <json/json.h>

#include <memory>

#include "Classes/UI/WidgetBinding.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/TableLookups.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/cocoa/CCArray.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

// Columns of the style row (t_Notice).
const int kFormatColumn = 2;
const int kIconColumn = 3;
const int kColourColumn = 4;
// A text wider than the screen scrolls out at one screen width per this many seconds.
const float kSecondsPerScreenWidth = 5;

engine::ccColor3B colourOf(int rgb)
{
    return engine::ccc3(static_cast<GLubyte>((rgb >> 16) & 0xFF),
                        static_cast<GLubyte>((rgb >> 8) & 0xFF), static_cast<GLubyte>(rgb & 0xFF));
}

// The style's whole-number cell, or 0 when the table holds none in that column.
int styleNumber(const FIELD* style, int column)
{
    const CDataTable* table = FindTable(TABLE_NOTICE);
    if (table == nullptr || table->GetFieldType(column) != CDataTable::FIELD_TYPE_INT) {
        return 0;
    }
    return style[column].iValue;
}

// The text and colour a JSON notice carries; an empty black line when its parameter is not a
// JSON object.
void readJsonNotice(const std::vector<std::string>& params, std::string& text, int& colour)
{
    text.clear();
    colour = 0;
    if (params.empty()) {
        return;
    }
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const std::string& source = params.front();
    if (!reader->parse(source.data(), source.data() + source.size(), &root, &errors) ||
        !root.isObject()) {
        SDK_Log("JSON notice is not a JSON object: shown as an empty line");
        return;
    }
    const Json::Value& content = root["cont"];
    if (content.isString()) {
        text = content.asString();
    }
    const Json::Value& rgb = root["color"];
    if (rgb.isIntegral()) {
        colour = rgb.asInt();
    }
}

// The notices of shown kinds that wait (the JSON queue and the trimmed one are not counted).
size_t waitingShownNotices()
{
    size_t count = 0;
    for (const auto& queue : UI_Notice::NoticeData) {
        if (queue.first > UI_Notice::kTrimmedKind) {
            count += queue.second.size();
        }
    }
    return count;
}

size_t waitingNotices()
{
    size_t count = 0;
    for (const auto& queue : UI_Notice::NoticeData) {
        count += queue.second.size();
    }
    return count;
}

// Drops the oldest notice of the longest queue, so that a flood of one kind pays for itself.
void dropOldestOfLongestQueue()
{
    auto longest = UI_Notice::NoticeData.end();
    for (auto queue = UI_Notice::NoticeData.begin(); queue != UI_Notice::NoticeData.end();
         ++queue) {
        if (longest == UI_Notice::NoticeData.end() ||
            queue->second.size() > longest->second.size()) {
            longest = queue;
        }
    }
    longest->second.pop_front();
    if (longest->second.empty()) {
        UI_Notice::NoticeData.erase(longest);
    }
}

// One line when a queue starts dropping; a queue that had room again says so anew.
void logFirstDrop(bool& dropping, const char* queue, size_t limit)
{
    if (!dropping) {
        SDK_Log("%s: more than %zu wait; the oldest are dropped", queue, limit);
    }
    dropping = true;
}

bool s_bDroppingNotices = false;
bool s_bDroppingSelfNotices = false;

}  // namespace

// ---- the class-wide queues

void UI_Notice::addNoticeData(int kind, const std::vector<std::string>& lines)
{
    NoticeInfo notice;
    notice.kind = kind;
    notice.params = lines;
    NoticeData[kind].push_back(std::move(notice));
    if (waitingNotices() <= kMaxWaitingNotices) {
        s_bDroppingNotices = false;
    } else {
        logFirstDrop(s_bDroppingNotices, "broadcasts", kMaxWaitingNotices);
        dropOldestOfLongestQueue();
    }
    if (waitingShownNotices() < kTrimThreshold) {
        return;
    }
    auto trimmed = NoticeData.find(kTrimmedKind);
    if (trimmed != NoticeData.end() && !trimmed->second.empty()) {
        trimmed->second.pop_front();
    }
}

void UI_Notice::addNoticeDataBySelf(int kind, const std::vector<std::string>& lines)
{
    NoticeDataBySelf.push_back({{kind, lines}});
    if (NoticeDataBySelf.size() <= kMaxWaitingSelfNotices) {
        s_bDroppingSelfNotices = false;
        return;
    }
    logFirstDrop(s_bDroppingSelfNotices, "broadcasts about the player", kMaxWaitingSelfNotices);
    NoticeDataBySelf.pop_front();
}

// The JSON notices first, then the oldest notice of the highest kind that waits.
bool UI_Notice::takeNextNotice(NoticeInfo& notice)
{
    std::deque<NoticeInfo>* chosen = nullptr;
    auto json = NoticeData.find(kJsonKind);
    if (json != NoticeData.end() && !json->second.empty()) {
        chosen = &json->second;
    } else {
        for (auto queue = NoticeData.rbegin(); queue != NoticeData.rend(); ++queue) {
            if (queue->first <= kTrimmedKind) {
                break;
            }
            if (!queue->second.empty()) {
                chosen = &queue->second;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    notice = std::move(chosen->front());
    chosen->pop_front();
    return true;
}

// ---- the ticker

UI_Notice* UI_Notice::create()
{
    auto* ticker = new UI_Notice();
    return engine::autoreleasedIf(ticker, ticker->init());
}

UI_Notice::UI_Notice() : m_bShowing(false), m_pStrip(nullptr), m_pText(nullptr), m_pIcon(nullptr) {}

UI_Notice::~UI_Notice() = default;

bool UI_Notice::init()
{
    if (!engine::ui::Widget::init() || !loadLayout("ui_guangbo.ExportJson")) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, m_strLayoutName.c_str(), "layer_guangbo", m_pStrip);
    bound &= BindWidget(m_pRootWidget, m_strLayoutName.c_str(), "word", m_pText);
    bound &= BindWidget(m_pRootWidget, m_strLayoutName.c_str(), "pic", m_pIcon);
    if (!bound) {
        m_pStrip = nullptr;
        return false;
    }
    m_pStrip->setVisible(false);
    showNext();
    return true;
}

void UI_Notice::setVisible(bool visible)
{
    UIBase::setVisible(visible);
    if (!m_bShowing) {
        showNext();
    }
}

void UI_Notice::showNext()
{
    if (m_pStrip == nullptr) {
        return;
    }
    NoticeInfo notice;
    while (takeNextNotice(notice)) {
        if (const FIELD* style = GetNotices(notice.kind)) {
            m_bShowing = true;
            showNotice(notice, style);
            slideStrip();
            return;
        }
        SDK_Log("notice of kind %d has no style row: dropped", notice.kind);
    }
    m_bShowing = false;
    m_pStrip->setVisible(false);
}

void UI_Notice::showNotice(const NoticeInfo& notice, const FIELD* style)
{
    m_pIcon->loadTexture(TableCellText(TABLE_NOTICE, style, kIconColumn),
                         engine::ui::UI_TEX_TYPE_PLIST);
    int colour = styleNumber(style, kColourColumn);
    if (notice.kind == kJsonKind) {
        readJsonNotice(notice.params, m_strShownText, colour);
    } else {
        // The format is data: the parameters go in only where its conversions ask for texts.
        const std::vector<FormatArg> args(notice.params.begin(), notice.params.end());
        const std::string text =
            FormatText(TableCellText(TABLE_NOTICE, style, kFormatColumn), args);
        m_strShownText = WordDictory::sharedWordDictory()->ToUTF8(text.c_str());
    }
    m_pText->setText(m_strShownText);
    m_pText->setColor(colourOf(colour));
}

// In from the right edge, a rest, out to the left when the text is wider than the screen, then
// the next notice.
void UI_Notice::slideStrip()
{
    const float screenWidth = engine::CCDirector::sharedDirector()->getWinSize().width;
    const float y = m_pStrip->getPositionY();
    m_pStrip->stopAllActions();
    m_pStrip->setPosition(engine::CCPoint(screenWidth, y));
    m_pStrip->setVisible(true);

    engine::CCArray* steps = engine::CCArray::create();
    steps->addObject(engine::CCMoveTo::create(kSlideInSeconds, engine::CCPoint(0, y)));
    steps->addObject(engine::CCDelayTime::create(kRestSeconds));
    const auto textWidth = static_cast<float>(static_cast<int>(m_pText->getContentSize().width));
    if (textWidth > screenWidth) {
        steps->addObject(engine::CCMoveTo::create(textWidth * kSecondsPerScreenWidth / screenWidth,
                                                  engine::CCPoint(-textWidth, y)));
    }
    steps->addObject(engine::CCCallFunc::create(this, callfunc_selector(UI_Notice::showNext)));
    m_pStrip->runAction(engine::CCSequence::create(steps));
}
