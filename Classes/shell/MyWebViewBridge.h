#ifndef CLASSES_SHELL_MYWEBVIEWBRIDGE_H
#define CLASSES_SHELL_MYWEBVIEWBRIDGE_H

#include <string>

class MyWebView;
class MyWebViewLayer;

// Opens the announcement panel over the game for the layer that asks, and closes it again. One
// announcement is open at a time.
class MyWebViewBridge {
public:
    static MyWebViewBridge* sharedMyWebViewBridge();

    // Places the panel, centred on the view, in the layer and loads the page.
    void showWebViewWithLayer(MyWebViewLayer* layer, const std::string& url);
    // Removes the panel and its layer; nothing when none is open.
    void closeMyWebView();
    // The layer is leaving its scene by other means (its state ended): forget it.
    void layerDidExit(MyWebViewLayer* layer);

    MyWebView* webView() const { return m_pMyWebView; }
    MyWebViewLayer* layer() const { return m_pLayerWebView; }

private:
    MyWebViewBridge() = default;

    void forget();

    MyWebView* m_pMyWebView = nullptr;
    MyWebViewLayer* m_pLayerWebView = nullptr;
};

#endif
