/*
 * Ties each response's lifetime to its request: the constructor retains a non-null request and the
 * destructor releases it.
 */
#include "extensions/network/CCHttpResponse.h"

namespace engine {
namespace extension {

CCHttpResponse::CCHttpResponse(CCHttpRequest* request)
    : m_pHttpRequest(request), m_bSucceed(false), m_nResponseCode(-1)
{
    if (m_pHttpRequest) {
        m_pHttpRequest->retain();
    }
}

CCHttpResponse::~CCHttpResponse()
{
    releaseIfSet(m_pHttpRequest);
}

}  // namespace extension
}  // namespace engine
