/*
 * Carries HTTP requests from the calling threads over one network thread and back to the main
 * thread. Submit queues an operation under a lock. The network thread turns it into a Transfer,
 * holds it until its host has a free slot, drives it with libcurl, and passes it through Finish
 * and Deliver. Streamed bodies take a detour: their handlers run on a small thread pool, in order
 * within each transfer, and the completion is queued behind the last chunk. The waiting and active
 * transfers and the host counts belong to the network thread alone and need no lock, while the
 * incoming queue and stop flag are shared under the mutex.
 */
#include "platform/Http/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Http/HttpBodyDecoder.h"
#include "platform/Http/HttpStatus.h"
#include "platform/Http/HttpUrl.h"
#include "platform/Time/MainThread.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// A few threads that run the streamed bodies' handlers, so a slow consumer
// never holds up the network thread.
class DeliveryPool {
public:
    explicit DeliveryPool(int threads) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
    }
    // Wakes every thread and waits for the task each one is running. Tasks still in the queue are
    // dropped, since Run looks at stop_ before it takes the next one.
    ~DeliveryPool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        cv_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                // The predicate covers spurious wakeups as well as a notify that came before this
                // thread began to wait.
                cv_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
                if (stop_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            // Runs outside the lock, so other threads can post and take tasks meanwhile.
            task();
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

// Runs one transfer's tasks on the pool in order, one at a time.
class Strand : public std::enable_shared_from_this<Strand> {
public:
    explicit Strand(DeliveryPool& pool) : pool_(pool) {}
    // Posts to the pool only when no Drain is pending or running, which is what keeps the order:
    // three tasks scheduled while the first still runs cause one Post, and that same Drain takes
    // all three in turn. The posted lambda holds a shared_ptr, so the strand outlives its Transfer
    // until the queue is empty; a Strand must therefore be owned by a shared_ptr.
    void Schedule(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        if (running_) return;
        running_ = true;
        pool_.Post([self = shared_from_this()] { self->Drain(); });
    }

private:
    void Drain() {
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard lock(mutex_);
                // The empty check and the clearing of running_ share one lock. Were they apart, a
                // task scheduled between them would see running_ still true, post nothing and stay
                // in the queue.
                if (tasks_.empty()) {
                    running_ = false;
                    return;
                }
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }
    DeliveryPool& pool_;
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
};

// Only the exact value "loopback" turns the mode on; an unset variable or other text leaves it
// off.
bool LoopbackMode() {
    const char* v = std::getenv("NOCTILO_NET");
    return v && std::strcmp(v, "loopback") == 0;
}

// Compares the text of the name only. The address that is really connected to is checked in
// OnOpenSocket.
bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost"; }

constexpr const char* kLoopbackRefusal = "Refused: only 127.0.0.1 may be reached (NOCTILO_NET=loopback)";

bool IsHttps(const std::string& url) {
    return url.size() >= 8 && HttpHeaders::EqualNames(std::string_view(url).substr(0, 8), "https://");
}

// Guards caBundle, which any thread may set while the network thread reads it in Prepare.
std::mutex caMutex;
std::string caBundle;

} // namespace

class HttpWorker {
public:
    static HttpWorker& Get() {
        static HttpWorker worker;
        return worker;
    }

    // The wakeup ends a curl_multi_poll in progress, so a new request need not wait out the poll's
    // 50 ms.
    void Submit(std::shared_ptr<HttpOperation> op) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(op));
        }
        curl_multi_wakeup(multi_);
    }

    // Atomic because callers set these on their own threads. The connection and body limits are
    // read once, in Prepare, so a change leaves prepared transfers alone; the idle limit is read
    // on each pass of Run and also reaches transfers already under way.
    std::atomic<int> defaultLimit{Http::DefaultHostConnections};
    std::atomic<double> defaultIdle{Http::DefaultIdleSeconds};
    std::atomic<std::uint64_t> defaultBodyLimit{Http::DefaultBodyBytes};

private:
    // All that one exchange needs on the network thread. libcurl keeps raw pointers to this object
    // and to errbuf, so it must stay at one address until Release; the unique_ptr moves between
    // the containers, not the object.
    struct Transfer {
        std::shared_ptr<HttpOperation> op;
        CURL* easy = nullptr;
        curl_slist* list = nullptr;
        std::string host;
        int limit = 0;
        bool loopback = false;
        bool refusedByPolicy = false;
        bool abortedHere = false;
        bool headersDone = false;
        Clock::time_point started;      // when the request went out
        Clock::time_point lastActivity; // the last byte of the answer
        std::uint64_t maxBody = 0;
        // Never exceeds maxBody, which the subtraction in Store relies on.
        std::uint64_t stored = 0; // decoded body bytes
        bool decodeRequested = false;
        bool bodyStarted = false;
        std::unique_ptr<HttpBodyDecoder> decoder;
        std::string failure; // our own reason for ending the exchange
        HttpResponse response;
        std::FILE* file = nullptr;
        std::shared_ptr<Strand> strand;
        // Decoded bytes of a streamed body not yet handed to the strand. Store cuts off full
        // chunks and Run flushes the rest on each pass, so a slow trickle still reaches the
        // handler.
        std::string pending;
        bool startSent = false;
        // Shared with the tasks on the strand, which can run after the Transfer is gone. The start
        // handler's refusal sets it on a pool thread and the network thread reads it.
        std::shared_ptr<std::atomic<bool>> rejected = std::make_shared<std::atomic<bool>>(false);
        char errbuf[CURL_ERROR_SIZE] = {};
    };

    // The multi handle must exist before the thread starts, because Run uses it at once.
    HttpWorker() : pool_(2) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    // The network thread is joined first; only then may this thread touch active_ and multi_. Each
    // easy handle leaves the multi handle before Release cleans it up, and the multi handle goes
    // last.
    ~HttpWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, t] : active_) {
            curl_multi_remove_handle(multi_, easy);
            Release(*t);
        }
        curl_multi_cleanup(multi_);
    }

    // Called by libcurl for each header line. "Content-Type:  text/html \r\n" is stored as
    // "Content-Type" with "text/html". Returning anything but the full size would make libcurl
    // fail the transfer.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        t->lastActivity = Clock::now();
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after a redirect or an interim 100) replaces the fields.
            t->response.headers.Clear();
            t->headersDone = false;
        } else if (line.empty()) {
            t->headersDone = true;
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            auto first = value.find_first_not_of(" \t");
            value = first == std::string::npos ? std::string() : value.substr(first);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            t->response.headers.Set(line.substr(0, colon), value);
        }
        return size * count;
    }

    // Called by libcurl with raw body bytes, which go through the decoder, if there is one, into
    // Store. Returning 0 for a non-empty piece makes libcurl end the transfer with a write error;
    // abortedHere or failure then tells Finish the real reason.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        t->lastActivity = Clock::now();
        if (t->op->AbortRequested() || t->rejected->load()) {
            t->abortedHere = true;
            return 0;
        }
        if (!t->bodyStarted && !StartBody(*t)) return 0;
        if (!t->decoder) return Store(*t, data, n) ? n : 0;
        bool ok = t->decoder->Feed(data, n, [t](const char* d, size_t m) { return Store(*t, d, m); });
        if (!ok && t->failure.empty()) t->failure = "Damaged compressed body";
        return ok ? n : 0;
    }

    // The first body bytes: a compressed answer the caller asked for is decoded.
    static bool StartBody(Transfer& t) {
        t.bodyStarted = true;
        auto encoding = t.response.headers.Get("Content-Encoding");
        // Without an Accept-Encoding header from the caller the body is passed on as it came, even
        // when it is compressed.
        if (!t.decodeRequested || !encoding || HttpHeaders::EqualNames(*encoding, "identity")) return true;
        t.decoder = std::make_unique<HttpBodyDecoder>();
        if (t.decoder->Start(*encoding)) return true;
        t.failure = "Unsupported Content-Encoding " + *encoding;
        return false;
    }

    // Decoded bytes to the body's place, within the request's limit.
    static bool Store(Transfer& t, const char* data, size_t n) {
        // Written as a subtraction so that a large n cannot overflow a sum. With maxBody 100 and
        // stored 90, a piece of 10 still fits, while one of 11 is refused whole and nothing of it
        // is kept.
        if (n > t.maxBody - t.stored) {
            t.response.tooLarge = true;
            t.failure = "Body larger than " + std::to_string(t.maxBody) + " bytes";
            return false;
        }
        t.stored += n;
        t.op->received_ += n;
        if (t.file) return std::fwrite(data, 1, n, t.file) == n;
        // The start handler is scheduled ahead of the first chunk, and the strand's order then
        // guarantees that it runs first.
        if (t.strand) {
            if (!t.startSent) SendStart(t);
            t.pending.append(data, n);
            while (t.pending.size() >= HttpRequest::StreamChunkBytes) FlushChunk(t, HttpRequest::StreamChunkBytes);
            return true;
        }
        t.response.body.append(data, n);
        return true;
    }

    // Copies the status and headers into the task, because the network thread goes on using the
    // Transfer while the handler runs on a pool thread.
    static void SendStart(Transfer& t) {
        t.startSent = true;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        auto op = t.op;
        auto rejected = t.rejected;
        HttpHeaders headers = t.response.headers;
        t.strand->Schedule([op, rejected, status, headers] {
            auto& start = op->request().startHandler();
            if (start && !start(status, headers)) rejected->store(true);
        });
    }

    static void FlushChunk(Transfer& t, size_t n) {
        n = std::min(n, t.pending.size());
        if (n == 0) return;
        auto chunk = std::make_shared<std::string>(t.pending.substr(0, n));
        t.pending.erase(0, n);
        auto op = t.op;
        auto rejected = t.rejected;
        t.strand->Schedule([op, rejected, chunk] {
            // Checked when the task runs, not when it is queued, so chunks already waiting behind
            // a refusal or an abort are skipped.
            if (!rejected->load() && !op->AbortRequested()) op->request().chunkHandler()(chunk->data(), chunk->size());
        });
    }

    static curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
        auto* t = static_cast<Transfer*>(user);
        if (t->loopback) {
            bool ok = address->family == AF_INET &&
                      reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
            if (!ok) {
                t->refusedByPolicy = true;
                return CURL_SOCKET_BAD;
            }
        }
        return socket(address->family, address->socktype, address->protocol);
    }

    // Builds the transfer and its easy handle but starts nothing. A download file that cannot be
    // opened is reported through response.networkError, which TakeIncoming checks before queueing.
    std::unique_ptr<Transfer> Prepare(const std::shared_ptr<HttpOperation>& op) {
        auto t = std::make_unique<Transfer>();
        t->op = op;
        const HttpRequest& r = op->request();
        t->host = HttpUrl::Host(r.url()).value_or("");
        t->limit = r.maxConnectionsPerHost() > 0 ? r.maxConnectionsPerHost() : defaultLimit.load();
        t->maxBody = r.maxBodyBytes() > 0 ? r.maxBodyBytes() : defaultBodyLimit.load();
        t->loopback = LoopbackMode();
        CURL* e = curl_easy_init();
        t->easy = e;
        curl_easy_setopt(e, CURLOPT_URL, r.url().c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // Keeps libcurl from using signals, which do not suit a process with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // An answer over https must not send the rest of the exchange in the clear.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(r.url()) ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        {
            std::lock_guard lock(caMutex);
            if (!caBundle.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caBundle.c_str());
        }
        // Bodies are decoded by this layer (see StartBody), never by the transport.
        curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpWorker::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpWorker::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &HttpWorker::OnOpenSocket);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, t.get());
        if (t->loopback) {
            // The first option ignores proxies set in the environment, which would otherwise carry
            // the request elsewhere. The second keeps "localhost" from resolving to ::1, which
            // OnOpenSocket would refuse.
            curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
            curl_easy_setopt(e, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        }
        // Seconds to milliseconds: 1.5 becomes 1500. Zero or less sets no overall limit.
        if (r.timeout() > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout() * 1000));
        switch (r.method()) {
        case HttpMethod::Head: curl_easy_setopt(e, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post:
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body().size()));
            // libcurl does not copy these bytes. They stay valid because the Transfer holds the
            // operation, which holds the request.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body().data());
            break;
        case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
        }
        for (auto& [name, value] : r.headers().Items()) {
            // Sent as given, and a compressed answer is decoded before the body is handed on.
            if (HttpHeaders::EqualNames(name, "Accept-Encoding")) t->decodeRequested = true;
            // libcurl takes "Name:" with no value as an order to remove that header; "Name;" is
            // its form for sending the header empty.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            t->list = curl_slist_append(t->list, line.c_str());
        }
        // Removes the Expect header libcurl may add to larger posts, and with it the wait for an
        // interim 100 answer.
        t->list = curl_slist_append(t->list, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->list);
        if (r.IsStreamed()) t->strand = std::make_shared<Strand>(pool_);
        if (!r.downloadFile().empty()) {
            t->file = std::fopen(r.downloadFile().c_str(), "wb");
            if (!t->file) {
                t->response.networkError = true;
                t->response.error = "Cannot open the download file " + r.downloadFile();
            }
        }
        return t;
    }

    // The easy handle goes before the header list, since it refers to the list until it is cleaned
    // up. Cleared pointers make a second call harmless.
    void Release(Transfer& t) {
        if (t.file) std::fclose(t.file);
        t.file = nullptr;
        if (t.easy) curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        if (t.list) curl_slist_free_all(t.list);
        t.list = nullptr;
    }

    // Completes the operation on the main thread, after every chunk was handled.
    void Deliver(Transfer& t) {
        // The response is moved out, so the Transfer can be released right after this call. With a
        // strand the completion is queued behind the chunks; without one it goes to the main
        // thread directly.
        auto op = t.op;
        if (op->finished_.exchange(true)) return; // an operation completes once
        auto response = std::make_shared<HttpResponse>(std::move(t.response));
        auto rejected = t.rejected;
        auto post = [op, response, rejected] {
            // The start handler runs on the strand before this: a refusal that
            // came after the last byte had arrived still refuses the answer.
            if (rejected->load() && !response->aborted) {
                response->networkError = true;
                response->aborted = true;
                response->error = "Request aborted";
            }
            MainThread::Post([op, response] {
                if (op->isDone()) return;
                op->response_ = std::move(*response);
                op->Complete();
            });
        };
        if (t.strand) t.strand->Schedule(post);
        else post();
    }

    // Settles the outcome, closes the file, delivers and releases. It serves transfers that ran as
    // well as those that ended before starting, whose status is 0.
    void Finish(std::unique_ptr<Transfer> t, CURLcode code) {
        auto& resp = t->response;
        if (t->easy) curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &resp.status);
        bool aborted = t->abortedHere || t->op->AbortRequested() || t->rejected->load();
        // A compressed stream without its proper end turns an apparent success into a failure.
        // Error answers are left out, so a cut-short 404 is still reported as a 404.
        if (code == CURLE_OK && !aborted && resp.status < 400 && t->decoder && !t->decoder->Complete()) {
            t->failure = "Compressed body cut short";
            code = CURLE_PARTIAL_FILE;
        }
        // The most specific reason wins: an abort, then an error set before sending, then our own
        // failure text, then the loopback refusal, and last libcurl's message.
        if (code != CURLE_OK || aborted) {
            resp.networkError = true;
            resp.aborted = aborted;
            if (aborted) resp.error = "Request aborted";
            else if (!resp.error.empty()) {
                // Refused before sending; the reason is already there.
            } else if (!t->failure.empty()) resp.error = t->failure;
            else if (t->refusedByPolicy) resp.error = kLoopbackRefusal;
            else resp.error = t->errbuf[0] ? std::string(t->errbuf) : curl_easy_strerror(code);
        } else if (resp.status >= 400) {
            resp.error = HttpStatus::ErrorText(resp.status);
        }
        // The remainder must be on the strand before Deliver queues the completion, or the last
        // chunk would arrive after the operation was done.
        if (t->strand && !t->pending.empty()) FlushChunk(*t, t->pending.size());
        // Closed before delivery, so buffered bytes are written out by the time the caller learns
        // of the result. A failed exchange leaves no partial file behind.
        if (t->file) {
            std::fclose(t->file);
            t->file = nullptr;
            if (resp.Failed()) {
                std::error_code ec;
                std::filesystem::remove(t->op->request().downloadFile(), ec);
            }
        }
        Deliver(*t);
        Release(*t);
    }

    // The text set here survives Finish, which keeps an error already present; the code only
    // steers it into the failure branch.
    void FailAtOnce(std::unique_ptr<Transfer> t, const std::string& error) {
        t->response.networkError = true;
        t->response.error = error;
        Finish(std::move(t), CURLE_COULDNT_CONNECT);
    }

    // Goes through the whole queue, so a full host does not hold up others: with four transfers
    // active to one host and a limit of 4, a fifth stays while a request to another host behind it
    // starts. Each request compares the shared count with its own limit.
    void StartStartable() {
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            Transfer& t = **it;
            if (hostCount_[t.host] >= t.limit) {
                ++it;
                continue;
            }
            ++hostCount_[t.host];
            t.started = t.lastActivity = Clock::now();
            CURL* e = t.easy;
            active_[e] = std::move(*it);
            it = waiting_.erase(it);
            curl_multi_add_handle(multi_, e);
        }
    }

    void TakeIncoming() {
        std::deque<std::shared_ptr<HttpOperation>> incoming;
        {
            // Swapping keeps the lock short; Prepare, which may open files, runs without it.
            std::lock_guard lock(mutex_);
            incoming.swap(incoming_);
        }
        for (auto& op : incoming) {
            auto t = Prepare(op);
            if (t->response.networkError) {
                // Copied first because the arguments of the next call may be evaluated in either
                // order, and the move could empty t before its error was read.
                std::string error = t->response.error;
                FailAtOnce(std::move(t), error);
            } else if (t->loopback && !IsLoopbackHost(t->host)) {
                FailAtOnce(std::move(t), kLoopbackRefusal);
            } else {
                waiting_.push_back(std::move(t));
            }
        }
    }

    // Takes the transfer out of active_ and frees its host slot, which a waiting transfer can use
    // on the next pass. The handle must leave the multi handle before Finish cleans it up. An
    // unknown handle is ignored.
    void Remove(CURL* e, CURLcode code) {
        auto it = active_.find(e);
        if (it == active_.end()) return;
        auto t = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, e);
        --hostCount_[t->host];
        Finish(std::move(t), code);
    }

    // One pass takes new requests, drops aborted ones, starts what fits, lets libcurl work,
    // collects finished transfers and then checks the time limits. Abort only sets a flag, so it
    // takes effect when a pass sees it.
    void Run() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
            }
            TakeIncoming();
            // Waiting transfers can be aborted before they start.
            for (auto it = waiting_.begin(); it != waiting_.end();) {
                if ((*it)->op->AbortRequested()) {
                    auto t = std::move(*it);
                    it = waiting_.erase(it);
                    Finish(std::move(t), CURLE_ABORTED_BY_CALLBACK);
                } else {
                    ++it;
                }
            }
            StartStartable();
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                // Both values are read from msg before Remove runs, because removing the handle
                // invalidates the message.
                if (msg->msg == CURLMSG_DONE) Remove(msg->easy_handle, msg->data.result);
            }
            // Collected first and removed after the loop, since Remove erases from active_ while
            // it would still be iterated.
            std::vector<std::pair<CURL*, CURLcode>> ended;
            auto now = Clock::now();
            for (auto& [e, t] : active_) {
                if (t->strand && !t->pending.empty()) FlushChunk(*t, t->pending.size());
                if (t->op->AbortRequested() || t->rejected->load()) {
                    t->abortedHere = true;
                    ended.emplace_back(e, CURLE_ABORTED_BY_CALLBACK);
                    continue;
                }
                const HttpRequest& r = t->op->request();
                double limit = r.responseTimeout();
                double idle = r.idleTimeout() > 0 ? r.idleTimeout() : defaultIdle.load();
                auto since = [&](Clock::time_point from) { return std::chrono::duration<double>(now - from).count(); };
                // Runs from the start of the transfer until the headers are in. A limit of 1.5
                // gives "No answer within 1500 ms", which Finish takes from errbuf.
                if (limit > 0 && !t->headersDone && since(t->started) > limit) {
                    std::snprintf(t->errbuf, sizeof t->errbuf, "No answer within %.0f ms", limit * 1000);
                    ended.emplace_back(e, CURLE_OPERATION_TIMEDOUT);
                } else if (idle > 0 && since(t->lastActivity) > idle) {
                    std::snprintf(t->errbuf, sizeof t->errbuf, "Nothing received for %.0f ms", idle * 1000);
                    ended.emplace_back(e, CURLE_OPERATION_TIMEDOUT);
                }
            }
            for (auto& [e, code] : ended) Remove(e, code);
            curl_multi_poll(multi_, nullptr, 0, 50, nullptr);
        }
    }

    // Declared first and so destroyed last, because the strands hold a reference to it.
    DeliveryPool pool_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    bool stop_ = false;
    std::deque<std::shared_ptr<HttpOperation>> incoming_;
    std::deque<std::unique_ptr<Transfer>> waiting_;
    std::map<CURL*, std::unique_ptr<Transfer>> active_;
    std::map<std::string, int> hostCount_;
    std::thread thread_;
};

// The first call creates the worker and its threads.
std::shared_ptr<HttpOperation> Http::Send(std::shared_ptr<HttpRequest> request) {
    auto op = std::make_shared<HttpOperation>(std::move(request));
    HttpWorker::Get().Submit(op);
    return op;
}

// Zero or a negative number restores the built-in default.
void Http::SetDefaultConnectionLimit(int perHost) {
    HttpWorker::Get().defaultLimit = perHost > 0 ? perHost : DefaultHostConnections;
}

int Http::DefaultConnectionLimit() { return HttpWorker::Get().defaultLimit.load(); }

void Http::SetDefaultIdleTimeout(double seconds) {
    HttpWorker::Get().defaultIdle = seconds > 0 ? seconds : DefaultIdleSeconds;
}

double Http::DefaultIdleTimeout() { return HttpWorker::Get().defaultIdle.load(); }

void Http::SetDefaultBodyLimit(std::uint64_t bytes) {
    HttpWorker::Get().defaultBodyLimit = bytes > 0 ? bytes : DefaultBodyBytes;
}

std::uint64_t Http::DefaultBodyLimit() { return HttpWorker::Get().defaultBodyLimit.load(); }

// Applies to requests prepared from now on. An empty path leaves libcurl's own setting in place.
void Http::SetCaBundle(const std::string& path) {
    std::lock_guard lock(caMutex);
    caBundle = path;
}

bool Http::LoopbackOnly() { return LoopbackMode(); }

// Outside loopback mode every URL passes, even one without a host; inside it a URL whose host
// cannot be read is refused.
bool Http::IsUrlAllowed(const std::string& url) {
    if (!LoopbackMode()) return true;
    auto host = HttpUrl::Host(url);
    return host && IsLoopbackHost(*host);
}

} // namespace Engine
