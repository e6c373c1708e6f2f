#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

// A broken invariant is a crash, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                                         \
    do {                                                                                                              \
        if (!(condition)) {                                                                                           \
            std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                \
            std::abort();                                                                                             \
        }                                                                                                             \
    } while (0)

// A settings file path in a folder of the process's own, which lives until exit.
inline QString scratchFile()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("tikotron.ini"));
}

inline void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

inline QString consumeText(FuzzedDataProvider &input, size_t maxBytes)
{
    return QString::fromStdString(input.ConsumeRandomLengthString(maxBytes));
}

struct KeyName
{
    QString section;
    QString key;
};

// The section and key names a file seems to hold, found by a loose scan of its
// lines, so that reads reach values: random names would rarely match one.
inline std::vector<KeyName> keysIn(const QByteArray &bytes)
{
    QStringDecoder decode("windows-1250");
    std::vector<KeyName> keys;
    QString section;
    for (const QByteArray &line : QByteArray(bytes).replace('\r', '\n').split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith('[') && text.lastIndexOf(']') > 0) {
            section = decode(text.mid(1, text.lastIndexOf(']') - 1).trimmed());
        } else if (const qsizetype equals = text.indexOf('='); equals >= 0 && keys.size() < 64) {
            keys.push_back({section, decode(text.first(equals).trimmed())});
        }
    }
    return keys;
}
