/*
 * Runs the naming dialog. init binds the layout's widgets, adds a touch-swallowing layer and fills
 * the entry with a random name from the name table. The dice redraws the name and the entry's back
 * opens the keyboard. confirm drops broken UTF-8 bytes, checks the rest against the forbidden-word
 * table and the byte and width limits, then sends it and waits. A change event closes the dialog
 * and removePanel hands on to the next dialog; a refused result ends the wait with a tip.
 */
#include "Classes/UI/login/UIInputNickNameDlg.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/login/UITouchSwallowLayer.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/TableLookups.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/actions/CCActionInstant.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/TextField.h"
#include "extensions/editor/GUI/UIHelper.h"

namespace {

const char* const kLayout = "ui_chuangjianjuese_1.ExportJson";
const int kWordColumn = 1;
const int kFirstPartColumn = 1;
const int kSecondPartColumn = 2;

// Reads one cell of a table row and passes it through the word dictionary's UTF-8 conversion.
std::string utf8Cell(int table, const FIELD* row, int column)
{
    return WordDictory::sharedWordDictory()->ToUTF8(TableCellText(table, row, column));
}

// An empty word is left out: it would be found in every name and refuse them all.
bool holdsForbiddenWord(const std::string& name)
{
    // Rows are read by id from 1 to the record count; a missing table counts as 0 rows, so no word
    // refuses any name.
    const CDataTable* table = FindTable(TABLE_WORDSHIELD);
    const int rows = table != nullptr ? table->GetRecordsNum() : 0;
    for (int id = 1; id <= rows; ++id) {
        const std::string word =
            utf8Cell(TABLE_WORDSHIELD, FindTableRow(TABLE_WORDSHIELD, id), kWordColumn);
        if (!word.empty() && name.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// How many bytes a character starting with this byte takes; 1 for a byte that starts none.
int sequenceLength(unsigned char lead)
{
    // UTF-8 lead patterns: 110xxxxx begins two bytes, 1110xxxx three, 11110xxx four, so 0xE4 gives
    // 3. Five- and six-byte leads are counted here too, though wholeCharacterAt accepts none of
    // them. A continuation byte 0x80-0xBF matches no pattern and gives 1.
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    if ((lead & 0xFC) == 0xF8) {
        return 5;
    }
    if ((lead & 0xFE) == 0xFC) {
        return 6;
    }
    return 1;
}

// The length of the well-formed character at the position, or 0 when none starts there:
// overlong forms, surrogates and values past the last code point are not characters.
size_t wholeCharacterAt(const std::string& text, size_t at)
{
    // A byte below 0x80 is always a whole character by itself.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Only leads 0xC2-0xDF, 0xE0-0xEF and 0xF0-0xF4 start a character. For 0xC0, 0xC1 and 0xF5 and
    // up, length stays 0 and the function returns 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range narrows for two of the three-byte leads. After 0xE0 it must be
        // at least 0xA0, so E0 80 80 (overlong) is refused. After 0xED it must be at most 0x9F, so
        // ED A0 80 (a surrogate) is refused.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 the second byte must be at least 0x90, which refuses overlong forms. After
        // 0xF4 it must be at most 0x8F, which keeps the value at or below U+10FFFF.
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    // A sequence cut off by the end of the text is no character: the bytes E4 B8 as the last two
    // give 0.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        // Only the first continuation byte uses the narrowed range; every later one must lie in
        // 0x80-0xBF.
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

}  // namespace

UIInputNickNameDlg* UIInputNickNameDlg::create()
{
    auto* dialog = new UIInputNickNameDlg();
    return engine::autoreleasedIf(dialog, dialog->init());
}

UIInputNickNameDlg::UIInputNickNameDlg()
    : m_pEntry(nullptr), m_pRandomButton(nullptr), m_pEntryBack(nullptr), m_pConfirmButton(nullptr)
{
}

UIInputNickNameDlg::~UIInputNickNameDlg() = default;

bool UIInputNickNameDlg::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Widget* root = m_pRootWidget;
    // The root takes every touch that misses the dialog's widgets: the dialog is modal.
    root->setTouchEnabled(true);
    const engine::ui::SEL_TouchEvent listener =
        toucheventselector(UIInputNickNameDlg::buttonTouched);
    // Found by tag rather than by name; a layout without it still opens, with a log line, but then
    // nothing can call confirm.
    m_pConfirmButton = engine::ui::UIHelper::seekWidgetByTag(root, kConfirmTag);
    if (m_pConfirmButton != nullptr) {
        m_pConfirmButton->addTouchEventListener(this, listener);
    } else {
        SDK_Log("layout %s has no confirm button (tag %d): no name can be sent", kLayout,
                kConfirmTag);
    }
    // Because of &= all three bindings are tried even after one fails; any failure aborts init.
    bool bound = BindWidget(root, kLayout, "entry", m_pEntry);
    bound &= BindWidget(root, kLayout, "back_shu", m_pEntryBack);
    bound &= BindWidget(root, kLayout, "random", m_pRandomButton);
    if (!bound) {
        return false;
    }
    // The entry's back image is made touchable so that a tap anywhere on it reaches buttonTouched
    // and opens the keyboard.
    m_pEntryBack->setTouchEnabled(true);
    m_pEntryBack->addTouchEventListener(this, listener);
    m_pRandomButton->addTouchEventListener(this, listener);
    // The swallowing layer keeps touches from whatever lies under the dialog; init still succeeds
    // if it cannot be made.
    if (UITouchSwallowLayer* swallow = UITouchSwallowLayer::create()) {
        root->addNode(swallow);
    }
    // Read from the entry before randomName fills it.
    m_strPlaceHolder = m_pEntry->getPlaceHolder();
    randomName();
    return true;
}

void UIInputNickNameDlg::onEnter()
{
    // Event handling begins after the base onEnter and ends before the base onExit, mirroring each
    // other.
    UI_MainCCSLayer::onEnter();
    beginHandler();
}

void UIInputNickNameDlg::onExit()
{
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UIInputNickNameDlg::randomName()
{
    const CDataTable* table = FindTable(TABLE_RANDOMNAME);
    const int rows = table != nullptr ? table->GetRecordsNum() : 0;
    // With no table or no rows the entry keeps whatever text it had.
    if (rows <= 0) {
        return;
    }
    // Two separate draws: the first part comes from column 1 of one row and the second part from
    // column 2 of the other.
    const FIELD* first = GetRandomName(RangeRandom(1, rows + 1));
    const FIELD* second = GetRandomName(RangeRandom(1, rows + 1));
    m_pEntry->setText(utf8Cell(TABLE_RANDOMNAME, first, kFirstPartColumn) +
                      utf8Cell(TABLE_RANDOMNAME, second, kSecondPartColumn));
}

// The widgets are told apart by themselves: the layout may give several of them one tag.
void UIInputNickNameDlg::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Only the end of a touch acts, and a null sender is dropped before it is compared with the
    // widgets.
    if (type != engine::ui::TOUCH_EVENT_ENDED || sender == nullptr) {
        return;
    }
    PlayClick();
    if (sender == m_pRandomButton) {
        randomName();
    } else if (sender == m_pConfirmButton) {
        confirm();
    } else if (sender == m_pEntryBack) {
        m_pEntry->attachWithIME();
    }
}

void UIInputNickNameDlg::confirm()
{
    // What is checked is what is sent.
    const std::string name = WholeCharacters(m_pEntry->getStringValue());
    // A refused name only shows its tip; nothing is sent and no wait begins.
    if (const char* fault = FindNameFault(name)) {
        PopupTipByKey(fault);
        return;
    }
    // The wait begun below ends in HandlerEvent on a refusal or in removePanel once the name is
    // accepted.
    if (NetWorkManager* network = Game::sharedGame()->GetNetworkManager()) {
        network->SendNickName(name);
    }
    Game::sharedGame()->beginWaitingSeverResponse();
}

const char* UIInputNickNameDlg::FindNameFault(const std::string& name)
{
    // A forbidden word is reported before length, so a short name holding one gets the
    // forbidden-word tip.
    if (holdsForbiddenWord(name)) {
        return "IDS_2014_0910_HaseWordShield";
    }
    const int bytes = static_cast<int>(name.size());
    // The check counts bytes, not characters. "abc" has 3 bytes and is too short, and so is a
    // single three-byte character; "abcd" passes.
    if (bytes <= kMinBytes) {
        return "IDS_2013_0723_INPUTTOSHORT";
    }
    // Width usually decides. Seventeen ASCII characters are 17 bytes but width 17, too long. Nine
    // three-byte characters are 27 bytes and width 18, too long; eight are 24 bytes and width 16,
    // accepted.
    if (bytes >= kMaxBytes || NameWidth(name) >= kMaxWidth) {
        return "IDS_2013_0723_INPUTTOLONG";
    }
    return nullptr;
}

int UIInputNickNameDlg::NameWidth(const std::string& name)
{
    int width = 0;
    for (size_t at = 0; at < name.size();) {
        // Steps by the lead byte's sequence length, so a stray continuation byte counts 1 and
        // moves one byte. A length reaching past the end makes at pass the size and ends the loop.
        const int length = sequenceLength(static_cast<unsigned char>(name[at]));
        width += length > 1 ? 2 : 1;
        at += static_cast<size_t>(length);
    }
    return width;
}

std::string UIInputNickNameDlg::WholeCharacters(const std::string& name)
{
    std::string kept;
    for (size_t at = 0; at < name.size();) {
        // A byte that starts no whole character is dropped by itself, and the scan retries at the
        // next byte so later characters survive. For example, 'a', a lone 0xFF, 'b' gives "ab".
        const size_t length = wholeCharacterAt(name, at);
        if (length == 0) {
            ++at;
            continue;
        }
        kept.append(name, at, length);
        at += length;
    }
    return kept;
}

int UIInputNickNameDlg::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_NICKNAME_CHANGED) {
        // A repeated acceptance must not open a second welcome.
        if (!isClosing()) {
            removeWithAnimation(engine::CCCallFunc::create(
                this, callfunc_selector(UIInputNickNameDlg::removePanel)));
        }
    } else if (event.index == EVENT_NICKNAME_RESULT && event.nParam1 != 0) {
        // Only a result with a nonzero nParam1 is treated as a refusal; a result of 0 is ignored
        // here.
        Game::sharedGame()->endWaitingSeverResponse();
        PopupTipByKey("IDS_Nickname_Unavailable");
    }
    // Returns 1 for every event, whether or not it acted on it.
    return 1;
}

void UIInputNickNameDlg::removePanel()
{
    // Ends the wait begun by confirm and asks for the next dialog before detaching itself.
    Game::sharedGame()->endWaitingSeverResponse();
    Game::sharedGame()->TransformEvent(EVENT_NICKNAME_NEXT, 0, 0, 0);
    removeFromParent();
}
