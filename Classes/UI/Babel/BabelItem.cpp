/*
 * Builds the icon node for one entry of a tower list. It reads the item layout into a touch group,
 * centres it on the node and binds the name, count and icon widgets. It then fills them by kind:
 * from the hero, hero-part or treasure table row, or with fixed words and pictures for gold and
 * gems. `create` stores the kind, id and count before `inititem` reads them.
 */
#include "Classes/UI/Babel/BabelItem.h"

#include <string>

#include "Classes/UI/Babel/BabelTokenParts.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/GameConfig.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::ImageView;

namespace {

const char* const kLayout = "ui/ui_item_1.ExportJson";
const char* const kChipMark = "item/ui_head_chip.png";
const int kNameColumn = 1;
const int kHeroIconColumn = 5;
const int kHeroGradeColumn = 101;
const int kPartHeroColumn = 4;
const int kTreasureIconColumn = 3;

// A positive `m_nUsePvrFile` setting loads hero heads as plist frames; otherwise they load as
// local files.
engine::ui::TextureResType heroPictureSource()
{
    return GameConfig::GetInstancePtr()->m_nUsePvrFile > 0 ? engine::ui::UI_TEX_TYPE_PLIST
                                                           : engine::ui::UI_TEX_TYPE_LOCAL;
}

// Table text is passed through the word dictionary's `ToUTF8` before it is shown.
std::string tableText(int table, const FIELD* row, int column)
{
    return WordDictory::sharedWordDictory()->ToUTF8(TableCellText(table, row, column));
}

std::string word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

// The hero's head as its table row names it; false when the row names none.
bool showHeroHead(ImageView* icon, const FIELD* hero)
{
    const char* head = TableCellText(TABLE_HERO, hero, kHeroIconColumn);
    // With an empty name, the icon keeps the picture the layout gave it.
    if (head[0] == '\0') {
        return false;
    }
    icon->loadTexture(head, heroPictureSource());
    return true;
}

}  // namespace

BabelItem* BabelItem::create(int kind, int id, int count)
{
    auto* item = new BabelItem();
    item->m_nKind = kind;
    item->m_nId = id;
    item->m_nCount = count;
    return engine::autoreleasedIf(item, item->inititem());
}

// Kind -1 matches no case in `inititem`, so such an item shows only its count over the layout's
// own name and icon.
BabelItem::BabelItem() : m_nKind(-1), m_nId(0), m_nCount(0), m_fScale(1.0f) {}

engine::ui::Widget* BabelItem::getItemWidget()
{
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagGroup));
    // Null when the group is absent or holds no widget tagged `kTagLayout`.
    return group != nullptr ? group->getWidgetByTag(kTagLayout) : nullptr;
}

bool BabelItem::inititem()
{
    if (!engine::CCNode::init()) {
        return false;
    }
    engine::ui::TouchGroup* group = babeltokens::AddPartsGroup(this, kTagGroup);
    engine::ui::Widget* root =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    // A missing group or an unreadable layout is logged and fails the whole init.
    if (group == nullptr || root == nullptr) {
        SDK_Log("tower item: %s cannot be read, no item", kLayout);
        return false;
    }
    root->setTag(kTagLayout);
    root->setScale(m_fScale);
    // The node stands on the icon's centre, as every holder places it.
    const engine::CCSize size = root->getSize();
    // A 100x100 layout at scale 1 is placed at (-50, -50), which puts its centre on the node's
    // origin.
    root->setPosition(engine::CCPoint(-size.width * m_fScale / 2, -size.height * m_fScale / 2));
    group->addWidget(root);
    engine::ui::Label* name = nullptr;
    engine::ui::LabelAtlas* count = nullptr;
    ImageView* icon = nullptr;
    // The names are the layout's own, spelled as the layout has them. `&=` still attempts all
    // three bindings, and any one failure fails init.
    bool bound = BindWidget(root, kLayout, "itme_name", name);
    bound &= BindWidget(root, kLayout, "word_num_3", count);
    bound &= BindWidget(root, kLayout, "item_icon", icon);
    if (!bound) {
        return false;
    }
    // The count is set before the switch, so it shows for every kind, unknown kinds included.
    count->setStringValue(std::to_string(m_nCount));
    switch (m_nKind) {
        case kHero: {
            const FIELD* hero = FindTableRow(TABLE_HERO, m_nId);
            name->setText(tableText(TABLE_HERO, hero, kNameColumn));
            showHeroHead(icon, hero);
            if (auto* frame = FindWidget<ImageView>(root, "item_b")) {
                // The frame picture is chosen by the hero's grade and is always read from a plist.
                frame->loadTexture(UIHeroCardBase::getFramePathOfNatureProperty(
                                       TableCellInt(TABLE_HERO, hero, kHeroGradeColumn)),
                                   engine::ui::UI_TEX_TYPE_PLIST);
            }
            break;
        }
        case kHeroPart: {
            const FIELD* part = FindTableRow(TABLE_HEROPART, m_nId);
            name->setText(tableText(TABLE_HEROPART, part, kNameColumn));
            // A hero part shows the head of the hero its row points to, with the chip mark added
            // on top as a child of the icon.
            const FIELD* hero =
                FindTableRow(TABLE_HERO, TableCellInt(TABLE_HEROPART, part, kPartHeroColumn));
            showHeroHead(icon, hero);
            if (ImageView* chip = ImageView::create()) {
                chip->loadTexture(kChipMark);
                icon->addChild(chip);
            }
            break;
        }
        case kTreasure: {
            const FIELD* treasure = FindTableRow(TABLE_TREASURE, m_nId);
            name->setText(tableText(TABLE_TREASURE, treasure, kNameColumn));
            const char* picture = TableCellText(TABLE_TREASURE, treasure, kTreasureIconColumn);
            // An empty picture name leaves the layout's default icon.
            if (picture[0] != '\0') {
                icon->loadTexture(picture);
            }
            break;
        }
        // Gold and gems have no table row; their names come from dictionary keys and their
        // pictures are fixed.
        case kGold:
            name->setText(word("IDS_20141213_GOLD"));
            icon->loadTexture("item/ui_gold.png");
            break;
        case kGems:
            name->setText(word("IDS_20141212_GEM"));
            icon->loadTexture("item/item_diamond.png");
            break;
        default:
            break;
    }
    return true;
}
