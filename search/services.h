#pragma once

#include <QString>

namespace search {

// Where the searches and links go. The built-in values stand here and nowhere else; the
// command line may override each of them once at start.
struct Services
{
    QString friendHost = QStringLiteral("search.qq.com"); // friend search, HOST[:PORT]
    QString datingHost = QStringLiteral("love.qq.com");   // dating search and its pages
    QString statusHost1 = QStringLiteral("qqstatus1.pelvarin.example"); // first status site
    QString statusHost2 = QStringLiteral("qqstatus2.pelvarin.example"); // second status site
    QString partnerUrl = QStringLiteral("http://asia-dating.pelvarin.example/");
    QString sponsorUrl = QStringLiteral("http://www.pelvarin.example/");

    QString friendUrl(const QString &path) const { return httpUrl(friendHost, path); }
    QString datingUrl(const QString &path) const { return httpUrl(datingHost, path); }

    static QString httpUrl(const QString &host, const QString &path)
    {
        return QStringLiteral("http://") + host + path;
    }
};

// The services of this run.
Services &services();

} // namespace search
