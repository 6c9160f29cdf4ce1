#include "kzipsource.h"

#include <zorn/regularfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Holds many records of a directory, or many small entries.
constexpr qint64 kBlockSize = 64 * 1024;

KZipSource *sourceOf(voidpf opaque)
{
    return static_cast<KZipSource *>(opaque);
}

} // namespace

KZipSource::KZipSource(const QString &path)
    : m_file(path)
{
    zorn::openRegularFile(m_file, QIODevice::ReadOnly | QIODevice::Unbuffered);
}

KZipSource::Fence::Fence(KZipSource &source, quint64 begin, quint64 end)
    : m_source(source)
{
    m_source.m_fenceBegin = begin;
    m_source.m_fenceEnd = end;
}

KZipSource::Fence::~Fence()
{
    m_source.m_fenceBegin = 0;
    m_source.m_fenceEnd = std::numeric_limits<quint64>::max();
}

zlib_filefunc64_def KZipSource::functions()
{
    zlib_filefunc64_def functions{};
    // The file has been opened already; the stream is the source itself.
    functions.zopen64_file = [](voidpf source, const void *, int) -> voidpf {
        return sourceOf(source)->m_file.isOpen() ? source : nullptr;
    };
    functions.zread_file = [](voidpf source, voidpf, void *to, uLong size) {
        return sourceOf(source)->read(static_cast<char *>(to), size);
    };
    functions.zwrite_file = [](voidpf, voidpf, const void *, uLong) { return uLong(0); };
    functions.ztell64_file = [](voidpf source, voidpf) {
        return ZPOS64_T(sourceOf(source)->m_position);
    };
    functions.zseek64_file = [](voidpf source, voidpf, ZPOS64_T offset, int origin) {
        return sourceOf(source)->seek(offset, origin);
    };
    // The file stays open with the source, which may read it after minizip has refused it.
    functions.zclose_file = [](voidpf, voidpf) { return 0; };
    functions.zerror_file = [](voidpf source, voidpf) {
        return int(sourceOf(source)->m_file.error() != QFileDevice::NoError);
    };
    functions.opaque = this;
    return functions;
}

uLong KZipSource::read(char *to, uLong size)
{
    const auto position = quint64(m_position);
    if (position < m_fenceBegin || position >= m_fenceEnd)
        return 0;
    size = uLong(std::min<quint64>(size, m_fenceEnd - position));
    // minizip reads the fields of a header a byte at a time, and nearly all of them lie in the
    // window.
    if (const qint64 offset = m_position - m_windowStart;
        offset >= 0 && offset + qint64(size) <= m_windowSize) {
        std::memcpy(to, m_window + offset, size);
        m_position += qint64(size);
        return size;
    }
    uLong done = 0;
    while (done < size) {
        qint64 offset = m_position - m_windowStart;
        if (offset < 0 || offset >= m_windowSize) {
            if (!moveTo(m_position))
                break;
            offset = m_position - m_windowStart;
        }
        const auto count = uLong(std::min<qint64>(qint64(size - done), m_windowSize - offset));
        std::memcpy(to + done, m_window + offset, count);
        done += count;
        m_position += qint64(count);
    }
    return done;
}

long KZipSource::seek(ZPOS64_T offset, int origin)
{
    const qint64 base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0
        : origin == ZLIB_FILEFUNC_SEEK_CUR               ? m_position
                                                         : m_file.size();
    if (offset > ZPOS64_T(std::numeric_limits<qint64>::max() - base))
        return -1;
    m_position = base + qint64(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_SET)
        m_lastSeek = offset;
    return 0;
}

bool KZipSource::moveTo(qint64 position)
{
    if (!m_blocks[m_current].holds(position)) {
        m_current = 1 - m_current;
        Block &block = m_blocks[m_current];
        if (!block.holds(position)) {
            block.start = position;
            block.bytes.resize(kBlockSize);
            const qint64 count =
                m_file.seek(position) ? m_file.read(block.bytes.data(), kBlockSize) : -1;
            block.bytes.resize(int(std::max<qint64>(count, 0)));
        }
    }
    const Block &block = m_blocks[m_current];
    m_window = block.bytes.constData();
    m_windowStart = block.start;
    m_windowSize = block.bytes.size();
    return block.holds(position);
}
