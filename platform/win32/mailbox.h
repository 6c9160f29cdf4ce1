#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <functional>
#include <list>
#include <memory>
#include <vector>

// A Unix socket in a private folder of the office home, which takes one message per connection.
// The receiver closes the connection once it has handled the message.
class Mailbox
{
    Q_DISABLE_COPY_MOVE(Mailbox)

public:
    using Address = quint64;
    using Handler = std::function<void(quint64 type, const QByteArray &content)>;

    // The handler is called on the calling thread, which can have one mailbox. Null on failure,
    // with errno set.
    static std::unique_ptr<Mailbox> open(Address address, Handler handler);
    ~Mailbox();

    // Those of all processes, in ascending order.
    static std::vector<Address> addresses();
    static bool exists(Address address);

    // Waits until the message has been handled. The calling thread's own mailbox is served
    // meanwhile, so two that write to each other do not hold each other up.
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

    static bool waitFor(int socket, short events, const QDeadlineTimer &deadline);
    bool listen();
    void watch(int socket) const;
    void serve();
    bool receive(Incoming &incoming) const;

    const Address m_address;
    const Handler m_handler;
    const Descriptor m_folder;
    const Descriptor m_listener;
    // Readable whenever the listener or a connection is.
    const Descriptor m_activity;
    std::list<Incoming> m_incoming;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
