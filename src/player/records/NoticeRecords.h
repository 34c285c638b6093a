// What the notice service publishes.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

// Its body is fetched by the id.
struct NoticeData {
    int NoticeID = 0;
    std::string NoticeTitle;
    std::string NoticePubDate;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, NoticeID);
        tag(2, NoticeTitle);
        tag(3, NoticePubDate);
    }
};

struct NoticeList {
    int Count = 0;                         // negative: there is no board to show
    QZBase::MemoryStreamIntDic NoticeDic;  // `NoticeData` under the keys from 0

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Count);
        tag(2, NoticeDic);
    }
};

// A notice with a banner.
struct ActivityNoticeData {
    int id = 0;
    std::string title;
    int type = 0;  // 1: system, 2: activity
    std::string serverLimit;
    int sort = 0;
    std::string background;
    std::string foreground;
    std::string startTime;
    std::string endTime;
    std::string desKey;
    std::string desContent;
    int isValid = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, id);
        tag(2, title);
        tag(3, type);
        tag(4, serverLimit);
        tag(5, sort);
        tag(6, background);
        tag(7, foreground);
        tag(8, startTime);
        tag(9, endTime);
        tag(10, desKey);
        tag(11, desContent);
        tag(12, isValid);
    }
};

}  // namespace QZ::Game
