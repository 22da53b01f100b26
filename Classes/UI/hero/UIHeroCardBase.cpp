/*
 * Gives each hero card its own clone of its layout. Each layout file is read only once, and the
 * read widget is kept in a static cache keyed by path. Subclasses supply the path and bind their
 * members in assignCcsMemberVariable once init has added the clone. purgeCachedModels releases
 * every cached model, and later cards read their layouts again.
 */
#include "Classes/UI/hero/UIHeroCardBase.h"

#include "base/Utility.h"
#include "extensions/editor/Reader/GUIReader.h"

std::map<std::string, engine::ui::Widget*> UIHeroCardBase::s_cachedModels;

UIHeroCardBase::UIHeroCardBase()
    : m_pRootWidget(nullptr),
      m_bLongtouchEnabled(true),
      m_pTouchTarget(nullptr),
      m_pfnTouchSelector(nullptr)
{
}

UIHeroCardBase::~UIHeroCardBase() = default;

bool UIHeroCardBase::init()
{
    if (!Widget::init()) {
        return false;
    }
    // The path comes from the subclass through the virtual getCcsFilePath.
    const std::string path = getCcsFilePath();
    auto cached = s_cachedModels.find(path);
    if (cached == s_cachedModels.end()) {
        engine::ui::Widget* read =
            engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
        if (read == nullptr) {
            SDK_Log("hero card layout %s cannot be read: no card", path.c_str());
            return false;
        }
        // Retained so the model outlives the frame it was read in; purgeCachedModels releases it.
        read->retain();
        cached = s_cachedModels.emplace(path, read).first;
    }
    // Each card gets a clone; this code never adds the cached model itself to a node.
    m_pRootWidget = cached->second->clone();
    addChild(m_pRootWidget);
    return assignCcsMemberVariable();
}

void UIHeroCardBase::addTouchEventListener(engine::CCObject* target, SEL_HeroCardTouch selector)
{
    m_pTouchTarget = target;
    m_pfnTouchSelector = selector;
}

void UIHeroCardBase::notifyTap(int value)
{
    // Nothing is called until addTouchEventListener has set both a target and a selector.
    if (hasTapListener()) {
        (m_pTouchTarget->*m_pfnTouchSelector)(this, value);
    }
}

void UIHeroCardBase::purgeCachedModels()
{
    for (auto& cached : s_cachedModels) {
        cached.second->release();
    }
    // Cleared after release, so no entry is left pointing at a released widget.
    s_cachedModels.clear();
}
