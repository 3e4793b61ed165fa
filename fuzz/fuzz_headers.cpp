// The header text the browser program splits into names and values for the engine: whatever
// the text, no name or value carries a line break, and every name is a name.

#include "browser/protocol/headers.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = utf16Of(data, size);
    for (const auto &[name, value] : browser::splitHeaderText(text)) {
        for (const QByteArray &part : {name, value})
            FUZZ_CHECK(!part.contains('\r') && !part.contains('\n'), text);
        FUZZ_CHECK(!name.isEmpty() && !name.contains(':'), text);
        FUZZ_CHECK(name.trimmed() == name && value.trimmed() == value, text);
    }
    return 0;
}
