// The hand-over message that the resident browser reads from its local socket and a new
// browser from its standard input: whatever the bytes, decoding ends with one answer, a request
// it takes is exactly the frame it read (encoding it again gives the same bytes), and no header
// it takes could start a header line of its own, and no window it takes would be hidden.

#include "browser/protocol/handover.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace browser::handover;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString what = QString::fromLatin1(bytes.toByteArray().toHex());

    const Decoded d = decodeRequest(bytes);
    switch (d.status) {
    case Status::Complete:
        FUZZ_CHECK(d.used >= kFrameHeader && d.used <= bytes.size(), what);
        FUZZ_CHECK(encodeRequest(d.request) == bytes.first(d.used), what);
        FUZZ_CHECK(d.request.headers.size() <= kMaxHeaders, what);
        FUZZ_CHECK(d.request.visible, what);
        for (const auto &[name, value] : d.request.headers)
            FUZZ_CHECK(validHeaderName(name) && validHeaderValue(value), what);
        break;
    case Status::Invalid:
        FUZZ_CHECK(!d.error.isEmpty() && d.used == 0, what);
        break;
    case Status::Incomplete:
        FUZZ_CHECK(d.used == 0, what);
        break;
    }
    // An acknowledgement, a go-ahead or "opened" read from the same bytes decides as well,
    // without reading past them; no bytes are two of them.
    const Status kinds[] = {decodeAck(bytes), decodeGo(bytes), decodeOpened(bytes)};
    int complete = 0;
    for (Status s : kinds) {
        FUZZ_CHECK(s == Status::Complete || s == Status::Incomplete || s == Status::Invalid, what);
        complete += s == Status::Complete;
    }
    FUZZ_CHECK(complete <= 1, what);
    return 0;
}
