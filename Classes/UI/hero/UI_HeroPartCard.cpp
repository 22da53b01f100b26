/*
 * Fills one hero-part card from the tables and the player's part counts. init must run first: it
 * binds every widget the other methods use, and it starts the owned count red. initDataById reads
 * the part row, the count owned and the hero row, which gives the head, grade frame and stars.
 * showOwnedState and setNumVisible turn the green pulse on or off by comparing the owned count
 * with the part row's needed count. reSetNum reads the count again and always redraws that state.
 */
#include "Classes/UI/hero/UI_HeroPartCard.h"

#include <map>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

using engine::ui::ImageView;

namespace {

const char* const kLayout = "ui_suipian_3.ExportJson";
const engine::ccColor3B kShortColour = {255, 0, 0};
const engine::ccColor3B kEnoughColour = {0, 255, 0};
const engine::CCPoint kHeadIconPosition(60, 60);
const float kPulseSeconds = 1;
// Index of the grade column in the hero table, read through TableCellInt to choose the head frame.
const int kGradeColumn = 101;

// Each call builds a new action, because one action instance can run on only one node. The result
// fades the count in and out, one second each way, for as long as it runs.
engine::CCAction* pulse()
{
    return engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
        engine::CCFadeIn::create(kPulseSeconds), engine::CCFadeOut::create(kPulseSeconds)));
}

// Returns a copy of the map from part id to owned count. Callers can read it freely, but changes
// to it do not reach the player's data.
std::map<int, int> ownedParts()
{
    return Game::sharedGame()
        ->GetDataCenter()
        ->getPersonalBaseData()
        ->getPersonalBaseData()
        ->m_mapHeroParts;
}

}  // namespace

UI_HeroPartCard::UI_HeroPartCard()
    : m_pNowNum(nullptr),
      m_pNeedNum(nullptr),
      m_pHead(nullptr),
      m_pHeadFrame(nullptr),
      m_pName(nullptr),
      m_pStars(nullptr),
      m_aStarImage{},
      m_nPartId(0),
      m_nNowNum(0),
      m_pHeroPartData(nullptr),
      m_pHeroData(nullptr)
{
}

UI_HeroPartCard::~UI_HeroPartCard() = default;

bool UI_HeroPartCard::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Widget* root = m_pRootWidget;
    // Using &= keeps the binding going after a failure; one missing widget fails init as a whole.
    bool bound = BindWidget(root, kLayout, "word_1", m_pNowNum);
    bound &= BindWidget(root, kLayout, "word_2", m_pNeedNum);
    bound &= BindWidget(root, kLayout, "layer_head", m_pHead);
    bound &= BindWidget(root, kLayout, "head_jamb", m_pHeadFrame);
    bound &= BindWidget(root, kLayout, "heroname", m_pName);
    bound &= BindWidget(root, kLayout, "star", m_pStars);
    bound &= BindWidget(root, kLayout, "star1", m_aStarImage[0]);
    if (!bound) {
        return false;
    }
    // The count starts red. Only showOwnedState turns it green, and only when enough parts are
    // owned.
    m_pNowNum->setColor(kShortColour);
    m_pStars->setVisible(true);
    return true;
}

int UI_HeroPartCard::neededCount() const
{
    // With no part row the needed count is 0. col5 holds the number of parts a compound needs.
    return m_pHeroPartData != nullptr ? m_pHeroPartData->col5 : 0;
}

void UI_HeroPartCard::initDataById(int partId, bool /*unused*/)
{
    m_nPartId = partId;
    const std::map<int, int> owned = ownedParts();
    m_pHeroPartData = GetHeroPartStaticData(partId);
    // An unknown part leaves the name, counts, head and stars as init left them. m_nPartId is
    // still recorded.
    if (m_pHeroPartData == nullptr) {
        SDK_Log("hero part card: no part %d, the card stays empty", partId);
        return;
    }
    m_pName->setText(WordDictory::sharedWordDictory()->ToUTF8(m_pHeroPartData->szName));
    m_pHeroData = GetHeroStaticData(m_pHeroPartData->nHeroId);
    const auto count = owned.find(partId);
    // A part the player does not own hides both counts. m_nNowNum keeps its earlier value, which
    // is 0 on a new card.
    if (count == owned.end()) {
        m_pNowNum->setVisible(false);
        m_pNeedNum->setVisible(false);
    } else {
        m_nNowNum = count->second;
        m_pNowNum->setStringValue(std::to_string(m_nNowNum));
        m_pNeedNum->setStringValue("/" + std::to_string(neededCount()));
        // Example: 30 owned with 30 needed gives a green pulse. 12 owned with 30 needed skips the
        // call, so the count stays red from init.
        if (m_nNowNum >= neededCount()) {
            showOwnedState();
        }
    }
    // The tag lets a touch handler, whose sender is this layer, tell which part was tapped.
    m_pHead->setTag(partId);
    if (m_pHeroData == nullptr) {
        SDK_Log("hero part card: part %d names hero %d without a row", partId,
                static_cast<int>(m_pHeroPartData->nHeroId));
        return;
    }
    addHeadIcon(m_pHeroData->szHeadImage);
    // The frame is picked from the hero row's grade column, so a hero's grade decides its frame.
    m_pHeadFrame->loadTexture(
        UIHeroCardBase::getFramePathOfNatureProperty(
            TableCellInt(TABLE_HERO, reinterpret_cast<const FIELD*>(m_pHeroData), kGradeColumn)),
        engine::ui::UI_TEX_TYPE_PLIST);
    LayHeroStarRow(m_aStarImage, kMaxStars, m_pHeroData->nStarRank, m_pHeroData->col12);
}

void UI_HeroPartCard::addHeadIcon(const char* picture)
{
    // With packed textures the head comes from a sprite-sheet frame; otherwise it is loaded as a
    // loose file.
    const bool packed = GameConfig::GetInstancePtr()->m_nUsePvrFile > 0;
    ImageView* head = ImageView::create();
    head->loadTexture(picture,
                      packed ? engine::ui::UI_TEX_TYPE_PLIST : engine::ui::UI_TEX_TYPE_LOCAL);
    head->setPosition(kHeadIconPosition);
    m_pHead->addChild(head, 0, 0);
}

void UI_HeroPartCard::reSetNum()
{
    const std::map<int, int> owned = ownedParts();
    const auto count = owned.find(m_nPartId);
    // A part no longer owned counts as 0, so it is not hidden the way initDataById hides it.
    m_nNowNum = count != owned.end() ? count->second : 0;
    m_pNowNum->setStringValue(std::to_string(m_nNowNum));
    // Unlike initDataById, this always redraws, so a count that drops below the need goes back to
    // red.
    showOwnedState();
}

void UI_HeroPartCard::showOwnedState()
{
    // The old pulse is stopped first. Without this, each redraw would stack another repeating fade
    // on the label.
    m_pNowNum->stopAllActions();
    if (m_nNowNum < neededCount()) {
        m_pNowNum->setColor(kShortColour);
        // Opacity is reset because a stopped pulse can leave the label half faded.
        m_pNowNum->setOpacity(255);
        return;
    }
    m_pNowNum->setColor(kEnoughColour);
    m_pNowNum->runAction(pulse());
}

void UI_HeroPartCard::setNumVisible(bool visible)
{
    // Disabling, not hiding, is used here. A running pulse stops in either case.
    m_pNowNum->setEnabled(visible);
    m_pNeedNum->setEnabled(visible);
    m_pNowNum->stopAllActions();
    // The row check keeps a card with no part row from pulsing.
    if (visible && m_pHeroPartData != nullptr && m_nNowNum >= neededCount()) {
        m_pNowNum->runAction(pulse());
    }
}

engine::CCSize UI_HeroPartCard::getCustomSize()
{
    const engine::CCSize& frame = m_pHeadFrame->getSize();
    // The head frame's size scaled by the card's own scale. Example: a 120×120 frame at scale 0.5
    // gives 60×60.
    return engine::CCSize(frame.width * getScaleX(), frame.height * getScaleY());
}

engine::CCSize UI_HeroPartCard::getSize()
{
    // The root layout's size, with the card's scale left out, unlike getCustomSize.
    return m_pRootWidget->getSize();
}

void UI_HeroPartCard::addTouchEventListener(engine::CCObject* target,
                                            engine::ui::SEL_TouchEvent selector)
{
    m_pHead->addTouchEventListener(target, selector);
}

void UI_HeroPartCard::setCardTouchEnabled(bool enabled)
{
    m_pHead->setTouchEnabled(enabled);
}

void UI_HeroPartCard::setHideName(bool hide)
{
    m_pName->setVisible(!hide);
}

void UI_HeroPartCard::setNameFontSize(int size)
{
    SetHeroCardNameSize(m_pName, size);
}

void UI_HeroPartCard::setNameColor(unsigned int rgb)
{
    SetHeroCardNameColour(m_pName, rgb);
}
