/*
 * Decodes a reply with one extra field in front, which has to be skipped if its type is known and
 * refused if not.
 */
#include "support/suitetest.h"

#include <tlxlite/cloud/cloudcodec.h>

namespace {

TEST(CloudCodec, SkipsUnknownFieldsButRefusesUnknownTypes)
{
    // A field that no reply has, ahead of the state; "??" is a type.
    const char *const fields[] = {
        "?? 0063 00000000",       "0f 0063 ?? 00000000",    "0e 0063 ?? 00000000",
        "0d 0063 ?? 08 00000000", "0d 0063 08 ?? 00000000", "0c 0063 ?? 0001 00000000 00",
    };
    for (const char *field : fields) {
        const auto decodesWith = [field](const char *type) {
            // fromHex() ignores the spaces. Reading 7 afterwards shows that the skip ended at the
            // right byte.
            const QByteArray hex = QByteArray(field).replace("??", type) + "08 0001 00000007 00";
            RemoveResult reply;
            return CloudCodec::decode(QByteArray::fromHex(hex), reply) && reply.state == 7;
        };
        EXPECT_TRUE(decodesWith("08")) << field;
        EXPECT_FALSE(decodesWith("ff")) << field;
    }
}

} // namespace
