#pragma once

#include "browser/protocol/handover.h"

// A search's hand-over request as the main program makes it: a GBK form posted to the
// friend-search service.
inline browser::handover::Request formPost()
{
    browser::handover::Request r;
    r.url = QStringLiteral("http://127.0.0.1:8080/cgi-bin/friend/oicq_find");
    r.flags = 14;
    r.headers = {{"Content-type", "application/x-www-form-urlencoded"}};
    r.postData = "oicq_no=123";
    return r;
}
