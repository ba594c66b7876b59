#include "host/ZHttpComm.h"
#include "host/ZImageCacheUtil.h"
#include "host/zErrorInfo.h"
#include "support/HttpServer.h"
#include "support/Literals.h"
#include "support/WorkFolder.h"

#include <QCryptographicHash>
#include <QtTest>

#include <memory>

#ifdef __SANITIZE_ADDRESS__
// What a failed handshake leaves behind there at exit, a client of Qt's alone leaves too.
extern "C" Q_DECL_EXPORT const char* __lsan_default_suppressions()
{
    return "leak:libcrypto";
}
#endif

namespace {

/** How a promise ended; settled turns true with it. */
struct Outcome
{
    bool settled = false;
    bool ok = false;
    QByteArray body;
    zErrorInfo error;
};

std::shared_ptr<Outcome> outcomeOf(const QtPromise::QPromise<QByteArray>& promise)
{
    auto outcome = std::make_shared<Outcome>();
    promise.then(
        [outcome](const QByteArray& body) {
            *outcome = {true, true, body, zErrorInfo()};
        },
        [outcome](const zErrorInfo& error) {
            *outcome = {true, false, {}, error};
        });
    return outcome;
}

std::shared_ptr<Outcome> outcomeOf(const QtPromise::QPromise<void>& promise)
{
    return outcomeOf(promise.then([] { return QByteArray(); }));
}

QString cachePath(const QString& url)
{
    const QByteArray digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5);
    return u"res/images/"_s + QString::fromLatin1(digest.toHex().toUpper());
}

} // namespace

class TestHttp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<WorkFolder> m_folder;
    ZHttpComm* m_http = nullptr;

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<HttpServer>();
        m_folder = std::make_unique<WorkFolder>();
        m_http = ZHttpComm::getInstance();
        m_http->setTimeout(ZHttpComm::defaultTimeout);
        m_http->setMaxBodySize(ZHttpComm::defaultMaxBodySize);
    }

    void cleanup() { m_folder.reset(); }

    void fetches()
    {
        m_server->serve(u"/table"_s, QByteArray(300000, 'x'));
        m_server->redirect(u"/moved"_s, m_server->baseUrl() + u"/table"_s);
        QSignalSpy started(m_http, &ZHttpComm::sigRequestStarted);
        QSignalSpy progress(m_http, &ZHttpComm::sigRequestProgress);
        QSignalSpy finished(m_http, &ZHttpComm::sigRequestFinished);
        const QUrl url = m_server->url(u"/moved?57"_s);
        const auto outcome = outcomeOf(m_http->get(url));
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(outcome->body, QByteArray(300000, 'x'));
        QCOMPARE(m_server->targets(), QStringList({u"/moved?57"_s, u"/table"_s}));
        const QVariant id = started.first().first();
        QCOMPARE(started, (QList<QVariantList> {{id, url}}));
        QCOMPARE(progress.last(), (QVariantList {id, url, 300000LL, 300000LL}));
        QCOMPARE(finished, (QList<QVariantList> {{id, url, true}}));
    }

    void rejects_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        const auto row = [](const char* name, const char* address, const char* message,
                            int code = 0) {
            QTest::newRow(name) << QString::fromUtf8(address) << QString::fromUtf8(message) << code;
        };
        // BASE stands for the server's address, in messages too.
        row("missing", "BASE/missing?session=7", "BASE/missing: HTTP status 404", 404);
        row("broken", "BASE/broken", "BASE/broken: HTTP status 500", 500);
        row("cut off", "BASE/cut?session=7", "BASE/cut: Connection closed");
        row("length too large", "BASE/overstated", "BASE/overstated: Connection closed");
        row("silent", "BASE/held?session=7", "BASE/held: nothing received for 300 ms");
        row("too large", "BASE/large", "BASE/large: the body is larger than 1000 bytes");
        row("said to be too large", "BASE/huge", "BASE/huge: the body is larger than 1000 bytes");
        row("redirects in a ring", "BASE/ring", "BASE/ring: redirected more than 10 times");
        row("refused", "http://u:secret@127.0.0.1:1/a?b#c",
            "http://127.0.0.1:1/a: Connection refused");
        row("no TLS there", "TLS/table?session=7", "TLS/table: SSL handshake failed");
        row("empty", "", ": not an address");
        row("invalid", "http://[::1/x", ": not an address");
        row("relative", "res/images/a", "res/images/a: not an http or https address");
        row("file", "file:///etc/passwd?a", "file:///etc/passwd: not an http or https address");
        row("no host", "http:///a", "http:///a: no host in the address");
        row("redirect to a file", "BASE/tofile?a",
            "BASE/tofile: redirected to no http or https address");
        row("compressed", "BASE/gzip",
            "BASE/gzip: the body is encoded though that was not asked for");
    }

    void rejects()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(int, code);
        HttpServer::Answer overstated;
        overstated.body = "few";
        overstated.declared = 999;
        HttpServer::Answer huge = overstated;
        huge.declared = 1LL << 40;
        HttpServer::Answer compressed;
        compressed.body = "few";
        compressed.header = "Content-Encoding: gzip";
        m_server->answer(u"/gzip"_s, compressed);
        m_server->fail(u"/broken"_s, 500);
        m_server->cutOff(u"/cut"_s, "body", 2);
        m_server->answer(u"/overstated"_s, overstated);
        m_server->answer(u"/huge"_s, huge);
        m_server->serve(u"/large"_s, QByteArray(1001, 'x'));
        m_server->hold(u"/held"_s);
        m_server->redirect(u"/ring"_s, u"/ring"_s);
        m_server->redirect(u"/tofile"_s, u"file:///etc/passwd"_s);
        if (address.contains(u"/held"_s))
            m_http->setTimeout(300);
        m_http->setMaxBodySize(1000);
        for (QString* text : {&address, &message}) {
            text->replace(u"BASE"_s, m_server->baseUrl());
            text->replace(u"TLS"_s, m_server->baseUrl().replace(u"http:"_s, u"https:"_s));
        }

        QSignalSpy finished(m_http, &ZHttpComm::sigRequestFinished);
        const auto outcome = outcomeOf(m_http->get(QUrl(address)));
        QVERIFY(!outcome->settled);
        QVERIFY(finished.isEmpty());
        QTRY_VERIFY(outcome->settled);
        QVERIFY(!outcome->ok);
        QVERIFY2(outcome->error.message().startsWith(message),
                 qPrintable(outcome->error.message()));
        QVERIFY(!outcome->error.message().contains(u"session"_s));
        QCOMPARE(outcome->error.code(), code);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().last(), QVariant(false));
    }

    void aBodyOfTheLimitIsWhole()
    {
        m_server->serve(u"/limit"_s, QByteArray(1000, 'x'));
        m_http->setMaxBodySize(1000);
        const auto outcome = outcomeOf(m_http->get(m_server->url(u"/limit"_s)));
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(outcome->body.size(), 1000);
    }

    void waitingForOnesTurnIsNoSilence()
    {
        // More than go out to one server at a time, each answer late, none as late as the limit.
        HttpServer::Answer late;
        late.body = "late";
        late.delay = 300;
        m_server->answer(u"/late"_s, late);
        m_http->setTimeout(1000);
        QVector<QtPromise::QPromise<QByteArray>> requests;
        for (int i = 0; i < 24; ++i)
            requests.append(m_http->get(m_server->url(u"/late"_s)));
        const auto outcome = outcomeOf(QtPromise::all(requests).then([] { return QByteArray(); }));
        QTRY_VERIFY(outcome->settled);
        QVERIFY2(outcome->ok, qPrintable(outcome->error.message()));
        QCOMPARE(m_server->requests(u"/late"_s), 24);
    }

    void preloadsPictures()
    {
        QStringList urls;
        for (int i = 0; i < 7; ++i) {
            const QString path = u"/%1.png"_s.arg(i);
            m_server->hold(path);
            m_server->serve(path, "picture " + QByteArray::number(i));
            urls.append(m_server->baseUrl() + path + u"?图"_s);
        }
        WorkFolder::write(cachePath(urls.at(0)), "old");
        WorkFolder::write(cachePath(urls.at(1)), "");
        const auto first =
            outcomeOf(ZImageCacheUtil::preloadList(urls + urls + QStringList(QString())));
        const auto second = outcomeOf(ZImageCacheUtil::preloadList(urls.mid(1, 2)));
        for (int i = 1; i < 7; ++i) {
            const int running = qMin(ZImageCacheUtil::maxFetches, 7 - i);
            QTRY_COMPARE(m_server->held(), running);
            QCOMPARE(m_server->targets().size(), i - 1 + running);
            QVERIFY(!first->settled);
            m_server->release(u"/%1.png"_s.arg(i));
        }
        QTRY_VERIFY(first->settled && second->settled);
        QVERIFY(first->ok && second->ok);
        QCOMPARE(m_server->targets().size(), 6);
        QCOMPARE(WorkFolder::read(cachePath(urls.at(0))), QByteArray("old"));
        QCOMPARE(WorkFolder::read(cachePath(urls.at(1))), QByteArray("picture 1"));
        QCOMPARE(WorkFolder::read(cachePath(urls.at(6))), QByteArray("picture 6"));
        QCOMPARE(QDir(u"res/images"_s).count(), 7U + 2U);
    }

    void preloadTriesAllAndTellsTheFirst()
    {
        m_server->cutOff(u"/cut.png"_s, "picture", 3);
        m_server->serve(u"/empty.png"_s, {});
        m_server->serve(u"/good.png"_s, "picture");
        const QString base = m_server->baseUrl();
        const QStringList urls {base + u"/empty.png?a"_s, base + u"/cut.png"_s,
                                base + u"/good.png"_s};
        auto outcome = outcomeOf(ZImageCacheUtil::preloadList(urls));
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(
            outcome->error.message(),
            u"2 of 3 pictures failed, the first: %1/empty.png: the picture is empty"_s.arg(base));
        QCOMPARE(QDir(u"res/images"_s).entryList(QDir::Files),
                 QStringList(cachePath(urls.at(2)).section(QLatin1Char('/'), -1)));

        m_server->serve(u"/cut.png"_s, "whole");
        outcome = outcomeOf(ZImageCacheUtil::preloadList(urls.mid(1)));
        QTRY_VERIFY(outcome->settled);
        QVERIFY(outcome->ok);
        QCOMPARE(WorkFolder::read(cachePath(urls.at(1))), QByteArray("whole"));
    }

    void requestsMayOutliveTheApplication()
    {
        m_server->hold(u"/held"_s);
        outcomeOf(m_http->get(m_server->url(u"/held"_s)));
        QTRY_COMPARE(m_server->held(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
