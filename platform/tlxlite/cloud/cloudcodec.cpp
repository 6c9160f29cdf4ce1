#include "cloudcodec.h"

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <algorithm>

using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::protocol::TProtocol;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TType;
using apache::thrift::protocol::TVirtualProtocol;
using apache::thrift::transport::TMemoryBuffer;

namespace {

// Thrift takes any byte for a TType, which is undefined for one that the enumeration cannot hold.
class CheckedProtocol : public TVirtualProtocol<CheckedProtocol, TBinaryProtocol>
{
public:
    explicit CheckedProtocol(const std::shared_ptr<TMemoryBuffer> &buffer)
        : TVirtualProtocol(buffer)
    {
    }

    uint32_t readFieldBegin(std::string &name, TType &type, int16_t &id)
    {
        expectTypes(1);
        return TBinaryProtocol::readFieldBegin(name, type, id);
    }

    uint32_t readListBegin(TType &type, uint32_t &size)
    {
        expectTypes(1);
        return TBinaryProtocol::readListBegin(type, size);
    }

    uint32_t readSetBegin(TType &type, uint32_t &size) { return readListBegin(type, size); }

    uint32_t readMapBegin(TType &keyType, TType &valueType, uint32_t &size)
    {
        expectTypes(2);
        return TBinaryProtocol::readMapBegin(keyType, valueType, size);
    }

private:
    void expectTypes(uint32_t count)
    {
        uint32_t available = count;
        const uint8_t *next = trans_->borrow(nullptr, &available);
        if (!next || *std::max_element(next, next + count) > TType::T_LIST)
            throw TProtocolException(TProtocolException::INVALID_DATA);
    }
};

template<typename Write>
QByteArray writeBytes(Write write)
{
    const auto buffer = std::make_shared<TMemoryBuffer>();
    TBinaryProtocol protocol(buffer);
    write(protocol);
    return QByteArray::fromStdString(buffer->getBufferAsString());
}

template<typename Read>
bool readBytes(const QByteArray &bytes, Read read)
{
    const auto buffer = std::make_shared<TMemoryBuffer>();
    buffer->write(reinterpret_cast<const uint8_t *>(bytes.constData()), uint32_t(bytes.size()));

    // No text or container can be longer than the message, whatever its header announces.
    CheckedProtocol protocol(buffer);
    protocol.setStringSizeLimit(bytes.size());
    protocol.setContainerSizeLimit(bytes.size());
    try {
        read(protocol);
        return true;
    } catch (const apache::thrift::TException &) {
        return false;
    }
}

QString readText(TProtocol &in)
{
    std::string text;
    in.readString(text);
    return QString::fromStdString(text);
}

} // namespace

namespace CloudCodec {

QByteArray encode(const apache::thrift::TBase &value)
{
    return writeBytes([&](TProtocol &out) { value.write(&out); });
}

QByteArray encode(const std::string &value)
{
    return writeBytes([&](TProtocol &out) { out.writeString(value); });
}

QByteArray encode(const QStringList &value)
{
    return writeBytes([&](TProtocol &out) {
        out.writeListBegin(TType::T_STRING, uint32_t(value.size()));
        for (const QString &text : value)
            out.writeString(text.toStdString());
        out.writeListEnd();
    });
}

QByteArray encode(const KRpcResponse &value)
{
    return writeBytes([&](TProtocol &out) {
        out.writeMapBegin(TType::T_STRING, TType::T_STRING, uint32_t(value.size()));
        for (auto entry = value.begin(); entry != value.end(); ++entry) {
            out.writeString(entry.key().toStdString());
            out.writeString(entry.value().toStdString());
        }
        out.writeMapEnd();
    });
}

bool decode(const QByteArray &bytes, apache::thrift::TBase &value)
{
    return readBytes(bytes, [&](TProtocol &in) { value.read(&in); });
}

bool decode(const QByteArray &bytes, std::string &value)
{
    return readBytes(bytes, [&](TProtocol &in) { in.readString(value); });
}

bool decode(const QByteArray &bytes, QStringList &value)
{
    return readBytes(bytes, [&](TProtocol &in) {
        TType type{};
        uint32_t count = 0;
        in.readListBegin(type, count);
        for (; count > 0; --count)
            value.append(readText(in));
        in.readListEnd();
    });
}

bool decode(const QByteArray &bytes, KRpcResponse &value)
{
    return readBytes(bytes, [&](TProtocol &in) {
        TType type{};
        uint32_t count = 0;
        in.readMapBegin(type, type, count);
        for (; count > 0; --count) {
            const QString key = readText(in);
            value.insert(key, readText(in));
        }
        in.readMapEnd();
    });
}

} // namespace CloudCodec
