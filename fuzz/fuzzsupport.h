#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A fuzz input read as UTF-16 code units (little-endian pairs of bytes), so that every
// QString can be reached, lone surrogates included. An odd last byte is ignored.
inline QString utf16Of(const uint8_t *data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return text;
}

// A property that does not hold: say which and stop, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s)\n", #condition,                         \
                         qPrintable(QString(what)));                                               \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
