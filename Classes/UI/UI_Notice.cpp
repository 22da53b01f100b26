#include "Classes/UI/UI_Notice.h"

void UI_Notice::addNoticeData(int kind, const std::vector<std::string>& lines)
{
    NoticeInfo notice;
    notice.kind = kind;
    notice.params = lines;
    NoticeData[kind].push_back(std::move(notice));
}

void UI_Notice::addNoticeDataBySelf(int kind, const std::vector<std::string>& lines)
{
    NoticeDataBySelf.push_back({{kind, lines}});
}
