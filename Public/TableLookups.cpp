/*
 * Thin lookups over the static tables, the hero display name built from a table row and the hero's
 * awakening level, two scale curves by quality, and a stored log address that gGetSendUrl reads
 * back after gSetSendUrl sets it.
 */
#include "Public/TableLookups.h"

#include <iconv.h>

#include <cstring>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/TableRows.h"
#include "engine/cocoa/CCString.h"

namespace {

const int kHeroNameColumn = 1;

std::string s_sendUrl;

// The tables' GBK text in UTF-8, as far as it converts.
std::string GbkToUtf8(const char* text)
{
    const size_t length = std::strlen(text);
    if (length == 0) {
        return std::string();
    }
    iconv_t converter = iconv_open("UTF-8", "GBK");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::string();
    }
    // UTF-8 takes at most three bytes per GBK byte; the extra byte stays a terminator and is not
    // counted in outLeft.
    std::vector<char> output(length * 3 + 1, '\0');
    char* in = const_cast<char*>(text);
    size_t inLeft = length;
    char* out = output.data();
    size_t outLeft = output.size() - 1;
    // The result is not checked: conversion stops at the first byte it cannot convert, and only
    // the text before it, up to out, is returned.
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    return std::string(output.data(), out);
}

}  // namespace

const FIELD* GetNotices(int noticeId)
{
    return FindTableRow(TABLE_NOTICE, noticeId);
}

const FIELD* GetRandomName(int id)
{
    return FindTableRow(TABLE_RANDOMNAME, id);
}

const char* gGetHeroName(const HeroDynamicData* hero, const _DBC_T_HERO* row)
{
    if (row == nullptr) {
        return "";
    }
    const std::string name =
        GbkToUtf8(TableCellText(TABLE_HERO, reinterpret_cast<const FIELD*>(row), kHeroNameColumn));
    std::string awakening;
    if (hero != nullptr && hero->m_nAwakeLevel >= 1) {
        // Awakening level 3 gives " +3" after the name; level 0 adds nothing.
        awakening = " +" + std::to_string(hero->m_nAwakeLevel);
    }
    return engine::CCString::createWithFormat("%s%s", name.c_str(), awakening.c_str())
        ->getCString();
}

float gGetBallScaleForQuality(int quality)
{
    if (quality <= 2) {
        return 0.5f;
    }
    return quality == 3 ? 0.58f : 0.66f;
}

float gGetBallEffectScaleForQuality(int quality)
{
    if (quality <= 2) {
        return 1.0f;
    }
    // Each value is the ball scale divided by 0.5: 0.58 / 0.5 = 1.16.
    return quality == 3 ? 1.16f : 1.32f;
}

void gSetSendUrl(const std::string& url)
{
    s_sendUrl = url;
}

const std::string& gGetSendUrl()
{
    return s_sendUrl;
}
