/*
 * Builds the announcement panel as a node: a background picture, a text label over the page area,
 * and a close button picture with its word. Every item is placed from a WebViewLayout whose rects
 * count y from the top; fromTop flips them into node space. loadUrl shows the address at once and,
 * for http or https, fetches the page. The response is stripped to plain text by textOfPage, or
 * the address stays shown on failure. The panel stays hidden for kShowDelay after init, and
 * closing goes through the shared bridge.
 */
#include "Classes/shell/MyWebView.h"

#include <cctype>
#include <cstring>

#include "Classes/shell/MyWebViewBridge.h"
#include "base/Utility.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/network/CCHttpClient.h"

using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;

namespace {

const char* const kFont = "Helvetica";
// Multiplied by m_fScale, so narrow panels use 12.
const float kFontSize = 24;
const float kShowDelay = 1.0f;
// Marks a break the markup asks for; line ends of the source are only blanks.
const char kLineBreak = '\x01';
// The panel on a view 320 points wide; wider views scale it with their width.
const float kNarrowViewWidth = 320;
const float kNarrowWidth = 230;
const float kNarrowHeight = 290;

// Only the text side is lowered, so word must be lower-case, e.g. "<SCRIPT" matches "<script".
bool startsWithNoCase(const std::string& text, size_t at, const char* word)
{
    const size_t length = std::strlen(word);
    if (text.size() - at < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) {
            return false;
        }
    }
    return true;
}

// Only called on characters already accepted by isdigit or isxdigit.
unsigned long digitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned long>(c - '0');
    }
    return static_cast<unsigned long>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

// Writes a code point as 1 to 4 UTF-8 bytes, e.g. 0xE9 gives C3 A9. Zero, surrogates and values
// past 0x10FFFF are dropped silently.
void appendUtf8(std::string& out, unsigned long code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return;
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the entity at `at` (just after '&') into out; returns the characters it used, 0 when
// it is none the page reader knows.
size_t decodeEntity(const std::string& html, size_t at, std::string& out)
{
    static const struct {
        const char* name;
        const char* text;
    } kNamed[] = {{"amp;", "&"},   {"lt;", "<"},   {"gt;", ">"},
                  {"quot;", "\""}, {"apos;", "'"}, {"nbsp;", " "}};
    for (const auto& entity : kNamed) {
        if (html.compare(at, std::strlen(entity.name), entity.name) == 0) {
            out += entity.text;
            return std::strlen(entity.name);
        }
    }
    if (at < html.size() && html[at] == '#') {
        const bool hex = at + 1 < html.size() && (html[at + 1] == 'x' || html[at + 1] == 'X');
        size_t digitsAt = at + (hex ? 2 : 1);
        size_t end = digitsAt;
        unsigned long code = 0;
        // At most 8 digits are read, e.g. "#233;" gives 233 (é) and uses 5 characters.
        while (end < html.size() && end - digitsAt < 8 &&
               (hex ? std::isxdigit(static_cast<unsigned char>(html[end]))
                    : std::isdigit(static_cast<unsigned char>(html[end])))) {
            code = code * (hex ? 16 : 10) + digitValue(html[end]);
            ++end;
        }
        // It needs at least one digit and the closing semicolon; otherwise it returns 0 and the
        // caller keeps the '&' as text.
        if (end > digitsAt && end < html.size() && html[end] == ';') {
            appendUtf8(out, code);
            return end + 1 - at;
        }
    }
    return 0;
}

// Cuts to at most `limit` bytes without splitting a UTF-8 character.
void cutUtf8(std::string& text, size_t limit)
{
    if (text.size() <= limit) {
        return;
    }
    size_t end = limit;
    // Steps back over continuation bytes to the lead byte of the character that would be split, so
    // that whole character is dropped. E.g. limit 5 with a 3-byte character at bytes 4 to 6 cuts
    // to 4.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
}

bool isBlockEnd(const std::string& tag)
{
    // Names are lower-case with a leading slash for closing tags; p, div and li break on both
    // opening and closing.
    static const char* const kBlocks[] = {"br",  "/p",  "p",   "/div", "div",    "/li",
                                          "li",  "/tr", "/h1", "/h2",  "/h3",    "/h4",
                                          "/h5", "/h6", "/ul", "/ol",  "/table", "hr"};
    for (const char* block : kBlocks) {
        if (tag == block) {
            return true;
        }
    }
    return false;
}

}  // namespace

const char* const MyWebView::kBackgroundImage = "ui/other/ui_bar_16.png";
const char* const MyWebView::kCloseButtonImage = "ui/other/ui_batton_cyans_a.png";
const char* const MyWebView::kCloseWordImage = "ui/other/ui_word_close.png";

WebViewLayout WebViewLayout::forView(float viewWidth, float viewHeight)
{
    float w = kNarrowWidth;
    float h = kNarrowHeight;
    // A 320-wide view gets 230x290. A 640-wide view gets w 460 and h 460*580/460 = 580.
    if (viewWidth != kNarrowViewWidth) {
        w = viewWidth * kNarrowWidth / kNarrowViewWidth;
        h = w * 580 / 460;
    }
    WebViewLayout layout = forPanel(w, h);
    // The panel is centred in the view.
    layout.window = CCRect(viewWidth / 2 - w / 2, viewHeight / 2 - h / 2, w, h);
    return layout;
}

WebViewLayout WebViewLayout::forPanel(float w, float h)
{
    WebViewLayout layout;
    layout.window = CCRect(0, 0, w, h);
    // Narrow panels are drawn at half size.
    const float s = w < 320 ? 0.5f : 1.0f;
    layout.scale = s;
    // Rects count y from the top, e.g. w 230, h 290 and s 0.5 give the page (22.5, 35, 185, 190).
    layout.page = CCRect(45 * s, 70 * s, w - 90 * s, h - 200 * s);
    layout.closeButton = CCRect(w / 2 - 76 * s, h - 115.5f * s, 152 * s, 77 * s);
    // Relative to the close button's origin, not the panel's.
    layout.closeWord = CCRect(36 * s, 18.5f * s, 80 * s, 40 * s);
    return layout;
}

MyWebView* MyWebView::create(const CCRect& frame)
{
    auto* view = new MyWebView();
    return engine::autoreleasedIf(view, view->initWithFrame(frame));
}

MyWebView::MyWebView() : m_fScale(1), m_pText(nullptr) {}

// Turns a top-down rect into node coordinates from the content height, e.g. height 290 with y 35
// and height 190 gives y 65.
CCRect MyWebView::fromTop(const CCRect& rect) const
{
    const float height = getContentSize().height;
    return CCRect(rect.origin.x, height - rect.origin.y - rect.extent.height, rect.extent.width,
                  rect.extent.height);
}

bool MyWebView::initWithFrame(const CCRect& frame)
{
    if (!CCNode::init()) {
        return false;
    }
    const float w = frame.extent.width;
    const float h = frame.extent.height;
    // Must come before any fromTop call, which reads the content height.
    setContentSize(CCSize(w, h));
    const WebViewLayout layout = WebViewLayout::forPanel(w, h);
    m_fScale = layout.scale;
    addPicture(kBackgroundImage, layout.window);

    const CCRect page = fromTop(layout.page);
    // The label is sized to the page area and aligned left and top, so text wraps inside it.
    m_pText = engine::CCLabelTTF::create("", kFont, kFontSize * m_fScale, page.extent,
                                         engine::kCCTextAlignmentLeft,
                                         engine::kCCVerticalTextAlignmentTop);
    if (m_pText != nullptr) {
        // The bottom-left anchor makes the position match fromTop's origin.
        m_pText->setAnchorPoint(CCPoint(0, 0));
        m_pText->setPosition(page.origin);
        addChild(m_pText);
    }

    const CCRect& button = layout.closeButton;
    // Kept in node coordinates; addPicture below takes the unflipped rect because it flips it
    // itself.
    m_closeButton = fromTop(button);
    addPicture(kCloseButtonImage, button);
    // The word's frame is inside the button's.
    addPicture(kCloseWordImage,
               CCRect(button.origin.x + layout.closeWord.origin.x,
                      button.origin.y + layout.closeWord.origin.y, layout.closeWord.extent.width,
                      layout.closeWord.extent.height));

    // Shown a moment later, when the page has had time to arrive.
    setVisible(false);
    // Visibility returns after kShowDelay seconds, through delayShowWebView.
    scheduleOnce(schedule_selector(MyWebView::delayShowWebView), kShowDelay);
    return true;
}

void MyWebView::addPicture(const char* file, const CCRect& area)
{
    engine::CCSprite* picture = engine::CCSprite::create(file);
    // A missing picture is logged and skipped, so the panel still builds.
    if (picture == nullptr) {
        SDK_Log("announcement: %s is missing; the panel is drawn without it", file);
        return;
    }
    const CCSize size = picture->getContentSize();
    const CCRect placed = fromTop(area);
    picture->setAnchorPoint(CCPoint(0, 0));
    picture->setPosition(placed.origin);
    // Stretches the picture to fill the area; the size check keeps a zero-sized texture from
    // dividing by zero.
    if (size.width > 0 && size.height > 0) {
        picture->setScaleX(placed.extent.width / size.width);
        picture->setScaleY(placed.extent.height / size.height);
    }
    addChild(picture);
}

void MyWebView::loadUrl(const std::string& url)
{
    // Kept so that a failed fetch can show the address again.
    m_strUrl = url;
    showText(url);
    // The scheme check ignores case; any other address stays shown as text.
    if (!startsWithNoCase(url, 0, "http://") && !startsWithNoCase(url, 0, "https://")) {
        SDK_Log("announcement: the address is not http or https; the page is not fetched");
        return;
    }
    auto* request = new engine::extension::CCHttpRequest();
    request->setUrl(url.c_str());
    request->setRequestType(engine::extension::CCHttpRequest::kCCHttpRequestGet);
    request->setTag("announcement");
    request->setResponseCallback(this, httpresponse_selector(MyWebView::onPageResponse));
    engine::extension::CCHttpClient::getInstance()->send(request);
    request->release();
}

void MyWebView::onPageResponse(engine::extension::CCHttpClient* /*client*/,
                               engine::extension::CCHttpResponse* response)
{
    // A missing response reports status -1.
    const int code = response != nullptr ? response->getResponseCode() : -1;
    // Success needs both the client's flag and a 2xx status.
    if (response == nullptr || !response->isSucceed() || code < 200 || code > 299) {
        SDK_Log("announcement: the page could not be fetched (status %d); its address is shown",
                code);
        showText(m_strUrl);
        return;
    }
    const std::vector<char>* body = response->getResponseData();
    // The body is taken as raw bytes and reduced to plain text.
    showText(textOfPage(std::string(body->begin(), body->end())));
}

void MyWebView::showText(const std::string& text)
{
    if (m_pText != nullptr) {
        m_pText->setString(text.c_str());
    }
}

std::string MyWebView::pageText() const
{
    // Empty when the label could not be created.
    return m_pText != nullptr ? m_pText->getString() : std::string();
}

void MyWebView::onbtnClose()
{
    MyWebViewBridge::sharedMyWebViewBridge()->closeMyWebView();
}

void MyWebView::delayShowWebView(float /*dt*/)
{
    setVisible(true);
}

// Two passes. The first strips markup, decodes entities and marks block ends with kLineBreak. The
// second folds the whitespace and turns the marks into newlines.
std::string MyWebView::textOfPage(const std::string& html)
{
    std::string text;
    size_t at = 0;
    // Reading stops once the text passes kMaxTextBytes; the final cut trims the overshoot.
    while (at < html.size() && text.size() <= kMaxTextBytes) {
        const char c = html[at];
        if (c == '<') {
            // Comments, scripts and styles are skipped whole.
            if (html.compare(at, 4, "<!--") == 0) {
                const size_t end = html.find("-->", at + 4);
                // An unterminated comment swallows the rest of the page.
                at = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            const char* skipped = nullptr;
            if (startsWithNoCase(html, at, "<script")) {
                skipped = "</script";
            } else if (startsWithNoCase(html, at, "<style")) {
                skipped = "</style";
            } else if (startsWithNoCase(html, at, "<head")) {
                skipped = "</head";
            }
            if (skipped != nullptr) {
                // Scans for the closing tag, then to its '>'; an unclosed script, style or head
                // drops the rest.
                size_t end = at + 1;
                while (end < html.size() && !startsWithNoCase(html, end, skipped)) {
                    ++end;
                }
                end = html.find('>', end);
                at = end == std::string::npos ? html.size() : end + 1;
                continue;
            }
            const size_t end = html.find('>', at);
            std::string name;
            for (size_t i = at + 1; i < html.size() && i != end; ++i) {
                const char n = html[i];
                // The name stops at the first character that is not a letter or digit; a slash is
                // allowed only first. E.g. "<BR/>" gives "br" and "</P >" gives "/p".
                if (!(std::isalnum(static_cast<unsigned char>(n)) || (n == '/' && i == at + 1))) {
                    break;
                }
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(n)));
            }
            if (isBlockEnd(name)) {
                text += kLineBreak;
            }
            // A '<' with no '>' ends the page.
            at = end == std::string::npos ? html.size() : end + 1;
            continue;
        }
        if (c == '&') {
            const size_t used = decodeEntity(html, at + 1, text);
            if (used > 0) {
                // used counts from after the '&', hence the extra 1.
                at += used + 1;
                continue;
            }
        }
        // Plain characters, and an '&' that began no known entity, are copied as they are.
        text += c;
        ++at;
    }
    // Blank runs become one space, and at most one empty line separates paragraphs.
    std::string tidy;
    int newlines = 0;
    bool space = false;
    // Pending breaks and blanks are written only before the next visible character, so leading and
    // trailing ones vanish.
    for (char c : text) {
        if (c == kLineBreak) {
            ++newlines;
            space = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            space = true;
            continue;
        }
        if (!tidy.empty()) {
            if (newlines > 0) {
                // E.g. "</p><p>" gives two marks, which become one empty line, and a single "<br>"
                // gives one newline.
                tidy.append(newlines > 1 ? 2 : 1, '\n');
            } else if (space) {
                tidy += ' ';
            }
        }
        newlines = 0;
        space = false;
        tidy += c;
    }
    // The cut respects UTF-8 characters, so the label never gets half a character.
    cutUtf8(tidy, kMaxTextBytes);
    return tidy;
}
