#include "file_bytes.h"
#include "http_test_server.h"
#include "loopback_servers.h"
#include "platform/http.h"
#include "platform/run_end.h"
#include "process_memory.h"
#include "sanitizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include <unistd.h>

using namespace platform;

namespace {

using testsupport::HttpTestServer;

// A wait that should end in well under a second is failed only after
// this long: a hang guard, no measure of speed.
constexpr qint64 kHangGuardMs = 20000;

QByteArray bigBody() {
    QByteArray b;
    for (int i = 0; i < 300000; ++i) b += static_cast<char>(i % 251);
    return b;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.serve("/ok", "  20150307 0905  \r\nline 2");
        server.serve("/silent", {}, 200, HttpTestServer::Mode::Silent);
        server.serve("/gone", "<html>Not Found</html>", 404);
        server.serve("/big.rar", bigBody());
        server.serve("/cut.rar", "only part", 200, HttpTestServer::Mode::CutShort);
        server.serve("/slow.rar", bigBody(), 200, HttpTestServer::Mode::Trickle);
        server.serve("/unsized.rar", bigBody(), 200, HttpTestServer::Mode::Unsized);
        ASSERT_TRUE(dir.isValid());
    }

    HttpTestServer server;
    std::unique_ptr<Http> client = makeNetworkHttp();
    QTemporaryDir dir;
};

} // namespace

TEST_F(HttpTest, GetReturnsTheBodyOfA200Reply) {
    const HttpReply r = client->get(server.url("/ok"), 5000);
    EXPECT_EQ(r.outcome, HttpReply::Outcome::Ok);
    EXPECT_EQ(r.status, 200);
    // The body comes as it was sent; trimming is the caller's business.
    EXPECT_EQ(r.body, QByteArray("  20150307 0905  \r\nline 2"));
    EXPECT_EQ(server.paths, QStringList{"/ok"});
}

TEST_F(HttpTest, GetReportsAnErrorStatusWithoutTakingThePageAsContent) {
    const HttpReply r = client->get(server.url("/gone"), 5000);
    EXPECT_EQ(r.outcome, HttpReply::Outcome::Failed);
    EXPECT_EQ(r.status, 404);
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(HttpTest, GetFailsWhenNobodyListens) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const HttpReply r = client->get(QStringLiteral("http://127.0.0.1:%1/x").arg(port), 5000);
    EXPECT_EQ(r.outcome, HttpReply::Outcome::Failed);
    EXPECT_EQ(r.status, 0);
}

TEST_F(HttpTest, SilentServerTimesOutWhileTimersKeepRunning) {
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);

    QElapsedTimer clock;
    clock.start();
    const HttpReply r = client->get(server.url("/silent"), 400);
    const qint64 waited = clock.elapsed();

    EXPECT_EQ(r.outcome, HttpReply::Outcome::Timeout);
    EXPECT_GE(waited, 400);
    EXPECT_LT(waited, kHangGuardMs);
    EXPECT_GE(ticks, 3) << "the event loop must run during the wait";
    // The connection is still usable for the next request.
    EXPECT_EQ(client->get(server.url("/ok"), 5000).outcome, HttpReply::Outcome::Ok);
}

TEST_F(HttpTest, GetCanBeCalledAgainFromATimerDuringTheWait) {
    // A report sent while another request waits: both complete on their own.
    HttpReply inner;
    QTimer::singleShot(10, [&] { inner = client->get(server.url("/ok"), 5000); });
    const HttpReply outer = client->get(server.url("/silent"), 500);
    EXPECT_EQ(outer.outcome, HttpReply::Outcome::Timeout);
    EXPECT_EQ(inner.outcome, HttpReply::Outcome::Ok);
}

// A content ends at the length it announced, or, with none, where the
// server closes the connection.
TEST_F(HttpTest, DownloadWritesTheWholeFile) {
    for (const char *path : {"/big.rar", "/unsized.rar"}) {
        SCOPED_TRACE(path);
        const QString file = dir.filePath("big.mxy");
        ASSERT_TRUE(testsupport::writeBytes(file, "old"));
        ASSERT_TRUE(client->download(server.url(path), file, 5000));
        EXPECT_EQ(testsupport::readBytes(file), bigBody());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.mxy"});
        const HttpReply r = client->get(server.url(path), 5000);
        EXPECT_EQ(r.outcome, HttpReply::Outcome::Ok);
        EXPECT_EQ(r.body, bigBody());
    }
}

// The limit counts from the last data that arrived: a download that keeps
// coming, for longer than the limit in all, is not cut off. (The silent
// server, which sends nothing, fails below.) The pieces come forty times
// as often as the limit, which a loaded machine keeps to.
TEST_F(HttpTest, SlowDownloadThatKeepsSendingOutlastsTheLimit) {
    server.trickleMs = 50;
    server.tricklePieces = 50; // two and a half seconds in all
    const QString file = dir.filePath("slow.mxy");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(client->download(server.url("/slow.rar"), file, 2000));
    EXPECT_GT(clock.elapsed(), 2000); // it did outlast the limit
    EXPECT_EQ(testsupport::readBytes(file), bigBody());
}

TEST_F(HttpTest, FailedDownloadLeavesTheOldFile) {
    const QString file = dir.filePath("keep.mxy");
    // Only the silent server's download ends at its limit; the others fail
    // on the reply, well within theirs.
    const struct {
        const char *path;
        int limitMs;
    } cases[] = {{"/gone", 5000}, {"/cut.rar", 5000}, {"/silent", 500}};
    for (const auto &[path, limitMs] : cases) {
        ASSERT_TRUE(testsupport::writeBytes(file, "old content"));
        EXPECT_FALSE(client->download(server.url(path), file, limitMs)) << path;
        EXPECT_EQ(testsupport::readBytes(file), QByteArray("old content")) << path;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.mxy"}) << path;
    }
    // Nothing is created where the download failed and no file was before.
    EXPECT_FALSE(client->download(server.url("/gone"), dir.filePath("new.mxy"), 5000));
    EXPECT_FALSE(QFile::exists(dir.filePath("new.mxy")));
    EXPECT_FALSE(client->download(server.url("/big.rar"), dir.filePath("no/dir.mxy"), 5000));
}

TEST_F(HttpTest, AbortPendingEndsTheWaitAtOnce) {
    // A window closed while its request waits: the wait ends, nothing is
    // written. The requests' limit of a minute is what a wait that went on
    // would run out.
    const QString file = dir.filePath("keep.mxy");
    ASSERT_TRUE(testsupport::writeBytes(file, "old content"));
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(50, [&] { client->abortPending(); });
    const HttpReply r = client->get(server.url("/silent"), 60000);
    EXPECT_EQ(r.outcome, HttpReply::Outcome::Failed);
    QTimer::singleShot(50, [&] { client->abortPending(); });
    EXPECT_FALSE(client->download(server.url("/silent"), file, 60000));
    EXPECT_LT(clock.elapsed(), kHangGuardMs);
    EXPECT_EQ(testsupport::readBytes(file), QByteArray("old content"));
    // Nothing waits any more: the next request is not touched.
    client->abortPending();
    EXPECT_EQ(client->get(server.url("/ok"), 5000).outcome, HttpReply::Outcome::Ok);
}

// Turns the test's own event loop (the server's) until done() or the
// deadline; a hang guard, not a measure of speed.
template <class F> bool runEventsUntil(F done, qint64 deadlineMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < deadlineMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// A request given up is aborted: its connection closes, and the network
// does not send it again when the server closes its end later, as a server
// does with a request it kept waiting. (Aborted after cutting the reply's
// signals, the abort never reached the connection: it stayed open, and
// the same GET came again once the server closed it.)
TEST_F(HttpTest, ARequestGivenUpClosesItsConnectionAndIsNeverSentAgain) {
    server.trickleMs = 100;
    server.tricklePieces = 100; // ten seconds in all
    server.serve("/long.rar", QByteArray(100000, 'x'), 200, HttpTestServer::Mode::Trickle);
    const struct {
        const char *way;
        std::function<bool()> giveUp;
        const char *path;
    } cases[] = {
        {"time-out of a get",
         [&] {
             return client->get(server.url("/silent"), 300).outcome == HttpReply::Outcome::Timeout;
         },
         "/silent"},
        {"time-out of a download",
         [&] { return !client->download(server.url("/silent"), dir.filePath("a.mxy"), 300); },
         "/silent"},
        {"end of the run",
         [&] {
             QTimer::singleShot(100, [] { endRun(); });
             const HttpReply r = client->get(server.url("/silent"), 30000);
             resetRunEnded();
             return r.outcome == HttpReply::Outcome::Failed;
         },
         "/silent"},
        {"reply too long",
         [&] {
             return client->get(server.url("/long.rar"), 30000, 2000).outcome ==
                    HttpReply::Outcome::TooLong;
         },
         "/long.rar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        server.paths.clear();
        ASSERT_TRUE(c.giveUp());
        EXPECT_TRUE(runEventsUntil([&] { return server.openConnections() == 0; }, kHangGuardMs))
            << "the connection of the request given up is still open";
        server.closeConnections();
        runEventsUntil([&] { return server.paths.size() > 1; }, 1000);
        EXPECT_EQ(server.paths.join(' ').toStdString(), c.path) << "asked for again";
    }
}

// A reply that broke off in its content was answered: it is no failure to
// connect, and the report says how much came.
TEST_F(HttpTest, AReplyCutOffInItsContentSaysSo) {
    const HttpReply r = client->get(server.url("/cut.rar"), 5000);
    EXPECT_EQ(r.outcome, HttpReply::Outcome::CutOff);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_TRUE(r.error.contains("cut off after 9 bytes of 1009")) << r.error.toStdString();
}

namespace {

// A reply as the network layer reports it to the client: a 200 with the
// given headers and content, finished without an error.
class ReportedReply : public QNetworkReply {
public:
    ReportedReply(const QNetworkRequest &request, const QByteArray &content,
                  const QList<std::pair<QByteArray, QByteArray>> &headers, QObject *parent)
        : QNetworkReply(parent), content_(content) {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        for (const auto &[name, value] : headers) setRawHeader(name, value);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // As the network layer does, the signals come from the event loop.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit metaDataChanged();
                emit readyRead();
                setFinished(true);
                emit finished();
            },
            Qt::QueuedConnection);
    }
    void abort() override {
        if (isFinished()) return;
        setError(OperationCanceledError, QStringLiteral("aborted"));
        setFinished(true);
        emit finished();
    }
    qint64 bytesAvailable() const override {
        return content_.size() - read_ + QNetworkReply::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const qint64 n = std::min<qint64>(maxSize, content_.size() - read_);
        std::copy_n(content_.constData() + read_, n, data);
        read_ += n;
        return n;
    }

private:
    QByteArray content_;
    qint64 read_ = 0;
};

class ReportingManager : public QNetworkAccessManager {
public:
    QByteArray content;
    QList<std::pair<QByteArray, QByteArray>> headers;

protected:
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *) override {
        return new ReportedReply(request, content, headers, this);
    }
};

} // namespace

// Qt's network layer can finish a reply whose server closed the connection
// short of the length it announced as if the close had ended it, with no
// error: the close has to come right behind the last data, at a moment a
// loaded machine meets now and then, and the server of the tests above
// gave it once. The client holds a reply to the length it announced, and
// only to that: a chunked reply's framing holds over any length it names.
TEST_F(HttpTest, AContentShortOfItsAnnouncedLengthIsCutOffWhateverTheNetworkLayerSays) {
    const struct {
        const char *what;
        QList<std::pair<QByteArray, QByteArray>> headers;
        bool whole;
    } cases[] = {
        {"short of its length", {{"Content-Length", "1009"}}, false},
        {"at its length", {{"Content-Length", "9"}}, true},
        {"no length", {}, true},
        {"chunked", {{"Transfer-Encoding", "chunked"}, {"Content-Length", "1009"}}, true},
    };
    const QString url = QStringLiteral("http://update.invalid/cut.rar");
    const QString file = dir.filePath("keep.mxy");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportingManager manager;
        manager.content = "only part";
        manager.headers = c.headers;
        const std::unique_ptr<Http> reported = makeNetworkHttp(manager);

        const HttpReply r = reported->get(url, 5000);
        EXPECT_EQ(r.outcome, c.whole ? HttpReply::Outcome::Ok : HttpReply::Outcome::CutOff);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, c.whole ? QByteArray("only part") : QByteArray());
        if (!c.whole) {
            EXPECT_TRUE(r.error.contains("cut off after 9 bytes of 1009")) << r.error.toStdString();
        }

        ASSERT_TRUE(testsupport::writeBytes(file, "old content"));
        EXPECT_EQ(reported->download(url, file, 5000), c.whole);
        EXPECT_EQ(testsupport::readBytes(file),
                  c.whole ? QByteArray("only part") : QByteArray("old content"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.mxy"});
    }
}

// A limit keeps a reply that is no list out of memory: a get gives
// TooLong, a download fails and leaves the old file; a reply at the limit
// is whole.
TEST_F(HttpTest, ContentPastTheLimitIsNotKept) {
    const qint64 size = bigBody().size();
    const struct {
        qint64 limit;
        HttpReply::Outcome outcome;
    } cases[] = {
        {size - 1, HttpReply::Outcome::TooLong},
        {size, HttpReply::Outcome::Ok},
        {kAnySize, HttpReply::Outcome::Ok},
    };
    const QString file = dir.filePath("keep.mxy");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit);
        const HttpReply r = client->get(server.url("/big.rar"), 5000, c.limit);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.status, 200);
        const bool whole = c.outcome == HttpReply::Outcome::Ok;
        EXPECT_EQ(r.body.size(), whole ? size : 0);
        ASSERT_TRUE(testsupport::writeBytes(file, "old content"));
        EXPECT_EQ(client->download(server.url("/big.rar"), file, 5000, c.limit), whole);
        EXPECT_EQ(testsupport::readBytes(file), whole ? bigBody() : QByteArray("old content"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.mxy"});
    }
}

using testsupport::resetPeak;
using testsupport::statusKb;

// A server of one large reply in a thread of its own, which sends as fast as
// the connection takes it, as a real server does, whatever the client's
// event loop is busy with. The reply is made as it goes: the test's memory
// holds one piece of it.
class FloodServer {
public:
    explicit FloodServer(qint64 size)
        : size_(size), listen_(testsupport::listenOnLoopback(1, port_)) {
        if (listen_ >= 0) thread_ = std::thread([this] { serveOne(); });
    }
    ~FloodServer() {
        if (listen_ >= 0) ::shutdown(listen_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        if (listen_ >= 0) ::close(listen_);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/huge.rar").arg(port_); }
    bool listening() const { return port_ != 0; }

private:
    void serveOne() {
        const int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) return;
        QByteArray request;
        char buf[4096];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, n);
        }
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size_) +
                                "\r\nConnection: close\r\n\r\n";
        bool ok = ::send(fd, head.constData(), size_t(head.size()), MSG_NOSIGNAL) == head.size();
        const QByteArray piece(64 * 1024, 'x');
        for (qint64 sent = 0; ok && sent < size_;) {
            const size_t n = size_t(std::min<qint64>(piece.size(), size_ - sent));
            const ssize_t w = ::send(fd, piece.constData(), n, MSG_NOSIGNAL);
            ok = w > 0;
            sent += w;
        }
        ::close(fd);
    }

    qint64 size_;
    int port_ = 0;
    int listen_ = -1;
    std::thread thread_;
};

// A large file goes to the disk as it arrives: the process's peak resident
// size during the download stays within a few megabytes of its size before,
// however fast the server sends.
TEST_F(HttpTest, ALargeDownloadIsNeverHeldInMemory) {
    constexpr qint64 kSize = 200LL * 1024 * 1024;
    FloodServer flood(kSize);
    ASSERT_TRUE(flood.listening());
    const QString file = dir.filePath("huge.mxy");
    if (!resetPeak()) GTEST_SKIP() << "no /proc/self/clear_refs";
    const qint64 before = statusKb("VmHWM:");
    ASSERT_GT(before, 0);
    ASSERT_TRUE(client->download(flood.url(), file, 10000));
    const qint64 peak = statusKb("VmHWM:");
    std::printf("[ figure ] 200 MB download: resident %lld kB before, peak %lld kB\n",
                static_cast<long long>(before), static_cast<long long>(peak));
    EXPECT_EQ(QFileInfo(file).size(), kSize);
#ifdef W7_UNDER_ASAN
    std::printf("the sanitizer keeps freed pieces in quarantine: the peak is not checked in "
                "this build\n");
#else
    EXPECT_LT(peak - before, 10 * 1024);
#endif
    QFile::remove(file);
}
