#ifndef EXTENSIONS_NETWORK_CCHTTPRESPONSE_H
#define EXTENSIONS_NETWORK_CCHTTPRESPONSE_H

#include <string>
#include <vector>

#include "engine/cocoa/CCObject.h"
#include "extensions/network/CCHttpRequest.h"

namespace engine {
namespace extension {

// The outcome of one request, handed to the request's callback on the main thread. Only status
// 200 counts as success; the status and body of any other answer are kept all the same.
class CCHttpResponse : public CCObject {
public:
    // Retains the request until the response goes away.
    explicit CCHttpResponse(CCHttpRequest* request);
    ~CCHttpResponse() override;

    CCHttpResponse(const CCHttpResponse&) = delete;
    CCHttpResponse& operator=(const CCHttpResponse&) = delete;

    CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }

    bool isSucceed() const { return m_bSucceed; }
    void setSucceed(bool succeed) { m_bSucceed = succeed; }

    // The body as received, not terminated.
    std::vector<char>* getResponseData() { return &m_responseData; }
    void setResponseData(std::vector<char> data) { m_responseData = std::move(data); }

    // Every header line as received, the status line included.
    std::vector<char>* getResponseHeader() { return &m_responseHeader; }
    void setResponseHeader(std::vector<char> header) { m_responseHeader = std::move(header); }

    // The HTTP status, or -1 when none was obtained.
    int getResponseCode() const { return m_nResponseCode; }
    void setResponseCode(int code) { m_nResponseCode = code; }

    // Why a failed request failed; may be empty for an answer with another status than 200.
    const char* getErrorBuffer() const { return m_strErrorBuffer.c_str(); }
    void setErrorBuffer(const std::string& text) { m_strErrorBuffer = text; }

private:
    CCHttpRequest* m_pHttpRequest;
    bool m_bSucceed;
    std::vector<char> m_responseData;
    std::vector<char> m_responseHeader;
    int m_nResponseCode;
    std::string m_strErrorBuffer;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_NETWORK_CCHTTPRESPONSE_H
