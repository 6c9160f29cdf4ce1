#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <list>
#include <memory>
#include <vector>

// A Unix socket in a private folder of the office home, which takes one message per connection,
// and only from processes of its own user.
// The receiver answers once it has handled the message, and closes the connection. It closes it
// without an answer when it gives the message up: its content is too large, its sender has fallen
// silent half-way, or room is short.
class Mailbox
{
    Q_DISABLE_COPY_MOVE(Mailbox)

public:
    using Address = quint64;
    // True once it has taken the message. Until then the mailbox holds it back and reads no other:
    // it offers it again shortly, and its sender waits for the answer as long as it would. Called
    // for one message at a time: one that comes while the handler runs an event loop or sends is
    // offered once it has returned.
    using Handler = std::function<bool(quint64 type, const QByteArray &content)>;

    // What peers can make a mailbox hold, far above what the suite's own senders need. A broadcast
    // carries a few kilobytes of JSON: a message that announces more content than this is refused
    // before any of it is read.
    static constexpr quint64 kMaxContentBytes = 16 * 1024 * 1024;
    // Unfinished messages together, so that many at once take no more memory than a few of the
    // largest. Content that would pass it has the largest of them given up.
    static constexpr quint64 kMaxHeldBytes = 4 * kMaxContentBytes;
    // Each process sends one message at a time, so that many more connections at once come from a
    // peer that holds them open. Past it, or past a quarter of the descriptors that the process may
    // open, the connection silent longest is given up, and the process keeps its descriptors for
    // its own work.
    static constexpr size_t kMaxConnections = 64;

    // The handler is called on the calling thread, which can have one mailbox: it would serve only
    // that one while it sends. Null on failure, with errno set: EBUSY when the thread has one.
    static std::unique_ptr<Mailbox> open(Address address, Handler handler);
    // Ends it at once for its peers: it is found no more, and a send to it fails. When its handler
    // is running the call, the mailbox is freed once the handler has returned, and the message
    // being offered is answered as the handler says. On the mailbox's thread, or on any once that
    // has ended.
    static void close(std::unique_ptr<Mailbox> mailbox);
    ~Mailbox();

    // Those of all processes, in ascending order.
    static std::vector<Address> addresses();
    static bool exists(Address address);

    // Waits until the message has been handled: true only then, false when the receiver failed or
    // did not answer in time, and at once for content that no mailbox takes. One that the receiver
    // gives up is sent again while there is time, after a pause that grows each time. The calling
    // thread's own mailbox is served meanwhile, so two that write to each other do not hold each
    // other up.
    static bool send(Address address, quint64 type, const QByteArray &content, int timeoutMs);

private:
    class Descriptor
    {
        Q_DISABLE_COPY_MOVE(Descriptor)

    public:
        explicit Descriptor(int number);
        ~Descriptor();
        operator int() const { return m_number; }

    private:
        const int m_number;
    };

    struct Incoming;

    Mailbox(Address address, Handler handler);

    // How a message fared with one connection.
    enum class Delivery { Handled, GivenUp, Failed };

    static Delivery deliver(int folder, const QByteArray &name, const QByteArray &bytes,
                            const QDeadlineTimer &deadline);
    static bool connectWithin(int socket, int folder, const QByteArray &name,
                              const QDeadlineTimer &deadline);
    // Until an event on the socket, or the deadline. Any socket that poll takes: -1 watches
    // nothing.
    static bool waitFor(int socket, short events, const QDeadlineTimer &deadline);
    static qint64 serveOwnWindow(const QDeadlineTimer &deadline, int *activity);
    bool listen();
    void withdraw();
    void watch(int socket) const;
    void serve();
    void readWaiting();
    void offerWhole();
    void acceptWaiting();
    void take(Incoming &incoming);
    bool dropSilentLongest();
    bool canGiveUp(const Incoming &incoming) const;
    bool receive(Incoming &incoming);
    bool offer(Incoming &incoming);
    bool makeRoom(const Incoming &incoming, quint64 count);
    void release(Incoming &incoming);
    void setListening(bool listening);
    void setTicking(bool ticking);

    const Address m_address;
    const Handler m_handler;
    const Descriptor m_folder;
    const Descriptor m_listener;
    // Readable whenever the listener, a connection or the tick is.
    const Descriptor m_activity;
    const Descriptor m_tick;
    std::list<Incoming> m_incoming;
    // The content bytes of m_incoming.
    quint64 m_heldBytes = 0;
    // Reads that brought bytes, in their order.
    quint64 m_reads = 0;
    // Whole, and declined by the handler.
    Incoming *m_held = nullptr;
    // While the handler runs.
    bool m_offering = false;
    bool m_listening = false;
    bool m_ticking = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_offerAgain;
    // Set once it has been closed while its handler runs, until the handler has returned.
    std::unique_ptr<Mailbox> m_self;
};
