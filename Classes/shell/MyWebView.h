#ifndef CLASSES_SHELL_MYWEBVIEW_H
#define CLASSES_SHELL_MYWEBVIEW_H

#include <string>

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCGeometry.h"

namespace engine {
class CCLabelTTF;
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}  // namespace extension
}  // namespace engine

// Where the parts of the announcement panel go on a view of W x H points, each rectangle as
// (x, y, width, height) from the top-left corner, y growing downwards: the panel on the view,
// and the page area, the close button and the word on it inside the panel.
struct WebViewLayout {
    engine::CCRect window;
    float scale;
    engine::CCRect page;
    engine::CCRect closeButton;
    engine::CCRect closeWord;

    static WebViewLayout forView(float viewWidth, float viewHeight);
    // The parts inside a panel of that size; the window is the panel at (0, 0).
    static WebViewLayout forPanel(float width, float height);
};

// The announcement panel, drawn by the engine: a background, the page's text in the page area,
// and a close button. The page is fetched anew over HTTP(S) each time and only its text is
// shown: markup is dropped and nothing in the page ever runs. A page that cannot be fetched
// shows its address instead.
class MyWebView : public engine::CCNode {
public:
    static const char* const kBackgroundImage;
    static const char* const kCloseButtonImage;
    static const char* const kCloseWordImage;
    // Texts longer than this are cut (at a character boundary), so a huge page stays cheap.
    static constexpr size_t kMaxTextBytes = 4096;

    // A panel of the frame's size (top-left coordinates), hidden until a second has passed.
    static MyWebView* create(const engine::CCRect& frame);

    MyWebView();

    bool initWithFrame(const engine::CCRect& frame);
    void loadUrl(const std::string& url);
    // The close button's action.
    void onbtnClose();
    void delayShowWebView(float dt);

    // The close button in this node's own coordinates (origin bottom-left).
    const engine::CCRect& closeButtonArea() const { return m_closeButton; }
    // What the page area shows now.
    std::string pageText() const;
    const std::string& url() const { return m_strUrl; }

    void onPageResponse(engine::extension::CCHttpClient* client,
                        engine::extension::CCHttpResponse* response);

    // The readable text of an HTML page: tags dropped, scripts and styles left out, line breaks
    // for block ends, the common entities decoded, blank runs collapsed, cut to kMaxTextBytes.
    static std::string textOfPage(const std::string& html);

private:
    // A rectangle from the top-left corner of the panel, in node coordinates.
    engine::CCRect fromTop(const engine::CCRect& rect) const;
    void addPicture(const char* file, const engine::CCRect& area);
    void showText(const std::string& text);

    float m_fScale;
    engine::CCRect m_closeButton;
    engine::CCLabelTTF* m_pText;
    std::string m_strUrl;
};

#endif
