/*
 * Tracks every live CCIMEDelegate and the one that holds the keyboard. Delegates join in their
 * constructor and leave in their destructor; attach and detach go through the dispatcher, which
 * asks the current holder to let go and the newcomer to take over before switching. Typed text and
 * deletions reach only the holder, while keyboard notifications reach every known delegate, newest
 * first.
 */
#include "engine/text_input_node/CCIMEDispatcher.h"

#include <algorithm>
#include <list>
#include <vector>

namespace engine {

// Kept behind a pointer so the dispatcher's destructor can null it, which addDelegate and
// removeDelegate check.
class CCIMEDispatcher::Impl {
public:
    std::list<CCIMEDelegate*> delegates;
    // Null whenever no delegate holds the keyboard; removeDelegate clears it when the holder is
    // destroyed.
    CCIMEDelegate* current = nullptr;
};

CCIMEDelegate::CCIMEDelegate()
{
    CCIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

CCIMEDelegate::~CCIMEDelegate()
{
    CCIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool CCIMEDelegate::attachWithIME()
{
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME()
{
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

CCIMEDispatcher::CCIMEDispatcher() : m_pImpl(new Impl()) {}

CCIMEDispatcher::~CCIMEDispatcher()
{
    delete m_pImpl;
    m_pImpl = nullptr;
}

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher()
{
    // Built on first use, so the first delegate constructed brings the dispatcher to life.
    static CCIMEDispatcher instance;
    return &instance;
}

bool CCIMEDispatcher::isKnown(CCIMEDelegate* delegate) const
{
    const auto& delegates = m_pImpl->delegates;
    return std::find(delegates.begin(), delegates.end(), delegate) != delegates.end();
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate)
{
    if (delegate == nullptr || m_pImpl == nullptr || isKnown(delegate)) {
        return;
    }
    // Front insertion puts newer delegates first in notification order; a delegate already known
    // is not added twice.
    m_pImpl->delegates.push_front(delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate)
{
    // Delegates that outlive the dispatcher at process exit find it gone.
    if (delegate == nullptr || m_pImpl == nullptr || !isKnown(delegate)) {
        return;
    }
    if (m_pImpl->current == delegate) {
        m_pImpl->current = nullptr;
    }
    m_pImpl->delegates.remove(delegate);
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate)
{
    if (delegate == nullptr || !isKnown(delegate)) {
        return false;
    }
    // If either side refuses, nothing changes. The current pointer is cleared before
    // didDetachWithIME, so the old holder no longer sees itself attached. Attaching the delegate
    // that already holds the keyboard runs it through detach and attach again.
    CCIMEDelegate* holder = m_pImpl->current;
    if (holder != nullptr) {
        if (!holder->canDetachWithIME() || !delegate->canAttachWithIME()) {
            return false;
        }
        m_pImpl->current = nullptr;
        holder->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    m_pImpl->current = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate)
{
    // Only the current holder can detach, and only if it agrees.
    if (delegate == nullptr || m_pImpl->current != delegate || !delegate->canDetachWithIME()) {
        return false;
    }
    m_pImpl->current = nullptr;
    delegate->didDetachWithIME();
    return true;
}

CCIMEDelegate* CCIMEDispatcher::getCurrentDelegate() const
{
    return m_pImpl->current;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int len)
{
    // Null or empty text, and any text while no delegate holds the keyboard, is dropped.
    if (text != nullptr && len > 0 && m_pImpl->current != nullptr) {
        m_pImpl->current->insertText(text, len);
    }
}

void CCIMEDispatcher::dispatchDeleteBackward()
{
    if (m_pImpl->current != nullptr) {
        m_pImpl->current->deleteBackward();
    }
}

// A delegate told may create or destroy others: each is told only while it is still known.
template <typename Notify>
void CCIMEDispatcher::notifyAll(Notify notify)
{
    // Iterating over a copy lets delegates created or destroyed by a notification change the list
    // without breaking the loop.
    const std::vector<CCIMEDelegate*> snapshot(m_pImpl->delegates.begin(),
                                               m_pImpl->delegates.end());
    for (CCIMEDelegate* delegate : snapshot) {
        if (isKnown(delegate)) {
            notify(delegate);
        }
    }
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info)
{
    notifyAll([&info](CCIMEDelegate* delegate) { delegate->keyboardWillShow(info); });
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info)
{
    notifyAll([&info](CCIMEDelegate* delegate) { delegate->keyboardDidShow(info); });
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info)
{
    notifyAll([&info](CCIMEDelegate* delegate) { delegate->keyboardWillHide(info); });
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info)
{
    notifyAll([&info](CCIMEDelegate* delegate) { delegate->keyboardDidHide(info); });
}

}  // namespace engine
