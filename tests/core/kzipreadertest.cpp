#include "core/kzipreader.h"

#include "support/overlappingzips.h"
#include "support/suitetest.h"

namespace {

using ZipReader = PlainApplicationTest;

// From 4 GiB on, a record keeps the place of its entry in its extra field. The unzip cannot show
// this: the minizip that it links hands out no entry whose sizes stand there.
TEST_F(ZipReader, PlacesAnEntryByTheWideFieldsOfItsRecord)
{
    const QList<std::pair<QByteArray, QByteArray>> entries = {{"a", "first"}, {"b", "second"}};
    const std::pair<QByteArray, bool> cases[] = {
        {zipWithWideFields(entries), true},
        {zipWithWideFields(entries, true), false},
    };
    for (const auto &[archive, apart] : cases) {
        ASSERT_TRUE(writeFile(homePath("wide.zip"), archive));
        const KZipReader reader(homePath("wide.zip"));
        ASSERT_TRUE(reader.isValid());
        EXPECT_EQ(reader.hasEntriesApart(), apart);
    }
}

} // namespace
