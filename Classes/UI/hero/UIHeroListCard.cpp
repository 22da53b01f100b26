/*
 * Builds the hero cards shown in hero lists, together with helpers those lists share. A card binds
 * its widgets from one layout and fills name, nature, frame, head and star row from the hero table
 * in initWithHeroData. It also keeps a copy of the record given to initState for the bottom line
 * that changeBottomShow picks: a stat, the battle score, or the level with its top-level armature.
 * Separate calls set the new, equipped, destiny, self and badge marks. A press on the head either
 * taps the card's listener or, held 0.3 s, posts an event that opens the hero details.
 */
#include "Classes/UI/hero/UIHeroListCard.h"

#include <cstdio>
#include <memory>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"

using engine::ui::ImageView;
using engine::ui::Label;
using engine::ui::LabelAtlas;
using engine::ui::Layout;
using engine::ui::Widget;

namespace {

const char* const kLayout = "ui/ui_tou.ExportJson";
const char* const kEmptyStar = "ui_all/ui_lvstar_1.png";
const char* const kNewMark = "ui_all/ui_newhero.png";
const char* const kEquipedMark = "ui_all/ui_equip.png";
const char* const kDestinyMark = "ui_all/ui_word_ljz.png";
const char* const kMaxLevelArmature = "lvmax";
// A press must last this many seconds before longTouchTick fires and the details open instead of a
// tap.
const float kLongPressSeconds = 0.3f;
const engine::CCPoint kHeadIconPosition(60, 60);
const int kHandbookColumn = 98;
const int kGradeColumn = 101;
// Guide steps during which a press must not open the details over the guide's pointer.
const int kGuideStepsWithoutDetails[] = {27, 35, 37, 42, 82, 84, 104, 106, 112, 604};
// The band of a scroll view in which cards stay visible: a card reaching this far below or
// above is at least partly in view.
const float kCullBelow = -120;
// Example: in a 600-high view, a child whose shifted y is -100 stays visible, while one at -150 or
// at 700 is hidden.
const float kCullAbove = 80;

std::string printed(const char* format, int value)
{
    char text[32];
    // The 32-byte buffer holds more than any int needs. Longer output is cut, never overrun.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string printed(const char* format, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A hero's whole figure with its bonus: the bonus is the server's, so the sum keeps within int's
// range.
int withBonus(int figure, int bonus)
{
    // The addition is done in long long, so it cannot wrap before ClampToInt gets the sum.
    return ClampToInt(static_cast<long long>(figure) + bonus);
}

int heroCell(const _DBC_T_HERO* row, int column)
{
    return TableCellInt(TABLE_HERO, reinterpret_cast<const FIELD*>(row), column);
}

bool guideHoldsPresses()
{
    const int step = BeginnerGuideLayer::getCurStepId();
    // This is a linear scan of the listed steps. A match turns long presses off in headTouched.
    for (int held : kGuideStepsWithoutDetails) {
        if (step == held) {
            return true;
        }
    }
    return false;
}

PersonalBaseData* base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

void removeTagged(Widget* parent, int tag)
{
    // A null parent, or a parent with no child under the tag, leaves everything as it is.
    if (parent == nullptr) {
        return;
    }
    if (engine::CCNode* child = parent->getChildByTag(tag)) {
        child->removeFromParent();
    }
}

}  // namespace

UIHeroListCard* UIHeroListCard::create()
{
    auto* card = new UIHeroListCard();
    return engine::autoreleasedIf(card, card->init());
}

UIHeroListCard::UIHeroListCard()
    : m_bDisabled(false),
      m_bLongTouched(false),
      m_hElementImage(nullptr),
      m_hIsEquipedImage(nullptr),
      m_hIsLockImage(nullptr),
      m_hIsSelfImage(nullptr),
      m_hBackGroundImage(nullptr),
      m_hImage(nullptr),
      m_hLevelLayer(nullptr),
      m_hLevelLabel(nullptr),
      m_hOtherLabel(nullptr),
      m_hNameLabel(nullptr),
      m_pStar(nullptr),
      m_pLucky(nullptr),
      m_pLuckyData(nullptr),
      m_lblBattleScore(nullptr),
      m_pLvMax(nullptr),
      m_pSelectIndex(nullptr),
      m_pSelectBg(nullptr),
      m_pIsMyFriend(nullptr),
      m_aStarImage{},
      m_pAtalsImg(nullptr),
      m_pAtalsNo(nullptr),
      m_pAboutImg(nullptr),
      m_pHeroStaticData(nullptr)
{
}

UIHeroListCard::~UIHeroListCard() = default;

const char* UIHeroListCard::getCcsFilePath() const
{
    return kLayout;
}

bool UIHeroListCard::assignCcsMemberVariable()
{
    Widget* root = m_pRootWidget;
    // The bindings are and-ed so that every lookup runs and any single miss returns false before
    // anything is hidden.
    bool bound = BindWidget(root, kLayout, "pic_element", m_hElementImage);
    bound &= BindWidget(root, kLayout, "pic_b", m_hIsEquipedImage);
    bound &= BindWidget(root, kLayout, "lock", m_hIsLockImage);
    bound &= BindWidget(root, kLayout, "pic_z", m_hIsSelfImage);
    bound &= BindWidget(root, kLayout, "head_jamb", m_hBackGroundImage);
    bound &= BindWidget(root, kLayout, "layer_head", m_hImage);
    bound &= BindWidget(root, kLayout, "word_lv", m_hLevelLayer);
    bound &= BindWidget(root, kLayout, "word_lv_1", m_hLevelLabel);
    bound &= BindWidget(root, kLayout, "word", m_hOtherLabel);
    bound &= BindWidget(root, kLayout, "heroname", m_hNameLabel);
    bound &= BindWidget(root, kLayout, "star", m_pStar);
    bound &= BindWidget(root, kLayout, "lucky", m_pLucky);
    bound &= BindWidget(root, kLayout, "word_luck", m_pLuckyData);
    bound &= BindWidget(root, kLayout, "zhanli", m_lblBattleScore);
    bound &= BindWidget(root, kLayout, "lvmax", m_pLvMax);
    bound &= BindWidget(root, kLayout, "word_f", m_pSelectIndex);
    bound &= BindWidget(root, kLayout, "pic_f", m_pSelectBg);
    bound &= BindWidget(root, kLayout, "favor_icon", m_pIsMyFriend);
    bound &= BindWidget(root, kLayout, "star1", m_aStarImage[0]);
    bound &= BindWidget(root, kLayout, "w_no", m_pAtalsImg);
    bound &= BindWidget(root, kLayout, "num", m_pAtalsNo);
    bound &= BindWidget(root, kLayout, "gaoliang", m_pAboutImg);
    if (!bound) {
        return false;
    }
    // The top level's marker only gives its place to the armature that stands for the level.
    for (Widget* hidden : {static_cast<Widget*>(m_pLucky), static_cast<Widget*>(m_pLuckyData),
                           static_cast<Widget*>(m_pAtalsImg), static_cast<Widget*>(m_pAtalsNo),
                           static_cast<Widget*>(m_pLvMax)}) {
        hidden->setVisible(false);
    }
    return true;
}

bool UIHeroListCard::init()
{
    if (!UIHeroCardBase::init()) {
        return false;
    }
    // The card is as large as its layout, which owners lay out by, and stands on its centre
    // like its touch area.
    ignoreContentAdaptWithSize(false);
    setSize(m_pRootWidget->getSize());
    // Example: a 120 by 140 layout is moved to (-60, -70), so the card's own origin sits at the
    // layout's centre.
    m_pRootWidget->setPosition(engine::CCPoint(-getSize().width * 0.5f, -getSize().height * 0.5f));
    for (Widget* hidden :
         {static_cast<Widget*>(m_hIsEquipedImage), static_cast<Widget*>(m_hIsLockImage),
          static_cast<Widget*>(m_hIsSelfImage), static_cast<Widget*>(m_pIsMyFriend),
          static_cast<Widget*>(m_pSelectIndex), static_cast<Widget*>(m_pSelectBg)}) {
        // The marks and the badge start hidden; the setters below show them.
        hidden->setVisible(false);
    }
    return true;
}

void UIHeroListCard::onExit()
{
    // The long-press timer is stopped so that it never fires for a card that has left the scene.
    unschedule(schedule_selector(UIHeroListCard::longTouchTick));
    UIHeroCardBase::onExit();
}

bool UIHeroListCard::initWithHeroData(const HeroDynamicData& hero)
{
    initState(hero);
    // The new mark appears only for a valid guid that the player data still lists as new.
    if (m_heroGuid.IsValid() && base()->IsNewHero(m_heroGuid)) {
        setNewMarkVisible(true);
    }
    // The static fill comes after the record copy. It hides the equipped, lock and self marks, but
    // not the new mark added just above.
    return initWithHeroData(hero.m_nHeroId);
}

bool UIHeroListCard::initWithHeroData(int heroId)
{
    m_pHeroStaticData = GetHeroStaticData(heroId);
    if (m_pHeroStaticData == nullptr) {
        // An unknown id returns false and leaves every widget untouched; only the row pointer
        // changes.
        return false;
    }
    const _DBC_T_HERO& row = *m_pHeroStaticData;
    m_hNameLabel->setText(WordDictory::sharedWordDictory()->ToUTF8(row.szName));
    m_hIsEquipedImage->setVisible(false);
    m_hIsLockImage->setVisible(false);
    m_hIsSelfImage->setVisible(false);
    m_hElementImage->loadTexture(getImgPathOfNatureProperty(row.nNature),
                                 engine::ui::UI_TEX_TYPE_PLIST);
    // The frame picture is chosen by the row's grade column, while the corner icon uses the nature
    // column.
    m_hBackGroundImage->loadTexture(getFramePathOfNatureProperty(heroCell(&row, kGradeColumn)),
                                    engine::ui::UI_TEX_TYPE_PLIST);
    addHeadIcon(row.szHeadImage);
    LayHeroStarRow(m_aStarImage, kMaxStars, row.nStarRank, row.col12);
    return true;
}

void UIHeroListCard::addHeadIcon(const char* picture)
{
    // Any earlier head is removed first, so a refilled card carries one head under the tag.
    removeTagged(m_hImage, kHeadIconTag);
    ImageView* head = ImageView::create();
    const bool packed = GameConfig::GetInstancePtr()->m_nUsePvrFile > 0;
    head->loadTexture(picture,
                      packed ? engine::ui::UI_TEX_TYPE_PLIST : engine::ui::UI_TEX_TYPE_LOCAL);
    head->setPosition(kHeadIconPosition);
    m_hImage->addChild(head, 0, kHeadIconTag);
    // Touches go to the head container, whose listener is headTouched.
    m_hImage->setTouchEnabled(true);
    m_hImage->Widget::addTouchEventListener(this, toucheventselector(UIHeroListCard::headTouched));
}

ImageView* UIHeroListCard::getStarImage(int index) const
{
    // An index outside 0 to kMaxStars - 1 gives null instead of reading past the array.
    return index >= 0 && index < kMaxStars ? m_aStarImage[index] : nullptr;
}

void UIHeroListCard::initState(const HeroDynamicData& hero)
{
    // The card keeps its own copy of the record, so changeBottomShow and the long press do not
    // depend on the caller's object.
    m_heroData = hero;
    m_heroGuid = hero.m_Guid;
}

void UIHeroListCard::initState(const HeroDynamicData& hero, const HeroDynamicData& current)
{
    initState(hero);
    // The self mark appears only when guid, hero id and level all match the current hero.
    // initWithHeroData(int) hides it again if it runs afterwards.
    if (hero.m_Guid == current.m_Guid && hero.m_nHeroId == current.m_nHeroId &&
        hero.m_nLevel == current.m_nLevel) {
        m_hIsSelfImage->setVisible(true);
    }
}

void UIHeroListCard::changeBottomShow(HeroListCardForSelectProperty property)
{
    // The row comes from the copied record's hero id. With no row, the bottom line stays as it
    // was.
    const _DBC_T_HERO* row = GetHeroStaticData(m_heroData.m_nHeroId);
    if (row == nullptr) {
        return;
    }
    // Every bottom widget is hidden first, so each property shows exactly one of them.
    for (Widget* hidden : {static_cast<Widget*>(m_hLevelLayer), static_cast<Widget*>(m_hOtherLabel),
                           static_cast<Widget*>(m_pStar), static_cast<Widget*>(m_pLucky),
                           static_cast<Widget*>(m_lblBattleScore)}) {
        hidden->setVisible(false);
    }
    // A running top-level armature is stopped and hidden; only the default branch shows it again.
    if (engine::extension::CCArmature* top = maxLevelArmature()) {
        top->getAnimation()->stop();
        top->setVisible(false);
    }
    const int level = m_heroData.m_nLevel;
    switch (property) {
        case PROPERTY_HP:
            // Whole HP comes from the base and growth columns at the record's level, plus the
            // record's HP bonus.
            m_hOtherLabel->setStringValue(
                printed("%d", withBonus(gGetHeroWholeAttribValue(static_cast<float>(row->col23),
                                                                 row->col24, level),
                                        m_heroData.m_nHpBonus)));
            m_hOtherLabel->setVisible(true);
            return;
        case PROPERTY_ATTACK:
            m_hOtherLabel->setStringValue(
                printed("%d", withBonus(gGetHeroWholeAttribValue(static_cast<float>(row->col25),
                                                                 row->col26, level),
                                        m_heroData.m_nAttackBonus)));
            m_hOtherLabel->setVisible(true);
            return;
        case PROPERTY_SPEED:
            // Speed adds the float bonus to the derived value and keeps two decimals.
            m_hOtherLabel->setStringValue(printed(
                "%.2f",
                gGetHeroAttribValue(row->col27, row->col28, level) + m_heroData.m_fSpeedBonus));
            m_hOtherLabel->setVisible(true);
            return;
        case PROPERTY_BATTLE_SCORE:
            m_lblBattleScore->setStringValue(printed("%d", gGetHeroBattleScore(m_heroData)));
            m_lblBattleScore->setVisible(true);
            return;
        default:
            break;
    }
    // Any other property shows the stars, plus either the level number or the top-level armature.
    m_pStar->setVisible(true);
    // Example: level 40 with a top of 60 shows "40"; level 60 shows the armature instead.
    if (level < row->nMaxLevel) {
        m_hLevelLabel->setStringValue(printed("%d", level));
        m_hLevelLayer->setVisible(true);
        return;
    }
    showMaxLevel();
}

// One looping armature per card, made at the first need in the place of the layout's marker.
void UIHeroListCard::showMaxLevel()
{
    engine::extension::CCArmature* top = maxLevelArmature();
    if (top == nullptr) {
        top = engine::extension::CCArmature::create(kMaxLevelArmature);
        if (top == nullptr) {
            SDK_Log("hero card: no %s armature for a hero at the top level", kMaxLevelArmature);
            return;
        }
        // The marker's position is taken into world space from its parent and back into the card's
        // space. This way the armature lands where the marker stood, however deep the marker sits
        // in the layout.
        top->setPosition(convertToNodeSpace(
            m_pLvMax->getParent()->convertToWorldSpace(m_pLvMax->getPosition())));
        addNode(top, 0, kMaxLevelTag);
        // The marker is removed and its pointer cleared. Later calls find the armature by its tag
        // instead.
        m_pLvMax->removeFromParent();
        m_pLvMax = nullptr;
    }
    top->setVisible(true);
    // A reused armature is shown and replayed from its first animation.
    top->getAnimation()->playByIndex(0, -1, -1, 1);
}

engine::extension::CCArmature* UIHeroListCard::maxLevelArmature()
{
    return dynamic_cast<engine::extension::CCArmature*>(getNodeByTag(kMaxLevelTag));
}

void UIHeroListCard::setNewMarkVisible(bool visible)
{
    // The new mark is a child of the equipped image's parent, so it shares that image's place and
    // draw order.
    Widget* holder = m_hIsEquipedImage->getWidgetParent();
    if (!visible) {
        removeTagged(holder, kNewMarkTag);
        return;
    }
    ImageView* mark = ImageView::create();
    mark->loadTexture(kNewMark, engine::ui::UI_TEX_TYPE_PLIST);
    mark->setPosition(m_hIsEquipedImage->getPosition());
    holder->addChild(mark, m_hIsEquipedImage->getZOrder(), kNewMarkTag);
}

void UIHeroListCard::setCardVisited()
{
    // The mark is cleared and the hero taken off the new list only when it was still new. Later
    // calls do nothing.
    if (m_heroGuid.IsValid() && base()->IsNewHero(m_heroGuid)) {
        setNewMarkVisible(false);
        base()->RemoveNewHero(m_heroGuid);
    }
}

void UIHeroListCard::setEquiped()
{
    // The equipped and destiny marks load different pictures into the same image, so the later
    // call decides which one shows.
    m_hIsEquipedImage->loadTexture(kEquipedMark, engine::ui::UI_TEX_TYPE_PLIST);
    m_hIsEquipedImage->setVisible(true);
    setNewMarkVisible(false);
}

void UIHeroListCard::setDestinyMarkVisible(bool visible)
{
    // Passing false does not hide the shared image; it only removes the new mark.
    if (visible) {
        m_hIsEquipedImage->loadTexture(kDestinyMark, engine::ui::UI_TEX_TYPE_PLIST);
        m_hIsEquipedImage->setVisible(true);
    }
    setNewMarkVisible(false);
}

void UIHeroListCard::showBadge(int number, int show)
{
    m_pSelectIndex->setText(printed("%d", number));
    // A nonzero show displays the number on its background and hides the self mark. Zero hides the
    // badge and shows the self mark instead.
    m_pSelectIndex->setVisible(show != 0);
    m_pSelectBg->setVisible(show != 0);
    m_hIsSelfImage->setVisible(show == 0);
}

void UIHeroListCard::hideBadge()
{
    m_pSelectIndex->setVisible(false);
    m_pSelectBg->setVisible(false);
    m_hIsSelfImage->setVisible(false);
}

Widget* UIHeroListCard::headIcon() const
{
    // This returns null when no head was added or the tagged child is not a widget.
    return dynamic_cast<Widget*>(m_hImage->getChildByTag(kHeadIconTag));
}

void UIHeroListCard::tintHead(const engine::ccColor3B& colour)
{
    if (Widget* head = headIcon()) {
        head->setColor(colour);
    }
}

void UIHeroListCard::setDisabled(bool disabled)
{
    // Without a head, the flag stays unchanged too. While m_bDisabled is set, a tap in headTouched
    // is ignored.
    if (headIcon() == nullptr) {
        return;
    }
    m_bDisabled = disabled;
    tintHead(disabled ? engine::ccGRAY : engine::ccWHITE);
}

void UIHeroListCard::setCardBright(bool bright)
{
    // This shares the head tint with setDisabled and setHeadIconDark, so the last call decides the
    // colour. m_bDisabled is left unchanged.
    tintHead(bright ? engine::ccWHITE : engine::ccGRAY);
}

void UIHeroListCard::setHeadIconDark(bool dark)
{
    tintHead(dark ? engine::ccBLACK : engine::ccWHITE);
}

void UIHeroListCard::setCardTouchEnabled(bool enabled)
{
    m_hImage->setTouchEnabled(enabled);
}

void UIHeroListCard::showAtlasNo()
{
    m_pAtalsImg->setVisible(true);
    m_pAtalsNo->setVisible(true);
    // The handbook number comes from the hero table row for the copied record's id.
    m_pAtalsNo->setStringValue(
        printed("%d", heroCell(GetHeroStaticData(m_heroData.m_nHeroId), kHandbookColumn)));
}

void UIHeroListCard::setHideNature(bool hide)
{
    m_hElementImage->setVisible(!hide);
}

void UIHeroListCard::setHideStar(bool hide)
{
    m_pStar->setVisible(!hide);
}

void UIHeroListCard::setHideName(bool hide)
{
    m_hNameLabel->setVisible(!hide);
}

void UIHeroListCard::setHideLv(bool hide)
{
    // Once the top-level armature exists, it stands in for the level label and is the one shown or
    // hidden.
    if (engine::extension::CCArmature* top = maxLevelArmature()) {
        top->setVisible(!hide);
        return;
    }
    m_hLevelLayer->setVisible(!hide);
}

void UIHeroListCard::setAboutShow(bool show)
{
    m_pAboutImg->setVisible(show);
}

void UIHeroListCard::setNameFontSize(int size)
{
    SetHeroCardNameSize(m_hNameLabel, size);
}

void UIHeroListCard::setNameColor(unsigned int rgb)
{
    SetHeroCardNameColour(m_hNameLabel, rgb);
}

void UIHeroListCard::headTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    const engine::SEL_SCHEDULE timer = schedule_selector(UIHeroListCard::longTouchTick);
    switch (type) {
        case engine::ui::TOUCH_EVENT_BEGAN:
            m_bLongTouched = false;
            // Each press clears the long-press flag. The timer starts only when long presses are
            // enabled and the guide is not at a held step.
            if (!guideHoldsPresses() && m_bLongtouchEnabled) {
                schedule(timer, kLongPressSeconds);
            }
            return;
        case engine::ui::TOUCH_EVENT_MOVED:
        case engine::ui::TOUCH_EVENT_CANCELED:
            unschedule(timer);
            return;
        case engine::ui::TOUCH_EVENT_ENDED:
            // The long press already opened the details, so this release is not a tap.
            if (m_bLongTouched) {
                return;
            }
            unschedule(timer);
            // A tap marks the card as visited before the listener hears of it.
            if (!m_bDisabled && hasTapListener()) {
                setCardVisited();
                notifyTap();
            }
            return;
    }
}

// The press became long: the details of the hero, by table id for a card without a guid, by
// guid for the player's own hero, and by a copy of the record the event owns for another
// player's, since the card may be gone by the time the event is delivered.
void UIHeroListCard::longTouchTick(float /*dt*/)
{
    // The flag is set first, so the release that follows is not taken as a tap.
    m_bLongTouched = true;
    // The timer is stopped so the details open once per press.
    unschedule(schedule_selector(UIHeroListCard::longTouchTick));
    Game* game = Game::sharedGame();
    if (!m_heroGuid.IsValid()) {
        game->TransformEvent(EVENT_SHOW_HERO_INFO_BY_ID, m_heroData.m_nHeroId, 0, 0);
        return;
    }
    HeroDynamicData owned;
    if (base()->getHeroDataByGuid(m_heroGuid, owned)) {
        setCardVisited();
        // The guid is sent as its serial and 8-bit tag, the two values the details popup's
        // create(args) reads.
        game->TransformEvent(EVENT_SHOW_HERO_INFO, m_heroGuid.m_nSerial, m_heroGuid.m_ucTag, 0);
        return;
    }
    EventDefine event;
    event.index = EVENT_SHOW_HERO_INFO_BY_DATA;
    event.heroRecord = std::make_shared<const HeroDynamicData>(m_heroData);
    game->TransformEvent(event);
}

engine::CCSize UIHeroCardHelper::getHeroTeamCardSize()
{
    // Team cards have a fixed 150 by 300 size.
    return engine::CCSize(150, 300);
}

void UIScrollViewHerocardChildrenCulling(engine::ui::ScrollView* view)
{
    const float height = view->getSize().height;
    const float offset = view->getInnerContainer()->getPosition().y;
    engine::CCArray* children = view->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<engine::CCNode*>(children->objectAtIndex(i));
        // A child's y plus the inner container's y gives its place in the view. For example, an
        // inner container moved to -300 puts a child at 250 at -50, which is still inside the
        // band.
        const float y = child->getPosition().y + offset;
        child->setVisible(y >= kCullBelow && y <= height + kCullAbove);
    }
}

void LayHeroStarRow(ImageView* row[], int capacity, int stars, int slots)
{
    ImageView* first = row[0];
    const engine::CCPoint origin = first->getPosition();
    // Each star is placed one width minus 2 from the last, so neighbouring stars overlap by 2
    // points.
    const float step = first->getSize().width - 2;
    ImageView* emptyStar = nullptr;
    for (int d = 1; d < slots && d < capacity; ++d) {
        ImageView* star = nullptr;
        // Example: 3 stars and 5 slots make d 1 and 2 clones of the layout's star, d 3 a new empty
        // star, and d 4 a clone of that empty star. row[0] is always the layout's own star.
        if (d < stars) {
            star = static_cast<ImageView*>(first->clone());
        } else if (d == stars || emptyStar == nullptr) {
            star = ImageView::create();
            star->loadTexture(kEmptyStar, engine::ui::UI_TEX_TYPE_PLIST);
            emptyStar = star;
        } else {
            star = static_cast<ImageView*>(emptyStar->clone());
        }
        star->setPosition(engine::CCPoint(origin.x + d * step, origin.y));
        // Every added star joins the first star's parent at the same draw order.
        first->getParent()->addChild(star, first->getZOrder());
        row[d] = star;
    }
}

void SetHeroCardNameSize(Label* name, int size)
{
    // The name widget is sized to a square of the given size on both sides.
    name->setSize(engine::CCSize(static_cast<float>(size), static_cast<float>(size)));
}

void SetHeroCardNameColour(Label* name, unsigned int rgb)
{
    name->setColor(engine::ccc3(static_cast<GLubyte>(rgb & 0xFF),
                                static_cast<GLubyte>((rgb >> 8) & 0xFF),
                                static_cast<GLubyte>((rgb >> 16) & 0xFF)));
}

namespace {

engine::CCAction* skillSwitchFlash()
{
    // Each call builds a fresh sequence, so every node runs its own action. It tints to blue-grey
    // over 0.3 s and back to white over 0.3 s, 0.6 s in all.
    return engine::CCSequence::createWithTwoActions(engine::CCTintTo::create(0.3f, 70, 130, 180),
                                                    engine::CCTintTo::create(0.3f, 255, 255, 255));
}

}  // namespace

void PlaySkillLabelSwitchAction(engine::CCNodeRGBA* node)
{
    node->runAction(skillSwitchFlash());
}

void PlaySkillIconSwitchAction(engine::ui::ImageView* image)
{
    image->runAction(skillSwitchFlash());
}
