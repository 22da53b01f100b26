#ifndef EXTENSIONS_NETWORK_CCHTTPREQUEST_H
#define EXTENSIONS_NETWORK_CCHTTPREQUEST_H

#include <string>
#include <vector>

#include "engine/cocoa/CCObject.h"

namespace engine {
namespace extension {

class CCHttpClient;
class CCHttpResponse;

// Called on the main thread with the client and the finished response.
typedef void (CCObject::*SEL_CCHttpResponse)(CCHttpClient* client, CCHttpResponse* response);

#define httpresponse_selector(_SELECTOR) \
    static_cast<engine::extension::SEL_CCHttpResponse>(&_SELECTOR)

// What to fetch and whom to tell. The client copies what it needs when the request is sent, so
// changing a request afterwards does not change the transfer under way.
class CCHttpRequest : public CCObject {
public:
    typedef enum {
        kCCHttpRequestGet = 0,
        kCCHttpRequestPost = 1,
        kCCHttpRequestPut = 2,
        kCCHttpRequestDelete = 3,
        kCCHttpRequestUnknown = 4,
    } HttpRequestType;

    CCHttpRequest()
        : m_eRequestType(kCCHttpRequestUnknown),
          m_pTarget(nullptr),
          m_pSelector(nullptr),
          m_pUserData(nullptr)
    {
    }

    ~CCHttpRequest() override { releaseIfSet(m_pTarget); }

    CCHttpRequest(const CCHttpRequest&) = delete;
    CCHttpRequest& operator=(const CCHttpRequest&) = delete;

    void setRequestType(HttpRequestType type) { m_eRequestType = type; }
    HttpRequestType getRequestType() const { return m_eRequestType; }

    void setUrl(const char* url) { m_strUrl = url ? url : ""; }
    const char* getUrl() const { return m_strUrl.c_str(); }

    // The body of a POST or PUT; bytes, not a C string.
    void setRequestData(const char* buffer, unsigned int length)
    {
        m_requestData.assign(buffer, buffer + length);
    }
    const char* getRequestData() const { return m_requestData.data(); }
    unsigned int getRequestDataSize() const
    {
        return static_cast<unsigned int>(m_requestData.size());
    }

    void setTag(const char* tag) { m_strTag = tag ? tag : ""; }
    const char* getTag() const { return m_strTag.c_str(); }

    // Retains the target until the request goes away, so that a response arriving after its
    // owner let go still finds it alive.
    void setResponseCallback(CCObject* pTarget, SEL_CCHttpResponse pSelector)
    {
        assignRetained(m_pTarget, pTarget);
        m_pSelector = pSelector;
    }
    CCObject* getTarget() const { return m_pTarget; }
    SEL_CCHttpResponse getSelector() const { return m_pSelector; }

    void setUserData(void* pUserData) { m_pUserData = pUserData; }
    void* getUserData() const { return m_pUserData; }

    // Whole header lines: name, colon and value.
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

private:
    HttpRequestType m_eRequestType;
    std::string m_strUrl;
    std::vector<char> m_requestData;
    std::string m_strTag;
    CCObject* m_pTarget;
    SEL_CCHttpResponse m_pSelector;
    void* m_pUserData;
    std::vector<std::string> m_headers;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_NETWORK_CCHTTPREQUEST_H
