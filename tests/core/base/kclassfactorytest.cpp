#include "core/base/kclassfactory.h"
#include "support/suitetest.h"

#include <QTimer>

#include <optional>

namespace {

using Factory = vantil::base::KClassFactory<QObject, QString, QObject *>;
template<typename Class>
using Item = vantil::base::KClassFactoryItem<QObject, Class, QString, QObject *>;

TEST(ClassFactory, AKeyBelongsToItsLatestItemUntilThatOneEnds)
{
    QObject parent;
    std::optional<Item<QObject>> earlier("key");
    std::optional<Item<QTimer>> later("key");

    earlier.reset();
    QObject *object = Factory::create("key", &parent);
    ASSERT_TRUE(qobject_cast<QTimer *>(object));

    later.reset();
    EXPECT_EQ(QStringList(Factory::keys()), QStringList());
    EXPECT_EQ(Factory::create("key", &parent), object);
    delete object;
    EXPECT_EQ(Factory::create("key", &parent), nullptr);
}

} // namespace
