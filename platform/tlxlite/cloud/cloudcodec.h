#pragma once

#include <tlxlite/cloud/replies.h>
#include <tlxlite/global.h>

#include <QStringList>

// Arguments and replies as they travel between the proxy and the cloud-drive service: in Thrift's
// binary protocol. decode answers false for bytes that are not a whole value.
namespace CloudCodec {

TLXLITE_EXPORT QByteArray encode(const apache::thrift::TBase &value);
TLXLITE_EXPORT QByteArray encode(const std::string &value);
TLXLITE_EXPORT QByteArray encode(const QStringList &value);
TLXLITE_EXPORT QByteArray encode(const KRpcResponse &value);

TLXLITE_EXPORT bool decode(const QByteArray &bytes, apache::thrift::TBase &value);
TLXLITE_EXPORT bool decode(const QByteArray &bytes, std::string &value);
TLXLITE_EXPORT bool decode(const QByteArray &bytes, QStringList &value);
TLXLITE_EXPORT bool decode(const QByteArray &bytes, KRpcResponse &value);

} // namespace CloudCodec
